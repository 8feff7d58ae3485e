// The main window and owner of all of the application's state. Each feature is a
// handler of App; the state is its attributes (French names, as the rest of the
// code base uses them).
#pragma once

#include "base/Nombre.h"
#include "calibration/LoiBeerLambert.h"
#include "export/ServicesExport.h"
#include "graphs/Figures.h"
#include "graphs/OutilsGraphiques.h"
#include "graphs/SpectrumPlot.h"
#include "link/InstrumentLink.h"
#include "link/PortWatch.h"
#include "widgets/Picture.h"
#include "widgets/StepWindow.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace zelvaro {

class Mes_Boutons;
class Cinetique;
class Horloge;
class WavelengthAnnotation;
class Exportation;
struct MesuresASauver;

// What a test may change about start-up; the application uses the defaults.
struct AppOptions
{
    bool lierInstrument = true; // make the connection attempt and wait for the instrument
    bool montrerFenetre = true; // maximise and show the main window at the end
    InstrumentLink::PortLister ports = listSerialPorts;
    PortOpener ouvrirPort = openSerialPort;
    // What tells the wait for the instrument that the ports may have changed.
    std::function<PortWatch *(QObject *parent)> avisPorts = [](QObject *parent) {
        return new PortWatch(PortNotices::System, parent);
    };
    LinkTimings delais = {};
    Horloge *horloge = nullptr; // the kinetics runs' clock; the system's when null
    // The exports' save dialog, message boxes, clipboard and "open with"; tests
    // put fakes in their place.
    std::function<ServicesExport(QWidget *fenetre, ImagesAvis images)> servicesExport = servicesSysteme;
};

class App : public QMainWindow
{
    Q_OBJECT
public:
    explicit App(AppOptions options = {});
    ~App() override;

    // ---------------------------------------------------------------- splash
    QPointer<QWidget> splash;
    QLabel *label_splash = nullptr;
    QLabel *splash_subtitle = nullptr;
    QLabel *splash_status = nullptr;
    QProgressBar *splash_progress = nullptr;
    QLabel *splash_footer = nullptr;
    QStringList journal_splash; // every status text the splash showed, in order

    // ------------------------------------------------- state: application shell
    QString couleur_fond;
    QString texte_canvas_deco_lo;

    // ------------------------------------------------------------ step window
    // Made once the pictures are loaded, before anything that opens steps.
    StepWindow &etape() { return *etape_; }
    const StepWindow &etape() const { return *etape_; }

    // ------------------------------------------------------- device link
    std::unique_ptr<InstrumentLink> lien; // the serial port's one owner
    QPointer<QWidget> pb_connexion;       // the cannot-connect box while it shows
    QPointer<QWidget> dial_init;          // the please-wait box while it shows
    QPixmap logo_pb_connexion, logo_init;
    // The instrument is busy (the link's flag): an exchange is running, or a
    // kinetics run holds it. The modes' guards read it.
    bool acquisition_arduino_en_cours() const;

    // ------------------------------------------------------- state: device link
    bool reglage_blanc = false;
    bool connexion = false; // a connection attempt has opened a port
    QPointer<QWidget> fenetre_menu_longueur_onde; // the wavelength pop-up while open
    QString longueur_onde_selection;
    std::vector<Nombre> liste_absorbances_spectre;
    std::optional<QString> capteur;                    // absent until the announcement
    std::optional<std::vector<int>> liste_longueur_onde; // absent until the announcement
    // Step and sensor pictures, loaded by the home step window once the sensor is known.
    QPixmap image_mesure_blanc, image_blanc, image_cuve, image_cuves_etalons;
    Picture image_warning;
    QImage image_background_spectre;
    std::vector<QPixmap> image_abs_cuve;
    QGraphicsSimpleTextItem *mesure_blanc_afficher = nullptr;
    QGraphicsSimpleTextItem *valeur_absorbance_afficher = nullptr;

    // ------------------------------------------------- Beer-Lambert calibration
    // Its state, its table band, its graph's artists and its handlers; made with
    // the law screen, handed the law graph once it exists, and gone first when
    // the window goes.
    std::unique_ptr<LoiBeerLambert> loi;

    // ---------------------------------------------------------------- kinetics
    // Its state and handlers; made once the screen and its graph exist.
    std::unique_ptr<Cinetique> cinetique;

