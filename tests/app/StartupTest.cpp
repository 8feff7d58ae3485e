/*
 * Checks start-up. This covers the logging rules, picture sizes and loading at each scale factor,
 * the splash texts, and the main window's initial state. It also covers screen stacking, the
 * status band, and the restored window's layout at fractional scales. The AppStartup fixture
 * builds one App at scale 1.0, shared by all its tests, so each of them sees whatever the earlier
 * ones left; the status band test puts the window back to maximised for that reason. The other
 * tests set the scale factor before building their own App, and the last one resets it to 1.0.
 */
#include "app/App.h"
#include "app/Startup.h"
#include "kinetics/Cinetique.h"
#include "base/Platform.h"
#include "export/Exportation.h"
#include "widgets/IconButtons.h"
#include "widgets/Display.h"
#include "widgets/Pictures.h"

#include "support/UiWait.h"

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QMargins>

using namespace zelvaro;

// The application as shipped keeps the libraries quiet, but a failure of the
// link reaches standard error when the user's logging rules ask for it. The
// rules are read as a program starts: the check runs in a child started afresh.
TEST(Journal, TheLinksLineReachesStandardErrorWhenTheUsersRulesAskForIt)
{
    // The threadsafe style runs the child by executing the test program again, so the child reads
    // QT_LOGGING_RULES afresh as it starts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A null value means the variable was unset, which the restore below needs to tell apart from
    // an empty value.
    const QByteArray avant = qgetenv("QT_LOGGING_RULES");
    // Both categories are asked for here, yet the expected output holds the link line alone: the
    // library's category and the default one must stay quiet.
    qputenv("QT_LOGGING_RULES", "zelvaro.link.warning=true;qt.zelvaro.essai.warning=true");
    // The child flushes stderr and leaves with _Exit(0), so no destructor or exit handler writes
    // after "fin"; stderr must show the three lines in that order.
    EXPECT_EXIT(
        {
            prepareApplication();
            std::fputs("debut\n", stderr);
            // A library's own line, and one of the toolkit's default category: neither shows.
            const QLoggingCategory bibliotheque("qt.zelvaro.essai");
            qCWarning(bibliotheque) << "bruit de bibliotheque";
            qWarning("bruit par defaut");
            logLinkFailure(LinkError{LinkFailure::NotOpen, QStringLiteral("no port open")});
            std::fputs("fin\n", stderr);
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "debut\nzelvaro.link: not open: no port open\nfin\n");
    // An unset variable is removed again rather than left set to an empty value.
    if (avant.isNull())
        qunsetenv("QT_LOGGING_RULES");
    else
        qputenv("QT_LOGGING_RULES", avant);
}

// Some pictures keep their size at every scale (icone_zero stays 80 × 80). Others shrink as the
// scale grows (fleche_droite_foncee is 40 at 1.0 and 40 / 1.25 = 32 at 1.25), and others grow:
// intro is 435 × 1.25 = 543.75 at 1.25, shown as 543, so the product is cut rather than rounded.
TEST(Pictures, SizesFollowTheScaleFactorWhereTheyShould)
{
    struct Cas
    {
        double scale;
        const char *fichier;
        QSize attendu;
    } cas[] = {
        {1.0, "icone_zero", {80, 80}},           {1.25, "icone_zero", {80, 80}},
        {1.5, "icone_zero", {80, 80}},           {1.0, "fleche_droite_foncee", {40, 40}},
        {1.25, "fleche_droite_foncee", {32, 32}}, {1.5, "fleche_gauche_claire", {26, 26}},
        {1.0, "cuve1", {30, 30}},                {1.25, "cuve7", {24, 24}},
        {1.5, "cuve_hover4", {20, 20}},          {1.0, "intro", {435, 324}},
        {1.25, "intro", {543, 405}},             {1.5, "intro", {652, 486}},
        {1.25, "icone_effacer", {42, 56}},       {1.0, "cercle_chromatique", {650, 630}},
        {1.5, "logo_usb", {130, 130}},           {1.25, "spectre_fond", {1060, 400}},
    };
    // An ASSERT inside the loop ends the whole test at the first missing entry, naming its file.
    for (const auto &c : cas) {
        const pictures::Entry *entree = pictures::find(c.fichier);
        ASSERT_NE(entree, nullptr) << c.fichier;
        EXPECT_EQ(tailleAffichee(*entree, c.scale), c.attendu) << c.fichier << " at " << c.scale;
    }
}

TEST(Pictures, CuvetteListsHoldFilesOneToSevenInOrder)
{
    // Both lists are checked: the plain cuvettes and their hover versions.
    for (bool survol : {false, true}) {
        QStringList fichiers;
        // A null entry stops the test; otherwise each entry's path goes into the list compared
        // below.
        for (const pictures::Entry *entree : cuvesTableau(survol)) {
            ASSERT_NE(entree, nullptr);
            fichiers << cheminImage(*entree);
        }
        const QString nom = survol ? "images/cuve_hover%1.png" : "images/cuve%1.png";
        EXPECT_EQ(fichiers, QStringList({nom.arg(1), nom.arg(2), nom.arg(3), nom.arg(4), nom.arg(5),
                                         nom.arg(6), nom.arg(7)}));
    }
}

// A themed picture keeps its stored pixels and shows at its size; a plain one is
// resized to its real size.
TEST(Pictures, LoadedAtTheirShownSize)
{
    // A themed picture at 1.25 is shown at 80 × 80 and keeps its 160 × 160 stored pixels, so its
    // device pixel ratio is 160 / 80 = 2.
    const Picture theme = chargerImage(pictures::picture("icone_zero"), 1.25);
    EXPECT_EQ(theme.taille, QSize(80, 80));
    EXPECT_EQ(theme.pixmap.size(), QSize(160, 160));
    EXPECT_EQ(theme.pixmap.deviceIndependentSize(), QSizeF(80, 80));
    // A plain picture is resized to its shown size: 543 × 405 at 1.25, as in the size table above.
    const Picture etape = chargerImage(pictures::picture("intro"), 1.25);
    EXPECT_EQ(etape.pixmap.size(), QSize(543, 405));
    const Picture bande = chargerImage(pictures::picture("deco"), 1.5);
    EXPECT_EQ(bande.taille, QSize(1920, 40));
}

// The start-up decodes its pictures on other threads: each is the picture a
// plain load of its file gives, pixel for pixel, at its shown size and ratio.
TEST(Pictures, DecodedInParallelAsAPlainLoadGivesThem)
{
    // At each scale, every entry of kPictures is decoded through ChargeurImages into its own slot
    // and then compared with a plain load of the same file.
    for (double scale : {1.0, 1.25}) {
        std::vector<Picture> paralleles(std::size(pictures::kPictures));
        ChargeurImages chargeur(scale);
        for (std::size_t i = 0; i < paralleles.size(); ++i)
            chargeur.charger(pictures::kPictures[i], paralleles[i]);
        // terminer() comes before any slot is read, as the checks need every decode to be
        // finished.
        chargeur.terminer();
        for (std::size_t i = 0; i < paralleles.size(); ++i) {
            const pictures::Entry &e = pictures::kPictures[i];
            SCOPED_TRACE(std::string(e.file) + " at " + std::to_string(scale));
            const QSize taille = tailleAffichee(e, scale);
            // Entries scaled as Real are compared with loadPictureScaled; all others are compared
            // with loadPicture, both at the shown size.
            const QPixmap reference = e.scaling == pictures::Scaling::Real ? loadPictureScaled(cheminImage(e), taille)
                                                                           : loadPicture(cheminImage(e), taille);
            const Picture &p = paralleles[i];
            // An AsStored picture takes the reference's own pixel size as its size; any other
            // takes the shown size.
            EXPECT_EQ(p.taille, e.scaling == pictures::Scaling::AsStored ? reference.size() : taille);
            // The device-independent size must equal the recorded size, so the picture takes
            // exactly its shown space on screen.
            EXPECT_EQ(p.pixmap.deviceIndependentSize(), QSizeF(p.taille));
            // Compared as images, pixel for pixel, rather than as pixmaps.
            EXPECT_TRUE(p.pixmap.toImage() == reference.toImage());
        }
    }
}

// The colour wheel is kept at the pixels the screen shows of it, and a label
// shows it exactly as it shows the stored picture.
TEST(Pictures, WheelKeptAtTheScreensPixelsShowsTheSame)
{
    const pictures::Entry &roue = pictures::picture("cercle_chromatique");
    Picture reduite;
    ChargeurImages chargeur(1.0);
    // At screen ratio 1.0 the wheel is kept at 650 × 630 pixels, its shown size at scale 1.0 in
    // the size table.
    chargeur.chargerPourEcran(roue, reduite, 1.0);
    chargeur.terminer();
    EXPECT_EQ(reduite.pixmap.size(), QSize(650, 630));
    EXPECT_EQ(reduite.pixmap.deviceIndependentSize(), QSizeF(650, 630));

    // The label is larger than the wheel and has a white background, so the grab covers the whole
    // picture and its surround.
    const auto vue = [](const QPixmap &pixmap) {
        QLabel label;
        label.setStyleSheet(QStringLiteral("background: white;"));
        label.setPixmap(pixmap);
        label.resize(700, 680);
        return label.grab().toImage();
    };
    // The screen-sized copy and the stored picture must give identical grabs.
    EXPECT_TRUE(vue(reduite.pixmap) == vue(chargerImage(roue, 1.0).pixmap));
}

// All tests of this suite share one window, built once before the first test and deleted after the
// last.
class AppStartup : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before construction so the shared window is built at scale 1.0, whatever an earlier
        // test left.
        setScaleFactor(1.0);
        app = new App(AppOptions{false, true});
    }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
    }
    static App *app;
};
App *AppStartup::app = nullptr;

