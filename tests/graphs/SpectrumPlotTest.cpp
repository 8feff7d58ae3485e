// The spectrum redraw: points, curve, axes, background under the curve.
#include "graphs/SpectrumPlot.h"

#include "base/Platform.h"
#include "graphs/Annotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace zelvaro {
namespace {

// Wavelengths of the eight-channel sensor; the six-channel list below picks fond6 in dessiner
// because of its size.
const std::vector<int> kCapteur8 = {415, 445, 480, 515, 555, 590, 630, 680};
const std::vector<int> kCapteur6 = {450, 500, 550, 570, 600, 650};
// Peaks at 555 nm, with 0.95 as its maximum.
const std::vector<double> kPic555 = {0.05, 0.08, 0.15, 0.42, 0.95, 0.61, 0.18, 0.07};
const std::vector<double> kBande = {0.312, 0.845, 1.502, 1.377, 0.655, 0.101};

// Counts only the items that qobject_cast accepts as T.
template <typename T>
int countItems(QCustomPlot *plot)
{
    int n = 0;
    for (int i = 0; i < plot->itemCount(); ++i)
        n += qobject_cast<T *>(plot->item(i)) != nullptr;
    return n;
}

class SpectrumPlot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        figure = createSpectrumFigure(nullptr, spectrumTitle());
        owner.reset(figure.plot);
        figure.plot->resize(1000, 600);
        // Sets the viewport to the 1000×600 rect so the layout uses that size although the widget
        // is never shown.
        figure.plot->setViewport(figure.plot->rect());
        fond8 = QImage(picturePath("images/spectre_fond.png"));
        fond6 = QImage(picturePath("images/spectre_fond2.png"));
        ASSERT_FALSE(fond8.isNull());
        ASSERT_FALSE(fond6.isNull());
    }

    void dessiner(const std::vector<int> &x, const std::vector<double> &y, bool fond = true,
                  const StyleSpectre &style = {})
    {
        // Six values select the six-channel background; any other count gets fond8.
        redessinerSpectre(figure, x, y, style, fond, x.size() == 6 ? fond6 : fond8, dessin);
    }

    // The rendered colour at axis point (x, y).
    QColor couleur(double x, double y)
    {
        // Replots first, so the ranges and layout used for coordToPixel match the image rendered
        // at the same 1000×600 size.
        figure.plot->replot();
        const QImage image = figure.plot->toPixmap(1000, 600).toImage();
        return image.pixelColor(int(figure.x()->coordToPixel(x)), int(figure.y()->coordToPixel(y)));
    }

    Figure figure;
    std::unique_ptr<QCustomPlot> owner;
    QImage fond8, fond6;
    SpectreDessin dessin;
};

