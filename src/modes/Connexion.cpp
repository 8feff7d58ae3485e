// Finding the instrument, waiting for its sensor announcement, the exchanges of
// the measuring modes, and the connection-lost handler.
#include "app/App.h"
#include "base/Platform.h"
#include "widgets/Display.h"
#include "link/Protocol.h"
#include "widgets/ConnectionBoxes.h"
#include "widgets/ToplevelMessage.h"

#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>

#include <chrono>
#include <thread>

namespace zelvaro {


bool App::occupe() const { return acquisition_arduino_en_cours || (lien && lien->busy()); }

void App::demarrerLiaison()
{
    connexion_avec_arduino();
    if (!connexion)
        fil_attente_ = std::thread([this] { attendre_connexion(); });
    else
        fil_initialisation_ = std::thread([this] { attendre_initialisation(); });
}

// ------------------------------------------------------------ connection

void App::connexion_avec_arduino()
{
    connexion = false;
    const Result<bool> r = lien->attemptConnection().wait();
    connexion = r.ok() && *r;
}

void App::attendre_connexion()
{
    postToUiDelayed(10, [this] { afficher_message_probleme_connexion(); });
    while (!connexion && !arret_) {
        connexion_avec_arduino();
        // Without a pause the attempts would keep a processor core busy.
        if (!connexion && !arret_)
            std::this_thread::sleep_for(std::chrono::milliseconds(kConnectionRetryPauseMs));
    }
    if (arret_)
        return;
    postToUi([this] { fermer_toplevel(); });
    attendre_initialisation();
}

void App::afficher_message_probleme_connexion()
{
    // The port may have opened before the box was due: it must not show then.
    if (boite_connexion_fermee_)
        return;
    if (logo_pb_connexion.isNull())
        logo_pb_connexion = loadPictureScaled(QStringLiteral("images\\logo_usb.png"), QSize(130, 130));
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
    postToUiDelayed(10, [this] { afficher_message_attente_initialisation(); });
    const Result<Capteur> annonce = lien->waitForAnnouncement().waitBlocking();
    if (arret_)
        return;
    if (!annonce.ok()) {
        message_probleme_connexion();
        return;
    }
    const Capteur c = *annonce;
    // The state is written on the interface thread, before anything that reads it.
    postToUi([this, c] {
        capteur = capteurText(c);
        liste_longueur_onde = wavelengthsFor(c);
    });
    if (!lien->flush().waitBlocking().ok()) {
        if (!arret_)
            message_probleme_connexion();
        return;
    }
    postToUiDelayed(500, [this] {
        if (auto *boite = qobject_cast<BoiteMessageBase *>(dial_init.data()))
            boite->detruire();
        dial_init = nullptr;
    });
    postToUiDelayed(600, [this] { accueil(); });
}

void App::afficher_message_attente_initialisation()
{
    if (logo_init.isNull())
        logo_init = loadPictureScaled(QStringLiteral("images\\logo_init.png"), QSize(62, 100));
    dial_init = new ToplevelMessageAttendreInitialisation(
        this, 460, 250, QStringLiteral("Initialisation du Zelvaro en cours, \n\nveuillez patienter..."), QString(),
        logo_init, 300);
}

// ------------------------------------------------------------ lost link

void App::message_probleme_connexion()
{
    if (!onUiThread()) {
        // A worker has the box shown by the interface thread, then waits for the end.
        postToUi([this] { message_probleme_connexion(); });
        // Parked until the process ends (or, in tests, until the App goes away).
        while (!arret_)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return;
    }
    // One box, even when two exchanges fail together.
    if (connexion_perdue_.exchange(true))
        return;
    ToplevelMessage::demander(
        this, 560, 270,
        QStringLiteral("La connexion avec le Zelvaro a été interrompue.\n\nL’application va maintenant se fermer."),
        QStringLiteral("Ok"), QString(), imageAvertissement(), 500);
    endProcess(0);
}

// ------------------------------------------------------------ exchanges

bool App::mesure_blanc_arduino()
{
    acquisition_arduino_en_cours = true;
    if (!lien->zero().wait().ok()) {
        message_probleme_connexion();
        return false;
    }
    acquisition_arduino_en_cours = false;
    texte_info_temps(QString());
    return true;
}

bool App::mesure_spectre_abs_arduino()
{
    texte_info_temps(QStringLiteral("Mesure en cours..."));
    acquisition_arduino_en_cours = true;
    const int canaux = liste_longueur_onde ? int(liste_longueur_onde->size()) : 0;
    const Result<std::vector<Nombre>> r = lien->spectrum(canaux).wait();
    if (!r.ok()) {
        message_probleme_connexion();
        return false;
    }
    liste_absorbances_spectre = *r;
    try {
        mise_a_jour_spectre_abs();
    } catch (const std::exception &) {
        // A spectrum that cannot be drawn is a failure of the exchange.
        message_probleme_connexion();
        return false;
    }
    acquisition_arduino_en_cours = false;
    texte_info_temps(QString());
    return true;
}

std::optional<Nombre> App::mesure_absorbance_arduino()
{
    if (onUiThread())
        texte_info_temps(QStringLiteral("Mesure en cours..."));
    else
        postToUi([this] { texte_info_temps(QStringLiteral("Mesure en cours...")); });
    acquisition_arduino_en_cours = true;
    const Result<Nombre> r = lien->absorbance().wait();
    if (!r.ok()) {
        message_probleme_connexion();
        return std::nullopt;
    }
    acquisition_arduino_en_cours = false;
    return *r;
}

bool App::envoyer_longueur_onde(const QString &texte)
{
    // Sent at once and not waited for; a failure ends in the connection-lost box.
    lien->writeWavelength(texte).onDoneOnUi([this](const Result<Done> &r) {
        if (!r.ok() && !arret_)
            message_probleme_connexion();
    });
    return true;
}

} // namespace zelvaro
