// The wavelength label of the spectrum graph and the rule that places it.
#include "graphs/Annotation.h"
#include "graphs/Figures.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelvaro {
namespace {

// annotationOffset gives dx 30 up to the middle of the width and -90 beyond it. It gives dy 30 up
// to height − 60 and -60 above that. Both comparisons are strict: x = 600 and y = 740 keep the
// positive offsets.
TEST(Annotation, PlacementRuleIsStrictOnBothSides)
{
    // Surface 1200 x 800: middle x 600, top band from 740.
    const struct
    {
        double x, y;
        double dx, dy;
    } cases[] = {
        {100, 100, 30, 30},    {600, 100, 30, 30},    {600.5, 100, -90, 30},
        {1199, 100, -90, 30},  {100, 740, 30, 30},    {100, 740.5, 30, -60},
        {1000, 790, -90, -60}, {600, 740, 30, 30},
    };
    for (const auto &c : cases)
        EXPECT_EQ(annotationOffset(c.x, c.y, 1200, 800), QPointF(c.dx, c.dy))
            << c.x << ", " << c.y;
    // Odd widths: the middle is not rounded.
    EXPECT_EQ(annotationOffset(500.5, 0, 1001, 800).x(), 30);
    // With a width of 1001 the middle is 500.5, so 500.6 is the first x to switch.
    EXPECT_EQ(annotationOffset(500.6, 0, 1001, 800).x(), -90);
}

// The fixture builds a 1200 × 800 spectrum figure over 415..680 nm and 0..1.2. The unique_ptr
// deletes the plot after each test.
class SpectrumAnnotation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        figure = createSpectrumFigure(nullptr, spectrumTitle());
        owner.reset(figure.plot);
        figure.x()->setRange(415, 680);
        figure.y()->setRange(0, 1.2);
        figure.plot->resize(1200, 800);
        // The viewport is set to the resized rectangle before the replot, so coordToPixel maps
        // onto the 1200 × 800 surface.
        figure.plot->setViewport(figure.plot->rect());
        annotation = new WavelengthAnnotation(figure);
        figure.plot->replot();
    }

    // This maps a data point to pixels through the figure's two axes.
    QPointF pixel(double x, double y) const
    {
        return {figure.x()->coordToPixel(x), figure.y()->coordToPixel(y)};
    }

    Figure figure;
    std::unique_ptr<QCustomPlot> owner;
    WavelengthAnnotation *annotation = nullptr;
};

TEST_F(SpectrumAnnotation, HiddenAndEmptyAtStart)
{
    EXPECT_FALSE(annotation->isVisible());
    EXPECT_FALSE(annotation->arrow()->visible());
    EXPECT_TRUE(annotation->texte().isEmpty());
    EXPECT_EQ(annotation->pointe(), QPointF(0, 0));
    // The default offset is 80 points right and 40 up. It applies before any call to
    // setOffsetPoints.
    EXPECT_EQ(annotation->offsetPoints(), QPointF(80, 40));
    // Above the curves, the points and the axes.
    const int main = figure.plot->layer("main")->index();
    EXPECT_GT(annotation->textItem()->layer()->index(), main);
    EXPECT_GT(annotation->arrow()->layer()->index(), main);
    EXPECT_EQ(annotation->textItem()->font().pointSizeF(), 18);
    EXPECT_TRUE(annotation->textItem()->font().bold());
    EXPECT_EQ(annotation->textItem()->brush().color(), QColor("#D60093"));
}

TEST_F(SpectrumAnnotation, ArrowEndsAtThePointAndStopsShortOfIt)
{
    annotation->pointer(555, 0.55);
    annotation->setTexte("555 nm");
    annotation->setVisible(true);
    EXPECT_TRUE(annotation->isVisible());
    EXPECT_TRUE(annotation->arrow()->visible());
    EXPECT_EQ(annotation->texte(), "555 nm");

    const QPointF point = pixel(555, 0.55);
    const QPointF end = annotation->arrow()->end->pixelPosition();
    EXPECT_NEAR(end.x(), point.x(), 1e-6);
    EXPECT_NEAR(end.y(), point.y(), 1e-6);
    const QLineF drawn = annotation->arrow()->drawnLine();
    // The drawn line stops 4 points, converted to pixels for this plot, short of the data point,
    // even though the arrow's end anchor sits on the point.
    EXPECT_NEAR(QLineF(drawn.p2(), point).length(), pointsToPixels(figure.plot, 4), 1e-6);
    // The arrow leaves from the middle of the box.
    const QPointF middle((annotation->textItem()->left->pixelPosition().x() +
                          annotation->textItem()->right->pixelPosition().x()) / 2,
                         annotation->textItem()->left->pixelPosition().y());
    EXPECT_NEAR(QLineF(drawn.p1(), middle).length(), 0, 1e-6);
}

TEST_F(SpectrumAnnotation, OffsetMovesTheBoxAroundThePoint)
{
    annotation->setTexte("630 nm");
    annotation->pointer(630, 0.4);
    const QPointF point = pixel(630, 0.4);
    // k is the number of pixels in one point. A positive y offset moves the box up, that is,
    // toward smaller pixel y.
    const double k = pointsToPixels(figure.plot, 1);
    auto box = [&] {
        return QRectF(annotation->textItem()->topLeft->pixelPosition(),
                      annotation->textItem()->bottomRight->pixelPosition());
    };

    // Start: 80 points right, 40 up — the box is up and to the right.
    EXPECT_GT(box().left(), point.x() + 70 * k);
    EXPECT_LT(box().bottom(), point.y() - 20 * k);

    annotation->setOffsetPoints(-90, -60); // left and below
    EXPECT_LT(box().right(), point.x());
    EXPECT_GT(box().top(), point.y());
    // The box's left edge lies 90 points left of the point, minus the text padding, so the offset
    // places the text and the padding surrounds it.
    EXPECT_NEAR(box().left(), point.x() - 90 * k - annotation->textItem()->padding().left(), 1e-6);

    // The box follows the point, not the other way round.
    annotation->pointer(450, 0.2);
    EXPECT_LT(box().right(), pixel(450, 0.2).x());
}

TEST_F(SpectrumAnnotation, DisplayPositionCountsFromTheBottomLeft)
{
    // displayPosition counts y upward from the bottom of the 800-pixel surface. For example, the
    // (415, 0) corner lands within one pixel of the axis rectangle's left edge and of 800 minus
    // its bottom.
    const QPointF d = displayPosition(figure, 415, 0);
    EXPECT_NEAR(d.x(), figure.axes->left(), 1);
    EXPECT_NEAR(d.y(), 800 - figure.axes->bottom(), 1);
    const QPointF top = displayPosition(figure, 680, 1.2);
    EXPECT_NEAR(top.x(), figure.axes->right(), 1);
    EXPECT_NEAR(top.y(), 800 - figure.axes->top(), 1);
}

} // namespace
} // namespace zelvaro
