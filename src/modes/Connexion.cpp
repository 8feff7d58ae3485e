// Finding the instrument, waiting for its sensor announcement, the exchanges of
// the measuring modes, and the connection-lost handler. Everything here runs on
// the interface thread: the waits are driven by the link's outcomes and timers.
#include "modes/ModesMesure.h"

#include "base/Platform.h"
#include "link/Protocol.h"
#include "widgets/ConnectionBoxes.h"
#include "widgets/Pictures.h"
#include "widgets/StepWindow.h"
#include "widgets/ToplevelMessage.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

namespace zelvaro {

// Whether an exchange failed: a lost link ends in the connection-lost box; a wait
// ended from outside (the application is quitting) ends quietly.
template <typename T>
bool ModesMesure::echec(const Result<T> &r)
{
    if (r.ok())
        return false;
    if (r.error().reason != LinkFailure::Stopped)
        message_probleme_connexion();
    return true;
}

QWidget *ModesMesure::fenetrePrincipale() const { return m_.etape.fenetrePrincipale(); }

void ModesMesure::demarrer_liaison()
{
    // A port found broken while no exchange runs (a cable pulled during a
    // kinetics interval) ends as a failed exchange does, without waiting for one.
    m_.lien.lostWhileIdle().onDone(this, [this](const Result<Done> &perte) { echec(perte); });
    connexion_avec_arduino();
    if (!connexion_)
        attendre_connexion();
    else
        attendre_initialisation();
}

// ------------------------------------------------------------ connection

void ModesMesure::connexion_avec_arduino()
{
    // The first attempt, at start-up: waited for here, the window painting meanwhile.
    connexion_ = false;
    const Result<bool> r = m_.lien.attemptConnection().wait();
    connexion_ = r.ok() && *r;
}

// Listing the ports costs processor time: while the instrument is missing, an
// attempt is made when the ports may have changed (see PortWatch); where nothing
// tells, after every pause.
void ModesMesure::attendre_connexion()
{
    QTimer::singleShot(10, this, [this] { afficher_message_probleme_connexion(); });
    avis_ports_ = m_.avis_ports(this);
    connect(avis_ports_, &PortWatch::mayHaveChanged, this, [this] {
        ports_changes_ = true;
        essayer_si_possible();
    });
    tentative_connexion();
}

void ModesMesure::essayer_si_possible()
{
    if (!connexion_ && !tentative_en_cours_ && !pause_en_cours_ && ports_changes_)
        tentative_connexion();
}

void ModesMesure::tentative_connexion()
{
    connexion_ = false;
    ports_changes_ = false;
    tentative_en_cours_ = true;
    m_.lien.attemptConnection().onDone(this, [this](const Result<bool> &r) {
        tentative_en_cours_ = false;
        connexion_ = r.ok() && *r;
        if (connexion_) {
            delete avis_ports_.data();
            fermer_toplevel();
            attendre_initialisation();
            return;
        }
        if (!avis_ports_->notifies())
            ports_changes_ = true;
        // Without a pause the attempts would keep a processor core busy.
        pause_en_cours_ = true;
        QTimer::singleShot(kConnectionRetryPauseMs, this, [this] {
            pause_en_cours_ = false;
            essayer_si_possible();
        });
    });
}

void ModesMesure::afficher_message_probleme_connexion()
{
    // The port may have opened before the box was due: it must not show then.
    if (boite_connexion_fermee_)
        return;
    if (logo_pb_connexion_.isNull())
        logo_pb_connexion_ = chargerImage(pictures::picture("logo_usb"), scaleFactor()).pixmap;
    pb_connexion_ = new ToplevelMessageProblemeConnexion(
        fenetrePrincipale(), 580, 270,
        QStringLiteral("Impossible de se connecter au Zelvaro.\nAssurez-vous qu’il est correctement branché.\n\n"
                       "Nouvelle tentative de connexion en cours…"),
        QStringLiteral("Quitter l'application"), logo_pb_connexion_, 500);
}

void ModesMesure::fermer_toplevel()
{
    boite_connexion_fermee_ = true;
    if (auto *boite = qobject_cast<BoiteMessageBase *>(pb_connexion_.data()))
        boite->detruire();
    pb_connexion_ = nullptr;
}

void ModesMesure::attendre_initialisation()
{
    QTimer::singleShot(10, this, [this] { afficher_message_attente_initialisation(); });
    m_.lien.waitForAnnouncement().onDone(this, [this](const Result<Capteur> &annonce) {
        if (echec(annonce))
            return;
        enregistrer_capteur(*annonce);
        m_.lien.flush().onDone(this, [this](const Result<Done> &vidage) {
            if (echec(vidage))
                return;
            // Both delays count from the same moment: the home step window opens
            // 100 ms after the please-wait box closes.
            QTimer::singleShot(500, this, [this] {
                if (auto *boite = qobject_cast<BoiteMessageBase *>(dial_init_.data()))
                    boite->detruire();
                dial_init_ = nullptr;
            });
            QTimer::singleShot(600, this, [this] { accueil(); });
        });
    });
}

void ModesMesure::afficher_message_attente_initialisation()
{
    if (logo_init_.isNull())
        logo_init_ = chargerImage(pictures::picture("logo_init"), scaleFactor()).pixmap;
    dial_init_ = new ToplevelMessageAttendreInitialisation(
        fenetrePrincipale(), 460, 250, QStringLiteral("Initialisation du Zelvaro en cours, \n\nveuillez patienter..."),
        QString(), logo_init_, 300);
}

void ModesMesure::enregistrer_capteur(Capteur annonce)
{
    capteur_ = capteurText(annonce);
    liste_longueur_onde_ = wavelengthsFor(annonce);
}

// ------------------------------------------------------------ lost link

// Writes what was measured to the documents folder; that folder when every data
// set is written there, else "" (nothing measured, or a failure: the box then
// names no folder).
static QString sauverMesures(const MesuresASauver &mesures)
{
    try {
        const QString dossier = documentsFolder();
        const ResultatSauvegarde r = sauvegarderMesures(mesures, dossier, QDateTime::currentDateTime());
        return r.complete && !r.fichiers.isEmpty() ? dossier : QString();
    } catch (const std::exception &) {
        return {};
    }
}

void ModesMesure::message_probleme_connexion()
{
    // One box, even when two exchanges fail together.
    if (connexion_perdue_)
        return;
    connexion_perdue_ = true;
    // Written before the box shows: a user who ends the application some other
    // way than by its "Ok" keeps them too.
    const QString dossier = sauverMesures(m_.mesures_a_sauver());
    QString texte =
        QStringLiteral("La connexion avec le Zelvaro a été interrompue.\n\nL’application va maintenant se fermer.");
    if (!dossier.isEmpty())
        texte += QStringLiteral("\nVos mesures sont enregistrées dans ") + QDir::toNativeSeparators(dossier);
    ToplevelMessage::demander(fenetrePrincipale(), 560, 270, texte, QStringLiteral("Ok"), QString(),
                              imageAvertissement(), 500);
    endProcess(0);
}

QPixmap ModesMesure::imageAvertissement() const
{
    if (image_warning_.isNull())
        return chargerImage(pictures::picture("warning"), scaleFactor()).pixmap;
    return image_warning_.pixmap;
}

// ------------------------------------------------------------ exchanges

bool ModesMesure::mesure_blanc_arduino()
{
    if (echec(m_.lien.zero().wait()))
        return false;
    m_.texte_info_temps(QString());
    return true;
}

bool ModesMesure::mesure_spectre_abs_arduino()
{
    m_.texte_info_temps(QStringLiteral("Mesure en cours..."));
    const int canaux = liste_longueur_onde_ ? int(liste_longueur_onde_->size()) : 0;
    Result<std::vector<Nombre>> r = m_.lien.spectrum(canaux).wait();
    if (echec(r))
        return false;
    try {
        enregistrer_spectre_abs(std::move(r.value()));
    } catch (const std::exception &) {
        // Data the graph cannot draw is no fault of the link: the step stays open.
        m_.texte_info_temps(QString());
        return false;
    }
    m_.texte_info_temps(QString());
    return true;
}

std::optional<Nombre> ModesMesure::mesure_absorbance_arduino()
{
    m_.texte_info_temps(QStringLiteral("Mesure en cours..."));
    const Result<Nombre> r = m_.lien.absorbance().wait();
    if (echec(r))
        return std::nullopt;
    return *r;
}

bool ModesMesure::envoyer_longueur_onde(const QString &texte)
{
    // Sent at once and not waited for; a failure ends in the connection-lost box.
    m_.lien.writeWavelength(texte).onDone(this, [this](const Result<Done> &r) { echec(r); });
    return true;
}

} // namespace zelvaro
