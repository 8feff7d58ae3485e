/*
 * Checks that a menu from creerMenuSurgissant belongs to the given parent, has no tear-off, a bold
 * 14-point font and a stylesheet with both expected colours, and that posterMenu shows it at the
 * given point.
 */
#include "widgets/MenuSurgissant.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QWidget>

using namespace zelvaro;

TEST(MenuSurgissant, SharedLookAndClosesAway)
{
    QWidget parent;
    QPointer<QMenu> menu = creerMenuSurgissant(&parent, kFondMenuClair);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->parent(), &parent);
    EXPECT_FALSE(menu->isTearOffEnabled());
    EXPECT_TRUE(menu->font().bold());
    EXPECT_EQ(menu->font().pointSize(), 14);
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("#f5f5f5")));
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("#d60093")));

    menu->addAction(QStringLiteral("Copier les données"));
    posterMenu(menu, QPoint(40, 50));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), QPoint(40, 50));
    menu->close();
    // A closed menu deletes itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer goes null once the posted deferred delete runs.
    EXPECT_TRUE(menu.isNull());
}
