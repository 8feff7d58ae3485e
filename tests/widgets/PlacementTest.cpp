/*
 * Checks the placement arithmetic for message boxes, secondary and screen-centred windows, the
 * splash and tips, keeping a window on its screen, the shrink factor for a screen too small, and
 * placerRelatif. The expected values pin the rounding: halves of a negative room are floored,
 * while sizes and offsets scaled by the factor are truncated towards zero at the end.
 */
#include "widgets/Placement.h"
#include "widgets/RelativePlace.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zelvaro::placement;

TEST(Placement, MessageBoxCentredOverItsParentThenShifted)
{
    struct Cas
    {
        QRect parent;
        int largeur, hauteur;
        double s;
        int decalage;
        QRect attendu;
    };
    // First case: 450 x 240 at 1.5 is 675 x 360; x = floor((1920 - 675) / 2) + 45 = 667, y = (1000
    // - 360) / 2 = 320; the connection shift lands 2 pixels further right.
    const Cas cas[] = {
        {{0, 0, 1920, 1000}, 450, 240, 1.5, kDecalageMessage, {667, 320, 675, 360}},
        {{0, 0, 1920, 1000}, 450, 240, 1.5, kDecalageConnexion, {669, 320, 675, 360}},
        // Wider than the parent: (401 - 450) // 2 is -25 (floor), not -24.
        {{100, 50, 401, 299}, 450, 240, 1.0, kDecalageMessage, {120, 79, 450, 240}},
        // Sizes are truncated after scaling: 333 x 1.25 = 416.25.
        {{-8, -8, 1000, 800}, 333, 201, 1.25, kDecalageMessage, {329, 266, 416, 251}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(boiteMessage(c.parent, c.largeur, c.hauteur, c.s, c.decalage), c.attendu)
            << c.largeur << "x" << c.hauteur << " at " << c.s;
}

TEST(Placement, ScreenCentringTextsKeepThePlusBeforeANegativeOffset)
{
    struct Cas
    {
        int ecranL, ecranH;
        double s;
        const char *attendu;
    };
    // 1024 x 768: 512 - 640 = -128 and 384 - 480 = -96, written after a '+' as '+-128+-96'; 1920 x
    // 1080 at 1.25: (960 - 640) x 1.25 = 400.
    const Cas cas[] = {
        {1024, 768, 1.0, "1280x960+-128+-96"},
        {1920, 1080, 1.0, "1280x960+320+60"},
        {1920, 1080, 1.25, "1280x960+400+75"},
        // Fractions kept until the end, then truncated towards zero: (683 - 640) x 1.5.
        {1366, 768, 1.5, "1280x960+64+-144"},
        {1365, 767, 1.0, "1280x960+42+-96"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(center_fenetre_ecran(c.ecranL, c.ecranH, 1280, 960, c.s),
                  QString::fromLatin1(c.attendu));
    EXPECT_EQ(centreEcran(1920, 1080, 1280, 960, 1.25), (Geometrie{1280, 960, 400, 75}));
}

TEST(Placement, SecondaryWindowOverTheMainWindow)
{
    struct Cas
    {
        QRect app;
        int l, h;
        double s;
        const char *attendu;
    };
    // First case: (1920 - 780) / 2 = 570, then 46 to the right at scale 1 makes 616; y = floor(509
    // / 2) = 254. Negative offsets are written with their minus sign alone, without the '+' of the
    // screen texts.
    const Cas cas[] = {
        {{0, 0, 1920, 1009}, 780, 500, 1.0, "780x500+616+254"},
        {{-8, -8, 2576, 1385}, 700, 680, 1.25, "700x680+899+259"},
        // Larger than the main window: floor(-187.5) = -188, then -130.5 truncates to -130.
        {{0, 0, 500, 400}, 700, 680, 1.25, "700x680-130-225"},
        {{0, 0, 500, 400}, 780, 500, 1.0, "780x500-94-50"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(texteGeometrie(centrer_toplevel(c.app, c.l, c.h, c.s)),
                  QString::fromLatin1(c.attendu));
    EXPECT_EQ(centrer_toplevel({-8, -8, 2576, 1385}, 700, 680, 1.25), (Geometrie{700, 680, 899, 259}));
}

// A window is moved the least that keeps it on the screen; one larger than the
// screen keeps its corner on the screen's, where its title bar can be reached.
TEST(Placement, WindowsAreKeptOnTheScreen)
{
    const QRect ecran(0, 0, 1366, 768);
    struct Cas
    {
        const char *nom;
        QRect fenetre;
        QPoint attendu;
    } cas[] = {
        {"inside: unchanged", {100, 100, 500, 400}, {100, 100}},
        {"past the bottom: up", {100, 500, 500, 400}, {100, 368}},
        {"past the right: left", {1000, 100, 500, 400}, {866, 100}},
        {"above and left: down and right", {-30, -10, 500, 400}, {0, 0}},
        {"wider and taller than the screen", {200, 300, 1400, 800}, {0, 0}},
    };
    // Past the bottom: 768 - 400 = 368; past the right: 1366 - 500 = 866.
    for (const Cas &c : cas)
        EXPECT_EQ(dansZone(c.fenetre, ecran), c.attendu) << c.nom;

    // The offsets place the frame, its title bar above the window's own height:
    // (600 + 32) x 1.1 is 695.2, so 696 pixels up from the bottom.
    EXPECT_EQ(garderSurEcran(Geometrie{700, 600, 348, 200}, ecran, 1.1, kBarreTitre), (Geometrie{700, 600, 348, 72}));
    // Taller than the screen: its title bar at the top.
    EXPECT_EQ(garderSurEcran(Geometrie{700, 680, 348, 40}, ecran, 1.1, kBarreTitre), (Geometrie{700, 680, 348, 0}));
    // On a 1920 x 1080 screen the same window fits, so nothing moves.
    EXPECT_EQ(garderSurEcran(Geometrie{700, 680, 348, 40}, QRect(0, 0, 1920, 1080), 1.1, kBarreTitre),
              (Geometrie{700, 680, 348, 40}));
    EXPECT_EQ(garderSurEcran(Geometrie{700, 680, 348, 40}, QRect(), 1.1, kBarreTitre), (Geometrie{700, 680, 348, 40}));
}

TEST(Placement, AWindowTooLargeForItsScreenShrinksInProportion)
{
    // A window that fits, or an empty screen rectangle, needs no reduction: the factor is 1.
    EXPECT_DOUBLE_EQ(reductionPourZone(700, 680, QRect(0, 0, 1920, 1080), 1.5, 20), 1.0);
    EXPECT_DOUBLE_EQ(reductionPourZone(700, 680, QRect(), 1.5, 20), 1.0);
    // 768 / 1.2 = 640, less 20 for the title bar: 620 of 680.
    EXPECT_DOUBLE_EQ(reductionPourZone(700, 680, QRect(0, 0, 1366, 768), 1.2, 20), 620.0 / 680);
    // The width decides on a narrow screen: 1024 / (700 x 1.5).
    EXPECT_DOUBLE_EQ(reductionPourZone(700, 680, QRect(0, 0, 1024, 1440), 1.5, 20), 1024 / 1050.0);
}

TEST(Placement, SplashPositionScalesThePositionOnly)
{
    // (960 - 260) x 1.25 = 875 and (540 - 160) x 1.25 = 475.
    EXPECT_EQ(positionSplash(1920, 1080, 1.25), QPoint(875, 475));
    EXPECT_EQ(positionSplash(1920, 1080, 1.0), QPoint(700, 380));
    // 1367 // 2 = 683; (683 - 260) x 1.5 = 634.5 truncates to 634.
    EXPECT_EQ(positionSplash(1367, 769, 1.5), QPoint(634, 336));
}

TEST(RelativePlace, FollowsItsParentWhateverChildrenItHadBefore)
{
    for (const bool autreEnfant : {false, true}) {
        SCOPED_TRACE(autreEnfant ? "parent with a child already" : "parent without children");
        QWidget parent;
        parent.resize(200, 100);
        if (autreEnfant)
            new QLabel(QStringLiteral("x"), &parent);
        auto *w = new QWidget(&parent);
        w->resize(20, 10);
        zelvaro::placerRelatif(w, 0.5, 0.5);
        // Centred at 0.5, 0.5: ((200 - 20) / 2, (100 - 10) / 2) = (90, 45).
        EXPECT_EQ(w->pos(), QPoint(90, 45));
        parent.show();
        parent.resize(400, 300); // a shown widget gets its resize event at once
        // Re-placed from the new size: (400 - 20) / 2 = 190 and (300 - 10) / 2 = 145.
        EXPECT_EQ(w->pos(), QPoint(190, 145));
    }
}

TEST(Placement, TipsStayOnTheirScreen)
{
    struct Cas
    {
        const char *nom;
        QPoint pointeur;
        QSize taille;
        QRect ecran;
        QPoint attendu;
    };
    // The tip goes this far right of and below the pointer when it fits.
    const QPoint decalage(20, 10);
    const QRect hd(0, 0, 1920, 1080);
    // Past an edge, the tip flips to the other side of the pointer: 1900 + 20 + 80 = 2000 passes
    // 1920, so x = 1900 - 20 - 80 = 1800; a tip wider than the room on both sides starts at the
    // screen's left edge.
    const Cas cas[] = {
        {"beside the pointer", {100, 100}, {80, 30}, hd, {120, 110}},
        {"touching the right edge", {1820, 100}, {80, 30}, hd, {1840, 110}},
        {"past the right edge: left of the pointer", {1900, 100}, {80, 30}, hd, {1800, 110}},
        {"past the bottom edge: above the pointer", {100, 1070}, {80, 30}, hd, {120, 1030}},
        {"in the corner", {1915, 1075}, {80, 30}, hd, {1815, 1035}},
        {"wider than the room on both sides", {60, 100}, {1900, 30}, hd, {0, 110}},
        {"wider than the screen", {500, 100}, {2000, 30}, hd, {0, 110}},
        {"second screen to the right", {3270, 700}, {80, 30}, {1920, 0, 1366, 768}, {3170, 710}},
        {"screen left of the primary", {-10, 10}, {80, 30}, {-1366, 0, 1366, 768}, {-110, 20}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(positionBulle(c.pointeur, c.taille, decalage, c.ecran), c.attendu) << c.nom;
}
