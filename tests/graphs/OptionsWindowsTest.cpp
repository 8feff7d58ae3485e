// The options windows of the three graphs: the guard of the "Options" buttons,
// their placement, the controls' starting states, the colour picker and what
// each control stores before it calls its graph's handler.
#include "graphs/Apparence.h"
#include "graphs/options/ControlesOptions.h"
#include "graphs/options/OptionsGraphiques.h"
#include "base/Platform.h"
#include "widgets/Tooltip.h"

#include "support/UiWait.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

// ---- The guard of "Options" ---------------------------------------------------------

TEST(OptionsGuard, NoWindowOverAStepWindowNorDuringAnExchange)
{
    // Each row gives the three guard inputs (a step window was created, it is open, an exchange is
    // running) and whether "Options" may open. Once a step window exists, either of the other two
    // flags alone forbids it. An exchange with no step window yet still permits it.
    const struct
    {
        bool creee, ouverte, echange, permis;
    } cas[] = {
        {false, false, false, true}, {false, false, true, true}, // no step window was ever created
        {true, false, false, true},  {true, true, false, false},
        {true, false, true, false},  {true, true, true, false},
    };
    // The streamed flags name the failing row as three 0/1 digits, e.g. "101" for created, closed
    // and exchanging.
    for (const auto &c : cas)
        EXPECT_EQ(options_permises(c.creee, c.ouverte, c.echange), c.permis)
            << c.creee << c.ouverte << c.echange;
}

// ---- A bench with the three windows -------------------------------------------------

class SelecteurFactice : public SelecteurCouleur
{
public:
    // Left empty, it answers like a picker closed without a choice. Once set, every later call
    // returns that same colour.
    std::optional<QString> reponse;
    // Each call appends the colour the picker was opened with, so a test can check both how often
    // the picker ran and which colour it started from.
    std::vector<QString> departs;

    // The parent widget is ignored; the tests only use the starting colour and the prepared
    // answer.
    std::optional<QString> choisir(QWidget *, const QString &depart) override
    {
        departs.push_back(depart);
        return reponse;
    }
};

// A handler call, with the settings as the handler found them.
struct Appel
{
    // The name of the handler field the call was registered under. The three settings below are
    // copies taken at the moment of the call, so they show what the handler saw even after the
    // bench changes.
    std::string nom;
    ApparenceSpectre spectre;
    ApparenceLoi loi;
    ApparenceCinetique cinetique;
};

// A designated initializer whose field name and logged name are the same token, so a call logged
// as "modifier_titre_abs" proves the window called that very field. The entries must follow the
// declaration order of the handler structs' fields, as C++ designated initializers require.
#define NOTE(nom) .nom = note(#nom)

// Holds the main window, the three settings objects the windows edit, and a log of handler calls.
// The guard flags are read through lambdas, so a test can change them between presses of "Options"
// without rebuilding anything.
struct Banc
{
    QWidget principale;
    ApparenceSpectre spectre;
    ApparenceLoi loi;
    ApparenceCinetique cinetique;
    std::vector<Appel> appels;
    // These defaults let "Options" show the windows: a step window exists, but it is not open and
    // no exchange is running. This is the row (true, false, false) of the guard table.
    bool creee = true, ouverte = false, echange = false;
    // Points into the picker that construire hands over to OptionsGraphiques, so it is usable only
    // while options lives.
    SelecteurFactice *selecteur = nullptr;
    std::unique_ptr<OptionsGraphiques> options;

    // Returns a handler that logs its name with a snapshot of all three settings. The lambda
    // captures this, so every handler is tied to this bench.
    std::function<void()> note(const char *nom)
    {
        // The settings are copied into the log here, not referenced, so a later edit cannot
        // rewrite an earlier call.
        return [this, nom] { appels.push_back({nom, spectre, loi, cinetique}); };
    }

    // Must run before any accessor below, because abs(), loiF() and cin() dereference windows that
    // only toplevels() creates.
    void construire()
    {
        principale.resize(1200, 900);
        auto s = std::make_unique<SelecteurFactice>();
        // The raw pointer is taken before std::move(s) hands the picker to OptionsGraphiques;
        // after the move, s is empty.
        selecteur = s.get();
        // The tests read the controls' stored values back from these three members, so the windows
        // write into the bench's own settings.
        options = std::make_unique<OptionsGraphiques>(
            &principale, spectre, loi, cinetique,
            GestionnairesSpectre{NOTE(modifier_titre_abs), NOTE(modifier_taille_titre_abs),
                                 NOTE(modifier_couleur_titre_abs), NOTE(modifier_couleur_courbe_abs),
                                 NOTE(modifier_epaisseur_courbe_abs), NOTE(modifier_taille_point_abs),
                                 NOTE(case_a_cocher_fond_abs), NOTE(affichage_quadrillage_abs)},
            GestionnairesLoi{NOTE(modifier_titre_loi), NOTE(modifier_taille_titre_loi),
                             NOTE(modifier_couleur_titre_loi), NOTE(modifier_couleur_courbe_loi),
                             NOTE(modifier_epaisseur_courbe_loi), NOTE(modifier_couleur_points_loi),
                             NOTE(modifier_taille_point_loi), NOTE(affichage_quadrillage_loi),
                             NOTE(modifier_unite_concentration_loi), NOTE(case_a_cocher_coef_determination)},
            GestionnairesCinetique{NOTE(modifier_titre_cinetique), NOTE(modifier_taille_titre_cinetique),
                                   NOTE(modifier_couleur_titre_cinetique), NOTE(modifier_taille_point_cinetique),
                                   NOTE(modifier_couleur_points_cinetique), NOTE(modifier_couleur_courbe_cinetique),
                                   NOTE(modifier_epaisseur_courbe_cinetique), NOTE(affichage_quadrillage_cinetique)},
            GardesOptions{[this] { return creee; }, [this] { return ouverte; }, [this] { return echange; }},
            QPixmap(), std::move(s));
        // Builds the three windows hidden. A second call keeps the same windows, as the lifecycle
        // test checks.
        options->toplevels();
    }

