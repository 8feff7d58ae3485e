/*
 * Builds and runs the application's main window. The constructor starts the picture decodes, shows
 * a splash, and creates the instrument link and the step window. It then lays out the left menu,
 * the central area and the status band, and creates the measurement modes, the calibration, the
 * exports and the kinetics. The three screens and a grey mask share one grid cell of the central
 * frame: the close buttons raise the mask, and ecran_visible reads which one is on top from the
 * children's order. Buttons reach modes, loi, cinetique, exportation and outils through this when
 * pressed, so each must exist by the first press.
 */
#include "app/App.h"

#include "base/Geometry.h"
#include "base/Platform.h"
#include "export/Exportation.h"
#include "kinetics/Cinetique.h"
#include "widgets/Display.h"
#include "widgets/IconButtons.h"
#include "widgets/Pictures.h"
#include "widgets/Placement.h"
#include "widgets/ToplevelMessage.h"
#include "widgets/ToucheEchap.h"
#include "widgets/Tooltip.h"

#include <QApplication>
#include "widgets/CanvasToolTip.h"
#include <QCloseEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace zelvaro {

// 35 characters: the product and its makers.
const QString App::kCredit = QStringLiteral("Zelvaro, conçu par l’équipe Zelvaro");

namespace {

// Wraps `w` in a transparent holder whose margins act as the grid padding around it.
QWidget *avecMarges(QWidget *w, int gauche, int haut, int droite, int bas)
{
    // The holder takes w's current parent. Adding w to the holder's layout then moves w into the
    // holder, so the layout's margins become padding around w wherever the holder is placed.
    auto *holder = new QWidget(w->parentWidget());
    auto *lay = new QVBoxLayout(holder);
    lay->setContentsMargins(gauche, haut, droite, bas);
    lay->setSpacing(0);
    lay->addWidget(w);
    return holder;
}

// The style sheet selects the frame by its object name, so the background and rounded corners
// apply to this frame alone, not to the widgets inside it; nom must therefore be unique among
// frames that need their own look.
QFrame *cadre(QWidget *parent, const QString &nom, const QString &fond, int rayon = 6)
{
    auto *f = new QFrame(parent);
    f->setObjectName(nom);
    // Worked example: nom "frame_loi", fond "white" and the default rayon 6 give "QFrame#frame_loi
    // { background: white; border-radius: 6px; }"; the first arg fills %1 and %2, the second fills
    // %3.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; }")
                         .arg(nom, fond)
                         .arg(rayon));
    return f;
}

} // namespace

// The order of the steps below matters: pictures are read only after the loader is finished, state
// before the layout, and each builder after the members it reads.
App::App(AppOptions options) : options_(std::move(options))
{
    // Start-up: the main window exists from here on but stays invisible until
    // it is complete; a splash covers the loading.
    setWindowOpacity(0.0);
    // The pictures are decoded on other threads while the splash is made and drawn.
    demanderImages();
    // Made after the decodes are requested, so the decoding threads work while the splash is built
    // and painted.
    creerSplash();
    // Lets the splash paint before the blocking work that follows.
    QCoreApplication::processEvents();

    // The serial facilities: the port's owner thread, idle until the first attempt.
    lien = std::make_unique<InstrumentLink>(options_.delais, options_.ports, options_.ouvrirPort);
    // Sets couleur_fond, which the window layout and the status band read, so this must come
    // before construireFenetre and construireBandeau.
    initialiserEtat();

    statutSplash(QStringLiteral("Chargement des images..."));
    QCoreApplication::processEvents();
    // The loader is finished and released before any picture member is read; the step window below
    // is the first to take some (the two info logos and the close icon).
    images_->terminer();
    images_.reset();
    // Its panel closes the wavelength pop-up, which the modes, made later, own.
    const auto fermer_menu_lo = [this] {
        // modes is null until creerModes runs further down, so a close request arriving before
        // then does nothing.
        if (modes)
            modes->fermer_menu_lo();
    };
    // The step window is handed its pictures by value in ImagesEtape and the pop-up closer above.
    etape_ = std::make_unique<StepWindow>(*this, ImagesEtape{image_logo_info, image_logo_info_hover, icone_fermer},
                                          fermer_menu_lo);

    statutSplash(QStringLiteral("Initialisation..."));
    QCoreApplication::processEvents();

    // Hidden and kept at zero opacity while the window is built, so no half-made layout can flash
    // on screen.
    hide();
    setWindowOpacity(0.0);
    // construireFenetre also creates the calibration (loi) through construireEcranLoi. The
    // builders after construireGraphiques read outils and the graph figures, and lierLoi needs loi
    // as well, so this order must be kept.
    construireFenetre();
    construireGraphiques();
    creerModes();
    lierLoi();
    creerExportation();
    construireBandeau();
    construireCinetique();

    // Runs once, two seconds later, from the event loop rather than during construction.
    QTimer::singleShot(2000, this, [this] { outils->toplevels(); });
    // The band's resizes reach eventFilter, which redraws the band at its new width.
    canvas_deco->installEventFilter(this);
    // Escape, from whichever window of the application has the focus.
    surToucheEchap(this, [this] {
        // Guarded because outils may not exist yet or may already be gone when Escape is pressed.
        if (outils)
            outils->touche_escape_loi();
    });

    // Deleting the splash removes its window. Events are then processed without user input, so the
    // splash disappears before the main window shows, and no click is handled in between.
    delete splash;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // When montrerFenetre is false the window is built but never shown.
    if (options_.montrerFenetre)
        montrerMaximisee();

    // The link is started only when asked and after everything else exists, so its first outcomes
    // find the modes and screens in place.
    if (options_.lierInstrument)
        modes->demarrer_liaison();
}