    // ------------------------------------------------------------- graph tools
    // Crosshairs, menus, full-screen views, options windows and the appearance
    // settings of the three graphs (outils->apparence_abs() ...).
    std::unique_ptr<OutilsGraphiques> outils;

    // ------------------------------------------------------------------ export
    // The "Exporter" menus and every export, with the remembered save folder;
    // made once the three graphs exist, and gone first when the window goes.
    std::unique_ptr<Exportation> exportation;

    // ------------------------------------------------------ interface pictures
    Picture image_deco, icone_blanc, icone_blanc_select, icone_violet, icone_violet_select,
        icone_longueur_onde, icone_longueur_onde_select, icone_spectre, icone_spectre_select,
        icone_beer_lambert, icone_beer_lambert_select, icone_cinetique, icone_cinetique_select,
        image_logo_info_lo,
        image_cercle_chromatique, image_intro, icone_cercle_chromatique,
        icone_cercle_chromatique_hover, icone_exporter, icone_exporter_hover, icone_options,
        icone_options_hover, icone_effacer, icone_effacer_hover, icone_modelisation_loi,
        icone_modelisation_loi_hover, icone_fleche_droite_foncee, icone_fleche_droite_claire,
        icone_fleche_gauche_foncee, icone_fleche_gauche_claire, icone_stop, icone_stop_hover,
        image_question;
    std::vector<Picture> cuve, cuve_hover;
    QPixmap icone_fermer, image_logo_info, image_logo_info_hover;

    // ------------------------------------------------------------ main window
    QFrame *frame_boutons_gauche = nullptr;
    QFrame *frame_centrale = nullptr;
    Mes_Boutons *btn_blanc = nullptr, *btn_spectre = nullptr, *btn_longueur_onde = nullptr,
                *btn_absorbance = nullptr, *btn_beer_lambert = nullptr, *btn_cinetique = nullptr;
    QFrame *frame_spectre_abs = nullptr, *frame_loi = nullptr, *frame_masque_spectre_abs = nullptr,
           *frame_cinetique = nullptr;
    QFrame *frame_graphique_abs = nullptr, *frame_graphique_loi = nullptr,
           *frame_graphique_cinetique = nullptr;
    QFrame *frame_btn_fermer_abs = nullptr, *frame_btn_fermer_loi = nullptr,
           *frame_btn_fermer_cinetique = nullptr;
    QPushButton *btn_fermer_abs = nullptr, *btn_fermer_loi = nullptr, *btn_fermer_cinetique = nullptr;
    QFrame *frame_btn_droite_abs = nullptr, *frame_btn_droite_loi = nullptr,
           *frame_btn_droite_cinetique = nullptr;
    Mes_Boutons *btn_cercle_chromatique = nullptr, *btn_exporter_abs = nullptr,
                *btn_options_abs = nullptr;
    Mes_Boutons *btn_modelisation_loi = nullptr, *btn_exporter_loi = nullptr,
                *btn_options_loi = nullptr, *btn_effacer_loi = nullptr;
    Mes_Boutons *btn_stop_cinetique = nullptr, *btn_effacer_cinetique = nullptr,
                *btn_modelisation_cinetique = nullptr, *btn_exporter_cinetique = nullptr,
                *btn_options_cinetique = nullptr;

    // ------------------------------------------------------------------ graphs
    // A figure, its axes and its drawing surface are one plot widget here.
    Figure fig_loi, fig_spectre, fig_cinetique;
    QCustomPlot *canvas_graphique_loi = nullptr, *canvas_graphique_spectre = nullptr,
                *canvas_graphique_cinetique = nullptr;
    QCPAxisRect *ax_loi = nullptr, *ax_spectre = nullptr, *ax_cinetique = nullptr;
    QCPTextElement *ref_titre_loi = nullptr, *ref_titre_abs = nullptr, *ref_titre_cinetique = nullptr;
    WavelengthAnnotation *annotation_abs = nullptr;
    // The spectrum on show: `line_abs`, `points_abs`, `image_fond_abs`, `x_courbe_abs`, `y_courbe_abs`.
    SpectreDessin spectre;