    // These dereference without a check, so they may only be used after construire.
    FenetreOptionsSpectre &abs() { return *options->toplevel_options_abs; }
    FenetreOptionsLoi &loiF() { return *options->toplevel_options_loi; }
    FenetreOptionsCinetique &cin() { return *options->toplevel_options_cinetique; }

    // The one handler called since the calls were last cleared ("" when none or several).
    std::string seulAppel() const { return appels.size() == 1 ? appels[0].nom : std::string(); }
    // A snapshot of the settings as they are now, with no handler name. It has the same shape as a
    // logged call, so the same attribute readers serve both.
    Appel maintenant() const { return {"", spectre, loi, cinetique}; }
};

#undef NOTE

// What every control shows, by its name.
std::map<std::string, QString> etatControles(Banc &b)
{
    // A check box reads as "1" or "0". A slider reads as "value|tip text", so one string checks
    // that the tip agrees with the knob, e.g. "2|2".
    auto coche = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    auto curseur = [](const QSlider *s, const Tooltip *t) { return QString::number(s->value()) + "|" + t->text(); };
    FenetreOptionsSpectre &a = b.abs();
    FenetreOptionsLoi &l = b.loiF();
    FenetreOptionsCinetique &c = b.cin();
    return {
        {"saisie_titre_abs", a.saisie_titre_abs->text()},
        {"combobox_taille_police", a.combobox_taille_police->currentText()},
        {"btn_couleur_titre_graphique_abs", a.btn_couleur_titre_graphique_abs->couleur()},
        {"slider_abs", curseur(a.slider_abs, a.tooltip_slider_abs)},
        {"btn_couleur_courbe_abs", a.btn_couleur_courbe_abs->couleur()},
        {"slider_points_abs", curseur(a.slider_points_abs, a.tooltip_slider_point_abs)},
        {"case_fond_abs", coche(a.case_fond_abs)},
        {"case_quadrillage1_abs", coche(a.case_quadrillage1_abs)},
        {"case_quadrillage2_abs", coche(a.case_quadrillage2_abs)},
        {"saisie_titre_loi", l.saisie_titre_loi->text()},
        {"combobox_taille_police_loi", l.combobox_taille_police_loi->currentText()},
        {"btn_couleur_titre_graphique_loi", l.btn_couleur_titre_graphique_loi->couleur()},
        {"slider", curseur(l.slider, l.tooltip_slider_loi)},
        {"btn_couleur_courbe_loi", l.btn_couleur_courbe_loi->couleur()},
        {"slider_points_loi", curseur(l.slider_points_loi, l.tooltip_slider_point)},
        {"btn_couleur_points_loi", l.btn_couleur_points_loi->couleur()},
        {"combobox_unite_loi", l.combobox_unite_loi->currentText()},
        {"case_quadrillage1_loi", coche(l.case_quadrillage1_loi)},
        {"case_quadrillage2_loi", coche(l.case_quadrillage2_loi)},
        {"case_coef_determination", coche(l.case_coef_determination)},
        {"saisie_titre_cinetique", c.saisie_titre_cinetique->text()},
        {"combobox_taille_police_cinetique", c.combobox_taille_police_cinetique->currentText()},
        {"btn_couleur_titre_graphique_cinetique", c.btn_couleur_titre_graphique_cinetique->couleur()},
        {"slider_points_cinetique", curseur(c.slider_points_cinetique, c.tooltip_slider_point_cinetique)},
        {"btn_couleur_points_cinetique", c.btn_couleur_points_cinetique->couleur()},
        {"slider_modelisation_cinetique", curseur(c.slider_modelisation_cinetique, c.tooltip_slider_modelisation_cinetique)},
        {"btn_couleur_courbe_cinetique", c.btn_couleur_courbe_cinetique->couleur()},
        {"case_quadrillage1_cinetique", coche(c.case_quadrillage1_cinetique)},
        {"case_quadrillage2_cinetique", coche(c.case_quadrillage2_cinetique)},
    };
}

void compare(const std::map<std::string, QString> &vu, const std::map<std::string, QString> &attendu)
{
    // Sizes are compared first, so a control added on one side or dropped from it fails before the
    // lookups. at() on a name missing from vu would throw.
    ASSERT_EQ(vu.size(), attendu.size());
    // Each mismatch is reported with the control's name.
    for (const auto &[nom, valeur] : attendu)
        EXPECT_EQ(vu.at(nom), valeur) << nom;
}

