/*
 * Tests CanvasToolTip on a 420 × 320 view of a 400 × 300 scene that holds two clickable
 * rectangles. Most tests send hover events straight to an item through the scene, carrying only a
 * screen position, so the real pointer never moves. One test drives the view with real mouse
 * events, to check that the tip follows them and that presses still reach the item. The fixture
 * puts the scale back to 1.0 after each test, since one test changes it.
 */
#include "widgets/CanvasToolTip.h"

#include "base/Platform.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>

#include <memory>

using namespace zelvaro;
using zelvaro::test::waitPast;
using zelvaro::test::waitUntil;

namespace {

// A short delay that keeps the waits quick; the default, checked below, is 200 ms.
constexpr int kDelai = 40;

// An item with its own click handling, which the tip must leave alone.
class Cible : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int clics = 0;

protected:
    // Counts the presses and accepts them, so a test can see that the tip leaves a click to the
    // item.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        ++clics;
        event->accept();
    }
};

class CanvasTip : public testing::Test
{
protected:
    void SetUp() override
    {
        setScaleFactor(1.0);
        vue.setScene(&scene);
        scene.setSceneRect(0, 0, 400, 300);
        vue.setGeometry(50, 50, 420, 320);
        a = new Cible(20, 20, 100, 40);
        b = new Cible(20, 150, 100, 40);
        scene.addItem(a);
        scene.addItem(b);
        vue.show();
    }
    void TearDown() override { setScaleFactor(1.0); }

    // Sends the hover event straight to `item`, whatever the pointer does; only its screen
    // position is set, which is all the tip reads here.
    void survol(QGraphicsItem *item, QEvent::Type type, QPoint ecran)
    {
        QGraphicsSceneHoverEvent ev(type);
        ev.setScreenPos(ecran);
        scene.sendEvent(item, &ev);
    }
    Qt::CursorShape curseur() const { return vue.viewport()->cursor().shape(); }

    QGraphicsScene scene;
    QGraphicsView vue;
    Cible *a = nullptr;
    Cible *b = nullptr;
};

} // namespace

TEST_F(CanvasTip, ShowsBesideTheEntryPointFollowsThePointerAndGoesOnLeaving)
{
    CanvasToolTip tip(&vue, a, "Supprimer les mesures de cette cuve", kDelai);
    // A cursor other than the default, so that the leave below can show that the arrow comes back
    // and not this one.
    vue.viewport()->setCursor(Qt::CrossCursor);

    survol(a, QEvent::GraphicsSceneHoverEnter, {300, 200});
    EXPECT_TRUE(tip.enAttente());
    EXPECT_FALSE(tip.tooltip);
    EXPECT_EQ(curseur(), Qt::PointingHandCursor);
    // movements during the delay do not move a tip that is not there yet
    survol(a, QEvent::GraphicsSceneHoverMove, {320, 205});

    ASSERT_TRUE(waitUntil([&] { return !tip.tooltip.isNull(); }));
    EXPECT_FALSE(tip.enAttente());
    EXPECT_TRUE(tip.tooltip->isVisible());
    EXPECT_EQ(tip.tooltip->text(), "Supprimer les mesures de cette cuve");
    // Worked: the tip sits at the entry point (300, 200) plus (10, 10); the move to (320, 205)
    // during the delay was not applied.
    EXPECT_EQ(tip.tooltip->pos(), QPoint(310, 210));
    EXPECT_NEAR(tip.tooltip->windowOpacity(), 0.9, 0.005); // kept as 8 bits
    // The margins are the padding, 15 across and 6 down.
    EXPECT_EQ(tip.tooltip->contentsMargins(), QMargins(15, 6, 15, 6));

    survol(a, QEvent::GraphicsSceneHoverMove, {340, 215});
    // Once the tip is shown, a move does reach it: (340, 215) + (10, 10).
    EXPECT_EQ(tip.tooltip->pos(), QPoint(350, 225));

    // A guarded pointer, so that the deletion of the window can be seen after the tip drops it.
    QPointer<QLabel> fenetre = tip.tooltip;
    survol(a, QEvent::GraphicsSceneHoverLeave, {400, 215});
    EXPECT_FALSE(tip.tooltip);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(curseur(), Qt::ArrowCursor); // the default, not the cursor it had before
    // Deferred deletes are forced on each check, because the window is expected to go through
    // deleteLater().
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fenetre.isNull();
    }));
}

TEST_F(CanvasTip, LeavingWithinTheDelayShowsNothing)
{
    CanvasToolTip tip(&vue, a, "Supprimer", kDelai);
    survol(a, QEvent::GraphicsSceneHoverEnter, {300, 200});
    survol(a, QEvent::GraphicsSceneHoverLeave, {300, 260});
    EXPECT_FALSE(tip.enAttente());
    // 120 ms is three times the tip's delay.
    waitPast(3 * kDelai); // past the moment the tip would have shown
    EXPECT_FALSE(tip.tooltip);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<QLabel *>(w)) << "a tip window is shown";
}

