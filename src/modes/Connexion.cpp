// Finding the instrument, waiting for its sensor announcement, the exchanges of
// the measuring modes, and the connection-lost handler. Everything here runs on
// the interface thread: the waits are driven by the link's outcomes and timers.
#include "app/App.h"
#include "widgets/Pictures.h"
#include "base/Platform.h"
#include "export/SauvegardeMesures.h"
#include "link/Protocol.h"
#include "widgets/ConnectionBoxes.h"
#include "widgets/ToplevelMessage.h"

#include <QDateTime>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QTimer>

namespace zelvaro {

// Whether an exchange failed: a lost link ends in the connection-lost box; a wait
// ended from outside (the application is quitting) ends quietly.
template <typename T>
static bool echec(App &app, const Result<T> &r)
{
    if (r.ok())
        return false;
    if (r.error().reason != LinkFailure::Stopped)
        app.message_probleme_connexion();
    return true;
}

bool App::acquisition_arduino_en_cours() const { return lien && lien->busy(); }

void App::demarrerLiaison()
{
    // A port found broken while no exchange runs (a cable pulled during a
    // kinetics interval) ends as a failed exchange does, without waiting for one.
    lien->lostWhileIdle().onDone(this, [this](const Result<Done> &perte) { echec(*this, perte); });
    connexion_avec_arduino();
    if (!connexion)
        attendre_connexion();
    else
        attendre_initialisation();
}

// ------------------------------------------------------------ connection

void App::connexion_avec_arduino()
{
    // The first attempt, at start-up: waited for here, the window painting meanwhile.
    connexion = false;
    const Result<bool> r = lien->attemptConnection().wait();
    connexion = r.ok() && *r;
}

// Listing the ports costs processor time: while the instrument is missing, an
// attempt is made when the ports may have changed (see PortWatch); where nothing
// tells, after every pause.
void App::attendre_connexion()
{
    QTimer::singleShot(10, this, [this] { afficher_message_probleme_connexion(); });
    avis_ports_ = options_.avisPorts(this);
    connect(avis_ports_, &PortWatch::mayHaveChanged, this, [this] {
        ports_changes_ = true;
        essayer_si_possible();
    });
    tentative_connexion();
}

void App::essayer_si_possible()
{
    if (!connexion && !tentative_en_cours_ && !pause_en_cours_ && ports_changes_)
        tentative_connexion();
}

void App::tentative_connexion()
{
    connexion = false;
    ports_changes_ = false;
    tentative_en_cours_ = true;
    lien->attemptConnection().onDone(this, [this](const Result<bool> &r) {
        tentative_en_cours_ = false;
        connexion = r.ok() && *r;
        if (connexion) {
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

void App::afficher_message_probleme_connexion()
{
    // The port may have opened before the box was due: it must not show then.
    if (boite_connexion_fermee_)
        return;
    if (logo_pb_connexion.isNull())
        logo_pb_connexion = chargerImage(pictures::picture("logo_usb"), scaleFactor()).pixmap;
    pb_connexion = new ToplevelMessageProblemeConnexion(
        this, 580, 270,
        QStringLiteral("Impossible de se connecter au Zelvaro.\nAssurez-vous qu’il est correctement branché.\n\n"
                       "Nouvelle tentative de connexion en cours…"),
        QStringLiteral("Quitter l'application"), logo_pb_connexion, 500);
}

void App::fermer_toplevel()
{
    boite_connexion_fermee_ = true;
    if (auto *boite = qobject_cast<BoiteMessageBase *>(pb_connexion.data()))
        boite->detruire();
    pb_connexion = nullptr;
}

void App::attendre_initialisation()
{
    QTimer::singleShot(10, this, [this] { afficher_message_attente_initialisation(); });
    lien->waitForAnnouncement().onDone(this, [this](const Result<Capteur> &annonce) {
        if (echec(*this, annonce))
            return;
        capteur = capteurText(*annonce);
        liste_longueur_onde = wavelengthsFor(*annonce);
        lien->flush().onDone(this, [this](const Result<Done> &vidage) {
            if (echec(*this, vidage))
                return;
            // Both delays count from the same moment: the home step window opens
            // 100 ms after the please-wait box closes.
            QTimer::singleShot(500, this, [this] {
                if (auto *boite = qobject_cast<BoiteMessageBase *>(dial_init.data()))
                    boite->detruire();
                dial_init = nullptr;
            });
            QTimer::singleShot(600, this, [this] { accueil(); });
        });
    });
}

void App::afficher_message_attente_initialisation()
{
    if (logo_init.isNull())
        logo_init = chargerImage(pictures::picture("logo_init"), scaleFactor()).pixmap;
    dial_init = new ToplevelMessageAttendreInitialisation(
        this, 460, 250, QStringLiteral("Initialisation du Zelvaro en cours, \n\nveuillez patienter..."), QString(),
        logo_init, 300);
}

// ------------------------------------------------------------ lost link

// Writes what was measured to the documents folder; that folder when every data
// set is written there, else "" (nothing measured, or a failure: the box then
// names no folder).
static QString sauverMesures(const App &app)
{
    try {
        const QString dossier = documentsFolder();
        const ResultatSauvegarde r = sauvegarderMesures(app.mesures_a_sauver(), dossier, QDateTime::currentDateTime());
        return r.complete && !r.fichiers.isEmpty() ? dossier : QString();
    } catch (const std::exception &) {
        return {};
    }
}

void App::message_probleme_connexion()
{
    // One box, even when two exchanges fail together.
    if (connexion_perdue_)
        return;
    connexion_perdue_ = true;
    // Written before the box shows: a user who ends the application some other
    // way than by its "Ok" keeps them too.
    const QString dossier = sauverMesures(*this);
    QString texte =
        QStringLiteral("La connexion avec le Zelvaro a été interrompue.\n\nL’application va maintenant se fermer.");
    if (!dossier.isEmpty())
        texte += QStringLiteral("\nVos mesures sont enregistrées dans ") + QDir::toNativeSeparators(dossier);
    ToplevelMessage::demander(this, 560, 270, texte, QStringLiteral("Ok"), QString(), imageAvertissement(), 500);
    endProcess(0);
}

// ------------------------------------------------------------ exchanges

bool App::mesure_blanc_arduino()
{
    if (echec(*this, lien->zero().wait()))
        return false;
    texte_info_temps(QString());
    return true;
}

bool App::mesure_spectre_abs_arduino()
{
    texte_info_temps(QStringLiteral("Mesure en cours..."));
    const int canaux = liste_longueur_onde ? int(liste_longueur_onde->size()) : 0;
    const Result<std::vector<Nombre>> r = lien->spectrum(canaux).wait();
    if (echec(*this, r))
        return false;
    liste_absorbances_spectre = *r;
    try {
        mise_a_jour_spectre_abs();
    } catch (const std::exception &) {
        // Data the graph cannot draw is no fault of the link: the step stays open.
        texte_info_temps(QString());
        return false;
    }
    texte_info_temps(QString());
    return true;
}

std::optional<Nombre> App::mesure_absorbance_arduino()
{
    texte_info_temps(QStringLiteral("Mesure en cours..."));
    const Result<Nombre> r = lien->absorbance().wait();
    if (echec(*this, r))
        return std::nullopt;
    return *r;
}

bool App::envoyer_longueur_onde(const QString &texte)
{
    // Sent at once and not waited for; a failure ends in the connection-lost box.
    lien->writeWavelength(texte).onDone(this, [this](const Result<Done> &r) { echec(*this, r); });
    return true;
}

} // namespace zelvaro