// A geometry reads as width, height, x, y. In the first row, x is 960 − 500/2 + 46 = 756 and y is
// (1050 − 780)/2 = 135. In the second, y adds the main window's top to (1000 − 780)/2, giving 40 +
// 110 = 150, and x is 960 − 275 + 46 = 731.
TEST(OptionsWindows, CentredOverTheMainWindowAndKeptOnTheScreen)
{
    const struct
    {
        QRect principale, ecran;
        int largeur;
        double s;
        placement::Geometrie attendue;
    } cas[] = {
        // Room enough: centred over the client area, 46 x s right of its middle.
        {{0, 0, 1920, 1050}, {0, 0, 1920, 1040}, 500, 1.0, {500, 780, 756, 135}},
        {{0, 40, 1920, 1000}, {0, 40, 1920, 1040}, 550, 1.0, {550, 780, 731, 150}},
        // 975 real pixels high: moved up so that the bottom stays on the screen.
        {{0, 0, 1920, 1032}, {0, 0, 1920, 1032}, 500, 1.25, {500, 780, 704, 17}},
        // 1170 real pixels would not fit at all: shortened, its title bar at the top.
        {{0, 0, 1920, 1032}, {0, 0, 1920, 1032}, 500, 1.5, {500, 656, 654, 0}},
        // A main window pushed above the screen: the window comes down to its top.
        {{0, -200, 1920, 900}, {0, 40, 1920, 1040}, 500, 1.0, {500, 780, 756, 40}},
    };
    // 780 is the window's height before any shortening, and s turns it into real pixels: 780 at
    // 1.25 is the 975 of the third row. In the last row the centred top would be −200 + (900 −
    // 780)/2 = −140, so the window is brought down to the screen's top, 40.
    for (const auto &c : cas)
        EXPECT_EQ(geometrieOptions(c.principale, c.ecran, c.largeur, 780, c.s), c.attendue)
            << placement::texteGeometrie(c.attendue).toStdString() << " at " << c.s;
}

TEST(OptionsWindows, BuiltOnceHiddenThenShownUnderTheGuardAndHiddenOnClose)
{
    Banc b;
    b.principale.resize(1200, 900);
    // "Options" before the windows exist: nothing, and no failure.
    OptionsGraphiques sans(&b.principale, b.spectre, b.loi, b.cinetique, {}, {}, {}, {}, QPixmap());
    sans.ouvrir_toplevel_options_abs();
    sans.ouvrir_toplevel_options_loi();
    sans.ouvrir_toplevel_options_cinetique();
    // The open calls above must not have built the window as a side effect.
    EXPECT_FALSE(sans.toplevel_options_abs);

    b.construire();
    // The headless screen is 800 pixels high: the windows are shortened to fit it.
    const std::vector<std::pair<FenetreOptions *, int>> fenetres = {{&b.abs(), 500}, {&b.loiF(), 550}, {&b.cin(), 500}};
    for (const auto &[f, largeur] : fenetres) {
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->isWindow());
        EXPECT_EQ(f->parentWidget(), &b.principale);
        EXPECT_EQ(f->windowTitle(), "Zelvaro");
        EXPECT_EQ(f->width(), largeur);
        // The height is the smaller of the 780 design height and the screen's free height minus
        // the title bar.
        EXPECT_EQ(f->height(), std::min(780, b.principale.screen()->availableGeometry().height() - placement::kBarreTitre));
        // Equal minimum and maximum sizes fix the window's size.
        EXPECT_EQ(f->minimumSize(), f->maximumSize()) << "not resizable";
        EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    }
    // The first window's address is kept to show that a second toplevels() does not replace it.
    FenetreOptions *premiere = &b.abs();
    b.options->toplevels();
    EXPECT_EQ(&b.abs(), premiere) << "built once";

    // The rows mirror the guard table. A step window that is open, or an exchange while one
    // exists, keeps the window hidden. An exchange with no step window, or the defaults, shows it.
    const struct
    {
        bool creee, ouverte, echange, montree;
    } cas[] = {
        {true, true, false, false},
        {true, false, true, false},
        {false, false, true, true},
        {true, false, false, true},
    };
    // Member-function pointers let one loop press "Options" for each graph, in step with the
    // fenetres list.
    const std::vector<void (OptionsGraphiques::*)()> ouvrir = {&OptionsGraphiques::ouvrir_toplevel_options_abs,
                                                               &OptionsGraphiques::ouvrir_toplevel_options_loi,
                                                               &OptionsGraphiques::ouvrir_toplevel_options_cinetique};
    for (const auto &c : cas) {
        b.creee = c.creee;
        b.ouverte = c.ouverte;
        b.echange = c.echange;
        for (size_t i = 0; i < fenetres.size(); ++i) {
            // Each window is hidden first, so its visibility afterwards reflects only this press
            // and not a show left over from an earlier row.
            fenetres[i].first->hide();
            ((*b.options).*ouvrir[i])();
            EXPECT_EQ(fenetres[i].first->isVisible(), c.montree) << i << c.creee << c.ouverte << c.echange;
        }
    }

    // The close box and "Fermer" hide; "Options" brings the same window back, in place.
    FenetreOptionsLoi &loi = b.loiF();
    // The loop's last row left the window shown. Its position is kept to prove that reopening
    // reuses the same widget in the same place.
    const QPoint place = loi.pos();
    // close() must only hide the window: it stays owned by options and is the one reopened below.
    loi.close();
    EXPECT_FALSE(loi.isVisible());
    b.options->ouvrir_toplevel_options_loi();
    EXPECT_TRUE(loi.isVisible());
    loi.btn_annuler_option->click();
    EXPECT_FALSE(loi.isVisible());
    b.options->ouvrir_toplevel_options_loi();
    EXPECT_EQ(&b.loiF(), &loi);
    EXPECT_EQ(loi.pos(), place);
    EXPECT_TRUE(b.appels.empty()) << "showing and hiding apply nothing";
}

