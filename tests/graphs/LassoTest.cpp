// The lasso: which points an outline holds, and the tool driven by the mouse.
#include "graphs/Crosshair.h"
#include "graphs/Lasso.h"

#include "PlotFixture.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace zelvaro {
namespace {

using test::Graphe;
using Indices = std::vector<std::size_t>;

TEST(Lasso, PointsInsideAnOutline)
{
    const std::vector<QPointF> carre = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The same square drawn the other way round, from the right.
    const std::vector<QPointF> carreInverse = {{4, 4}, {4, 0}, {0, 0}, {0, 4}};
    // A U: two arms over a base, the notch between them open at the top.
    const std::vector<QPointF> u = {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}};
    const std::vector<QPointF> points = {{1, 1}, {3, 3}, {5, 5}, {-1, 2}, {3, 5}, {1, 5}, {5, 1}};
    struct Cas
    {
        const char *quoi;
        std::vector<QPointF> contour;
        std::vector<QPointF> points;
        Indices attendu;
    };
    const Cas cas[] = {
        {"square", carre, points, {0, 1}},
        {"square drawn right to left", carreInverse, points, {0, 1}},
        {"concave: the notch is outside", u, points, {0, 2, 5, 6}},
        {"none inside", carre, {{5, 5}, {-1, -1}, {2, 9}}, {}},
        {"one inside", carre, {{9, 9}, {2, 2}, {-3, 1}}, {1}},
        {"all inside", carre, {{0.5, 0.5}, {3.5, 0.5}, {2, 2}, {3.5, 3.5}}, {0, 1, 2, 3}},
        {"an outline of two vertices holds nothing", {{0, 0}, {4, 4}}, points, {}},
        {"no outline", {}, points, {}},
        {"no points", carre, {}, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(pointsDansContour(c.points, c.contour), c.attendu);
    }
}

// The kinetics graph: x 0..20 min, y 0..0.1.
struct Fixture : ::testing::Test
{
    Graphe g{createKineticsFigure(nullptr, kineticsTitle())};
    std::vector<std::vector<QPointF>> recus;
    Lasso::Rappel noter = [this](const std::vector<QPointF> &s) { recus.push_back(s); };

    // A rectangle from (2, 0.02) to (10, 0.08), ending at (2, 0.03).
    void dessiner()
    {
        g.presser(2, 0.02);
        g.glisser(10, 0.02);
        g.glisser(10, 0.08);
        g.glisser(2, 0.08);
        g.relacher(2, 0.03);
    }
};

using LassoTool = Fixture;

TEST_F(LassoTool, DragDrawsTheOutlineAndReleaseHandsItsVerticesInDataCoordinates)
{
    Lasso lasso(g.f, noter);
    const int plottables = g.f.plot->plottableCount();
    g.presser(2, 0.02);
    g.glisser(10, 0.02);
    ASSERT_TRUE(lasso.enCours());
    QCPCurve *contour = lasso.contour();
    ASSERT_TRUE(contour);
    EXPECT_EQ(contour->dataCount(), 2);
    EXPECT_EQ(contour->pen().color().rgb(), QColor(Qt::red).rgb());
    EXPECT_NEAR(contour->pen().color().alphaF(), 0.8, 0.01);
    EXPECT_NEAR(contour->pen().widthF(), pointsToPixels(g.f.plot, 1.5), 1e-9);
    g.glisser(10, 0.08);
    g.glisser(2, 0.08);
    g.relacher(2, 0.03);

    EXPECT_FALSE(lasso.enCours());
    EXPECT_FALSE(lasso.contour());
    EXPECT_EQ(g.f.plot->plottableCount(), plottables);
    ASSERT_EQ(recus.size(), 1u);
    const std::vector<QPointF> attendu = {{2, 0.02}, {10, 0.02}, {10, 0.08}, {2, 0.08}, {2, 0.03}};
    ASSERT_EQ(recus[0].size(), attendu.size());
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        EXPECT_NEAR(recus[0][i].x(), attendu[i].x(), 1e-9);
        EXPECT_NEAR(recus[0][i].y(), attendu[i].y(), 1e-9);
    }
    // The outline holds the points it was drawn around.
    const std::vector<QPointF> points = {{1, 0.05}, {4, 0.05}, {8, 0.04}, {12, 0.05}};
    EXPECT_EQ(pointsDansContour(points, recus[0]), (Indices{1, 2}));
}