// The members are reset by hand in this order rather than left to the reverse of their declaration
// order.
App::~App()
{
    // Only tests take an App down. The exports go first, then the kinetics: its
    // run's worker may wait for a reading, which the link's stop ends at once.
    exportation.reset();
    if (lien)
        lien->stop();
    cinetique.reset();
    // What reads App's members from a widget's events goes next: the widgets
    // outlive the members.
    loi.reset(); // it reads the graph tools' appearance settings; its table goes with it
    modes.reset(); // it reads them too, and takes its wavelength pop-up with it
    outils.reset();
    // Before the state its buttons' commands read.
    etape_.reset();
    // Ends the link's thread; outcomes still on their way find their context gone.
    lien.reset();
}

// ------------------------------------------------------------------- splash

void App::creerSplash()
{
    // A separate top-level window, frameless and on top, with App as its parent.
    auto *s = new QWidget(this, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash = s;
    s->setObjectName(QStringLiteral("splash"));
    s->setFixedSize(520, 320);

    // Placed from the screen's real size and the scale factor.
    const QSize ecran = placement::tailleEcranReelle(this);
    // The position is worked out in real pixels from the screen's real size; move expects logical
    // coordinates, hence the toLogical conversions.
    const QPoint pos = placement::positionSplash(ecran.width(), ecran.height(), scaleFactor());
    s->move(toLogical(pos.x()), toLogical(pos.y()));
    s->setStyleSheet(QStringLiteral("QWidget#splash { background: #3e3e3e; }"));

    auto *lay = new QVBoxLayout(s);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // Each splash line is a centred label in Segoe UI at a pixel size, with a transparent
    // background so the splash's grey shows through.
    auto etiquette = [s](const QString &texte, int taille, bool gras, const char *couleur) {
        auto *l = new QLabel(texte, s);
        QFont f(QStringLiteral("Segoe UI"));
        f.setPixelSize(taille);
        f.setBold(gras);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleur));
        l->setAlignment(Qt::AlignHCenter);
        return l;
    };
    label_splash = etiquette(QStringLiteral("Zelvaro"), 34, true, "#ffae00");
    lay->addSpacing(60);
    lay->addWidget(label_splash);
    lay->addSpacing(10);
    splash_subtitle = etiquette(QStringLiteral("Lancement de l'application"), 18, false, "#b0b0b0");
    lay->addWidget(splash_subtitle);
    lay->addSpacing(25);
    splash_status = etiquette(QStringLiteral("Chargement des bibliothèques..."), 15, false, "#8a8a8a");
    // journal_splash keeps every status text in order, starting with this first one; statutSplash
    // appends the later ones.
    journal_splash << splash_status->text();
    lay->addWidget(splash_status);
    lay->addSpacing(10 + 20);
    splash_progress = new QProgressBar(s);
    splash_progress->setFixedSize(320, 10);
    splash_progress->setTextVisible(false);
    splash_progress->setRange(0, 0); // indeterminate: the bar runs back and forth
    splash_progress->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #2a2a2a; border: none; border-radius: 5px; }"
        "QProgressBar::chunk { background: #3b82f6; border-radius: 5px; }"));
    lay->addWidget(splash_progress, 0, Qt::AlignHCenter);
    lay->addSpacing(10);
    lay->addStretch(1);
    lay->addSpacing(15);
    // The footer sits at the bottom: the stretch above it takes all the height left over from the
    // fixed spacings and labels.
    splash_footer = etiquette(QStringLiteral(" 2026 • Zelvaro 1.0 • L’équipe Zelvaro"), 13, false,
                              "#bababa");
    lay->addWidget(splash_footer);
    lay->addSpacing(15);
    s->show();
}

// The label is checked before use, and the text is logged in journal_splash either way.
void App::statutSplash(const QString &texte)
{
    if (splash_status)
        splash_status->setText(texte);
    journal_splash << texte;
}

// -------------------------------------------------------------------- state

void App::initialiserEtat()
{
    // Application shell
    couleur_fond = QStringLiteral("#353535");
    // The band's wavelength text until texte_longueur_onde replaces it.
    texte_canvas_deco_lo = QStringLiteral("Aucune longueur d'onde de sélectionnée");
}

// ----------------------------------------------------------------- pictures