// What a shown window squeezes: every visible widget given less height than it
// needs (a wrapped label: its lines at its width), or lying outside its parent.
std::vector<std::string> ecrasements(QWidget *fenetre)
{
    std::vector<std::string> e;
    // findChildren searches recursively, so widgets inside the scrolled panel and in nested rows
    // are checked too.
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        // A scroll bar, and the parts of a combo box, are the toolkit's to size.
        if (!w->isVisibleTo(fenetre) || qobject_cast<QScrollBar *>(w) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // A widget without an object name is reported by its class name, so the message still says
        // what kind of widget is squeezed.
        const std::string nom = (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                           : w->objectName())
                                    .toStdString();
        // A widget whose height depends on its width, such as a wrapping label, is measured at its
        // current width. Any other widget needs at least its minimum size hint. E.g. a label that
        // wraps to two lines at its width needs two lines' height, even if its one-line hint is
        // lower.
        const int voulue = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
        if (w->height() < voulue)
            e.push_back(nom + " " + std::to_string(w->height()) + " high of " + std::to_string(voulue));
        // The panel lies in the scroll area's viewport, taller than it when it scrolls.
        if (w->parentWidget() != fenetre && w->objectName() != "frame_fond"
            && !w->parentWidget()->rect().contains(w->geometry()))
            e.push_back(nom + " out of " + w->parentWidget()->objectName().toStdString());
    }
    // The list is empty when nothing is squeezed. The caller joins the entries so that a failure
    // prints each one on its own line.
    return e;
}

TEST(OptionsWindows, AShortenedWindowScrollsItsPanelAndKeepsEveryRowWhole)
{
    // The scale is the screen's ratio, as the application reads it at start-up
    // (CTest also runs this on a 1366 x 768 screen at 125 % and 150 %).
    QScreen *ecran = QGuiApplication::primaryScreen();
    // The scale is set before the bench is built, so the windows are laid out at the screen's
    // scale. It is reset to 1.0 at the end so that later tests run at the default.
    setScaleFactor(ecran->devicePixelRatio());
    {
        Banc b;
        b.construire();
        for (FenetreOptions *f : std::initializer_list<FenetreOptions *>{&b.abs(), &b.loiF(), &b.cin()}) {
            SCOPED_TRACE(f->objectName().toStdString() + " at " + std::to_string(scaleFactor()));
            f->show();
            // Sizes are read only once the window reports itself visible and the pending events,
            // such as layout requests, have run.
            ASSERT_TRUE(test::waitUntil([&] { return f->isVisible(); }));
            QCoreApplication::processEvents();
            std::string liste;
            for (const std::string &e : ecrasements(f))
                liste += "\n  " + e;
            // Comparing against "" prints the whole list on failure, one squeezed widget per line.
            EXPECT_EQ(liste, "");
            // The rows keep the height they ask for; what the window lacks, the panel scrolls.
            QScrollArea *defilement = f->defilement_fond;
            EXPECT_GE(f->frame_fond->height(), f->frame_fond->minimumSizeHint().height());
            // This is how much taller the panel is than the visible part of the scroll area. E.g.
            // a 900-pixel panel in a 700-pixel viewport gives 200, which is also the scroll bar's
            // range. A panel that fits gives 0 or less, and then no bar shows.
            const int manque = f->frame_fond->height() - defilement->viewport()->height();
            EXPECT_EQ(defilement->verticalScrollBar()->maximum(), std::max(0, manque));
            EXPECT_EQ(defilement->verticalScrollBar()->isVisible(), manque > 0);
            // A window shorter than the panel's minimum height cannot show the panel whole, so the
            // panel must scroll.
            if (f->height() < f->frame_fond->minimumSizeHint().height()) {
                EXPECT_GT(manque, 0) << "a window this short scrolls";
            }
            // The header and "Fermer" stay whole in the window.
            EXPECT_TRUE(f->rect().contains(f->btn_annuler_option->geometry()));
            // The window is hidden again, so the next one is measured on its own.
            f->hide();
        }
    }
    setScaleFactor(1.0);
}