TEST_F(AppStartup, SplashShowsItsStatusTextsInOrderAndIsGoneAfterwards)
{
    EXPECT_EQ(app->journal_splash,
              QStringList({"Chargement des bibliothèques...", "Chargement des images...",
                           "Initialisation..."}));
    // The splash pointer is null once start-up is done.
    EXPECT_TRUE(app->splash.isNull());
}

TEST_F(AppStartup, MainWindowIsShownMaximisedWithTheLeftMenu)
{
    EXPECT_TRUE(app->isVisible());
    EXPECT_TRUE(app->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(app->windowTitle(), "Zelvaro");
    ASSERT_NE(app->frame_boutons_gauche, nullptr);
    const auto boutons = app->frame_boutons_gauche->findChildren<Mes_Boutons *>();
    // Exactly six buttons lie under the left frame, and the six checked below are read in menu
    // order.
    ASSERT_EQ(boutons.size(), 6);
    QStringList aides;
    for (auto *b : {app->btn_blanc, app->btn_spectre, app->btn_longueur_onde, app->btn_absorbance,
                    app->btn_beer_lambert, app->btn_cinetique})
        aides << b->text_tooltip;
    EXPECT_EQ(aides, QStringList({"Réglage du zéro", "Spectre d'absorbance", "Choisir la longueur d'onde",
                                  "Mesure de l'absorbance", "Loi de Beer-Lambert", "Cinétique"}));
    // At start the mask is the screen on top.
    EXPECT_EQ(app->ecran_visible(), app->frame_masque_spectre_abs);
}

TEST_F(AppStartup, InitialStateHoldsTheDefaults)
{
    struct Cas
    {
        const char *nom;
        QString valeur, attendu;
    } textes[] = {
        {"couleur_fond", app->couleur_fond, "#353535"},
        {"texte_canvas_deco_lo", app->texte_canvas_deco_lo, "Aucune longueur d'onde de sélectionnée"},
        {"couleur_btn_toplevel", app->etape().couleur_btn_toplevel().name(), "#0066ff"},
        {"couleur_btn_toplevel_hover", app->etape().couleur_btn_toplevel_hover().name(), "#2f82ff"},
        {"longueur_onde_selection", app->modes->longueur_onde_selection(), ""},
        {"titre_graphique_abs", app->outils->apparence_abs().titre_graphique_abs, "Spectre d'absorbance"},
        {"couleur_titre_graphique_spectre", app->outils->apparence_abs().couleur_titre_graphique_spectre, "#56b72e"},
        {"couleur_courbe_abs", app->outils->apparence_abs().couleur_courbe_abs, "black"},
        {"titre_graphique_loi", app->outils->apparence_loi().titre_graphique_loi, "Loi de Beer-Lambert"},
        {"couleur_courbe_loi", app->outils->apparence_loi().couleur_courbe_loi, "#2090ff"},
        {"couleur_points_loi", app->outils->apparence_loi().couleur_points_loi, "red"},
        {"unite_concentration_loi", app->outils->apparence_loi().unite_concentration_loi, "mol.L⁻¹"},
        {"titre_graphique_cinetique", app->outils->apparence_cinetique().titre_graphique_cinetique, "Cinétique"},
        {"couleur_points_cinetique", app->outils->apparence_cinetique().couleur_points_cinetique, "red"},
        {"var_duree_cinetique", app->cinetique->var_duree_cinetique, "20"},
    };
    // Each mismatch is reported with its field name, so one run lists every wrong default.
    for (const auto &c : textes)
        EXPECT_EQ(c.valeur, c.attendu) << c.nom;

    struct CasN
    {
        const char *nom;
        double valeur, attendu;
    } nombres[] = {
        {"epaisseur_croix_graphique_loi", LoiBeerLambert::epaisseur_croix_graphique_loi, 3},
        {"numero_cuve_x", double(app->loi->etat.cuves.numero()), 1},
        {"var_delta_t_cinetique", double(app->cinetique->var_delta_t_cinetique), 30},
        {"delai_cinetique", double(app->cinetique->delai_cinetique), 30},
        {"var_delai_cinetique", double(app->cinetique->var_delai_cinetique), 30},
        {"duree_cinetique", double(app->cinetique->duree_cinetique), 20},
        {"var_modelisation_cinetique", double(app->cinetique->var_modelisation_cinetique), 0},
        {"taille_titre_graphique", double(app->outils->apparence_abs().taille_titre_graphique), 32},
        {"epaisseur_trait_graphique_abs", app->outils->apparence_abs().epaisseur_trait_graphique_abs, 2},
        {"taille_point_courbe_abs", app->outils->apparence_abs().taille_point_courbe_abs, 2},
        {"var_fond_abs", double(app->outils->apparence_abs().var_fond_abs), 0},
        {"var_quadrillage1_abs", double(app->outils->apparence_abs().var_quadrillage1_abs), 1},
        {"var_quadrillage2_abs", double(app->outils->apparence_abs().var_quadrillage2_abs), 1},
        {"epaisseur_trait_graphique_loi", app->outils->apparence_loi().epaisseur_trait_graphique_loi, 4},
        {"taille_point_courbe_loi", app->outils->apparence_loi().taille_point_courbe_loi, 5},
        {"var_coef_determination", double(app->outils->apparence_loi().var_coef_determination), 0},
        {"epaisseur_trait_graphique_cinetique", app->outils->apparence_cinetique().epaisseur_trait_graphique_cinetique, 3},
        {"taille_point_courbe_cinetique", app->outils->apparence_cinetique().taille_point_courbe_cinetique, 4},
        {"taille_titre_graphique_cinetique", double(app->outils->apparence_cinetique().taille_titre_graphique_cinetique), 32},
    };
    for (const auto &c : nombres)
        EXPECT_EQ(c.valeur, c.attendu) << c.nom;

    struct CasB
    {
        const char *nom;
        bool valeur, attendu;
    } drapeaux[] = {
        {"reglage_blanc", app->modes->reglage_blanc(), false},
        {"connexion", app->modes->connexion(), false},
        {"acquisition_arduino_en_cours", app->modes->acquisition_arduino_en_cours(), false},
        {"afficher_modelisation_loi", app->loi->etat.afficher_modelisation_loi, false},
        {"message_modelisation_loi", app->loi->etat.message_modelisation_loi, true},
        {"stop_cinetique", app->cinetique->stop_cinetique(), true},
        {"reticule_abs", app->outils->reticule_abs(), false},
        {"plein_ecran_loi", app->outils->plein_ecran_loi(), false},
        {"plein_ecran_cinetique", app->outils->plein_ecran_cinetique(), false},
    };
    for (const auto &c : drapeaux)
        EXPECT_EQ(c.valeur, c.attendu) << c.nom;

    // Lists: the measurement lists empty, the table cells empty but present.
    EXPECT_TRUE(app->modes->liste_absorbances_spectre().empty());
    EXPECT_TRUE(app->loi->liste_absorbances_loi().empty());
    EXPECT_TRUE(app->loi->liste_concentrations_loi().empty());
    EXPECT_TRUE(app->cinetique->liste_absorbance_cinetique.empty());
    EXPECT_TRUE(app->loi->etat.x_points_lasso.empty());
    const EtatLoi &loi = app->loi->etat;
    // Every standards column and every unknown cuvette starts without a value; each is tested as a
    // condition, so any set value fails.
    for (int j = 0; j < TableauEtalons::kColonnes; ++j)
        EXPECT_FALSE(loi.tableau.concentration(j) || loi.tableau.absorbance(j)) << j;
    for (int i = 0; i < CuvesInconnues::kNombre; ++i)
        EXPECT_FALSE(loi.cuves.absorbance(i) || loi.cuves.concentration(i)) << i;
    // Made later: absent at start.
    EXPECT_FALSE(app->modes->capteur().has_value());
    // Built only later in a session, so these are absent at start.
    EXPECT_FALSE(app->modes->liste_longueur_onde().has_value());
    EXPECT_FALSE(loi.modele_choisi.has_value());
    EXPECT_FALSE(loi.cuves.derniere_lecture().has_value());
    // The default save path ends in the Documents folder, in native separators.
    EXPECT_TRUE(app->exportation->chemin_enregistrer_sous.endsWith(QDir::toNativeSeparators("/Documents")));
}

TEST_F(AppStartup, ScreensStackWithTheMaskOnTopAndCloseButtonsRaiseIt)
{
    // raise() moves a widget to the end of its parent's children list, so this list order is the
    // stacking order, bottom to top.
    const QList<QObject *> enfants = app->frame_centrale->children();
    QList<QWidget *> pile;
    for (QObject *o : enfants)
        if (o == app->frame_spectre_abs || o == app->frame_loi || o == app->frame_cinetique
            || o == app->frame_masque_spectre_abs)
            pile << static_cast<QWidget *>(o);
    // The mask comes last, so it is on top at start.
    EXPECT_EQ(pile, QList<QWidget *>({app->frame_cinetique, app->frame_spectre_abs, app->frame_loi,
                                      app->frame_masque_spectre_abs}));
    app->frame_cinetique->raise();
    EXPECT_EQ(app->ecran_visible(), app->frame_cinetique);
    // The close button brings the mask back on top, not the screen that was below.
    app->btn_fermer_cinetique->click();
    EXPECT_EQ(app->ecran_visible(), app->frame_masque_spectre_abs);
    app->frame_spectre_abs->raise();
    app->btn_fermer_abs->click();
    EXPECT_EQ(app->ecran_visible(), app->frame_masque_spectre_abs);
}

TEST_F(AppStartup, StatusBandKeepsOnePictureAndThreeTextsThroughResizes)
{
    // Each width is applied in the normal state, with posted events processed, before the band is
    // redrawn at that width.
    for (int w : {900, 1300, 700, 1600, 1024}) {
        app->showNormal();
        app->resize(w, 700);
        test::flushPosted();
        app->maj_canvas_deco();
    }
    const int W = app->width();
    auto items = app->scene_deco->items();
    // After five redraws there must still be one picture and three texts, so a redraw replaces its
    // items instead of adding more.
    int images = 0, textes = 0;
    for (auto *i : items) {
        images += i->type() == QGraphicsPixmapItem::Type;
        textes += i->type() == QGraphicsSimpleTextItem::Type;
    }
    EXPECT_EQ(images, 1);
    EXPECT_EQ(textes, 3);
    // The credit is anchored 370 pixels from the right and the time text 45 left of the centre: at
    // W = 1024 they sit at 654 and 467.
    EXPECT_EQ(app->item_credit->pos(), QPointF(W - 370, 5));
    EXPECT_EQ(app->text_deco_longueur_onde->pos(), QPointF(10, 5));
    EXPECT_EQ(app->info_temps->pos(), QPointF(W / 2.0 - 45, 5));
    // The credit text holds 35 characters.
    EXPECT_EQ(App::kCredit.size(), 35);

    // A redraw keeps the wavelength text and empties the centre text.
    app->texte_canvas_deco_lo = "Longueur d'onde sélectionnée : λ = 555 nm";
    app->text_deco_longueur_onde->setText(app->texte_canvas_deco_lo);
    // Set before the redraw, so the check below shows that the redraw empties it.
    app->info_temps->setText("Mesure en cours...");
    app->maj_canvas_deco();
    EXPECT_EQ(app->text_deco_longueur_onde->text(), "Longueur d'onde sélectionnée : λ = 555 nm");
    EXPECT_EQ(app->info_temps->text(), "");
    // Put back to maximised, so later tests of the suite find the window as it started.
    app->showMaximized();
}

// Notes, for every resize of a graph and every paint in the main window, the
// main window's size at that moment.
class TemoinFenetre : public QObject
{
public:
    // One size is recorded per event, in order, and each is later compared with the window's final
    // size.
    QList<QSize> redimensionnements, peintures;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The filter sits on the whole application, so objects that are not widgets are skipped.
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        // Only events of widgets whose window is a visible App are counted.
        if (!qobject_cast<App *>(w->window()) || !w->window()->isVisible())
            return false;
        // Resizes count only for plots; paints count for any widget of the window.
        if (e->type() == QEvent::Resize && qobject_cast<QCustomPlot *>(w))
            redimensionnements << w->window()->size();
        if (e->type() == QEvent::Paint)
            peintures << w->window()->size();
        // Never consumes an event, so the window behaves as it would without the filter.
        return false;
    }
};