TEST_F(CanvasTip, TwoTipsOnOneCanvasAreIndependent)
{
    CanvasToolTip tipA(&vue, a, "A", kDelai);
    // B's delay is three times A's, so B is still waiting while A's tip is shown.
    CanvasToolTip tipB(&vue, b, "B", 3 * kDelai);

    survol(a, QEvent::GraphicsSceneHoverEnter, {100, 100});
    ASSERT_TRUE(waitUntil([&] { return !tipA.tooltip.isNull(); }));
    EXPECT_FALSE(tipB.enAttente());

    survol(b, QEvent::GraphicsSceneHoverEnter, {100, 250});
    EXPECT_TRUE(tipB.enAttente());
    EXPECT_TRUE(tipA.tooltip); // untouched by the other item
    survol(b, QEvent::GraphicsSceneHoverMove, {110, 250});
    // A's tip stays at its entry point (100, 100) + (10, 10); B's move does not reach it.
    EXPECT_EQ(tipA.tooltip->pos(), QPoint(110, 110));

    survol(a, QEvent::GraphicsSceneHoverLeave, {100, 140});
    EXPECT_FALSE(tipA.tooltip);
    EXPECT_TRUE(tipB.enAttente());
    ASSERT_TRUE(waitUntil([&] { return !tipB.tooltip.isNull(); }));
    EXPECT_EQ(tipB.tooltip->text(), "B");
    // B's tip shows at its own entry point (100, 250) + (10, 10); the move to (110, 250) came
    // during its delay and was not applied.
    EXPECT_EQ(tipB.tooltip->pos(), QPoint(110, 260));
}

TEST_F(CanvasTip, RealPointerMovesDriveItAndClicksStillReachTheItem)
{
    CanvasToolTip tip(&vue, a, "Supprimer", kDelai);
    const QPoint dedans = vue.mapFromScene(QPointF(60, 40));
    const QPoint dehors = vue.mapFromScene(QPointF(300, 100));
    auto souris = [&](QEvent::Type type, QPoint local, Qt::MouseButton bouton = Qt::NoButton) {
        QMouseEvent ev(type, local, vue.viewport()->mapToGlobal(local), bouton,
                       type == QEvent::MouseButtonPress ? bouton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vue.viewport(), &ev);
    };

    // The first move is outside the item, so the next one is an entry into it.
    souris(QEvent::MouseMove, dehors);
    souris(QEvent::MouseMove, dedans);
    EXPECT_TRUE(tip.enAttente());
    ASSERT_TRUE(waitUntil([&] { return !tip.tooltip.isNull(); }));
    // The tip shows at the global position of the pointer plus (10, 10).
    EXPECT_EQ(tip.tooltip->pos(), vue.viewport()->mapToGlobal(dedans) + QPoint(10, 10));

    souris(QEvent::MouseButtonPress, dedans, Qt::LeftButton);
    souris(QEvent::MouseButtonRelease, dedans, Qt::LeftButton);
    EXPECT_EQ(a->clics, 1);

    souris(QEvent::MouseMove, dehors);
    EXPECT_FALSE(tip.tooltip);
}

TEST_F(CanvasTip, DefaultLookFollowsTheScaleButNotThePadding)
{
    struct Cas
    {
        double scale;
        int points;
    };
    // The point size is 12 times the scale: 12, 15 and 18.
    for (const Cas c : {Cas{1.0, 12}, Cas{1.25, 15}, Cas{1.5, 18}}) {
        setScaleFactor(c.scale);
        CanvasToolTip tip(&vue, a, "Supprimer");
        EXPECT_EQ(tip.font.family(), "Calibri");
        EXPECT_EQ(tip.font.pointSize(), c.points);
        EXPECT_TRUE(tip.font.bold());
        EXPECT_EQ(tip.delay, 200);
        EXPECT_EQ(tip.padx, 15);
        EXPECT_EQ(tip.pady, 6);
        EXPECT_EQ(tip.bg, QColor("#f2d10e"));
        EXPECT_EQ(tip.fg, QColor("#333333"));
        EXPECT_DOUBLE_EQ(tip.alpha, 0.9);
        // Drawn pixel for pixel: its points are at 96 dots an inch in real pixels,
        // not grown once more by the toolkit.
        tip.show_tooltip({100, 100});
        ASSERT_TRUE(tip.tooltip);
        // At 1.25, 15 points should give 15 × 96 / 72 = 20 real pixels, within one scale unit.
        EXPECT_NEAR(toReal(QFontInfo(tip.tooltip->font()).pixelSize()), c.points * 96.0 / 72.0, c.scale);
    }
}

TEST_F(CanvasTip, ALaterTipOnTheSameItemTakesOverAndDestroyingOneIsClean)
{
    auto premier = std::make_unique<CanvasToolTip>(&vue, a, "Premier", kDelai);
    CanvasToolTip second(&vue, a, "Second", kDelai);
    survol(a, QEvent::GraphicsSceneHoverEnter, {100, 100});
    // Only the later tip waits after the entry; the earlier one stays idle.
    EXPECT_FALSE(premier->enAttente());
    EXPECT_TRUE(second.enAttente());
    // Destroying the idle tip while the other one waits must not stop that one from showing.
    premier.reset();
    ASSERT_TRUE(waitUntil([&] { return !second.tooltip.isNull(); }));
    EXPECT_EQ(second.tooltip->text(), "Second");
}
