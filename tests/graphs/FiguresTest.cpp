// The three graphs as built at start, and the changes the graph tools make.
#include "graphs/Annotation.h"
#include "graphs/Figures.h"
#include "graphs/LawAxis.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>

namespace zelvaro {
namespace {

// make builds a new figure for each case. A null xLabel skips the x label check.
struct Expected
{
    const char *name;
    std::function<Figure()> make;
    const char *title;
    const char *xLabel; // nullptr: set later by the law axis notation
    const char *yLabel;
    QCPRange x, y;
};

TEST(Figures, EachGraphStartsWithItsTitleLabelsRangesAndGrids)
{
    const Expected cases[] = {
        {"law", [] { return createLawFigure(nullptr, lawTitle()); }, "Loi de Beer-Lambert",
         nullptr, "Absorbance", {0, 1}, {0, 1}},
        {"spectrum", [] { return createSpectrumFigure(nullptr, spectrumTitle()); },
         "Spectre d'absorbance", "Longueurs d'onde λ (nm)", "Absorbance", {0, 1}, {0, 1}},
        {"kinetics", [] { return createKineticsFigure(nullptr, kineticsTitle()); }, "Cinétique",
         "Temps (min)", "Absorbance", {0, 20}, {0, 0.1}},
    };
    for (const Expected &c : cases) {
        SCOPED_TRACE(c.name);
        Figure f = c.make();
        // The unique_ptr takes the plot, so each iteration's widget is deleted when the loop body
        // ends.
        std::unique_ptr<QCustomPlot> owner(f.plot);
        ASSERT_TRUE(f.axes && f.titre);

        EXPECT_EQ(f.titre->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(f.titre->textColor(), QColor("#56b72e"));
        EXPECT_EQ(f.titre->font().pointSizeF(), 32);
        EXPECT_TRUE(f.titre->font().bold());
        EXPECT_EQ(f.titre->font().family(), "Calibri");
        // The title sits above the axes.
        EXPECT_EQ(f.plot->plotLayout()->element(0, 0), f.titre);
        EXPECT_EQ(f.plot->plotLayout()->element(1, 0), f.axes);

        if (c.xLabel) {
            EXPECT_EQ(f.x()->label(), QString::fromUtf8(c.xLabel));
        }
        EXPECT_EQ(f.y()->label(), QString::fromUtf8(c.yLabel));
        EXPECT_EQ(f.x()->range(), c.x);
        EXPECT_EQ(f.y()->range(), c.y);
        // Both axes share the fonts and grid pens. The minor grid is dotted #333333 at about 60%
        // opacity, and its 0.5-point width is converted to pixels for this plot.
        for (QCPAxis *axis : {f.x(), f.y()}) {
            EXPECT_EQ(axis->labelFont().pointSizeF(), 20);
            EXPECT_TRUE(axis->labelFont().bold());
            EXPECT_EQ(axis->labelFont().family(), "Calibri");
            EXPECT_EQ(axis->tickLabelFont().pointSizeF(), 16);
            EXPECT_TRUE(axis->subTicks());
            EXPECT_EQ(axis->grid()->pen().style(), Qt::SolidLine);
            EXPECT_TRUE(axis->grid()->subGridVisible());
            const QPen minor = axis->grid()->subGridPen();
            EXPECT_EQ(minor.style(), Qt::DotLine);
            EXPECT_EQ(minor.color().rgb(), QColor("#333333").rgb());
            EXPECT_NEAR(minor.color().alphaF(), 0.6, 0.01);
            EXPECT_NEAR(minor.widthF(), pointsToPixels(f.plot, 0.5), 1e-9);
        }
        EXPECT_TRUE(mainGridVisible(f));
        EXPECT_TRUE(minorGridVisible(f));
    }
}

// The law graph's x label comes only from applyLawAxisNotation. The default unit gives "mol.L⁻¹"
// with no power of ten.
TEST(Figures, LawLabelAtStartHasNoPower)
{
    Figure law = createLawFigure(nullptr, lawTitle());
    std::unique_ptr<QCustomPlot> owner(law.plot);
    applyLawAxisNotation(law, defaultConcentrationUnit());
    EXPECT_EQ(law.x()->label(), QString::fromUtf8("Concentration (mol.L⁻¹)"));
}

// The optional duration and top become the ranges 0..45 and 0..0.3.
TEST(Figures, KineticsTakesItsDurationAndTop)
{
    Figure f = createKineticsFigure(nullptr, kineticsTitle(), 45, 0.3);
    std::unique_ptr<QCustomPlot> owner(f.plot);
    EXPECT_EQ(f.x()->range(), QCPRange(0, 45));
    EXPECT_EQ(f.y()->range(), QCPRange(0, 0.3));
}

TEST(Figures, TitleAndGridsChangeOneByOne)
{
    Figure f = createSpectrumFigure(nullptr, spectrumTitle());
    std::unique_ptr<QCustomPlot> owner(f.plot);

    // Changing the title size keeps the bold weight, as the check after it shows.
    setTitleText(f, "Mon spectre");
    setTitleSize(f, 24);
    setTitleColour(f, QColor("red"));
    EXPECT_EQ(f.titre->text(), "Mon spectre");
    EXPECT_EQ(f.titre->font().pointSizeF(), 24);
    EXPECT_TRUE(f.titre->font().bold());
    EXPECT_EQ(f.titre->textColor(), QColor("red"));

    // Hiding the main grid leaves the minor one, and back.
    setMainGridVisible(f, false);
    EXPECT_FALSE(mainGridVisible(f));
    EXPECT_TRUE(minorGridVisible(f));
    EXPECT_EQ(f.y()->grid()->pen().style(), Qt::NoPen);
    EXPECT_TRUE(f.x()->grid()->visible());
    setMinorGridVisible(f, false);
    EXPECT_FALSE(minorGridVisible(f));
    EXPECT_FALSE(f.y()->grid()->subGridVisible());
    // Showing the main grid again restores its solid pen and leaves the minor grid hidden.
    setMainGridVisible(f, true);
    EXPECT_TRUE(mainGridVisible(f));
    EXPECT_EQ(f.y()->grid()->pen().style(), Qt::SolidLine);
    EXPECT_FALSE(minorGridVisible(f));
}

// Before clearing there are 2 plottables and 5 items. The annotation contributes its text and
// arrow, and the readout is a text item made by createText.
TEST(Figures, ClearingDrawingsKeepsTexts)
{
    Figure f = createSpectrumFigure(nullptr, spectrumTitle());
    std::unique_ptr<QCustomPlot> owner(f.plot);
    auto *annotation = new WavelengthAnnotation(f);
    f.plot->addGraph()->setData({1, 2}, {1, 2});
    new QCPCurve(f.x(), f.y());
    new QCPItemStraightLine(f.plot);
    new QCPItemPixmap(f.plot);
    QCPItemText *readout = createText(f, 12, true);
    EXPECT_EQ(readout->font().family(), "Calibri");
    EXPECT_EQ(readout->font().pointSizeF(), 12);

    // The clear removes 4: the graph and the curve, plus the straight line and the pixmap. The 3
    // items left are the readout and the annotation's text and arrow. A second clear finds nothing
    // to remove.
    EXPECT_EQ(clearDrawings(f), 4);
    EXPECT_EQ(f.plot->plottableCount(), 0);
    EXPECT_EQ(f.plot->itemCount(), 3);
    EXPECT_TRUE(f.plot->hasItem(readout));
    EXPECT_TRUE(f.plot->hasItem(annotation->textItem()));
    EXPECT_TRUE(f.plot->hasItem(annotation->arrow()));
    EXPECT_EQ(clearDrawings(f), 0);
}

// The hook receives the press's global position whether or not it is inside the axes. A left press
// does not call it.
TEST(Figures, RightPressAnywhereCallsTheHookWithTheScreenPosition)
{
    Figure f = createLawFigure(nullptr, lawTitle());
    std::unique_ptr<QCustomPlot> owner(f.plot);
    f.plot->resize(600, 400);
    QList<QPoint> calls;
    onRightClick(f, [&](const QPoint &p) { calls.append(p); });

    auto press = [&](Qt::MouseButton button, QPointF local, QPointF global) {
        QMouseEvent event(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(f.plot, &event);
    };
    press(Qt::RightButton, {300, 200}, {1300, 700}); // inside the axes
    press(Qt::RightButton, {3, 3}, {1003, 503});     // outside them
    press(Qt::LeftButton, {300, 200}, {1300, 700});
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QPoint(1300, 700));
    EXPECT_EQ(calls[1], QPoint(1003, 503));
}

} // namespace
} // namespace zelvaro
