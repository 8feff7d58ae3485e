// What the main window's graphs draw, and when: a graph under another screen is
// not drawn until its screen comes up (the standards table's entries, left one
// after the other while the law's screen is covered, redraw nothing), and a
// kinetics reading that moves no axis repaints its cross alone.
#include "app/App.h"
#include "calibration/LoiBeerLambert.h"
#include "graphs/Graphique.h"
#include "kinetics/Cinetique.h"

#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWindow>

using namespace zelvaro;

TEST(GraphesCaches, TheLawGraphUnderAnotherScreenIsDrawnOnlyWhenItsScreenComesUp)
{
    App app(AppOptions{false, true});
    QApplication::setActiveWindow(&app);
    ASSERT_TRUE(test::waitUntil([&] { return app.isActiveWindow() && app.windowHandle()->isExposed(); }));
    auto *loi = qobject_cast<Graphique *>(app.fig_loi.plot);
    ASSERT_TRUE(loi);
    // The start: every screen lies under the grey mask.
    test::flushPosted();
    EXPECT_FALSE(loi->estVu());
    const int redessins = loi->redessinsComplets();

    // The focus goes from entry to entry, as to a step window and back: each
    // entry it leaves is read and the law's points are made again.
    app.loi->tableau().saisie_tableau()[0]->setText(QStringLiteral("0.002"));
    for (int i = 0; i < 3; ++i) {
        QLineEdit *suivante = app.loi->tableau().saisie_tableau()[std::size_t(1 - i % 2)];
        suivante->setFocus();
        ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == suivante; }));
    }
    test::flushPosted();
    EXPECT_EQ(loi->redessinsComplets(), redessins);

    const int peintures = loi->peintures();
    app.frame_loi->raise();
    ASSERT_TRUE(test::waitUntil([&] { return loi->peintures() > peintures; }));
    test::flushPosted();
    EXPECT_TRUE(loi->estVu());
    EXPECT_EQ(loi->redessinsComplets(), redessins + 1);
    const QImage montre = loi->grab().toImage();
    loi->replot();
    EXPECT_EQ(montre, loi->grab().toImage()) << "the law as it is now";
}

TEST(GraphesCaches, AtStartNoGraphUnderTheMaskIsDrawn)
{
    // The mask is painted once the window shows: the graphs under it were asked
    // for their paint in the same pass, and draw nothing.
    struct Peintures : QObject
    {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } masque;
    App app(AppOptions{false, false});
    app.frame_masque_spectre_abs->installEventFilter(&masque);
    app.showMaximized();
    ASSERT_TRUE(test::waitUntil([&] { return masque.n > 0; }));
    test::flushPosted();
    for (QCustomPlot *plot : {app.fig_spectre.plot, app.fig_loi.plot, app.fig_cinetique.plot}) {
        auto *g = qobject_cast<Graphique *>(plot);
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->estVu());
        EXPECT_EQ(g->redessinsComplets(), 0) << g->objectName().toStdString();
    }
}

TEST(GraphesCaches, AKineticsReadingThatMovesNoAxisRepaintsItsCrossAloneAndShowsWhatAReplotShows)
{
    App app(AppOptions{false, true});
    QApplication::setActiveWindow(&app);
    ASSERT_TRUE(test::waitUntil([&] { return app.isActiveWindow() && app.windowHandle()->isExposed(); }));
    auto *graphe = qobject_cast<Graphique *>(app.fig_cinetique.plot);
    ASSERT_TRUE(graphe);
    app.frame_cinetique->raise();
    Cinetique &c = *app.cinetique;
    c.duree_cinetique = 20;
    c.effacer_graphique_cinetique();
    // A reading every 6 s, well inside the first 20 minutes and under 0.05 (the
    // absorbance axis then stays at 0.1).
    const auto lecture = [](int k, int milliemes) {
        return MesureCinetique{k, Nombre::reel(milliemes / 1000.0), 6 * k, 0.1 * k};
    };
    for (int k = 0; k < 50; ++k)
        c.mesure_cinetique(lecture(k, k));
    ASSERT_TRUE(test::waitUntil([&] { return graphe->estVu() && graphe->peintures() > 0; }));
    test::flushPosted();

    struct Cas
    {
        const char *quoi;
        int milliemes;
        bool entier;
    } cas[] = {{"inside the axes", 30, false}, {"above the top of the absorbance axis", 400, true}};
    int k = 50;
    for (const Cas &cas_ : cas) {
        SCOPED_TRACE(cas_.quoi);
        const int redessins = graphe->redessinsComplets();
        const int peintures = graphe->peintures();
        c.mesure_cinetique(lecture(k++, cas_.milliemes));
        ASSERT_TRUE(test::waitUntil([&] { return graphe->peintures() > peintures; }));
        test::flushPosted();
        EXPECT_EQ(graphe->peintures(), peintures + 1);
        EXPECT_EQ(graphe->redessinsComplets(), redessins + (cas_.entier ? 1 : 0));
        const QImage montre = graphe->grab().toImage();
        graphe->replot();
        EXPECT_EQ(montre, graphe->grab().toImage());
    }
}
