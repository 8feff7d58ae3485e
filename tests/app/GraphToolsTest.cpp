// The graph tools in the main window: right-click menus, crosshairs with a new
// spectrum and the Escape key, full-screen views, the "Options" buttons and the
// spectrum's options reaching its drawing.
#include "app/App.h"
#include "graphs/options/ControlesOptions.h"
#include "widgets/IconButtons.h"

#include "support/Ordres.h"
#include "support/QtPrint.h"
#include "support/UiWait.h"
#include "widgets/SystemInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>

#include <algorithm>
#include <array>
#include <map>

using namespace zelvaro;

namespace {

// Lets the layouts settle without running timers or user input, nor the paints
// and graph replots that the checks of geometry do not need.
void stabiliser()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void souris(QCustomPlot *canvas, QEvent::Type type, QPointF pos, Qt::MouseButton bouton)
{
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(bouton);
    QMouseEvent event(type, pos, canvas->mapToGlobal(pos), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// The pointer moves to the data point (x, y) of `figure`.
void bouger(const Figure &figure, double x, double y)
{
    souris(figure.plot, QEvent::MouseMove, {figure.x()->coordToPixel(x), figure.y()->coordToPixel(y)},
           Qt::NoButton);
}

// A right click on the figure's margin, outside the axes; returns the menu it posted.
QMenu *clicDroit(App &app, const Figure &figure)
{
    souris(figure.plot, QEvent::MouseButtonPress, {4, 4}, Qt::RightButton);
    souris(figure.plot, QEvent::MouseButtonRelease, {4, 4}, Qt::RightButton);
    QMenu *posted = nullptr;
    for (QMenu *m : app.findChildren<QMenu *>())
        if (m->isVisible())
            posted = m;
    return posted;
}

// The two entries of a graph's menu.
std::pair<QString, QString> libelles(QMenu *menu)
{
    const QList<QAction *> a = menu->actions();
    return {a.value(0)->text(), a.value(2)->text()};
}

const QString kAfficherR = QStringLiteral("Afficher un réticule");
const QString kMasquerR = QStringLiteral("Masquer le réticule");
const QString kAfficherPE = QStringLiteral("Afficher en plein écran");
const QString kReduirePE = QStringLiteral("Réduire le plein écran");

class OutilsApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<App>(AppOptions{false, true});
        stabiliser();
        for (const Figure *f : figures())
            f->plot->replot(); // lays out the axes: the pointer's pixels follow from it
    }

    std::array<const Figure *, 3> figures() const { return {&app->fig_spectre, &app->fig_loi, &app->fig_cinetique}; }
    std::array<bool, 3> reticules() const
    {
        return {app->outils->reticule_abs(), app->outils->reticule_loi(), app->outils->reticule_cinetique()};
    }
    std::array<bool, 3> pleinsEcrans() const
    {
        return {app->outils->plein_ecran_spectre(), app->outils->plein_ecran_loi(),
                app->outils->plein_ecran_cinetique()};
    }
    std::array<Reticule *, 3> outilsReticule() const
    {
        return {&app->outils->reticule_spectre_outil(), &app->outils->reticule_loi_outil(),
                &app->outils->reticule_cinetique_outil()};
    }

    void dessinerSpectre(double pic)
    {
        app->modes->enregistrer_capteur(Capteur::AS7341);
        std::vector<Nombre> spectre;
        for (double a : {0.1, 0.3, pic, 0.4, 0.2, 0.1, 0.08, 0.07})
            spectre.push_back(Nombre::reel(a));
        app->modes->enregistrer_spectre_abs(std::move(spectre));
        app->canvas_graphique_spectre->replot();
    }

    std::unique_ptr<App> app;
};

TEST_F(OutilsApp, ARightClickPostsItsGraphsMenuWithLabelsFromItsFlags)
{
    using Libelles = std::pair<QString, QString>;
    // Each step: the menu's labels, then which entry is chosen (0 or 2).
    const struct
    {
        Libelles attendus;
        int entree;
    } pas[] = {
        {{kAfficherR, kAfficherPE}, 0},
        {{kMasquerR, kAfficherPE}, 2},
        {{kMasquerR, kReduirePE}, 0},
        {{kAfficherR, kReduirePE}, 2},
        {{kAfficherR, kAfficherPE}, -1},
    };
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        for (const auto &p : pas) {
            QMenu *menu = clicDroit(*app, *figures()[size_t(g)]);
            ASSERT_TRUE(menu);
            EXPECT_EQ(menu->parent(), app.get());
            EXPECT_EQ(libelles(menu), p.attendus);
            if (p.entree >= 0)
                menu->actions()[p.entree]->trigger();
            menu->close();
            // The other graphs' menus read their own flags only.
            const bool reticule = reticules()[size_t(g)], plein = pleinsEcrans()[size_t(g)];
            for (int autre = 0; autre < 3; ++autre)
                if (autre != g) {
                    EXPECT_FALSE(reticules()[size_t(autre)]);
                    EXPECT_FALSE(pleinsEcrans()[size_t(autre)]);
                }
            QMenu *suivant = clicDroit(*app, *figures()[size_t(g)]);
            ASSERT_TRUE(suivant);
            const Libelles apres = libelles(suivant);
            EXPECT_EQ(apres.first, reticule ? kMasquerR : kAfficherR);
            EXPECT_EQ(apres.second, plein ? kReduirePE : kAfficherPE);
            for (QMenu *m : app->findChildren<QMenu *>())
                m->close();
        }
    }
}