void App::demanderImages()
{
    // The Parts' names for the table's pictures; a name missing from the table does not build.
    using pictures::picture;
    // The loader decodes each picture for this scale factor; it is finished and dropped in the
    // constructor before any target is read.
    images_ = std::make_unique<ChargeurImages>(scaleFactor());
    // Hands one table entry and the member it fills to the loader; the member is passed by
    // reference, so it must stay where it is until the loader has finished.
    const auto charger = [this](const pictures::Entry &entree, auto &cible) { images_->charger(entree, cible); };
    // The longest decode first, so the others end while it runs. Shown once, by a
    // label: only the pixels this screen shows of it are kept.
    images_->chargerPourEcran(picture("cercle_chromatique"), image_cercle_chromatique, devicePixelRatioF());
    charger(picture("deco"), image_deco);
    charger(picture("icone_zero"), icone_blanc);
    charger(picture("icone_zero_select"), icone_blanc_select);
    charger(picture("icone_violet"), icone_violet);
    charger(picture("icone_violet_select"), icone_violet_select);
    charger(picture("icone_longueur_onde"), icone_longueur_onde);
    charger(picture("icone_longueur_onde_select"), icone_longueur_onde_select);
    charger(picture("icone_spectre"), icone_spectre);
    charger(picture("icone_spectre_select"), icone_spectre_select);
    charger(picture("icone_beer_lambert"), icone_beer_lambert);
    charger(picture("icone_beer_lambert_select"), icone_beer_lambert_select);
    charger(picture("icone_cinetique"), icone_cinetique);
    charger(picture("icone_cinetique_select"), icone_cinetique_select);
    charger(picture("icone_fermer"), icone_fermer);
    charger(picture("logo_info"), image_logo_info);
    charger(picture("logo_info_hover"), image_logo_info_hover);
    charger(picture("logo_info_lo"), image_logo_info_lo);
    charger(picture("intro"), image_intro);
    charger(picture("icone_cercle_chromatique"), icone_cercle_chromatique);
    charger(picture("icone_cercle_chromatique_hover"), icone_cercle_chromatique_hover);
    charger(picture("icone_exporter"), icone_exporter);
    charger(picture("icone_exporter_hover"), icone_exporter_hover);
    charger(picture("icone_options"), icone_options);
    charger(picture("icone_options_hover"), icone_options_hover);
    charger(picture("icone_effacer"), icone_effacer);
    charger(picture("icone_effacer_hover"), icone_effacer_hover);
    charger(picture("icone_modelisation_loi"), icone_modelisation_loi);
    charger(picture("icone_modelisation_loi_hover"), icone_modelisation_loi_hover);
    charger(picture("fleche_droite_foncee"), icone_fleche_droite_foncee);
    charger(picture("fleche_droite_claire"), icone_fleche_droite_claire);
    charger(picture("fleche_gauche_foncee"), icone_fleche_gauche_foncee);
    charger(picture("fleche_gauche_claire"), icone_fleche_gauche_claire);
    charger(picture("icone_stop"), icone_stop);
    charger(picture("icone_stop_hover"), icone_stop_hover);
    charger(picture("question"), image_question);
    // cuvesTableau(false) gives the plain cuvette pictures and cuvesTableau(true) the hover ones.
    // Both vectors are sized once, before any element is handed out, so no element moves while the
    // loader may still fill it.
    const auto cuves = cuvesTableau(false), survols = cuvesTableau(true);
    cuve.assign(cuves.size(), {});
    cuve_hover.assign(survols.size(), {});
    for (std::size_t i = 0; i < cuves.size(); ++i)
        charger(*cuves[i], cuve[i]);
    for (std::size_t i = 0; i < survols.size(); ++i)
        charger(*survols[i], cuve_hover[i]);
}

// ------------------------------------------------------------------- layout

void App::construireFenetre()
{
    setWindowTitle(QStringLiteral("Zelvaro"));
    // The icon file the generator writes (logo.ico), holding one entry per icon size.
    setWindowIcon(QIcon(picturePath(QStringLiteral("images\\logo.ico"))));
    // Restoring the maximised window brings back a 1280 x 960 window centred on its
    // screen in real pixels.
    const QSize ecran = placement::tailleEcranReelle(this);
    placement::appliquer(this, placement::centreEcran(ecran.width(), ecran.height(), 1280, 960, scaleFactor()));

    // The central widget is one column: the top area takes all spare height (stretch 1), and the
    // status band is added below it later with stretch 0.
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    central->setStyleSheet(QStringLiteral("QWidget#central { background: %1; }").arg(couleur_fond));
    setCentralWidget(central);
    auto *colonne = new QVBoxLayout(central);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *haut = new QWidget(central);
    auto *ligne = new QHBoxLayout(haut);
    // No left margin, so the left menu touches the window edge; 20 pixels on the other three
    // sides.
    ligne->setContentsMargins(0, 20, 20, 20);
    ligne->setSpacing(0);
    colonne->addWidget(haut, 1);

    // Left menu
    frame_boutons_gauche = cadre(haut, QStringLiteral("frame_boutons_gauche"), couleur_fond);
    // The menu keeps its size hint (stretch 0) while the central area takes all remaining width.
    ligne->addWidget(frame_boutons_gauche, 0);
    // Central area: the three screens and the grey mask stacked in one cell.
    frame_centrale = cadre(haut, QStringLiteral("frame_centrale"), QStringLiteral("#404040"));
    ligne->addWidget(frame_centrale, 1);
    // Every screen and the mask are added to cell 0,0 of this grid. They overlap, and only the one
    // raised last is seen.
    auto *pile = new QGridLayout(frame_centrale);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setRowStretch(0, 1);
    pile->setColumnStretch(0, 1);

    // Creation order fixes the initial stacking: later siblings lie above earlier ones. After
    // construireEcranLoi adds the mask last and construireEcranCinetique lowers its screen, the
    // mask is on top at start.
    construireEcranSpectre();
    construireMenuGauche();
    construireEcranLoi();
    construireEcranCinetique();
}

