// A graph under another screen of the main window is not drawn until its screen
// comes up: the standards table's entries, left one after the other while the
// law's screen is covered, redraw nothing.
#include "app/App.h"
#include "calibration/LoiBeerLambert.h"
#include "graphs/Graphique.h"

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