TEST_F(OutilsApp, ANewSpectrumClearsTheShownCrosshairUntilThePointerMovesAgain)
{
    dessinerSpectre(0.5);
    Reticule &r = app->outils->reticule_spectre_outil();
    QCustomPlot *plot = app->canvas_graphique_spectre;
    const int sansReticule = plot->itemCount();

    // Shown, then hidden before the pointer came: nothing drawn, nothing left.
    app->outils->afficher_reticule_abs();
    app->outils->masquer_reticule_abs();
    EXPECT_EQ(plot->itemCount(), sansReticule);

    app->outils->afficher_reticule_abs();
    bouger(app->fig_spectre, 532.26, 0.4567);
    ASSERT_TRUE(r.ligneVerticale() && r.ligneHorizontale());
    EXPECT_EQ(r.lectureX()->text(), "532.3 nm");
    EXPECT_EQ(r.lectureAbsorbance()->text(), "0.457");

    dessinerSpectre(0.8);
    EXPECT_TRUE(app->outils->reticule_abs()) << "still shown: the menu offers to hide it";
    EXPECT_FALSE(r.ligneVerticale());
    EXPECT_FALSE(r.ligneHorizontale());
    ASSERT_TRUE(r.lectureX() && r.lectureAbsorbance());
    EXPECT_EQ(r.lectureX()->text(), QString());
    EXPECT_EQ(r.lectureAbsorbance()->text(), QString());

    bouger(app->fig_spectre, 600, 0.3);
    ASSERT_TRUE(r.ligneVerticale());
    EXPECT_EQ(r.lectureX()->text(), "600.0 nm");

    // Hidden after a new spectrum took its lines: nothing of it stays.
    dessinerSpectre(0.6);
    const int avecLectures = plot->itemCount();
    app->outils->masquer_reticule_abs();
    EXPECT_EQ(plot->itemCount(), avecLectures - 2);
}

TEST_F(OutilsApp, EscapeInAnyWindowHidesEveryShownCrosshairAndLeavesTheViews)
{
    // An options window and a step window open beside the main window.
    app->outils->toplevels();
    app->outils->ouvrir_toplevel_options_loi();
    QWidget *options = app->outils->options().toplevel_options_loi;
    ASSERT_TRUE(options->isVisible());
    app->etape().customTopLevel(QStringLiteral("Étape"), QStringLiteral("Consigne"), QPixmap());
    ASSERT_TRUE(test::waitUntil([&] {
        const QPointer<QWidget> fenetre = app->etape().custom_toplevel();
        return fenetre && fenetre->isVisible();
    }));
    QWidget *etape = app->etape().custom_toplevel();

    app->outils->afficher_plein_ecran_loi();
    const auto outilsR = outilsReticule();
    std::array<int, 3> sansReticule{};
    for (size_t i = 0; i < 3; ++i)
        sansReticule[i] = figures()[i]->plot->itemCount();

    for (QWidget *fenetre : {static_cast<QWidget *>(app.get()), options, etape}) {
        SCOPED_TRACE(fenetre->objectName().toStdString());
        // Every choice of shown crosshairs, none to three.
        for (int choix = 0; choix < 8; ++choix) {
            SCOPED_TRACE(choix);
            for (size_t i = 0; i < 3; ++i)
                if (choix & (1 << i)) {
                    outilsR[i]->afficher();
                    const Figure &f = *figures()[i];
                    bouger(f, f.x()->range().center(), f.y()->range().center());
                    ASSERT_TRUE(outilsR[i]->ligneVerticale());
                }
            test::appuyerTouche(fenetre, Qt::Key_Escape);
            EXPECT_EQ(reticules(), (std::array<bool, 3>{false, false, false}));
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(figures()[i]->plot->itemCount(), sansReticule[i]) << i;
            EXPECT_EQ(pleinsEcrans(), (std::array<bool, 3>{false, true, false})) << "the view stays";
        }
    }
    app->etape().fermer_customTopLevel();
}

