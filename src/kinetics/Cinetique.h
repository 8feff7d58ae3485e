// The kinetics: the screen's entry and its settings step, the timed run on a
// worker thread, the graph of the readings, the end and the deletion of a run,
// the exponential model with its button, and the lasso on the graph. The main
// window owns one and hands it what it uses. Everything here runs on the
// interface thread, except the reports of the run's worker, each of which is
// posted to that thread, in order, with this object as its context.
#pragma once

#include "base/Nombre.h"
#include "graphs/Apparence.h"
#include "graphs/Figures.h"
#include "graphs/Lasso.h"
#include "kinetics/AcquisitionCinetique.h"
#include "kinetics/Horloge.h"
#include "link/InstrumentLink.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QString>

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class QFrame;
class QWidget;

namespace zelvaro {

class ChampReglage;
class Mes_Boutons;
class NuageCroix;
class StepWindow;

// What the kinetics uses of the rest of the application.
struct ContexteCinetique
{
    InstrumentLink &lien;
    StepWindow &etape; // the step window, and the main window the boxes go over
    Figure fig_cinetique;
    QWidget *frame_cinetique;
    Mes_Boutons *btn_stop_cinetique;
    Mes_Boutons *btn_effacer_cinetique;
    Mes_Boutons *btn_modelisation_cinetique;
    const ApparenceCinetique &apparence;
    std::function<QPixmap()> image_cuve; // loaded with the step pictures, after start-up
    const QPixmap &image_question;
    std::function<QPixmap()> image_warning;
    // The status band's centre text, shown at once.
    std::function<void(const QString &)> texte_info_temps;
    // The no-wavelength message when none is chosen (a value), else no value.
    std::function<std::optional<QString>()> verifier_selection_longueur_onde;
    // The connection-lost box; its "Ok" ends the process.
    std::function<void()> message_probleme_connexion;
    // The clock of the runs; the monotonic system clock when null.
    Horloge *horloge = nullptr;
};

// Where a run stands, seen from the interface thread.
enum class EtatCinetique {
    Inactive, // no readings: the settings step may start a run
    EnCours,  // from "Démarrer" until the end of the run has been handled
    Terminee, // readings kept until the deletion
};

class Cinetique : public QObject, private RapportsAcquisition
{
    Q_OBJECT
public:
    explicit Cinetique(ContexteCinetique contexte, QObject *parent = nullptr);
    // Asks a run to stop and waits for its worker, which finishes a reading it
    // has started: stop the link first to end such a reading at once.
    ~Cinetique() override;

    // ---- Settings --------------------------------------------------------------
    // Those of the last run started (s, s, min); the interval none before the first.
    int delai_cinetique = 30;
    std::optional<int> delta_t_cinetique;
    int duree_cinetique = 20;
    // What the three fields show, kept from one settings step to the next.
    int var_delai_cinetique = 30;
    int var_delta_t_cinetique = 30;
    QString var_duree_cinetique = QStringLiteral("20");
    // The fields and their frame of the settings step last opened.
    QPointer<QFrame> frame_parametre_cinetique;
    QPointer<ChampReglage> spinbox_delai, spinbox_delta_t, spinbox_duree_totale;

    // ---- Run ------------------------------------------------------------------
    // One entry per reading, in reading order, always of equal lengths.
    std::vector<Nombre> liste_absorbance_cinetique;
    std::vector<int> liste_temps_seconde; // nominal, from the start of the run
    std::vector<double> liste_temps_min;
    // The run's stop signal, as its worker tests it: false exactly while a run
    // is active and no stop has been asked for.
    bool stop_cinetique() const { return thread_acquisition.arretDemande(); }
    // Written on the interface thread only.
    EtatCinetique etat_cinetique = EtatCinetique::Inactive;
    // A run is active: its readings may still grow, even after the stop button
    // (the model and the lasso refuse meanwhile).
    bool cinetique_en_cours() const { return etat_cinetique == EtatCinetique::EnCours; }
    // An exchange with the instrument is under way (a reading of a run among them).
    bool mesure_arduino_en_cours() const;

