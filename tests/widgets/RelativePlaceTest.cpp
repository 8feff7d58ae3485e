// Widgets placed by a relative position follow their parent's size.
#include "widgets/RelativePlace.h"

#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace zelvaro {
namespace {

// A parent that already holds other children when the first widget is placed in
// it (as a canvas holds its viewport) still re-places that widget on a resize.
TEST(RelativePlace, APlacedWidgetFollowsItsParentsResize)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    new QWidget(&parent); // an earlier child, not placed
    auto *w = new QWidget(&parent);
    w->resize(20, 10);
    placerRelatif(w, 0.5, 0.5);
    EXPECT_EQ(w->geometry().center(), QRect(0, 0, 200, 100).center());
    parent.resize(400, 300);
    test::flushPosted();
    EXPECT_EQ(w->pos(), QPoint(200 - 10, 150 - 5));
    placerRelatif(w, 0.25, 0.5, Ancre::HautGauche);
    EXPECT_EQ(w->pos(), QPoint(100, 150));
    EXPECT_TRUE(estPlace(w));
    oublierPlace(w);
    EXPECT_FALSE(estPlace(w));
}

} // namespace
} // namespace zelvaro