TEST(OptionsWindows, ControlsStartFromTheSettingsAsTheyAreAtBuildTime)
{
    {
        Banc b;
        b.construire();
        // These are the defaults as read at build time. A slider entry pairs the knob's value with
        // its tip, e.g. "4|4" for the Beer-Lambert line thickness of 4.
        compare(etatControles(b),
                {{"saisie_titre_abs", "Spectre d'absorbance"},
                 {"combobox_taille_police", "32"},
                 {"btn_couleur_titre_graphique_abs", "#56b72e"},
                 {"slider_abs", "2|2"},
                 {"btn_couleur_courbe_abs", "black"},
                 {"slider_points_abs", "2|2"},
                 {"case_fond_abs", "0"},
                 {"case_quadrillage1_abs", "1"},
                 {"case_quadrillage2_abs", "1"},
                 {"saisie_titre_loi", "Loi de Beer-Lambert"},
                 {"combobox_taille_police_loi", "32"},
                 {"btn_couleur_titre_graphique_loi", "#56b72e"},
                 {"slider", "4|4"},
                 {"btn_couleur_courbe_loi", "#2090ff"},
                 {"slider_points_loi", "5|5"},
                 {"btn_couleur_points_loi", "red"},
                 {"combobox_unite_loi", "mol.L⁻¹"},
                 {"case_quadrillage1_loi", "1"},
                 {"case_quadrillage2_loi", "1"},
                 {"case_coef_determination", "0"},
                 {"saisie_titre_cinetique", "Cinétique"},
                 {"combobox_taille_police_cinetique", "32"},
                 {"btn_couleur_titre_graphique_cinetique", "#56b72e"},
                 {"slider_points_cinetique", "4|4"},
                 {"btn_couleur_points_cinetique", "red"},
                 {"slider_modelisation_cinetique", "3|3"},
                 {"btn_couleur_courbe_cinetique", "#2090ff"},
                 {"case_quadrillage1_cinetique", "1"},
                 {"case_quadrillage2_cinetique", "1"}});

        // The tips of the other controls; the spectrum's points have no colour button.
        EXPECT_EQ(b.abs().btn_couleur_titre_graphique_abs->tooltip->text(), "Choisir la couleur du titre...");
        // The two points buttons carry the same tip as the curve buttons.
        for (BoutonCouleur *bouton : {b.abs().btn_couleur_courbe_abs, b.loiF().btn_couleur_courbe_loi,
                                      b.loiF().btn_couleur_points_loi, b.cin().btn_couleur_points_cinetique,
                                      b.cin().btn_couleur_courbe_cinetique})
            EXPECT_EQ(bouton->tooltip->text(), "Choisir la couleur de la courbe...");
        // The spectrum window has exactly two colour buttons: one for the title and one for the
        // curve.
        EXPECT_EQ(b.abs().findChildren<BoutonCouleur *>().size(), 2);
        // Reads the first Tooltip child of a widget, which is where the entries and lists keep
        // their tips.
        auto bulle = [](QWidget *w) { return w->findChild<Tooltip *>()->text(); };
        EXPECT_EQ(bulle(b.abs().saisie_titre_abs), "Modifier le titre du graphique");
        EXPECT_EQ(bulle(b.loiF().saisie_titre_loi), "Saisir le titre du graphique");
        EXPECT_EQ(bulle(b.cin().saisie_titre_cinetique), "Saisir le titre du graphique");
        EXPECT_EQ(bulle(b.cin().combobox_taille_police_cinetique), "Modifier la taille du titre");
        // The unit list offers four concentration units, and the font-size list offers ten sizes.
        EXPECT_EQ(b.loiF().combobox_unite_loi->count(), 4);
        EXPECT_EQ(b.abs().combobox_taille_police->count(), 10);
        EXPECT_TRUE(b.appels.empty()) << "building applies nothing";
    }
    {
        // Settings changed before the build: every control follows them.
        Banc b;
        // Every value differs from its default except the first grid flag of the spectrum and of
        // the kinetics, so a control left at its default would show up. Each grid pair still keeps
        // the rule the grid test checks: a secondary grid is only on together with the main one.
        b.spectre = {.titre_graphique_abs = "S",
                     .taille_titre_graphique = 48,
                     .couleur_titre_graphique_spectre = "#010203",
                     .couleur_courbe_abs = "#040506",
                     .epaisseur_trait_graphique_abs = 7,
                     .taille_point_courbe_abs = 0,
                     .var_fond_abs = 1,
                     .var_quadrillage1_abs = 1,
                     .var_quadrillage2_abs = 0};
        b.loi = {.titre_graphique_loi = "L",
                 .taille_titre_graphique_loi = 20,
                 .couleur_titre_graphique_loi = "#111111",
                 .couleur_courbe_loi = "#222222",
                 .epaisseur_trait_graphique_loi = 9,
                 .couleur_points_loi = "#333333",
                 .taille_point_courbe_loi = 1,
                 .var_quadrillage1_loi = 0,
                 .var_quadrillage2_loi = 0,
                 .unite_concentration_loi = "g.L⁻¹",
                 .var_coef_determination = 1};
        b.cinetique = {.titre_graphique_cinetique = "C",
                       .taille_titre_graphique_cinetique = 56,
                       .couleur_titre_graphique_cinetique = "#444444",
                       .couleur_points_cinetique = "#555555",
                       .taille_point_courbe_cinetique = 6,
                       .couleur_courbe_cinetique = "#666666",
                       .epaisseur_trait_graphique_cinetique = 10,
                       .var_quadrillage1_cinetique = 1,
                       .var_quadrillage2_cinetique = 0};
        // The bench is built only after the settings are replaced, so the controls start from
        // these values.
        b.construire();
        compare(etatControles(b), {{"saisie_titre_abs", "S"},
                                   {"combobox_taille_police", "48"},
                                   {"btn_couleur_titre_graphique_abs", "#010203"},
                                   {"slider_abs", "7|7"},
                                   {"btn_couleur_courbe_abs", "#040506"},
                                   {"slider_points_abs", "0|0"},
                                   {"case_fond_abs", "1"},
                                   {"case_quadrillage1_abs", "1"},
                                   {"case_quadrillage2_abs", "0"},
                                   {"saisie_titre_loi", "L"},
                                   {"combobox_taille_police_loi", "20"},
                                   {"btn_couleur_titre_graphique_loi", "#111111"},
                                   {"slider", "9|9"},
                                   {"btn_couleur_courbe_loi", "#222222"},
                                   {"slider_points_loi", "1|1"},
                                   {"btn_couleur_points_loi", "#333333"},
                                   {"combobox_unite_loi", "g.L⁻¹"},
                                   {"case_quadrillage1_loi", "0"},
                                   {"case_quadrillage2_loi", "0"},
                                   {"case_coef_determination", "1"},
                                   {"saisie_titre_cinetique", "C"},
                                   {"combobox_taille_police_cinetique", "56"},
                                   {"btn_couleur_titre_graphique_cinetique", "#444444"},
                                   {"slider_points_cinetique", "6|6"},
                                   {"btn_couleur_points_cinetique", "#555555"},
                                   {"slider_modelisation_cinetique", "10|10"},
                                   {"btn_couleur_courbe_cinetique", "#666666"},
                                   {"case_quadrillage1_cinetique", "1"},
                                   {"case_quadrillage2_cinetique", "0"}});
    }
}