// Puts a white screen into the shared cell and gives it a grid whose row 1 and column 0 take the
// spare space; ossatureEcran then fills that grid.
QFrame *App::creerEcran(const QString &nom)
{
    QFrame *ecran = cadre(frame_centrale, nom, QStringLiteral("white"));
    static_cast<QGridLayout *>(frame_centrale->layout())->addWidget(ecran, 0, 0);
    auto *g = new QGridLayout(ecran);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    g->setRowStretch(1, 1);
    g->setColumnStretch(0, 1);
    return ecran;
}

// frame must not have a layout yet, since a new grid is set on it. The button sits at its
// top-right corner and calls commande on this when clicked.
QPushButton *App::creerBoutonFermer(QFrame *frame, void (App::*commande)())
{
    auto *b = new QPushButton(frame);
    b->setFixedSize(20, 20);
    b->setIcon(QIcon(icone_fermer));
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; border-radius: 4px; }"
                                    "QPushButton:hover { background: #d60093; }"));
    // Calls the member function given as commande on this App.
    connect(b, &QPushButton::clicked, this, [this, commande] { (this->*commande)(); });
    new Tooltip(b, QStringLiteral("Fermer"));
    auto *g = new QGridLayout(frame);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(b, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return b;
}

// The graph frame, the close button and the right-hand column of a screen.
static void ossatureEcran(QFrame *ecran, QFrame *graphique, QFrame *fermer, QWidget *droite)
{
    // ecran must come from creerEcran, whose grid this is. The graph spans rows 0 and 1 of column
    // 0 with a 5-pixel left pad; the close button sits top-right of row 0, column 1; the right
    // column fills row 1, which gets the spare height.
    auto *g = static_cast<QGridLayout *>(ecran->layout());
    g->addWidget(avecMarges(graphique, 5, 0, 0, 0), 0, 0, 2, 1);
    g->addWidget(avecMarges(fermer, 0, 10, 10, 0), 0, 1, Qt::AlignTop | Qt::AlignRight);
    if (droite)
        g->addWidget(droite, 1, 1);
    // A single-cell grid that stretches both ways, so whatever is put into the graph frame fills
    // it.
    auto *gg = new QGridLayout(graphique);
    gg->setContentsMargins(0, 0, 0, 0);
    gg->setRowStretch(0, 1);
    gg->setColumnStretch(0, 1);
}

// A white, square-cornered column whose rows 0 to 4 share the height equally. A button placed in
// any row gets a fifth of the column; rows left empty stay as blank space.
static QFrame *colonneBoutons(QWidget *parent, const QString &nom)
{
    QFrame *f = cadre(parent, nom, QStringLiteral("white"), 0);
    auto *g = new QGridLayout(f);
    g->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r <= 4; ++r)
        g->setRowStretch(r, 1);
    g->setColumnStretch(0, 1);
    return f;
}

// The spectrum screen: the close button raises the mask, and three buttons fill rows 1 to 3 of the
// right column, leaving rows 0 and 4 empty.
void App::construireEcranSpectre()
{
    frame_spectre_abs = creerEcran(QStringLiteral("frame_spectre_abs"));
    frame_graphique_abs = cadre(frame_spectre_abs, QStringLiteral("frame_graphique_abs"), "white");
    frame_btn_fermer_abs = cadre(frame_spectre_abs, QStringLiteral("frame_btn_fermer_abs"), "white");
    btn_fermer_abs = creerBoutonFermer(frame_btn_fermer_abs, &App::fermer_spectre_abs);
    frame_btn_droite_abs = colonneBoutons(frame_spectre_abs, QStringLiteral("frame_btn_droite_abs"));
    // The right column gets 10 pixels left and right, 60 above and 80 below.
    ossatureEcran(frame_spectre_abs, frame_graphique_abs, frame_btn_fermer_abs,
                  avecMarges(frame_btn_droite_abs, 10, 60, 10, 80));

    // The arguments are the label, the tooltip, the normal and hover pictures, the grid row and
    // column, and the click command.
    btn_cercle_chromatique = new Mes_Boutons(frame_btn_droite_abs, QStringLiteral("Cercle\nChromatique"),
                                             QStringLiteral("Cercle chromatique"), icone_cercle_chromatique,
                                             icone_cercle_chromatique_hover, 1, 0,
                                             [this] { modes->afficher_cercle_chromatique(); });
    btn_exporter_abs = new Mes_Boutons(frame_btn_droite_abs, QStringLiteral("Exporter"),
                                       QStringLiteral("Exporter"), icone_exporter, icone_exporter_hover, 2,
                                       0, nullptr);
    // With no click command, the export button acts on press and opens its menu at the press
    // point.
    btn_exporter_abs->on_press = [this](QPoint p) { exportation->menu_context_exporter_abs(p); };
    btn_options_abs = new Mes_Boutons(frame_btn_droite_abs, QStringLiteral("Options"),
                                      QStringLiteral("Options"), icone_options, icone_options_hover, 3, 0,
                                      [this] { outils->ouvrir_toplevel_options_abs(); });
}

