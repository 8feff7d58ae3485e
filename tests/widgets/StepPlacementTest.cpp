#include "widgets/StepPlacement.h"

#include <gtest/gtest.h>

using namespace zelvaro;

namespace {

struct CasEtape
{
    double scale;
    GeometrieFenetre principale;
    int largeurReelle, hauteurReelle, xCustom, yCustom, x, y;
};

} // namespace

TEST(StepPlacement, StepWindowIsCentredThenShiftedRightInRealPixels)
{
    const CasEtape cas[] = {
        {1.0, {0, 0, 1920, 1040}, 920, 370, 500, 335, 555, 335},
        // int(462.5) = 462
        {1.25, {0, 0, 1920, 1017}, 1150, 462, 385, 277, 440, 277},
        // a maximised window's outer corner lies off the screen
        {1.5, {-8, -8, 2576, 1385}, 1380, 555, 590, 407, 645, 407},
        // narrower and lower than the window: negative halves are floored
        {1.0, {0, 0, 900, 300}, 920, 370, -10, -35, 45, -35},
        {1.0, {100, 50, 919, 369}, 920, 370, 99, 49, 154, 49},
    };
    for (const CasEtape &c : cas) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " main " << c.principale.largeur
                                        << "x" << c.principale.hauteur);
        const PlacementEtape p = placerFenetreEtape(c.principale, 920, 370, c.scale);
        EXPECT_EQ(p.largeurReelle, c.largeurReelle);
        EXPECT_EQ(p.hauteurReelle, c.hauteurReelle);
        EXPECT_EQ(p.xCustom, c.xCustom);
        EXPECT_EQ(p.yCustom, c.yCustom);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(StepPlacement, InformationPanelSitsUnderTheStepWindow)
{
    struct Cas
    {
        int x, y;
        double scale;
        QPoint attendu;
    };
    const Cas cas[] = {
        {500, 335, 1.0, {555, 735}},
        {385, 277, 1.25, {440, 777}},
        {590, 407, 1.5, {645, 1007}},
        // the fraction is kept until the sum is truncated: int(-65.2), not -600 + 534
        {0, -600, 1.337, {55, -65}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " at " << c.scale);
        EXPECT_EQ(positionPanneauInformation(c.x, c.y, c.scale), c.attendu);
    }
}

// On a screen too small for the centred window, it is kept on the screen and its
// information panel follows it; where it fits, the screen changes nothing.
TEST(StepPlacement, TheStepWindowAndItsPanelStayOnTheScreen)
{
    const QRect ecran(0, 0, 1366, 768);
    const PlacementEtape tient = placerFenetreEtape({0, 0, 1920, 1040}, 920, 370, 1.0, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(QPoint(tient.x, tient.y), QPoint(555, 335));
    EXPECT_EQ(QPoint(tient.xCustom, tient.yCustom), QPoint(500, 335));

    // The main window reaches past the screen's right and bottom edges.
    const PlacementEtape p = placerFenetreEtape({600, 400, 1366, 768}, 920, 370, 1.0, ecran);
    EXPECT_EQ(QPoint(p.x, p.y), QPoint(1366 - 920, 768 - 370));
    EXPECT_EQ(QPoint(p.xCustom, p.yCustom), QPoint(1366 - 920 - kDecalageEtape, 768 - 370));
    const QSize panneau(920, 130);
    EXPECT_EQ(positionPanneauInformation(p.xCustom, p.yCustom, 1.0, panneau, ecran), QPoint(446, 768 - 130));
    EXPECT_EQ(positionPanneauInformation(500, 335, 1.0, panneau, QRect(0, 0, 1920, 1080)), QPoint(555, 735));
}

TEST(StepPlacement, PictureCanvasSizeIsScaledAndTruncated)
{
    EXPECT_EQ(tailleCanvasMedias(1.0), QSize(436, 320));
    EXPECT_EQ(tailleCanvasMedias(1.25), QSize(545, 400));
    EXPECT_EQ(tailleCanvasMedias(1.5), QSize(654, 480));
    EXPECT_EQ(tailleCanvasMedias(1.75), QSize(763, 560));
}