TEST(OptionsWindows, ColourPickerCancelChangesNothingAndAChoiceIsStoredThenApplied)
{
    Banc b;
    b.construire();
    const struct
    {
        const char *gestionnaire;
        // Each button is fetched through a lambda, so it is looked up only when its case runs.
        std::function<BoutonCouleur *()> bouton;
        QString (*attribut)(const Appel &);
    } cas[] = {
        {"modifier_couleur_titre_abs", [&] { return b.abs().btn_couleur_titre_graphique_abs; },
         [](const Appel &a) { return a.spectre.couleur_titre_graphique_spectre; }},
        {"modifier_couleur_courbe_abs", [&] { return b.abs().btn_couleur_courbe_abs; },
         [](const Appel &a) { return a.spectre.couleur_courbe_abs; }},
        {"modifier_couleur_titre_loi", [&] { return b.loiF().btn_couleur_titre_graphique_loi; },
         [](const Appel &a) { return a.loi.couleur_titre_graphique_loi; }},
        {"modifier_couleur_courbe_loi", [&] { return b.loiF().btn_couleur_courbe_loi; },
         [](const Appel &a) { return a.loi.couleur_courbe_loi; }},
        {"modifier_couleur_points_loi", [&] { return b.loiF().btn_couleur_points_loi; },
         [](const Appel &a) { return a.loi.couleur_points_loi; }},
        {"modifier_couleur_titre_cinetique", [&] { return b.cin().btn_couleur_titre_graphique_cinetique; },
         [](const Appel &a) { return a.cinetique.couleur_titre_graphique_cinetique; }},
        {"modifier_couleur_points_cinetique", [&] { return b.cin().btn_couleur_points_cinetique; },
         [](const Appel &a) { return a.cinetique.couleur_points_cinetique; }},
        {"modifier_couleur_courbe_cinetique", [&] { return b.cin().btn_couleur_courbe_cinetique; },
         [](const Appel &a) { return a.cinetique.couleur_courbe_cinetique; }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.gestionnaire);
        // The colour before this case. The cases touch different attributes, so each starts from
        // its own default.
        const QString avant = c.attribut(b.maintenant());
        // With no answer, the picker behaves as if closed without a choice, and the log starts
        // empty.
        b.selecteur->reponse.reset();
        b.selecteur->departs.clear();
        b.appels.clear();
        c.bouton()->click(); // closed without a choice
        ASSERT_EQ(b.selecteur->departs.size(), 1u);
        EXPECT_EQ(b.selecteur->departs[0], avant) << "starts from the button's colour";
        EXPECT_EQ(c.attribut(b.maintenant()), avant);
        EXPECT_EQ(c.bouton()->couleur(), avant);
        EXPECT_TRUE(b.appels.empty());

        // The same colour serves every case, since each case reads a different attribute and none
        // of them starts at this value.
        b.selecteur->reponse = QStringLiteral("#12ab9f");
        c.bouton()->click();
        EXPECT_EQ(c.attribut(b.maintenant()), "#12ab9f");
        EXPECT_EQ(c.bouton()->couleur(), "#12ab9f");
        // Exactly one handler call is expected, logged under this button's handler name.
        ASSERT_EQ(b.seulAppel(), c.gestionnaire);
        EXPECT_EQ(c.attribut(b.appels[0]), "#12ab9f") << "stored before the handler runs";
    }
}

// Sends a Return press straight to the widget. sendEvent delivers it synchronously, so any handler
// it triggers has run when this returns.
void appuyerRetour(QWidget *w)
{
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
}

// Delivers a focus-out as if Tab had moved the focus, without any other widget actually taking it.
void perdreFocus(QWidget *w)
{
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &sortie);
}