// Seven rows of equal height: the title in row 0 and six icon-only buttons in rows 1 to 6. Each
// button shows its text only as a tooltip.
void App::construireMenuGauche()
{
    auto *g = new QGridLayout(frame_boutons_gauche);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    for (int r = 0; r <= 6; ++r)
        g->setRowStretch(r, 1);
    auto *titre = new QLabel(QStringLiteral("Zelvaro"), frame_boutons_gauche);
    titre->setFont(policeTheme(30, true));
    titre->setAlignment(Qt::AlignCenter);
    titre->setStyleSheet(QStringLiteral("color: #ffae00; background: %1;").arg(couleur_fond));
    g->addWidget(avecMarges(titre, 10, 0, 10, 20), 0, 0);

    auto bouton = [this](int row, const QString &aide, const Picture &img, const Picture &sel,
                         std::function<void()> cmd) {
        return new Mes_Boutons(frame_boutons_gauche, QString(), aide, img, sel, row, 0, std::move(cmd));
    };
    btn_blanc = bouton(1, QStringLiteral("Réglage du zéro"), icone_blanc, icone_blanc_select,
                       [this] { modes->faire_le_blanc(); });
    btn_spectre = bouton(2, QStringLiteral("Spectre d'absorbance"), icone_spectre, icone_spectre_select,
                         [this] { modes->faire_le_spectre_abs(); });
    btn_longueur_onde = bouton(3, QStringLiteral("Choisir la longueur d'onde"), icone_longueur_onde,
                               icone_longueur_onde_select, nullptr);
    // Like the export buttons, the wavelength button has no click command; its pop-up opens at the
    // point where it is pressed.
    btn_longueur_onde->on_press = [this](QPoint p) { modes->menu_context_longueur_onde(p); };
    btn_absorbance = bouton(4, QStringLiteral("Mesure de l'absorbance"), icone_violet, icone_violet_select,
                            [this] { modes->mesure_absorbance(); });
    btn_beer_lambert = bouton(5, QStringLiteral("Loi de Beer-Lambert"), icone_beer_lambert,
                              icone_beer_lambert_select, [this] { loi->loi_beert_lambert(); });
    // cinetique is created only at the end of the constructor, so this command works once
    // construction is over.
    btn_cinetique = bouton(6, QStringLiteral("Cinétique"), icone_cinetique, icone_cinetique_select,
                           [this] { cinetique->cinetique(); });
}

// Also creates the grey mask. Added to the shared cell after frame_loi, it lies above every screen
// created so far.
void App::construireEcranLoi()
{
    frame_loi = creerEcran(QStringLiteral("frame_loi"));
    frame_masque_spectre_abs = cadre(frame_centrale, QStringLiteral("frame_masque_spectre_abs"),
                                     QStringLiteral("#404040"));
    static_cast<QGridLayout *>(frame_centrale->layout())->addWidget(frame_masque_spectre_abs, 0, 0);
    frame_graphique_loi = cadre(frame_loi, QStringLiteral("frame_graphique_loi"), "white");
    frame_btn_fermer_loi = cadre(frame_loi, QStringLiteral("frame_btn_fermer_loi"), "white");
    // Closing the law screen raises the mask over it.
    btn_fermer_loi = creerBoutonFermer(frame_btn_fermer_loi, &App::fermer_loi_beer_lambert);
    frame_btn_droite_loi = colonneBoutons(frame_loi, QStringLiteral("frame_btn_droite_loi"));
    ossatureEcran(frame_loi, frame_graphique_loi, frame_btn_fermer_loi,
                  avecMarges(frame_btn_droite_loi, 0, 10, 10, 10));

    btn_modelisation_loi = new Mes_Boutons(frame_btn_droite_loi, QStringLiteral("Modélisation"),
                                           QStringLiteral("Modélisation"), icone_modelisation_loi,
                                           icone_modelisation_loi_hover, 1, 0, nullptr);
    btn_modelisation_loi->on_press = [this](QPoint p) { loi->menu_context_modelisation_loi(p); };
    btn_exporter_loi = new Mes_Boutons(frame_btn_droite_loi, QStringLiteral("Exporter"),
                                       QStringLiteral("Exporter"), icone_exporter, icone_exporter_hover, 2,
                                       0, nullptr);
    btn_exporter_loi->on_press = [this](QPoint p) { exportation->menu_context_exporter_loi(p); };
    btn_options_loi = new Mes_Boutons(frame_btn_droite_loi, QStringLiteral("Options"),
                                      QStringLiteral("Options"), icone_options, icone_options_hover, 3, 0,
                                      [this] { outils->ouvrir_toplevel_options_loi(); });
    btn_effacer_loi = new Mes_Boutons(frame_btn_droite_loi, QStringLiteral("Supprimer"),
                                      QStringLiteral("Supprimer les mesures de la loi de Beer-Lambert"),
                                      icone_effacer, icone_effacer_hover, 4, 0,
                                      [this] { loi->btn_effacer_mesures_loi(); });
    // Called last here, because it reads frame_loi's finished grid and the cuvette and arrow
    // pictures.
    creerLoi();
}

