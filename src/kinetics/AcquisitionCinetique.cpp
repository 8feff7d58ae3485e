#include "kinetics/AcquisitionCinetique.h"

#include "kinetics/Calendrier.h"
#include "kinetics/TextesCinetique.h"

#include <algorithm>

namespace zelvaro {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;
using std::chrono::seconds;

AcquisitionCinetique::AcquisitionCinetique(Horloge &horloge, LectureAbsorbance lecture,
                                           RapportsAcquisition &rapports)
    : m_horloge(horloge), m_lecture(std::move(lecture)), m_rapports(rapports)
{
    m_arret.demander(); // no run yet
}

AcquisitionCinetique::~AcquisitionCinetique()
{
    demanderArret();
    attendreFin();
}

bool AcquisitionCinetique::demarrer(const ReglagesCinetique &reglages)
{
    const bool possible = reglages.delta_t > 0 && reglages.delai >= 0 && reglages.delai <= kPlageDelai.maximum
                          && reglages.duree >= 0 && reglages.duree <= kDureeMaximale;
    if (m_active.load() || !possible)
        return false;
    // The previous worker has made its last report; at most it is returning.
    attendreFin();
    m_arret.rearmer();
    m_active.store(true);
    try {
        m_thread = std::thread([this, reglages] { executer(reglages); });
    } catch (...) {
        m_arret.demander();
        m_active.store(false);
        throw;
    }
    return true;
}

void AcquisitionCinetique::demanderArret()
{
    m_arret.demander();
}

void AcquisitionCinetique::attendreFin()
{
    if (m_thread.joinable())
        m_thread.join();
}

namespace {

// Whole seconds of a non-negative duration, cut off.
long long secondesEntieres(nanoseconds d)
{
    return d <= 0ns ? 0 : d / 1s;
}

// Whole seconds left, rounded up: 29.5 s left shows 30.
long long secondesRestantes(nanoseconds reste)
{
    return reste <= 0ns ? 0 : (reste + 1s - 1ns) / 1s;
}

} // namespace

void AcquisitionCinetique::executer(ReglagesCinetique reglages)
{
    const Horloge::Instant debut = m_horloge.maintenant();
    QString texte = QStringLiteral("00:00:00"); // the clock text last computed
    std::optional<QString> affiche;             // the status text last reported
    const auto afficher = [&](const QString &t) {
        if (affiche != t) {
            affiche = t;
            m_rapports.statut(t);
        }
    };
    int mesures = 0;
    const auto terminer = [&] {
        m_arret.demander();
        m_active.store(false);
    };
    const auto lire = [&]() -> bool {
        afficher(texteMesureEnCours());
        std::optional<Nombre> valeur;
        try {
            valeur = m_lecture();
        } catch (...) {
            valeur.reset();
        }
        if (!valeur) {
            terminer();
            m_rapports.lienPerdu();
            return false;
        }
        const int k = mesures++;
        m_rapports.mesure(MesureCinetique{k, *valeur, tempsNominalSecondes(reglages, k),
                                          tempsNominalMinutes(reglages, k)});
        return true;
    };

    // Countdown: the whole seconds left, until the delay has passed. Waits to
    // the next change of the text, so the thread sleeps between passes.
    const Horloge::Instant premiere = debut + seconds(reglages.delai);
    if (reglages.delai > 0) {
        while (!m_arret.demande()) {
            const Horloge::Instant maintenant = m_horloge.maintenant();
            texte = texteHorloge(secondesRestantes(premiere - maintenant));
            afficher(texte);
            if (maintenant >= premiere)
                break;
            const long long ecoule = secondesEntieres(maintenant - debut);
            m_horloge.attendreJusqua(std::min(premiere, debut + seconds(ecoule + 1)), m_arret);
        }
    }

    // Readings at the nominal times, counted from the end of the delay: a late
    // wake-up or a slow exchange delays the readings it holds up, never the
    // later ones. Between readings the clock shows the time since the first.
    if (!m_arret.demande()) {
        if (!lire())
            return;
        const long long fin = 60LL * reglages.duree;
        while (static_cast<long long>(mesures) * reglages.delta_t <= fin && !m_arret.demande()) {
            const Horloge::Instant maintenant = m_horloge.maintenant();
            const long long ecoule = secondesEntieres(maintenant - premiere);
            texte = texteHorloge(ecoule);
            afficher(texte);
            const Horloge::Instant prevue =
                premiere + seconds(static_cast<long long>(mesures) * reglages.delta_t);
            if (maintenant >= prevue) {
                if (!lire())
                    return;
                continue;
            }
            m_horloge.attendreJusqua(std::min(prevue, premiere + seconds(ecoule + 1)), m_arret);
        }
    }
    terminer();
    m_rapports.fin(texte, mesures);
}

} // namespace zelvaro