TEST_F(SpectrumPlot, DrawsThePointsOverTheCurveOnBothSensors)
{
    const struct
    {
        const std::vector<int> &x;
        const std::vector<double> &y;
        int count;
        double end;
    } cases[] = {{kCapteur8, kPic555, 2650, 679.9}, {kCapteur6, kBande, 2000, 649.9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        dessiner(c.x, c.y);
        const double first = c.x.front(), last = c.x.back();
        const double max = *std::max_element(c.y.begin(), c.y.end());

        QCPGraph *line = dessin.line_abs;
        ASSERT_TRUE(line);
        ASSERT_EQ(line->data()->size(), c.count);
        EXPECT_EQ(line->data()->constBegin()->key, first);
        EXPECT_NEAR((line->data()->constEnd() - 1)->key, c.end, 1e-9);
        ASSERT_EQ(dessin.x_courbe_abs.size(), size_t(c.count));
        ASSERT_EQ(dessin.y_courbe_abs.size(), size_t(c.count));
        // The curve goes through every channel point but the last, which it stops
        // 0.1 nm short of; the point itself stands at the last wavelength.
        for (size_t i = 0; i + 1 < c.x.size(); ++i) {
            // The sample index of a channel: at 480 nm, (480 − 415) × 10 = 650.
            const auto k = size_t(c.x[i] - c.x.front()) * 10;
            EXPECT_NEAR(dessin.x_courbe_abs[k], c.x[i], 1e-9);
            EXPECT_NEAR(dessin.y_courbe_abs[k], c.y[i], 1e-12) << c.x[i];
        }
        QCPGraph *points = dessin.points_abs;
        ASSERT_TRUE(points);
        ASSERT_EQ(points->data()->size(), int(c.x.size()));
        EXPECT_EQ((points->data()->constEnd() - 1)->key, last);
        EXPECT_EQ((points->data()->constEnd() - 1)->value, c.y.back());

        EXPECT_EQ(figure.x()->range(), QCPRange(first, last));
        EXPECT_DOUBLE_EQ(figure.y()->range().lower, 0);
        // For kPic555 the top is 1.2 × 0.95 = 1.14.
        EXPECT_DOUBLE_EQ(figure.y()->range().upper, 1.2 * max);

        // Drawing order: background, grid, curve, points.
        ASSERT_TRUE(dessin.image_fond_abs);
        // For eight channels: x from 415, width 265, y from 0, height 1.14.
        EXPECT_EQ(dessin.image_fond_abs->etendue(), QRectF(first, 0, last - first, 1.2 * max));
        EXPECT_LT(dessin.image_fond_abs->layer()->index(), figure.plot->layer("grid")->index());
        EXPECT_EQ(line->layer(), points->layer());
        EXPECT_GT(figure.plot->layer("grid")->index(), figure.plot->layer("background")->index());
        // Within one layer the children are drawn in list order, so the line coming first puts the
        // points on top of it.
        const QList<QCPLayerable *> ordre = line->layer()->children();
        EXPECT_LT(ordre.indexOf(line), ordre.indexOf(points));
        EXPECT_GT(line->layer()->index(), figure.plot->layer("grid")->index());
    }
}

TEST_F(SpectrumPlot, AllZeroSpectrumLiesFlatWithoutBackground)
{
    dessiner(kCapteur8, std::vector<double>(8, 0.0));
    // With every value zero, the range is 0 to 1.2 rather than a zero-height 0 to 0.
    EXPECT_EQ(figure.y()->range(), QCPRange(0, 1.2));
    for (double v : dessin.y_courbe_abs)
        ASSERT_EQ(v, 0.0);
    EXPECT_FALSE(dessin.image_fond_abs);
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 0);
    // Asking for the background again still adds none, because the spectrum is flat.
    majFondSpectre(figure, true, fond8, dessin);
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 0);
    figure.plot->replot(); // nothing to paint, nothing to fail
}

TEST_F(SpectrumPlot, AbsurdValuesFromTheInstrumentPaintWithoutFault)
{
    // 1e63 and 1e308 thousandths: the axis takes the first, not the second
    // (beyond what it can show), and the paint must survive both.
    for (double grande : {1e60, 1e305}) {
        SCOPED_TRACE(grande);
        std::vector<double> y(8, grande);
        y[3] = 0.0;
        dessiner(kCapteur8, y);
        EXPECT_FALSE(figure.plot->toPixmap(1000, 600).isNull());
    }
    // Read after the 1e305 draw: the axis still holds 1.2 × 1e60 from the first one.
    EXPECT_DOUBLE_EQ(figure.y()->range().upper, 1.2e60);
}

TEST_F(SpectrumPlot, EachRedrawReplacesThePreviousDrawingAndKeepsTheTexts)
{
    auto *annotation = new WavelengthAnnotation(figure);
    annotation->setTexte("555 nm");
    annotation->setVisible(true);
    // What a shown crosshair adds: two lines and a read-out.
    auto *lineV = new QCPItemStraightLine(figure.plot);
    auto *lineH = new QCPItemStraightLine(figure.plot);
    QCPItemText *lecture = createText(figure);
    lecture->setText("0.420");
    // Only marks the two pointers as used; the lines are checked through the item count alone.
    Q_UNUSED(lineV);
    Q_UNUSED(lineH);

    dessiner(kCapteur8, kPic555);
    dessiner(kCapteur6, kBande);
    dessiner(kCapteur8, {0.3, 0.2, 0.1, 0.05, 0.01, 0.0, 0.0, 0.0});

    // After three redraws there is still just one curve and one points graph, in that order.
    EXPECT_EQ(figure.plot->plottableCount(), 2);
    EXPECT_EQ(figure.plot->graph(0), dessin.line_abs.data());
    EXPECT_EQ(figure.plot->graph(1), dessin.points_abs.data());
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 1);
    EXPECT_EQ(countItems<QCPItemStraightLine>(figure.plot), 0);
    // The background follows the last curve.
    EXPECT_EQ(dessin.image_fond_abs->etendue(), QRectF(415, 0, 265, 1.2 * 0.3));
    EXPECT_TRUE(figure.plot->hasItem(lecture));
    EXPECT_EQ(lecture->text(), "0.420"); // blanking it is the caller's
    EXPECT_TRUE(figure.plot->hasItem(annotation->textItem()));
    EXPECT_TRUE(figure.plot->hasItem(annotation->arrow()));
    EXPECT_EQ(annotation->texte(), "555 nm");
    EXPECT_EQ(figure.plot->itemCount(), 4); // background, label, arrow, read-out
}