// The calibration, made with the law screen: it builds the screen's table band,
// which goes under the graph, across both columns.
void App::creerLoi()
{
    // modes is created after loi, so the callbacks that reach it through this work only once
    // creerModes has run.
    ServicesLoi services(etape());
    services.fenetre = this;
    services.acquisition_arduino_en_cours = [this] { return modes->acquisition_arduino_en_cours(); };
    services.verifier_selection_longueur_onde = [this] { return modes->verifier_selection_longueur_onde(); };
    services.mesure_absorbance_arduino = [this] { return modes->mesure_absorbance_arduino(); };
    services.texte_info_temps = [this](const QString &texte) { texte_info_temps(texte); };
    services.image_warning = [this] { return modes->imageAvertissement(); };
    services.image_question = [this] { return image_question.pixmap; };
    services.image_logo_info = [this] { return image_logo_info; };
    services.image_cuves_etalons = [this] { return modes->image_cuves_etalons(); };

    WidgetsLoi w;
    w.frame_loi = frame_loi;
    w.cuve = cuve;
    w.cuve_hover = cuve_hover;
    w.icone_fleche_gauche_foncee = icone_fleche_gauche_foncee;
    w.icone_fleche_gauche_claire = icone_fleche_gauche_claire;
    w.icone_fleche_droite_foncee = icone_fleche_droite_foncee;
    w.icone_fleche_droite_claire = icone_fleche_droite_claire;

    loi = std::make_unique<LoiBeerLambert>(std::move(services), std::move(w));
    // The table band goes in row 2, across both columns, under the graph (rows 0 and 1) and the
    // right column.
    static_cast<QGridLayout *>(frame_loi->layout())->addWidget(&loi->tableau(), 2, 0, 1, 2);
}

// The calibration draws on the law graph, with the graph tools' settings.
void App::lierLoi()
{
    // Needs fig_loi and outils, so it runs after construireGraphiques; loi is created earlier,
    // inside construireFenetre.
    loi->lierGraphique(fig_loi, outils->apparence_loi());
    loi->notation_axe_loi(); // the concentration axis's title at start
}

void App::construireEcranCinetique()
{
    frame_cinetique = creerEcran(QStringLiteral("frame_cinetique"));
    // Moved beneath the other screens at start, so it stays hidden until it is raised.
    frame_cinetique->lower();
    frame_graphique_cinetique = cadre(frame_cinetique, QStringLiteral("frame_graphique_cinetique"), "white");
    frame_btn_fermer_cinetique = cadre(frame_cinetique, QStringLiteral("frame_btn_fermer_cinetique"), "white");
    // Closing uses fermer_loi_beer_lambert, which, like fermer_spectre_abs, raises the mask.
    btn_fermer_cinetique = creerBoutonFermer(frame_btn_fermer_cinetique, &App::fermer_loi_beer_lambert);
    frame_btn_droite_cinetique = colonneBoutons(frame_cinetique, QStringLiteral("frame_btn_droite_cinetique"));
    ossatureEcran(frame_cinetique, frame_graphique_cinetique, frame_btn_fermer_cinetique,
                  avecMarges(frame_btn_droite_cinetique, 0, 20, 10, 80));

    btn_stop_cinetique = new Mes_Boutons(frame_btn_droite_cinetique, QStringLiteral("Arrêter la\ncinétique"),
                                         QStringLiteral("Arrêter la cinétique"), icone_stop, icone_stop_hover,
                                         1, 0, [this] { cinetique->flag_arreter_cinetique(); });
    // Placed in row 1 like the stop button; only one of the two is shown at a time.
    btn_effacer_cinetique = new Mes_Boutons(frame_btn_droite_cinetique, QStringLiteral("Supprimer la\ncinétique"),
                                            QStringLiteral("Supprimer les mesures"), icone_effacer,
                                            icone_effacer_hover, 1, 0,
                                            [this] { cinetique->btn_effacer_mesures_cinetique(); });
    btn_effacer_cinetique->hide(); // shares the stop button's cell until a run has ended
    btn_modelisation_cinetique = new Mes_Boutons(
        frame_btn_droite_cinetique, QStringLiteral("Afficher la\nmodélisation"),
        QStringLiteral("Afficher / Supprimer la modélisation"), icone_modelisation_loi,
        icone_modelisation_loi_hover, 2, 0, [this] { cinetique->clique_btn_modelisation_cinetique(); });
    btn_exporter_cinetique = new Mes_Boutons(frame_btn_droite_cinetique, QStringLiteral("Exporter"),
                                             QStringLiteral("Exporter"), icone_exporter,
                                             icone_exporter_hover, 3, 0, nullptr);
    btn_exporter_cinetique->on_press = [this](QPoint p) { exportation->menu_context_exporter_cinetique(p); };
    btn_options_cinetique = new Mes_Boutons(frame_btn_droite_cinetique, QStringLiteral("Options"),
                                            QStringLiteral("Options"), icone_options, icone_options_hover,
                                            4, 0, [this] { outils->ouvrir_toplevel_options_cinetique(); });
}

