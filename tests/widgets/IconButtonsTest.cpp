/*
 * Tests the picture buttons and the yellow hover tip by sending enter, leave and press events
 * straight to the widgets. Every picture is one solid colour, red for normal and blue for hover,
 * so reading a single pixel of the button's icon shows which picture it displays. The cases cover
 * hover while the button is disabled, a pop-up menu that takes the pointer away, the button's size
 * and tooltip at each scale, and the tip's delay, its place on the screen and how it is painted.
 */
#include "base/Platform.h"
#include "widgets/Display.h"
#include "widgets/IconButtons.h"
#include "widgets/MenuSurgissant.h"
#include "widgets/Tooltip.h"

#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QEnterEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QWidget>

using namespace zelvaro;

namespace {

// A plain fill, so that any pixel tells which picture is shown.
Picture image(QColor c, QSize s)
{
    QPixmap pm(s);
    pm.fill(c);
    return {pm, s};
}

void entrer(QWidget *w)
{
    // The event is sent with no real pointer move; the point (2, 2) lies inside any button of
    // usable size.
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &e);
}

void sortir(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(IconButtons, HoverPictureFollowsThePointerOnlyWhileEnabled)
{
    QWidget parent;
    new QGridLayout(&parent);
    int clics = 0;
    auto *b = new Mes_Boutons(&parent, "Arrêter la\ncinétique", "Arrêter la cinétique",
                              image(Qt::red, {50, 50}), image(Qt::blue, {50, 50}), 1, 0, [&] { ++clics; });
    parent.show();

    entrer(b);
    EXPECT_TRUE(b->montre_hover);
    sortir(b);
    EXPECT_FALSE(b->montre_hover);

    // Disabled while showing the hover picture: it stays until enabled again and left.
    entrer(b);
    b->setEnabled(false);
    sortir(b);
    EXPECT_TRUE(b->montre_hover);
    entrer(b);
    EXPECT_TRUE(b->montre_hover);
    b->setEnabled(true);
    sortir(b);
    EXPECT_FALSE(b->montre_hover);

    b->click();
    EXPECT_EQ(clics, 1);
    // The shown text keeps its line break, and the text sits under the icon.
    EXPECT_EQ(b->text(), "Arrêter la\ncinétique");
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST(IconButtons, PressHandlerRunsOnThePressWithTheScreenPosition)
{
    QWidget parent;
    new QGridLayout(&parent);
    auto *b = new Mes_Boutons(&parent, "Exporter", "Exporter", image(Qt::red, {50, 50}),
                              image(Qt::blue, {50, 50}), 0, 0, nullptr);
    // (-1, -1) shows that the press handler was never called.
    QPoint recu(-1, -1);
    b->on_press = [&](QPoint p) { recu = p; };
    parent.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), b->mapToGlobal(QPointF(3, 4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    // The handler gets the global position of the local point (3, 4).
    EXPECT_EQ(recu, b->mapToGlobal(QPoint(3, 4)));
}

// A pop-up holds the pointer while it is open: the button hears no leave then.
TEST(IconButtons, APopUpClosingAwayFromItsButtonBringsBackTheNormalPicture)
{
    QWidget parent;
    new QGridLayout(&parent);
    // Sized so that (290, 290) lies inside the parent but away from the button.
    parent.resize(300, 300);
    auto *b = new Mes_Boutons(&parent, "Modélisation", "Modélisation", image(Qt::red, {50, 50}),
                              image(Qt::blue, {50, 50}), 0, 0, nullptr);
    QPointer<QMenu> menu;
    b->on_press = [&](QPoint p) {
        menu = creerMenuSurgissant(&parent, kFondMenuClair);
        menu->addAction("par une droite affine");
        posterMenu(menu, p);
    };
    parent.show();
    // Waits for the layout to give the button a real size, since the second case aims at its
    // centre.
    ASSERT_TRUE(test::waitUntil([&] { return b->isVisible() && b->width() > 0; }));

    const struct
    {
        const char *quoi;
        QPoint pointeur;
        bool survol;
    } cas[] = {
        {"pointer elsewhere", parent.mapToGlobal(QPoint(290, 290)), false},
        {"pointer still on the button", b->mapToGlobal(b->rect().center()), true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.quoi);
        entrer(b);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), b->mapToGlobal(QPointF(3, 4)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        ASSERT_TRUE(menu && menu->isVisible());
        EXPECT_TRUE(b->montre_hover);
        // Moves the real pointer before the menu closes; only where it ends up decides the
        // expected picture, blue while on the button and red elsewhere.
        QCursor::setPos(c.pointeur);
        menu->close();
        EXPECT_EQ(b->montre_hover, c.survol);
        EXPECT_EQ(b->icon().pixmap(50, 50).toImage().pixelColor(5, 5), c.survol ? QColor(Qt::blue) : QColor(Qt::red));
        // Leaves the button so the next case starts from the normal picture.
        sortir(b);
    }
}

// A cuvette button is disabled under the pointer while its measurement runs: it
// keeps the picture it showed until it is enabled again and the pointer leaves.
TEST(IconButtons, ACuvetteButtonDisabledUnderThePointerKeepsItsPictureUntilEnabledAndLeft)
{
    QWidget parent;
    parent.resize(400, 100);
    auto *b = new Boutons_loi(&parent, 0, 0.5, 0.5, image(Qt::red, {30, 30}), image(Qt::blue, {30, 30}), nullptr,
                              "#970FF2");
    parent.show();
    // Reads one pixel of the 30 × 30 icon: blue for hover, red for normal.
    const auto couleur = [b] { return b->icon().pixmap(30, 30).toImage().pixelColor(5, 5); };
    entrer(b);
    EXPECT_EQ(couleur(), QColor(Qt::blue));
    b->setEnabled(false);
    sortir(b);
    EXPECT_EQ(couleur(), QColor(Qt::blue)) << "the pointer changes nothing while disabled";
    entrer(b);
    b->setEnabled(true);
    EXPECT_EQ(couleur(), QColor(Qt::blue));
    sortir(b);
    EXPECT_EQ(couleur(), QColor(Qt::red));
    entrer(b);
    EXPECT_EQ(couleur(), QColor(Qt::blue));
}

TEST(IconButtons, CuvetteButtonsNumberTheirTooltipAndTakeTheScaledSize)
{
    struct Cas
    {
        double scale;
        int num;
        double taille;
        QString aide;
    } cas[] = {
        {1.0, 0, 42.0, "Mesurer l'absorbance de la cuve 1"},
        {1.25, 6, 33.6, "Mesurer l'absorbance de la cuve 7"},
    };
    for (const auto &c : cas) {
        setScaleFactor(c.scale);
        QWidget parent;
        parent.resize(400, 100);
        auto *b = new Boutons_loi(&parent, c.num, 0.5, 0.5, image(Qt::red, {30, 30}), image(Qt::blue, {30, 30}),
                                  nullptr, "#970FF2");
        EXPECT_DOUBLE_EQ(b->taille_demandee, c.taille);
        EXPECT_EQ(b->tooltip->text(), c.aide);
        // QRect::center() falls half a pixel short on an even side, so the expected centre is
        // shifted by -1 there: the place (0.5, 0.5) in a 400 × 100 parent is (200, 50).
        EXPECT_EQ(b->geometry().center(), QPoint(200, 50) + QPoint(b->width() % 2 ? 0 : -1, b->height() % 2 ? 0 : -1))
            << "centred on its relative place";
    }
    setScaleFactor(1.0);
}

TEST(Tooltip, ShowsOnlyAfterItsDelayAndHidesOnLeave)
{
    // The pointer away from the widget: only the test enters and leaves it.
    QCursor::setPos(0, 0);
    QWidget w;
    w.setGeometry(200, 200, 100, 40);
    w.show();
    Tooltip t(&w, "Fermer");
    const QTimer &delai = t.minuteur();
    bool echu = false;
    // `echu` records the moment the delay ends, so the loop below can catch a tip shown before it.
    QObject::connect(&delai, &QTimer::timeout, &w, [&] { echu = true; });
    entrer(&w);
    EXPECT_FALSE(t.isShown());
    EXPECT_TRUE(delai.isActive());
    EXPECT_EQ(delai.interval(), Tooltip::kDelaiMs);
    bool montreAvant = false;
    EXPECT_TRUE(test::waitUntil([&] {
        montreAvant = montreAvant || (!echu && t.isShown());
        return echu;
    }));
    EXPECT_FALSE(montreAvant) << "not before its 200 ms";
    EXPECT_TRUE(t.isShown());
    EXPECT_EQ(t.fenetre()->text(), "Fermer");
    sortir(&w);
    EXPECT_FALSE(t.isShown());

    // Leaving within the delay (no event handled in between): nothing shows,
    // even once the delay is long past.
    entrer(&w);
    sortir(&w);
    EXPECT_FALSE(delai.isActive());
    test::waitPast(2 * Tooltip::kDelaiMs);
    EXPECT_FALSE(t.isShown());
}

TEST(Tooltip, PaintsItsYellowBoxAndStaysOnTheScreen)
{
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(ecran.right() - 30, ecran.top(), 30, 20); // the close button's corner
    w.show();
    Tooltip t(&w, "Fermer");
    // No delay, so the tip shows on the first turn of the loop.
    t.setDelay(0);
    entrer(&w);
    ASSERT_TRUE(test::waitUntil([&] { return t.isShown(); }));
    QLabel *bulle = t.fenetre();
    const QPoint pointeur = w.mapToGlobal(QPoint(15, 10));
    QMouseEvent mouvement(QEvent::MouseMove, QPointF(15, 10), QPointF(pointeur), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&w, &mouvement);
    EXPECT_TRUE(ecran.contains(bulle->frameGeometry())) << "whole on the screen, text included";
    // The widget sits at the screen's right edge, so the tip is expected on the pointer's left,
    // inside the screen.
    EXPECT_LT(bulle->x() + bulle->width(), pointeur.x()) << "left of the pointer";

    // Its own paint gives the yellow box: no translucent window for a system to fill with black.
    EXPECT_FALSE(bulle->testAttribute(Qt::WA_TranslucentBackground));
    const QImage image = bulle->grab().toImage();
    // A pixel four across, at mid height, must already be the tip's yellow.
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), QColor("#f2d10e"));
    // The mask leaves out the corner pixel but keeps the centre.
    EXPECT_FALSE(bulle->mask().contains(QPoint(0, 0))) << "rounded corners";
    EXPECT_TRUE(bulle->mask().contains(bulle->rect().center()));
    sortir(&w);
}