// Visibility and geometry of every widget of the main window, and the central
// frame's margins.
struct Disposition
{
    std::map<const QWidget *, std::pair<bool, QRect>> widgets;
    QMargins marges;
    bool operator==(const Disposition &) const = default;
};

Disposition disposition(App &app)
{
    Disposition d;
    for (QWidget *w : app.findChildren<QWidget *>())
        if (w->window() == &app)
            d.widgets[w] = {w->isVisible(), QRect(w->mapTo(&app, QPoint(0, 0)), w->size())};
    d.marges = app.frame_centrale->parentWidget()->layout()->contentsMargins();
    return d;
}

TEST_F(OutilsApp, FullScreenViewsEnteredAndLeftInAnyOrderRestoreTheStartLayout)
{
    OutilsGraphiques &o = *app->outils;
    const std::array<std::function<void()>, 3> entrer = {[&] { o.afficher_plein_ecran_spectre(); },
                                                         [&] { o.afficher_plein_ecran_loi(); },
                                                         [&] { o.afficher_plein_ecran_cinetique(); }};
    const std::array<std::function<void()>, 3> quitter = {[&] { o.reduire_plein_ecran_spectre(); },
                                                          [&] { o.reduire_plein_ecran_loi(); },
                                                          [&] { o.reduire_plein_ecran_cinetique(); }};
    // What each view takes out: the screen's right-hand panel (in its margin
    // holder), its close button and, for the law, the standards table.
    const std::array<std::vector<QWidget *>, 3> retires = {
        std::vector<QWidget *>{app->frame_btn_droite_abs->parentWidget(), app->btn_fermer_abs},
        std::vector<QWidget *>{app->frame_btn_droite_loi->parentWidget(), app->btn_fermer_loi,
                               &app->loi->tableau()},
        std::vector<QWidget *>{app->frame_btn_droite_cinetique->parentWidget(), app->btn_fermer_cinetique}};
    const std::array<QWidget *, 3> graphes = {app->frame_graphique_abs, app->frame_graphique_loi,
                                              app->frame_graphique_cinetique};
    // The close button leaves; its small frame stays in its cell, empty.
    const std::array<QWidget *, 3> cadresFermer = {app->frame_btn_fermer_abs, app->frame_btn_fermer_loi,
                                                   app->frame_btn_fermer_cinetique};
    std::array<int, 3> largeurs{};
    for (size_t i = 0; i < 3; ++i)
        largeurs[i] = graphes[i]->width();
    const Disposition depart = disposition(*app);
    ASSERT_EQ(depart.marges, QMargins(0, 20, 20, 20));

    int sequences = 0;
    for (const std::vector<int> &choisies : {std::vector<int>{0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2}, {0, 1, 2}}) {
        for (const std::vector<int> &ordre : test::ordres(choisies)) {
            ++sequences;
            std::array<bool, 3> actif{};
            for (int v : ordre) {
                actif[size_t(v)] = !actif[size_t(v)];
                (actif[size_t(v)] ? entrer : quitter)[size_t(v)]();
                ASSERT_EQ(pleinsEcrans(), actif);
                // The left menu and the margins follow the last switch made.
                const bool partages = actif[size_t(v)];
                EXPECT_EQ(app->frame_boutons_gauche->isVisible(), !partages);
                EXPECT_EQ(app->frame_centrale->parentWidget()->layout()->contentsMargins(),
                          partages ? QMargins(20, 20, 20, 20) : QMargins(0, 20, 20, 20));
                for (size_t i = 0; i < 3; ++i) {
                    for (QWidget *w : retires[i])
                        EXPECT_EQ(w->isVisible(), !actif[i]) << i;
                    EXPECT_TRUE(graphes[i]->isVisible());
                    EXPECT_TRUE(cadresFermer[i]->isVisible());
                }
                if (choisies.size() == 1 && actif[size_t(v)]) { // the graph takes the room the others left
                    stabiliser();
                    EXPECT_GT(graphes[size_t(v)]->width(), largeurs[size_t(v)]);
                }
            }
            stabiliser();
            ASSERT_TRUE(disposition(*app) == depart) << "sequence " << sequences;
        }
    }
    EXPECT_EQ(sequences, 3 + 3 * 6 + 90);
}