TEST_F(SpectrumPlot, BackgroundFollowsItsSwitch)
{
    dessiner(kCapteur8, kPic555, false);
    EXPECT_FALSE(dessin.image_fond_abs);
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 0);

    majFondSpectre(figure, true, fond8, dessin);
    FondSpectre *fond = dessin.image_fond_abs;
    ASSERT_TRUE(fond);
    majFondSpectre(figure, true, fond8, dessin); // already shown: unchanged
    EXPECT_EQ(dessin.image_fond_abs.data(), fond);
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 1);

    majFondSpectre(figure, false, fond8, dessin);
    EXPECT_FALSE(dessin.image_fond_abs);
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 0);

    // Removed by the figure's own clearing as well.
    majFondSpectre(figure, true, fond8, dessin);
    // The handles in dessin read null afterwards, so clearing the figure leaves no dangling
    // background or curve behind.
    clearDrawings(figure);
    EXPECT_FALSE(dessin.image_fond_abs);
    EXPECT_FALSE(dessin.line_abs);
    majFondSpectre(figure, true, fond8, dessin);
    // A single background again, so nothing of the cleared one remained.
    EXPECT_EQ(countItems<FondSpectre>(figure.plot), 1);
}

TEST_F(SpectrumPlot, NoCurveNoBackground)
{
    majFondSpectre(figure, true, fond8, dessin);
    // With no spectrum drawn, there is nothing to bound a background and no item is added.
    EXPECT_EQ(figure.plot->itemCount(), 0);
}

TEST_F(SpectrumPlot, BackgroundPaintsOnlyBetweenZeroAndTheCurve)
{
    dessiner(kCapteur8, kPic555);
    // Points chosen off the grid lines. Under the peak: the picture's colour there.
    const int colonne = int(std::lround((555.0 - 415) / 265 * (fond8.width() - 1)));
    const QColor attendu = fond8.pixelColor(colonne, fond8.height() / 2);
    // 0.32 lies under the 0.95 peak, and the 16-per-channel tolerance allows for the picture being
    // scaled into the plot.
    const QColor dessous = couleur(555, 0.32);
    EXPECT_NEAR(dessous.red(), attendu.red(), 16);
    EXPECT_NEAR(dessous.green(), attendu.green(), 16);
    EXPECT_NEAR(dessous.blue(), attendu.blue(), 16);
    // Above the curve: the axes' white.
    EXPECT_EQ(couleur(555, 1.12), QColor(Qt::white));
    // 427 nm is near the curve's low start, well below 0.52, so this point is above the curve.
    EXPECT_EQ(couleur(427, 0.52), QColor(Qt::white));

    majFondSpectre(figure, false, fond8, dessin);
    EXPECT_EQ(couleur(555, 0.32), QColor(Qt::white));
}