TEST(OptionsWindows, EachControlStoresItsValueThenCallsItsHandler)
{
    Banc b;
    b.construire();

    // Sliders: the tip shows the value, the value is stored, then applied; 0 and 10 included.
    const struct
    {
        const char *gestionnaire;
        std::function<QSlider *()> curseur;
        std::function<Tooltip *()> bulle;
        double (*attribut)(const Appel &);
    } curseurs[] = {
        {"modifier_epaisseur_courbe_abs", [&] { return b.abs().slider_abs; },
         [&] { return b.abs().tooltip_slider_abs; }, [](const Appel &a) { return a.spectre.epaisseur_trait_graphique_abs; }},
        {"modifier_taille_point_abs", [&] { return b.abs().slider_points_abs; },
         [&] { return b.abs().tooltip_slider_point_abs; }, [](const Appel &a) { return a.spectre.taille_point_courbe_abs; }},
        {"modifier_epaisseur_courbe_loi", [&] { return b.loiF().slider; },
         [&] { return b.loiF().tooltip_slider_loi; }, [](const Appel &a) { return a.loi.epaisseur_trait_graphique_loi; }},
        {"modifier_taille_point_loi", [&] { return b.loiF().slider_points_loi; },
         [&] { return b.loiF().tooltip_slider_point; }, [](const Appel &a) { return a.loi.taille_point_courbe_loi; }},
        {"modifier_taille_point_cinetique", [&] { return b.cin().slider_points_cinetique; },
         [&] { return b.cin().tooltip_slider_point_cinetique; },
         [](const Appel &a) { return a.cinetique.taille_point_courbe_cinetique; }},
        {"modifier_epaisseur_courbe_cinetique", [&] { return b.cin().slider_modelisation_cinetique; },
         [&] { return b.cin().tooltip_slider_modelisation_cinetique; },
         [](const Appel &a) { return a.cinetique.epaisseur_trait_graphique_cinetique; }},
    };
    // 0 and 10 are the ends of the range. Each value differs from the one before it and from every
    // slider's starting value, so each setValue changes the value and emits valueChanged.
    for (const auto &c : curseurs)
        for (int v : {0, 10, 7}) {
            SCOPED_TRACE(std::string(c.gestionnaire) + " " + std::to_string(v));
            b.appels.clear();
            c.curseur()->setValue(v);
            EXPECT_EQ(c.bulle()->text(), QString::number(v));
            // The stored value is a double, compared here with the whole number set on the knob.
            EXPECT_EQ(c.attribut(b.maintenant()), v);
            ASSERT_EQ(b.seulAppel(), c.gestionnaire);
            EXPECT_EQ(c.attribut(b.appels[0]), v);
        }

    // Title entries: Return and leaving the entry both store the whole text, then apply it.
    const struct
    {
        const char *gestionnaire;
        std::function<QLineEdit *()> saisie;
        QString (*attribut)(const Appel &);
    } saisies[] = {
        {"modifier_titre_abs", [&] { return b.abs().saisie_titre_abs; },
         [](const Appel &a) { return a.spectre.titre_graphique_abs; }},
        {"modifier_titre_loi", [&] { return b.loiF().saisie_titre_loi; },
         [](const Appel &a) { return a.loi.titre_graphique_loi; }},
        {"modifier_titre_cinetique", [&] { return b.cin().saisie_titre_cinetique; },
         [](const Appel &a) { return a.cinetique.titre_graphique_cinetique; }},
    };
    // One title has an accented letter and the other is empty; the empty one must be stored as
    // empty, not skipped.
    for (const auto &c : saisies)
        for (const QString &texte : {QStringLiteral("Mon titre é"), QString()}) {
            SCOPED_TRACE(c.gestionnaire);
            // Return comes first, then the same text is set again and the entry loses focus. A
            // second handler call is still expected, so the call does not depend on the text
            // having changed.
            for (void (*valider)(QWidget *) : {appuyerRetour, perdreFocus}) {
                b.appels.clear();
                c.saisie()->setText(texte);
                valider(c.saisie());
                ASSERT_EQ(b.seulAppel(), c.gestionnaire);
                EXPECT_EQ(c.attribut(b.appels[0]), texte);
            }
        }

    // Lists: a choice is stored as chosen, then applied.
    const struct
    {
        const char *gestionnaire;
        std::function<QComboBox *()> liste;
        QString choix;
        QString (*attribut)(const Appel &);
    } listes[] = {
        {"modifier_taille_titre_abs", [&] { return b.abs().combobox_taille_police; }, "56",
         [](const Appel &a) { return QString::number(a.spectre.taille_titre_graphique); }},
        {"modifier_taille_titre_loi", [&] { return b.loiF().combobox_taille_police_loi; }, "20",
         [](const Appel &a) { return QString::number(a.loi.taille_titre_graphique_loi); }},
        {"modifier_taille_titre_cinetique", [&] { return b.cin().combobox_taille_police_cinetique; }, "38",
         [](const Appel &a) { return QString::number(a.cinetique.taille_titre_graphique_cinetique); }},
        {"modifier_unite_concentration_loi", [&] { return b.loiF().combobox_unite_loi; }, "mmol.L⁻¹",
         [](const Appel &a) { return a.loi.unite_concentration_loi; }},
    };
    for (const auto &c : listes) {
        SCOPED_TRACE(c.gestionnaire);
        b.appels.clear();
        // Emitting textActivated directly delivers the signal a choice in the open list gives.
        // Each choice differs from the list's starting entry, e.g. 56 against 32.
        emit c.liste()->textActivated(c.choix);
        ASSERT_EQ(b.seulAppel(), c.gestionnaire);
        // Font sizes are stored as numbers, so the reader turns them back into text to compare
        // them with the chosen entry.
        EXPECT_EQ(c.attribut(b.appels[0]), c.choix);
    }

    // Single check boxes: each click toggles the flag, then applies it.
    const struct
    {
        const char *gestionnaire;
        std::function<QCheckBox *()> boite;
        int (*drapeau)(const Appel &);
    } cases[] = {
        {"case_a_cocher_fond_abs", [&] { return b.abs().case_fond_abs; },
         [](const Appel &a) { return a.spectre.var_fond_abs; }},
        {"case_a_cocher_coef_determination", [&] { return b.loiF().case_coef_determination; },
         [](const Appel &a) { return a.loi.var_coef_determination; }},
    };
    // Both boxes start unchecked, so the first click stores 1 and the second stores 0.
    for (const auto &c : cases)
        for (int attendu : {1, 0}) {
            SCOPED_TRACE(c.gestionnaire);
            b.appels.clear();
            c.boite()->click();
            ASSERT_EQ(b.seulAppel(), c.gestionnaire);
            EXPECT_EQ(c.drapeau(b.appels[0]), attendu);
            EXPECT_EQ(c.boite()->isChecked(), attendu == 1);
        }

    // Grid boxes: the pair keeps its rule, both boxes show it, then the grids are applied.
    const struct
    {
        const char *gestionnaire;
        std::function<QCheckBox *()> principale, secondaire;
        Grilles (*grilles)(const Appel &);
    } grilles[] = {
        {"affichage_quadrillage_abs", [&] { return b.abs().case_quadrillage1_abs; },
         [&] { return b.abs().case_quadrillage2_abs; },
         [](const Appel &a) { return Grilles{a.spectre.var_quadrillage1_abs, a.spectre.var_quadrillage2_abs}; }},
        {"affichage_quadrillage_loi", [&] { return b.loiF().case_quadrillage1_loi; },
         [&] { return b.loiF().case_quadrillage2_loi; },
         [](const Appel &a) { return Grilles{a.loi.var_quadrillage1_loi, a.loi.var_quadrillage2_loi}; }},
        {"affichage_quadrillage_cinetique", [&] { return b.cin().case_quadrillage1_cinetique; },
         [&] { return b.cin().case_quadrillage2_cinetique; },
         [](const Appel &a) {
             return Grilles{a.cinetique.var_quadrillage1_cinetique, a.cinetique.var_quadrillage2_cinetique};
         }},
    };
    // From the default pair {1, 1}: unchecking the main grid clears the secondary, giving {0, 0}.
    // Checking the secondary turns the main on, giving {1, 1}. Unchecking the secondary leaves the
    // main on, giving {1, 0}. Unchecking the main gives {0, 0}, and checking the main alone gives
    // {1, 0}.
    const struct
    {
        bool principale;
        Grilles apres;
    } clics[] = {{true, {0, 0}}, {false, {1, 1}}, {false, {1, 0}}, {true, {0, 0}}, {true, {1, 0}}};
    // Each graph runs the whole sequence from its own default pair, because the earlier parts of
    // this test touched other settings.
    for (const auto &g : grilles)
        for (const auto &clic : clics) {
            SCOPED_TRACE(std::string(g.gestionnaire) + (clic.principale ? " main" : " secondary"));
            b.appels.clear();
            (clic.principale ? g.principale() : g.secondaire())->click();
            ASSERT_EQ(b.seulAppel(), g.gestionnaire);
            EXPECT_EQ(g.grilles(b.appels[0]), clic.apres);
            // Both boxes must show the stored pair, so a box changed by the rule is updated on
            // screen as well.
            EXPECT_EQ(g.principale()->isChecked(), clic.apres.principale == 1);
            EXPECT_EQ(g.secondaire()->isChecked(), clic.apres.secondaire == 1);
        }
}