void App::construireCinetique()
{
    // The brace list fills ContexteCinetique in the order of its fields, so it must follow any
    // change to that order. The kinetics keeps the link by reference, which is why the destructor
    // resets cinetique before lien.
    cinetique = std::make_unique<Cinetique>(ContexteCinetique{
        *lien,
        etape(),
        fig_cinetique,
        frame_cinetique,
        btn_stop_cinetique,
        btn_effacer_cinetique,
        btn_modelisation_cinetique,
        outils->apparence_cinetique(),
        [this] { return modes->image_cuve(); },
        image_question.pixmap,
        [this] { return modes->imageAvertissement(); },
        [this](const QString &texte) { texte_info_temps(texte); },
        [this] { return modes->verifier_selection_longueur_onde(); },
        [this] { modes->message_probleme_connexion(); },
        options_.horloge,
    });
}

// The modes, handed the spectrum graph once it and the graph tools exist.
void App::creerModes()
{
    // Filled field by field in ContexteModes' order. The kinetics lambda tests cinetique for null
    // because construireCinetique runs after creerModes.
    modes = std::make_unique<ModesMesure>(ContexteModes{
        *lien,
        etape(),
        fig_spectre,
        frame_spectre_abs,
        btn_longueur_onde,
        outils->apparence_abs(),
        outils->reticule_spectre_outil(),
        image_intro,
        image_logo_info_lo,
        image_cercle_chromatique,
        [this](const QString &texte) { texte_info_temps(texte); },
        [this](const QString &texte) { texte_longueur_onde(texte); },
        [this](QWidget *toplevel, int largeur, int hauteur) { centrer_toplevel(toplevel, largeur, hauteur); },
        [this] { return cinetique && cinetique->cinetique_en_cours(); },
        [this] { return mesures_a_sauver(); },
        options_.avisPorts,
    });
}

// raise and lower reorder a widget within its parent's children, so the last of the four found in
// the list is the one on top. At start that is the mask. The result is null only if none of them
// is a child of frame_centrale.
QWidget *App::ecran_visible() const
{
    QWidget *dessus = nullptr;
    for (QObject *o : frame_centrale->children())
        if (o == frame_spectre_abs || o == frame_loi || o == frame_cinetique || o == frame_masque_spectre_abs)
            dessus = static_cast<QWidget *>(o);
    return dessus;
}

// ------------------------------------------------------------- status band

void App::construireBandeau()
{
    // Added at the bottom of the central column with stretch 0, under the top area.
    canvas_deco = new QGraphicsView(centralWidget());
    canvas_deco->setObjectName(QStringLiteral("canvas_deco"));
    scene_deco = new QGraphicsScene(canvas_deco);
    canvas_deco->setScene(scene_deco);
    // A canvas the toolkit does not scale: 32 real pixels high, its scene in real
    // pixels, at every scale factor.
    canvas_deco->setTransform(QTransform::fromScale(1 / scaleFactor(), 1 / scaleFactor()));
    canvas_deco->setFixedHeight(qRound(32 / scaleFactor()));
    canvas_deco->setFrameShape(QFrame::NoFrame);
    canvas_deco->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas_deco->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas_deco->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas_deco->setFocusPolicy(Qt::NoFocus);
    canvas_deco->setBackgroundBrush(QColor(couleur_fond));
    static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(canvas_deco, 0);
    // The first drawing; later ones come from the band's resizes through eventFilter.
    maj_canvas_deco();
}