TEST_F(OutilsApp, OptionsButtonsShowTheirWindowOnceBuiltAndUnderTheGuard)
{
    struct Ecran
    {
        Mes_Boutons *bouton;
        std::function<QWidget *()> fenetre;
    };
    const OptionsGraphiques &o = app->outils->options();
    const Ecran ecrans[] = {
        {app->btn_options_abs, [&] { return o.toplevel_options_abs.data(); }},
        {app->btn_options_loi, [&] { return o.toplevel_options_loi.data(); }},
        {app->btn_options_cinetique, [&] { return o.toplevel_options_cinetique.data(); }},
    };
    // Before the start-up timer built them, "Options" has nothing to show.
    for (const Ecran &e : ecrans) {
        e.bouton->click();
        EXPECT_FALSE(e.fenetre());
    }
    ASSERT_TRUE(test::waitUntil([&] { return ecrans[2].fenetre() != nullptr; }, 10000));
    for (const Ecran &e : ecrans)
        EXPECT_FALSE(e.fenetre()->isVisible()) << "built hidden";

    // Each case: a step window (never made, open, closed) and an exchange running.
    enum Etape { Jamais, Ouverte, Fermee };
    const struct
    {
        Etape etape;
        bool echange, montre;
    } cas[] = {
        {Jamais, true, true}, // before any step window the exchange is not asked about
        {Ouverte, false, false},
        {Fermee, false, true},
        {Fermee, true, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(int(&c - cas));
        if (c.etape == Ouverte)
            app->etape().customTopLevel(QStringLiteral("Étape"), QStringLiteral("Consigne"), QPixmap());
        else if (c.etape == Fermee)
            app->etape().fermer_customTopLevel();
        std::optional<InstrumentLink::BusyHold> occupe;
        if (c.echange)
            occupe = app->lien->holdBusy();
        for (const Ecran &e : ecrans) {
            e.bouton->click();
            EXPECT_EQ(e.fenetre()->isVisible(), c.montre);
            e.fenetre()->close(); // the close box hides it again
            EXPECT_FALSE(e.fenetre()->isVisible());
        }
    }
    // "Fermer" hides a shown window; the next "Options" brings the same one back.
    QWidget *avant = ecrans[0].fenetre();
    app->outils->ouvrir_toplevel_options_abs();
    o.toplevel_options_abs->btn_annuler_option->click();
    EXPECT_FALSE(avant->isVisible());
    ecrans[0].bouton->click();
    EXPECT_EQ(ecrans[0].fenetre(), avant);
    EXPECT_TRUE(avant->isVisible());
}

TEST_F(OutilsApp, SpectrumOptionsApplyAtOnceAndToTheFirstSpectrumDrawnAfter)
{
    app->outils->toplevels();
    FenetreOptionsSpectre &w = *app->outils->options().toplevel_options_abs;
    // No spectrum yet: the values are kept for the first one.
    w.slider_abs->setValue(5);
    w.slider_points_abs->setValue(0);
    w.case_fond_abs->click();
    EXPECT_FALSE(app->modes->spectre().line_abs);

    dessinerSpectre(0.5);
    QCustomPlot *plot = app->canvas_graphique_spectre;
    ASSERT_TRUE(app->modes->spectre().line_abs && app->modes->spectre().points_abs);
    EXPECT_DOUBLE_EQ(app->modes->spectre().line_abs->pen().widthF(), pointsToPixels(plot, 5));
    EXPECT_FALSE(app->modes->spectre().points_abs->visible());
    EXPECT_FALSE(app->modes->spectre().image_fond_abs) << "white background";

    // Then each control shows at once.
    w.slider_abs->setValue(1);
    EXPECT_DOUBLE_EQ(app->modes->spectre().line_abs->pen().widthF(), pointsToPixels(plot, 1));
    w.slider_points_abs->setValue(3);
    EXPECT_TRUE(app->modes->spectre().points_abs->visible());
    EXPECT_DOUBLE_EQ(app->modes->spectre().points_abs->scatterStyle().size(), diametrePointPixels(plot, 3));
    w.case_fond_abs->click();
    EXPECT_TRUE(app->modes->spectre().image_fond_abs) << "the picture under the curve";

    // The law's unit relabels its axis.
    emit app->outils->options().toplevel_options_loi->combobox_unite_loi->textActivated(QStringLiteral("mmol.L⁻¹"));
    EXPECT_EQ(app->fig_loi.x()->label(), QStringLiteral("Concentration (mmol.L⁻¹)"));
}

} // namespace