// The window is maximised as it is shown: its graphs are laid out and the window
// painted at that size only, never first at the size a restore brings back.
TEST(AppShow, ContentsAreLaidOutAndPaintedOnlyAtTheMaximisedSize)
{
    setScaleFactor(1.0);
    TemoinFenetre temoin;
    // Installed before the App exists, so even the first resize and paint events are seen.
    qApp->installEventFilter(&temoin);
    App app(AppOptions{false, true});
    ASSERT_TRUE(test::waitUntil([&] { return app.centralWidget()->isVisible() && !temoin.peintures.isEmpty(); }));
    // Removed as soon as the first paint is seen, so only the show is recorded.
    qApp->removeEventFilter(&temoin);
    EXPECT_TRUE(app.isMaximized());
    const QSize finale = app.size();
    // 1280 × 960 is the size of the restored window, so the final size must differ from it.
    EXPECT_NE(finale, QSize(1280, 960));
    EXPECT_EQ(temoin.redimensionnements, QList<QSize>(temoin.redimensionnements.size(), finale));
    // The three graphs are each resized at least once, always at the final size.
    EXPECT_GE(temoin.redimensionnements.size(), 3); // the three graphs, once each at least
    EXPECT_EQ(temoin.peintures, QList<QSize>(temoin.peintures.size(), finale));
}