TEST(OptionControls, AClickOnTheGrooveTakesTheKnobThere)
{
    // The slider is used alone, with no parent window.
    CurseurOptions curseur(2, nullptr);
    curseur.resize(200, 30);
    std::vector<int> valeurs;
    // valueChanged is logged to show that each click changes the value once, in click order.
    QObject::connect(&curseur, &QSlider::valueChanged, [&](int v) { valeurs.push_back(v); });
    // On a 200-pixel groove, x 199 lands at the top of the 0–10 range and x 1 at the bottom, while
    // x 100, the middle, gives 5.
    for (const auto &[x, attendu] : std::vector<std::pair<int, int>>{{199, 10}, {1, 0}, {100, 5}}) {
        const QPointF point(x, 15);
        // Each click is a press and then a release at the same point, both delivered straight to
        // the slider.
        QMouseEvent appui(QEvent::MouseButtonPress, point, curseur.mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&curseur, &appui);
        QMouseEvent lache(QEvent::MouseButtonRelease, point, curseur.mapToGlobal(point), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&curseur, &lache);
        EXPECT_EQ(curseur.value(), attendu) << x;
    }
    // Exactly one value per click is logged, so the release does not emit a second change.
    EXPECT_EQ(valeurs, (std::vector<int>{10, 0, 5}));
    EXPECT_EQ(texteCurseur(3.0), "3");
    // The tip text drops the fraction rather than rounding it, so 9.99 shows as "9" and 3.0 as
    // "3".
    EXPECT_EQ(texteCurseur(9.99), "9");
}

} // namespace
} // namespace zelvaro