TEST_F(LassoTool, OnlyALeftPressInsideTheAxesStartsAnOutline)
{
    Lasso lasso(g.f, noter);
    // A press on the title, then a drag across the axes.
    g.souris(QEvent::MouseButtonPress, QPointF(g.f.plot->width() / 2.0, 5), Qt::LeftButton, Qt::LeftButton);
    g.glisser(5, 0.05);
    g.relacher(8, 0.05);
    // The right button opens the graph's menu; it draws nothing.
    g.presser(5, 0.05, Qt::RightButton);
    g.souris(QEvent::MouseMove, g.pixel(8, 0.08), Qt::NoButton, Qt::RightButton);
    g.relacher(8, 0.08, Qt::RightButton);
    EXPECT_TRUE(recus.empty());
    EXPECT_FALSE(lasso.contour());

    // A release that went elsewhere (a pop-up took the mouse) ends the outline
    // at the next movement without the button.
    g.presser(2, 0.02);
    g.glisser(10, 0.02);
    g.bouger(10, 0.05);
    EXPECT_FALSE(lasso.enCours());
    EXPECT_FALSE(lasso.contour());
    g.relacher(10, 0.05);
    EXPECT_TRUE(recus.empty());
}

TEST_F(LassoTool, DisconnectedInTheMiddleOfADragItAnswersNoMore)
{
    Lasso lasso(g.f, noter);
    g.presser(2, 0.02);
    g.glisser(10, 0.02);
    lasso.deconnecter();
    EXPECT_FALSE(lasso.connecte());
    EXPECT_FALSE(lasso.contour());
    g.glisser(10, 0.08);
    g.relacher(2, 0.08);
    dessiner();
    EXPECT_TRUE(recus.empty());
}

TEST_F(LassoTool, DisarmedFromItsOwnCallbackItsSuccessorNeedsAFreshPress)
{
    LassoArme arme;
    QPointer<Lasso> premier;
    int successeur = 0;
    // As a fit does: the lasso that called is disarmed, a new one armed.
    arme.armer(g.f, [&](const std::vector<QPointF> &s) {
        recus.push_back(s);
        arme.desarmer();
        arme.armer(g.f, [&](const std::vector<QPointF> &) { ++successeur; });
    });
    premier = arme.lasso();

    dessiner();
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_TRUE(arme.arme());
    EXPECT_NE(arme.lasso(), premier.data());
    // Disconnected at once, deleted once the event loop turns.
    ASSERT_TRUE(premier);
    EXPECT_FALSE(premier->connecte());

    // The rest of the old gesture does not reach the successor.
    g.glisser(12, 0.05);
    g.relacher(12, 0.05);
    EXPECT_EQ(successeur, 0);
    EXPECT_FALSE(arme.lasso()->contour());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(premier.isNull());

    dessiner();
    EXPECT_EQ(successeur, 1);
    EXPECT_EQ(recus.size(), 1u);

    arme.desarmer();
    EXPECT_FALSE(arme.arme());
    arme.desarmer(); // none armed: nothing happens
    dessiner();
    EXPECT_EQ(successeur, 1);
}

TEST_F(LassoTool, EvenDeletedOutrightByItsCallbackItTouchesNothingAfterwards)
{
    QPointer<Lasso> lasso;
    lasso = new Lasso(g.f, [&](const std::vector<QPointF> &s) {
        recus.push_back(s);
        delete lasso.data();
    });
    dessiner();
    EXPECT_TRUE(lasso.isNull());
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].size(), 5u);
}

TEST_F(LassoTool, SharesThePointerWithTheCrosshair)
{
    std::unique_ptr<Reticule> reticule(creerReticuleCinetique(g.f));
    reticule->afficher();
    LassoArme arme;
    arme.armer(g.f, noter);

    g.presser(2, 0.02);
    g.glisser(10, 0.02);
    ASSERT_TRUE(reticule->ligneVerticale());
    EXPECT_NEAR(reticule->ligneVerticale()->point1->coords().x(), 10, 1e-9);
    EXPECT_EQ(reticule->lectureX()->text(), "10 min 00 s");
    g.glisser(10, 0.08);
    EXPECT_NEAR(reticule->ligneHorizontale()->point1->coords().y(), 0.08, 1e-9);

    // Hiding the crosshair in the middle of a drag leaves the outline going.
    reticule->masquer();
    g.glisser(2, 0.08);
    g.relacher(2, 0.03);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].size(), 5u);
    EXPECT_FALSE(reticule->ligneVerticale());

    // And showing it again neither starts nor ends an outline.
    reticule->afficher();
    EXPECT_FALSE(arme.lasso()->enCours());
    dessiner();
    EXPECT_EQ(recus.size(), 2u);
    EXPECT_EQ(reticule->lectureAbsorbance()->text(), "0.080"); // where the last movement was
}

TEST_F(LassoTool, TheGraphsDrawingMayTakeTheOutlineOffInTheMiddleOfADrag)
{
    Lasso lasso(g.f, noter);
    g.presser(2, 0.02);
    g.glisser(10, 0.02);
    g.f.plot->clearPlottables(); // a kinetics reading redraws the graph
    EXPECT_FALSE(lasso.contour());
    g.glisser(10, 0.08);
    ASSERT_TRUE(lasso.contour());
    EXPECT_EQ(lasso.contour()->dataCount(), 3); // the whole outline again
    g.relacher(2, 0.08);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].size(), 4u);
}

} // namespace
} // namespace zelvaro