TEST(AppScale, RestoredWindowAndStatusBandInRealPixels)
{
    struct Cas
    {
        double scale;
        QPoint position; // logical: centred on the 800 x 800 test screen in real pixels
        int hauteurBande; // logical, for 32 real pixels
    } cas[] = {
        {1.0, {-240, -80}, 32},
        {1.25, {-140, 20}, 26}, // real (-175, 25): "1280x960+-175+25" on 1000 x 1000
        {1.5, {-40, 120}, 21},
    };
    // Each case builds its own window after setting its scale.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.scale);
        setScaleFactor(c.scale);
        App app(AppOptions{false, false});
        EXPECT_EQ(app.pos(), c.position);
        EXPECT_EQ(app.size(), QSize(1280, 960)); // the toolkit scales the size itself
        // A band of 32 real pixels: 32 / 1.25 = 25.6 gives 26 logical pixels, and 32 / 1.5 = 21.3
        // gives 21.
        EXPECT_EQ(app.canvas_deco->height(), c.hauteurBande);
        // The band's scene is in real pixels: its 32 rows fill the band.
        const QPoint bas = app.canvas_deco->mapFromScene(QPointF(0, 32));
        // A tolerance of one pixel absorbs the rounding of the band's logical height.
        EXPECT_NEAR(bas.y(), 32 / c.scale, 1.0);
        app.resize(1000, 700);
        app.maj_canvas_deco();
        // The width in real pixels: 1000 logical at 1.25 is 1250, which puts the credit at 1250 −
        // 370 = 880 and the time text at 625 − 45 = 580.
        const int W = int(1000 * c.scale);
        EXPECT_EQ(app.scene_deco->sceneRect(), QRectF(0, 0, W, 32));
        EXPECT_EQ(app.item_credit->pos(), QPointF(W - 370, 5));
        EXPECT_EQ(app.info_temps->pos(), QPointF(W / 2.0 - 45, 5));

        // The graphs' drawing surfaces and the table's panel are padded in real pixels.
        const auto reel = [](QWidget *cadre) {
            // Each logical margin is turned back into real pixels to compare with the real-pixel
            // paddings below.
            const QMargins m = cadre->layout()->contentsMargins();
            return QMarginsF(toReal(m.left()), toReal(m.top()), toReal(m.right()), toReal(m.bottom()));
        };
        // Within one logical pixel, as a logical margin is a whole number.
        const auto proche = [&c](QMarginsF a, QMarginsF b) {
            const QMarginsF d = a - b;
            // One logical pixel is c.scale real pixels, so any difference below c.scale comes from
            // rounding.
            return std::abs(d.left()) < c.scale && std::abs(d.top()) < c.scale && std::abs(d.right()) < c.scale
                   && std::abs(d.bottom()) < c.scale;
        };
        // The spectrum surface is padded by 25 real pixels and the law and kinetics ones by 15,
        // with no right padding.
        EXPECT_TRUE(proche(reel(app.frame_graphique_abs), {25, 25, 0, 25}));
        EXPECT_TRUE(proche(reel(app.frame_graphique_loi), {15, 15, 0, 15}));
        EXPECT_TRUE(proche(reel(app.frame_graphique_cinetique), {15, 15, 0, 15}));
        app.loi->tableau().update_scroll(); // a panel narrower than the table: the bar shows, no padding below
        EXPECT_TRUE(proche(reel(&app.loi->tableau()), {10, 0, 10, 0}));
        // Made wider than the table, so no bar shows and the 25 pixels of bottom padding appear.
        app.loi->tableau().canvas_panneau_loi()->setFixedWidth(toLogical(1300));
        app.loi->tableau().update_scroll();
        EXPECT_TRUE(proche(reel(&app.loi->tableau()), {10, 0, 10, 25}));
    }
    // Put back to 1.0 for the tests that follow.
    setScaleFactor(1.0);
}