    // ---- Graph ----------------------------------------------------------------
    QPointer<NuageCroix> points_cinetique; // null while no reading is drawn
    double x_max = 20;  // right end of the time axis, minutes
    double y_max = 0.1; // top of the absorbance axis

    // ---- Model ------------------------------------------------------------------
    int var_modelisation_cinetique = 0; // 1 while the model is shown
    // The last model curve; hidden ("off the graph") once removed, until the next fit.
    QPointer<QCPGraph> courbe_modelisation_cinetique;
    // The last model at every time of its run, rounded to 4 decimals, and those times.
    std::vector<double> liste_abs_modelisation_exportation;
    std::vector<double> liste_temps_modelisation_exportation_cinetique_lasso;

    // ---- Lasso ------------------------------------------------------------------
    LassoArme lasso_cinetique;
    std::vector<QPointF> tableau_points_cinetique; // (minutes, absorbance) as armed
    std::vector<std::size_t> ind_cinetique;        // rows inside the last outline
    std::vector<double> x_points_lasso_cinetique;  // the selection: minutes
    std::vector<double> y_points_lasso_cinetique;  //   and absorbances

    // ================================================================ handlers
    // The left-menu "Cinétique": the screen, and the settings step while no run is kept.
    void cinetique();
    // "Démarrer" of the settings step.
    void demarrer_cinetique();
    // The stop button.
    void flag_arreter_cinetique();
    // One reading of the run: appended to the three lists and drawn, as one step.
    void mesure_cinetique(const MesureCinetique &mesure);
    // The end of the run, its duration covered or a stop asked.
    void arreter_cinetique();
    // "Supprimer la cinétique", after confirmation.
    void btn_effacer_mesures_cinetique();

    // The graph after a reading; the empty graph of a new run.
    void mise_a_jour_graphique_cinetique();
    void effacer_graphique_cinetique();

    // The model button; the fit and its curve on the given points.
    void clique_btn_modelisation_cinetique();
    void affichage_modelisation_cinetique(std::span<const double> coordonnees_x,
                                          std::span<const double> coordonnees_y);
    void message_modelisation_impossible();

    // The lasso: armed by each successful fit, its outline refits on the points inside.
    void activer_lasso_cinetique();
    void onSelect_cinetique(const std::vector<QPointF> &points_lasso);
    void modelisation_points_lasso_cinetique();
    void desactiver_lasso_cinetique();

    // Appearance: the options window has set the value in the appearance settings.
    void modifier_couleur_points_cinetique();
    void modifier_taille_point_cinetique();
    void modifier_couleur_courbe_cinetique();
    void modifier_epaisseur_courbe_cinetique();

protected:
    // One report of the worker, handled on the interface thread.
    void customEvent(QEvent *event) override;

private:
    // A report of the worker, queued for the interface thread.
    struct Rapport
    {
        enum class Genre { Statut, Mesure, Fin, LienPerdu } genre = Genre::Statut;
        QString texte; // the status text, or the last one at the end
        MesureCinetique mesure{};
        bool lienArrete = false; // the reading failed because the link is stopping
    };

    // Reports of the worker, on its thread: each queues its step and posts an
    // event for it, so the steps run on the interface thread in the order the
    // worker made them, and not at all once this object is gone.
    void statut(const QString &texte) override;
    void mesure(const MesureCinetique &mesure) override;
    void fin(const QString &dernierTexte, int nombreDeMesures) override;
    void lienPerdu() override;
    void poster(Rapport rapport);
    // One reading through the link, waited for on the worker's thread.
    std::optional<Nombre> lecture();

    void construireReglages();
    void appliquerLimites();
    void redessinerPlusTard();
    void legendeModelisation();
    std::vector<double> absorbances() const;
    QWidget *fenetre() const;

    ContexteCinetique m_;
    HorlogeSysteme m_horlogeSysteme;
    // Held from the start of a run until its end is handled: the modes refuse meanwhile.
    InstrumentLink::BusyHold m_occupation;
    std::atomic<bool> m_lienArrete{false}; // the last failed reading failed because the link stops
    std::mutex m_mutexRapports;
    std::deque<Rapport> m_rapports;

public:
    // The worker of the runs. Last, so it goes first: it uses what is above.
    AcquisitionCinetique thread_acquisition;
};

} // namespace zelvaro