// Rebuilds the whole band: the decoration stretched to the window's width plus three texts at y =
// 5. clear() deletes the previous items, so all three are recreated, and the time text starts
// empty after each rebuild.
void App::maj_canvas_deco()
{
    // A band not laid out yet has no width: drawing it then would leave a
    // zero-width picture until the next resize.
    const int W = truncate(toReal(width())); // real pixels, as the band's scene
    if (W <= 0 || !canvas_deco)
        return;
    scene_deco->clear();
    // Stretched to W × 40 pixels, but the scene rectangle set below is 32 high, so only the upper
    // 32 rows show.
    image_deco_resize = image_deco.pixmap.scaled(W, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    item_deco = scene_deco->addPixmap(image_deco_resize);
    item_deco->setPos(0, 0);

    const QFont police = StepWindow::police_canvas(QStringLiteral("Roboto"), 14, true);
    auto texte = [&](const QString &t, double x) {
        auto *item = scene_deco->addSimpleText(t, police);
        item->setBrush(Qt::black);
        item->setPos(x, 5);
        return item;
    };
    // With W = 1600, the credit starts at x = 1230, the wavelength text at 10 and the time text at
    // 755.
    item_credit = texte(kCredit, W - 370);
    // Drawn from the stored texte_canvas_deco_lo, so a rebuild keeps the last wavelength shown.
    text_deco_longueur_onde = texte(texte_canvas_deco_lo, 10);
    info_temps = texte(QString(), W / 2.0 - 45);
    scene_deco->setSceneRect(0, 0, W, 32);
}

void App::on_resize() { maj_canvas_deco(); }

// repaint draws at once instead of waiting for the event loop, so the new text shows even while
// the caller has not yet returned to it.
void App::texte_info_temps(const QString &texte)
{
    if (info_temps)
        info_temps->setText(texte);
    if (canvas_deco)
        canvas_deco->viewport()->repaint();
}

// Stored as well as shown, because each rebuild of the band recreates the text item from
// texte_canvas_deco_lo.
void App::texte_longueur_onde(const QString &texte)
{
    texte_canvas_deco_lo = texte;
    if (text_deco_longueur_onde)
        text_deco_longueur_onde->setText(texte_canvas_deco_lo);
}

// Two sources arrive here: resizes of canvas_deco, filtered since the constructor, and exposes of
// the window handle, filtered from montrerMaximisee on. Every event is still passed on to
// QMainWindow.
bool App::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvas_deco && event->type() == QEvent::Resize)
        on_resize();
    // A window manager maximises the window before it maps it, so once the window
    // can be seen and what came with that is handled, the size is final: the
    // maximised one, or the restored one where nothing maximises it.
    if (attenteMaximisee_ && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed())
        QTimer::singleShot(0, this, [this] { devoiler(); });
    return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------ showing

// The window manager maximises the window as it maps it, a moment after it is
// shown at its restored size: the contents are laid out, their graphs drawn and
// the window painted only once it has its maximised size, so once.
void App::montrerMaximisee()
{
    // The contents stay hidden and the window does not repaint, so nothing is laid out or drawn at
    // the restored size.
    centralWidget()->hide();
    setUpdatesEnabled(false);
    // The size before maximising; any other size seen later means the window has been maximised.
    tailleRestauree_ = size();
    attenteMaximisee_ = true;
    showMaximized();
    // Back from the zero opacity set while the window was built.
    setWindowOpacity(1.0);
    // The handle exists once the window has been shown. Its exposes let eventFilter uncover the
    // window where it never changes size.
    windowHandle()->installEventFilter(this);
    // A platform that maximises at once has done so by now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Otherwise devoiler waits for resizeEvent or for the first expose.
    if (size() != tailleRestauree_)
        devoiler();
}

// Called from montrerMaximisee, resizeEvent and the deferred expose. The flag makes the first call
// do the work and the others return at once.
void App::devoiler()
{
    if (!attenteMaximisee_)
        return;
    attenteMaximisee_ = false;
    centralWidget()->show();
    setUpdatesEnabled(true);
}

void App::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A size different from the recorded restored one, once the window is visible, is the
    // maximised size arriving.
    if (attenteMaximisee_ && isVisible() && size() != tailleRestauree_)
        devoiler();
}

// ----------------------------------------------------------------- quitting

void App::closeEvent(QCloseEvent *event)
{
    // The window manager's close request asks first; "Oui" ends the process.
    event->ignore();
    // The close event is always refused; only the "Oui" answer below ends the process.
    fermer_application();
}

void App::fermer_application()
{
    // demander returns the name of the pressed button. "bouton1" is the first one, "Oui"; any
    // other result leaves the application running.
    const auto choix = ToplevelMessage::demander(this, 450, 240, QStringLiteral("Souhaitez-vous quitter Zelvaro ?"),
                                                 QStringLiteral("Oui"), QStringLiteral("Non"),
                                                 image_question.pixmap);
    if (choix == QStringLiteral("bouton1"))
        endProcess(0);
}

void App::centrer_toplevel(QWidget *toplevel_a_centrer, int width_toplevel, int height_toplevel)
{
    // Over the main window, but never off the screen, with a title bar like the main window's.
    const double s = scaleFactor();
    // Centred over the main window's real rectangle, then moved as needed to stay inside the
    // screen's real area, allowing for the title bar.
    const placement::Geometrie centree =
        placement::centrer_toplevel(placement::rectangleReel(this), width_toplevel, height_toplevel, s);
    placement::appliquer(toplevel_a_centrer, placement::garderSurEcran(centree, placement::zoneEcranReelle(this), s,
                                                                       placement::barreTitre(this)));
}

// Closing a screen raises the grey mask over all of them rather than hiding the screen;
// ecran_visible then reports the mask.
void App::fermer_spectre_abs() { frame_masque_spectre_abs->raise(); }

// Does the same as fermer_spectre_abs; the kinetics close button uses it as well.
void App::fermer_loi_beer_lambert() { frame_masque_spectre_abs->raise(); }


} // namespace zelvaro
