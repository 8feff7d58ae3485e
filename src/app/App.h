// The main window: the shell of the application. It starts up behind its splash,
// lays out the left menu, the mode screens, the three graphs and the status band,
// loads the interface pictures, owns the link with the instrument, and owns each
// subsystem (measuring modes, calibration, kinetics, graph tools, exports), which
// it hands what that subsystem uses.
#pragma once

#include "calibration/LoiBeerLambert.h"
#include "export/ServicesExport.h"
#include "graphs/Figures.h"
#include "graphs/OutilsGraphiques.h"
#include "link/InstrumentLink.h"
#include "link/PortWatch.h"
#include "modes/ModesMesure.h"
#include "widgets/Picture.h"
#include "widgets/StepWindow.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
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
class ChargeurImages;
class Cinetique;
class Horloge;
class Exportation;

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

    // -------------------------------------------------------- measuring modes
    // The connection, the home step window, the zero, the spectrum, the
    // wavelength chooser, the single reading and the colour wheel; made once the
    // spectrum graph and the graph tools exist.
    std::unique_ptr<ModesMesure> modes;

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
    // Sets the status band's centre text and shows it before a wait.
    void texte_info_temps(const QString &texte);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void creerSplash();
    void statutSplash(const QString &texte);
    void initialiserEtat();
    // Starts decoding the pictures; they are in their members once images_ has finished.
    void demanderImages();
    void construireFenetre();
    void construireEcranSpectre();
    void construireMenuGauche();
    void construireEcranLoi();
    void construireEcranCinetique();
    void creerLoi(); // with the law screen
    void construireGraphiques();
    void lierLoi(); // once the law graph and the graph tools exist
    void construireOutilsGraphiques();
    void creerModes();
    void creerExportation(); // (SourcesExportation.cpp: what the exports read)
    void construireBandeau();
    // Sets the status band's wavelength text, which its redraws keep.
    void texte_longueur_onde(const QString &texte);
    void construireCinetique();
    // Every data set measured so far: the last spectrum, the standards, the unknown
    // cuvettes and the readings of the current or last kinetics run.
    MesuresASauver mesures_a_sauver() const;

    QFrame *creerEcran(const QString &nom);
    QPushButton *creerBoutonFermer(QFrame *frame, void (App::*commande)());

    // Shows the window maximised, its contents laid out and painted at that size only.
    void montrerMaximisee();
    void devoiler();

    AppOptions options_;
    std::unique_ptr<ChargeurImages> images_;
    std::unique_ptr<StepWindow> etape_;
    // Until the window has its maximised size, its contents wait hidden.
    QSize tailleRestauree_;
    bool attenteMaximisee_ = false;
};

} // namespace zelvaro
