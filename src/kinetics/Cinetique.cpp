// The kinetics screen's entry, its settings step, the run and its end, and the
// deletion of a run. The graph, the model and the lasso are in CinetiqueGraphique.cpp.
#include "kinetics/Cinetique.h"

#include "base/Platform.h"
#include "graphs/NuageCroix.h"
#include "kinetics/AxesCinetique.h"
#include "kinetics/ChampReglage.h"
#include "kinetics/TextesCinetique.h"
#include "widgets/Display.h"
#include "widgets/IconButtons.h"
#include "widgets/StepWindow.h"
#include "widgets/ToplevelMessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <system_error>

namespace zelvaro {

// m_ and m_horlogeSysteme are declared before thread_acquisition, so they are built before the
// worker that uses them. The worker reads through lecture() and reports to this object.
Cinetique::Cinetique(ContexteCinetique contexte, QObject *parent)
    : QObject(parent), m_(std::move(contexte)),
      thread_acquisition(m_.horloge ? *m_.horloge : m_horlogeSysteme, [this] { return lecture(); }, *this)
{
    x_max = duree_cinetique;
    y_max = 0.1;
    appliquerLimites();
}

Cinetique::~Cinetique()
{
    // Joined in the body, before any member is destroyed, so the worker no longer calls lecture()
    // or posts reports while members are being torn down.
    thread_acquisition.demanderArret();
    thread_acquisition.attendreFin();
}

bool Cinetique::mesure_arduino_en_cours() const
{
    return m_.lien.exchanging();
}

QWidget *Cinetique::fenetre() const
{
    return m_.etape.fenetrePrincipale();
}

// ------------------------------------------------------------ entry and settings

void Cinetique::cinetique()
{
    // Refused while another step window is open or the link is busy.
    if (m_.etape.etape_ouverte() || m_.lien.busy())
        return;
    // A returned value is the no-wavelength message, which ends the entry here.
    if (m_.verifier_selection_longueur_onde())
        return;
    // Raised before the kept-run check, so the screen shows even when the settings step does not
    // open.
    m_.frame_cinetique->raise();
    // A run kept on the screen: the settings come back once it is deleted.
    if (!liste_absorbance_cinetique.empty())
        return;
    m_.texte_info_temps(QStringLiteral("00:00:00"));
    StepWindow &e = m_.etape;
    e.customTopLevel(texteTitreCinetique(), QString(), m_.image_cuve());
    construireReglages();
    e.creer_button1_toplevel(QStringLiteral("Démarrer"), [this] { demarrer_cinetique(); }, 0, 0,
                             QMargins(20, 0, 20, 0));
    e.creer_button2_toplevel(QStringLiteral("Fermer"), [&e] { e.fermer_customTopLevel(); }, 0, 1);
    e.btn_information(texteInformationCinetique());
}

void Cinetique::construireReglages()
{
    // With no step frame, no fields are built. demarrer_cinetique then finds its QPointers null
    // and does nothing.
    QFrame *cadreEtape = m_.etape.frame_border_color();
    if (!cadreEtape)
        return;
    auto *cadre = new QFrame(cadreEtape);
    cadre->setObjectName(QStringLiteral("frame_parametre_cinetique"));
    cadre->setStyleSheet(QStringLiteral("QFrame#frame_parametre_cinetique { background: white; }"));
    cadre->setMinimumWidth(450);
    auto *grille = new QGridLayout(cadre);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    grille->setColumnStretch(3, 1);
    // Over the empty instruction's cell, padded 10 left and right, 20 above.
    auto *support = new QWidget(cadreEtape);
    auto *marges = new QGridLayout(support);
    marges->setContentsMargins(10, 20, 10, 0);
    marges->addWidget(cadre, 0, 0);
    // The step frame's layout must be a QGridLayout. The fields go in row 1, across three columns.
    static_cast<QGridLayout *>(cadreEtape->layout())->addWidget(support, 1, 0, 1, 3);

    const QFont texte = policeTheme(22, true);
    QFont champ(QStringLiteral("Calibri"));
    champ.setPointSize(taillePoliceChamps(scaleFactor()));
    champ.setBold(true);
    QPalette couleurs;
    couleurs.setColor(QPalette::Text, QColor(QStringLiteral("#d60093")));
    couleurs.setColor(QPalette::WindowText, QColor(QStringLiteral("#d60093")));
    couleurs.setColor(QPalette::Base, Qt::white);

    struct Ligne
    {
        QString libelle;
        PlageReglage plage;
        bool saisie;
        QString valeur;
        std::function<void(const QString &)> garder;
        QString unite;
    };
    // Each row opens with the text kept in var_*, and its garder writes every new text back. The
    // delay and interval are stored through toInt, which gives 0 for text that is not a number.
    // The duration is kept as raw text for demarrer_cinetique to parse and check.
    const Ligne lignes[] = {
        {texteDelai(), kPlageDelai, false, QString::number(var_delai_cinetique),
         [this](const QString &t) { var_delai_cinetique = t.toInt(); }, QStringLiteral("s")},
        {texteDeltaT(), kPlageDeltaT, false, QString::number(var_delta_t_cinetique),
         [this](const QString &t) { var_delta_t_cinetique = t.toInt(); }, QStringLiteral("s")},
        {texteDureeTotale(), kPlageDuree, true, var_duree_cinetique,
         [this](const QString &t) { var_duree_cinetique = t; }, QStringLiteral("min")},
    };
    // In the same order as lignes, so row r fills its own pointer.
    QPointer<ChampReglage> *champs[] = {&spinbox_delai, &spinbox_delta_t, &spinbox_duree_totale};
    for (int r = 0; r < 3; ++r) {
        const Ligne &l = lignes[r];
        grille->setRowStretch(r, 1);
        auto *libelle = new QLabel(l.libelle, cadre);
        libelle->setFont(texte);
        libelle->setContentsMargins(40, 0, 0, 0);
        grille->addWidget(libelle, r, 0, Qt::AlignLeft | Qt::AlignVCenter);

        auto *spin = new ChampReglage(l.plage, l.saisie, cadre);
        spin->setFont(champ);
        spin->setPalette(couleurs);
        spin->setTexte(l.valeur);
        spin->surChangement = l.garder;
        auto *marge = new QWidget(cadre);
        auto *m = new QHBoxLayout(marge);
        m->setContentsMargins(5, 0, 5, 0);
        m->addWidget(spin);
        grille->addWidget(marge, r, 1, Qt::AlignVCenter);
        *champs[r] = spin;

        auto *unite = new QLabel(l.unite, cadre);
        unite->setFont(texte);
        unite->setPalette(couleurs);
        unite->setContentsMargins(5, 0, 5, 0);
        grille->addWidget(unite, r, 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
    support->show();
    support->raise();
    frame_parametre_cinetique = cadre;
}

// --------------------------------------------------------------------- the run

void Cinetique::demarrer_cinetique()
{
    if (!spinbox_delai || !spinbox_delta_t || !spinbox_duree_totale)
        return;
    // Gives no value for text that yields no usable settings.
    const std::optional<ReglagesCinetique> reglages =
        lireReglages(spinbox_delai->texte(), spinbox_delta_t->texte(), spinbox_duree_totale->texte());
    if (!reglages) {
        // An empty duration: nothing happens. One no run can last: its message.
        if (dureeTropLongue(spinbox_duree_totale->texte()))
            ToplevelMessage::demander(fenetre(), 450, 240, texteDureeTropLongue(), QStringLiteral("Ok"), QString(),
                                      m_.image_warning());
        return;
    }
    delai_cinetique = reglages->delai;
    delta_t_cinetique = reglages->delta_t;
    duree_cinetique = reglages->duree;
    // The three settings above are already stored when a zero duration is refused. The settings
    // step stays open.
    if (duree_cinetique == 0) {
        ToplevelMessage::demander(fenetre(), 450, 240, texteDureeNulle(), QStringLiteral("Ok"), QString(),
                                  m_.image_warning());
        return;
    }
    // The step closes and the state becomes EnCours before the lists and graph are cleared. The
    // link is held busy before the flush, so other modes refuse from here on.
    m_.etape.fermer_customTopLevel();
    etat_cinetique = EtatCinetique::EnCours;
    liste_absorbance_cinetique.clear();
    liste_temps_min.clear();
    liste_temps_seconde.clear();
    // A lasso left from a deleted run would test points that are gone.
    desactiver_lasso_cinetique();
    effacer_graphique_cinetique();
    m_occupation = m_.lien.holdBusy();

    // Waited for on the interface thread. A failure because the link is stopping shows no box.
    const Result<Done> vidage = m_.lien.flush().wait();
    if (!vidage.ok()) {
        if (vidage.error().reason != LinkFailure::Stopped)
            m_.message_probleme_connexion();
        return;
    }
    bool demarre = false;
    // Starting may throw std::system_error, for instance when no thread can be created, and that
    // shows the connection box.
    try {
        // Joins the previous run's worker, which has made its last report.
        demarre = thread_acquisition.demarrer(*reglages);
    } catch (const std::system_error &) {
        m_.message_probleme_connexion();
        return;
    }
    if (!demarre) {
        // Settings no run can have: back to where the start found things.
        m_occupation.release();
        etat_cinetique = EtatCinetique::Inactive;
        return;
    }
    // Focus moves to the stop button once the worker runs.
    m_.btn_stop_cinetique->setFocus(Qt::OtherFocusReason);
}

void Cinetique::flag_arreter_cinetique()
{
    // This only asks. The worker ends on its own, and its Fin report calls arreter_cinetique.
    thread_acquisition.demanderArret();
}

std::optional<Nombre> Cinetique::lecture()
{
    // Runs on the worker's thread and blocks it until the reading ends.
    const Result<Nombre> r = m_.lien.absorbance().waitBlocking();
    if (r.ok())
        return *r;
    // Recorded for lienPerdu, which copies it into its report.
    m_lienArrete = r.error().reason == LinkFailure::Stopped;
    return std::nullopt;
}

namespace {

// Registered once, when the program initialises, and shared by every instance.
const QEvent::Type kRapport = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

void Cinetique::poster(Rapport rapport)
{
    {
        // The worker pushes while the interface thread pops, so both sides take the mutex.
        std::lock_guard verrou(m_mutexRapports);
        m_rapports.push_back(std::move(rapport));
    }
    QCoreApplication::postEvent(this, new QEvent(kRapport));
}

void Cinetique::statut(const QString &texte)
{
    poster({Rapport::Genre::Statut, texte});
}

void Cinetique::mesure(const MesureCinetique &m)
{
    poster({Rapport::Genre::Mesure, QString(), m});
}

void Cinetique::fin(const QString &dernierTexte, int)
{
    poster({Rapport::Genre::Fin, dernierTexte});
}

void Cinetique::lienPerdu()
{
    poster({Rapport::Genre::LienPerdu, QString(), {}, m_lienArrete.load()});
}

void Cinetique::customEvent(QEvent *event)
{
    // Other event types go to the base class.
    if (event->type() != kRapport)
        return QObject::customEvent(event);
    // One event per report: a box opened while handling one lets the next ones
    // run in its own loop, in order.
    Rapport r;
    {
        std::lock_guard verrou(m_mutexRapports);
        // Each report posts exactly one event, so this guard only covers a queue emptied some
        // other way.
        if (m_rapports.empty())
            return;
        r = std::move(m_rapports.front());
        m_rapports.pop_front();
    }
    switch (r.genre) {
    case Rapport::Genre::Statut:
        m_.texte_info_temps(r.texte);
        break;
    case Rapport::Genre::Mesure:
        mesure_cinetique(r.mesure);
        break;
    // The final text is set after arreter_cinetique. For a run with no readings, that call reopens
    // the settings with "00:00:00", and the final text then replaces it.
    case Rapport::Genre::Fin:
        arreter_cinetique();
        m_.texte_info_temps(r.texte);
        break;
    case Rapport::Genre::LienPerdu:
        // A link stopped because the application is going shows nothing.
        if (!r.lienArrete)
            m_.message_probleme_connexion();
        break;
    }
}

void Cinetique::mesure_cinetique(const MesureCinetique &m)
{
    // All three lists grow in the same step, which keeps their lengths equal.
    liste_absorbance_cinetique.push_back(m.absorbance);
    liste_temps_seconde.push_back(m.temps_seconde);
    liste_temps_min.push_back(m.temps_min);
    mise_a_jour_graphique_cinetique();
}

// ----------------------------------------------------------- end and deletion

void Cinetique::arreter_cinetique()
{
    // The hold on the link ends before the settings step may reopen below.
    m_occupation.release();
    // A run with no readings goes back to Inactive and straight to the settings step.
    if (liste_absorbance_cinetique.empty()) {
        etat_cinetique = EtatCinetique::Inactive;
        cinetique();
        return;
    }
    etat_cinetique = EtatCinetique::Terminee;
    const std::vector<double> a = absorbances();
    // The lists are not empty here, so max_element returns a real element. A largest absorbance of
    // 0.5 and a largest time of 20 min give a top of 0.55 and a right end of 22.
    const LimitesAxesCinetique limites =
        limitesFinDeRun({x_max, y_max}, *std::max_element(a.begin(), a.end()),
                        *std::max_element(liste_temps_min.begin(), liste_temps_min.end()));
    y_max = limites.y_max;
    x_max = limites.x_max;
    appliquerLimites();
    redessinerPlusTard();
    // The delete button replaces the stop button until the run is deleted.
    m_.btn_effacer_cinetique->show();
    m_.btn_stop_cinetique->hide();
}

void Cinetique::btn_effacer_mesures_cinetique()
{
    const auto choix = ToplevelMessage::demander(fenetre(), 450, 240, texteConfirmerSuppression(),
                                                 QStringLiteral("Oui"), QStringLiteral("Non"), m_.image_question);
    // Only the first button, "Oui", deletes. "Non" or any other result keeps the run.
    if (choix != QStringLiteral("bouton1"))
        return;
    liste_absorbance_cinetique = {};
    liste_temps_min = {};
    liste_temps_seconde = {};
    x_points_lasso_cinetique = {};
    y_points_lasso_cinetique = {};
    // The model flag is reset and its legend updated together with the data.
    var_modelisation_cinetique = 0;
    legendeModelisation();
    // The lasso would test the deleted points.
    desactiver_lasso_cinetique();
    effacer_graphique_cinetique();
    m_.btn_effacer_cinetique->hide();
    m_.btn_stop_cinetique->show();
    etat_cinetique = EtatCinetique::Inactive;
    // With no readings kept, this reopens the settings step.
    cinetique();
}

} // namespace zelvaro