TEST_F(SpectrumPlot, StylesFollowTheAppearanceSettings)
{
    const double areaPerSize = 20; // square points per unit of point size
    // Converts pixels back to points with 72 / 96: size 5 must give π d² / 4 = 100 square points,
    // so d ≈ 11.28 points, about 15.05 pixels.
    const double d = diametrePointPixels(nullptr, 5) * 72 / 96; // back to points
    EXPECT_NEAR(std::numbers::pi * d * d / 4, 5 * areaPerSize, 1e-9);

    dessiner(kCapteur6, kBande, true, {QColor("#2090ff"), 3, 5});
    EXPECT_EQ(dessin.line_abs->pen().color(), QColor("#2090ff"));
    EXPECT_DOUBLE_EQ(dessin.line_abs->pen().widthF(), pointsToPixels(figure.plot, 3));
    const QCPScatterStyle disc = dessin.points_abs->scatterStyle();
    EXPECT_EQ(disc.shape(), QCPScatterStyle::ssDisc);
    EXPECT_DOUBLE_EQ(disc.size(), diametrePointPixels(figure.plot, 5));
    EXPECT_EQ(disc.brush().color(), QColor("#2090ff"));
    EXPECT_TRUE(dessin.points_abs->visible());

    // Size 0 hides the points; width 0 draws no line (not Qt's one-pixel pen).
    appliquerStyleSpectre(figure, {QColor("red"), 0, 0}, dessin);
    EXPECT_EQ(dessin.line_abs->pen().style(), Qt::NoPen);
    EXPECT_FALSE(dessin.points_abs->visible());
    EXPECT_EQ(dessin.points_abs->scatterStyle().brush().color(), QColor("red"));
}

TEST_F(SpectrumPlot, RestyleWithoutSpectrumDoesNothing)
{
    appliquerStyleSpectre(figure, {QColor("red"), 4, 4}, dessin);
    EXPECT_EQ(figure.plot->plottableCount(), 0);
}

TEST_F(SpectrumPlot, BadDataLeavesTheGraphAsItWas)
{
    dessiner(kCapteur8, kPic555);
    // Eight wavelengths with two values throw, and the checks after it show that the earlier
    // drawing, its background and its 2650 samples are kept.
    EXPECT_THROW(dessiner(kCapteur8, {0.1, 0.2}), std::invalid_argument);
    EXPECT_EQ(figure.plot->plottableCount(), 2);
    EXPECT_TRUE(dessin.image_fond_abs);
    EXPECT_EQ(dessin.x_courbe_abs.size(), 2650u);
}

// Distance from p to the segment ab. t is the projection clamped to [0, 1], so points beyond an
// end measure to that end; a zero-length segment measures to a.
double distanceAuSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

TEST(SimplifierTrace, DropsOnlyPointsWithinToleranceOfTheDrawnLine)
{
    // A curve as dense as the spectrum's on a wide graph: 2650 points over 1700 pixels.
    QVector<QPointF> dense;
    for (int i = 0; i < 2650; ++i) {
        // x runs from 100 to 1800 in 2650 steps; a Gaussian dip with a sine ripple gives the
        // simplifier both bends and flat runs.
        const double x = 100 + i * 1700.0 / 2649;
        dense.push_back({x, 500 - 400 * std::exp(-std::pow((x - 900) / 200, 2)) + 30 * std::sin(x / 37)});
    }
    const double tolerance = CourbeSpectre::tolerance;
    const QVector<QPointF> trace = simplifierTrace(dense, tolerance);
    EXPECT_EQ(trace.front(), dense.front());
    EXPECT_EQ(trace.back(), dense.back());
    // Fewer than 883 points, a third of 2650, must remain.
    EXPECT_LT(trace.size(), dense.size() / 3);
    // Brute force: every original point must lie within the tolerance of some segment of the
    // simplified line.
    for (const QPointF &p : dense) {
        double d = 1e9;
        for (qsizetype i = 0; i + 1 < trace.size(); ++i)
            d = std::min(d, distanceAuSegment(p, trace[i], trace[i + 1]));
        ASSERT_LE(d, tolerance + 1e-9) << p.x();
    }
    // A straight run keeps its two ends; fewer than three points stay as they are.
    EXPECT_EQ(simplifierTrace({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, tolerance),
              (QVector<QPointF>{{0, 0}, {3, 3}}));
    // Two identical points are kept as they are, since fewer than three points stay unchanged.
    EXPECT_EQ(simplifierTrace({{0, 0}, {0, 0}}, tolerance).size(), 2);
}

} // namespace
} // namespace zelvaro