    // ------------------------------------------------------------ status band
    QGraphicsView *canvas_deco = nullptr;
    QGraphicsScene *scene_deco = nullptr;
    QPixmap image_deco_resize;
    QGraphicsPixmapItem *item_deco = nullptr;
    QGraphicsSimpleTextItem *item_credit = nullptr;
    QGraphicsSimpleTextItem *text_deco_longueur_onde = nullptr;
    QGraphicsSimpleTextItem *info_temps = nullptr;
    static const QString kCredit;

    // The mode screen on top of the central area's stack (the mask when none).
    QWidget *ecran_visible() const;

    // ================================================================ handlers
    // Application shell
    void fermer_application();
    void fermer_spectre_abs();
    void fermer_loi_beer_lambert();
    void centrer_toplevel(QWidget *toplevel_a_centrer, int width_toplevel, int height_toplevel);
    void maj_canvas_deco();
    void on_resize();
    void accueil();
    // Device link and measurements
    void connexion_avec_arduino();
    void attendre_connexion();
    void attendre_initialisation();
    void afficher_message_probleme_connexion();
    void afficher_message_attente_initialisation();
    void fermer_toplevel();
    void faire_le_blanc();
    void mesurer_le_blanc();
    void mesurer_spectre_abs();
    void mise_a_jour_spectre_abs();
    void mise_a_jour_fond__abs();
    void modifier_couleur_courbe_abs();
    void modifier_epaisseur_courbe_abs();
    void modifier_taille_point_abs();
    void mesurer_absorbance();
    // The exchanges with the instrument. Each ends in the connection-lost message
    // when the link fails, and then reports the failure to its caller; a wait ended
    // because the application is quitting reports a failure and shows nothing.
    bool mesure_blanc_arduino();
    bool mesure_spectre_abs_arduino();
    std::optional<Nombre> mesure_absorbance_arduino();
    // Sets the status band's centre text and shows it before a wait.
    void texte_info_temps(const QString &texte);
    void faire_le_spectre_abs();
    void menu_context_longueur_onde(QPoint posEcran);
    // Closes the wavelength pop-up and the information panel.
    void fermer_menu_lo();
    void survol_longueur_onde(std::optional<int> valeur);
    void show_annotation(int valeur_nm);
    void hide_annotation();
    void selection_longueur_onde(int valeur);
    std::optional<QString> verifier_selection_longueur_onde();
    // The connection-lost box, once; what was measured is written to the documents
    // folder first, and the box names it. Its "Ok" ends the process.
    void message_probleme_connexion();
    // Every data set measured so far: the last spectrum, the standards, the unknown
    // cuvettes and the readings of the current or last kinetics run.
    MesuresASauver mesures_a_sauver() const;
    // Sends the chosen wavelength to the instrument; false when the link is lost.
    bool envoyer_longueur_onde(const QString &texte);
    // The warning picture, loaded with the step pictures; a box may need it before.
    QPixmap imageAvertissement();
    void mesure_absorbance();
    void afficher_cercle_chromatique();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creerSplash();
    void statutSplash(const QString &texte);
    void initialiserEtat();
    void chargerImages();
    void construireFenetre();
    void construireEcranSpectre();
    void construireMenuGauche();
    void construireEcranLoi();
    void construireEcranCinetique();
    void creerLoi(); // with the law screen
    void construireGraphiques();
    void lierLoi(); // once the law graph and the graph tools exist
    void construireOutilsGraphiques();
    void creerExportation(); // (SourcesExportation.cpp: what the exports read)
    void construireBandeau();
    void construireCinetique();
    void demarrerLiaison();
    // The waiting loop: an attempt whenever the ports may have changed, at most
    // one per retry pause.
    void tentative_connexion();
    void essayer_si_possible();

    QFrame *creerEcran(const QString &nom);
    QPushButton *creerBoutonFermer(QFrame *frame, void (App::*commande)());

    AppOptions options_;
    std::unique_ptr<StepWindow> etape_;
    bool connexion_perdue_ = false;       // the connection-lost box was asked for
    bool boite_connexion_fermee_ = false; // the cannot-connect box closed for good
    QPointer<PortWatch> avis_ports_;       // while waiting for the instrument
    bool ports_changes_ = false;          // the ports may have changed since the last attempt
    bool tentative_en_cours_ = false;
    bool pause_en_cours_ = false;
};

} // namespace zelvaro
