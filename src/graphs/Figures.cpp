/*
 * Builds the shared look of the three graphs and the helpers that change it afterwards.
 * createFigure makes a Graphique with the C locale, a title row above its single axis rect, and
 * styled bottom and left axes with main and minor grids. Its top and right axes only draw frame
 * lines and follow the main axes' ranges through rangeChanged. The three public create functions
 * add labels, tickers and ranges on top of this. Sizes in points are turned into pixels against
 * the plot's logical DPI. The font family is one static read each time a font is made, so a change
 * reaches only texts created afterwards.
 */
#include "graphs/Figures.h"

#include "graphs/Annotation.h"
#include "graphs/Ticker.h"

#include <cmath>

namespace zelvaro {

namespace {

// Created on first use; setPlotFontFamily and plotFont share it through the returned reference.
QString &fontFamily()
{
    static QString family = QStringLiteral("Calibri");
    return family;
}

// QCustomPlot lengths and margins are integers. For example, 3.5 points at 96 DPI are 4.67 pixels,
// which rounds to 5.
int px(const QPaintDevice *device, double points)
{
    return int(std::lround(pointsToPixels(device, points)));
}

// The main grid's own line: thin, solid, light grey.
QPen mainGridPen(const QPaintDevice *device)
{
    QPen pen(QColor(0xb0, 0xb0, 0xb0));
    pen.setWidthF(pointsToPixels(device, 0.8));
    return pen;
}

QPen minorGridPen(const QPaintDevice *device)
{
    QColor colour(QStringLiteral("#333333"));
    // Sixty percent opacity softens the dotted lines over the curve.
    colour.setAlphaF(0.6f);
    QPen pen(colour);
    pen.setWidthF(pointsToPixels(device, 0.5));
    pen.setStyle(Qt::DotLine);
    return pen;
}

void styleAxis(QCPAxis *axis, const QPaintDevice *device)
{
    QPen line(Qt::black);
    line.setWidthF(pointsToPixels(device, 0.8));
    axis->setBasePen(line);
    axis->setTickPen(line);
    QPen thin = line;
    thin.setWidthF(pointsToPixels(device, 0.6));
    axis->setSubTickPen(thin);
    // Ticks point outwards, the minor ones shorter.
    axis->setTickLength(0, px(device, 3.5));
    axis->setSubTickLength(0, px(device, 2));
    axis->setSubTicks(true);
    axis->setTickLabelFont(plotFont(16));
    axis->setTickLabelPadding(px(device, 3.5));
    axis->setLabelFont(plotFont(20, true));
    axis->setLabelPadding(px(device, 20));
    // Each axis gets its own ticker; createLawFigure replaces the x axis one.
    axis->setTicker(QSharedPointer<DecimalTicker>::create());
}

// The frame's top and right sides: lines only, following the main axes.
void closeFrame(QCPAxisRect *axes, const QPaintDevice *device)
{
    const std::pair<QCPAxis::AxisType, QCPAxis::AxisType> sides[] = {
        {QCPAxis::atTop, QCPAxis::atBottom}, {QCPAxis::atRight, QCPAxis::atLeft}};
    for (const auto &[side, main] : sides) {
        QCPAxis *axis = axes->axis(side);
        QCPAxis *mainAxis = axes->axis(main);
        axis->setVisible(true);
        axis->setTicks(false);
        axis->setTickLabels(false);
        QPen line(Qt::black);
        line.setWidthF(pointsToPixels(device, 0.8));
        axis->setBasePen(line);
        // The range is copied once and then kept in step: each later rangeChanged of the main axis
        // sets the same range here.
        axis->setRange(mainAxis->range());
        QObject::connect(mainAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), axis,
                         qOverload<const QCPRange &>(&QCPAxis::setRange));
    }
}

Figure createFigure(QWidget *parent, const TitleStyle &title)
{
    Figure f;
    f.plot = new Graphique(parent);
    QCustomPlot *plot = f.plot;
    // Tick labels never follow the system's decimal comma.
    QLocale c = QLocale::c();
    // Without this option, 1000 would be written "1,000".
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    plot->setLocale(c);
    plot->setFont(plotFont(10));
    plot->setBackground(Qt::white);
    plot->setAntialiasedElements(QCP::aeAll);
    plot->setNotAntialiasedElements(QCP::aeNone);

    f.axes = plot->axisRect();
    // Room for the last tick label, which overhangs the axes on the right.
    f.axes->setMinimumMargins(QMargins(px(plot, 6), px(plot, 4), px(plot, 24), px(plot, 6)));

    // A little white around everything, so the y label does not touch the edge.
    const int border = px(plot, 5);
    // There is no top border because the title's own top margin takes that place.
    plot->plotLayout()->setMargins(QMargins(border, 0, border, border));
    // Inserting row 0 moves the axis rect to row 1, leaving the top cell for the title.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->setRowSpacing(0);
    f.titre = new QCPTextElement(plot, title.text, plotFont(title.size, true));
    f.titre->setTextColor(QColor(title.colour));
    // 20 points between the title and the top of the axes.
    f.titre->setMargins(QMargins(0, px(plot, 6), 0, px(plot, 20)));
    plot->plotLayout()->addElement(0, 0, f.titre);

    for (QCPAxis *axis : {f.x(), f.y()}) {
        styleAxis(axis, plot);
        axis->grid()->setVisible(true);
        axis->grid()->setPen(mainGridPen(plot));
        axis->grid()->setZeroLinePen(Qt::NoPen); // the zero line is an ordinary grid line
        axis->grid()->setSubGridVisible(true);
        axis->grid()->setSubGridPen(minorGridPen(plot));
    }
    f.x()->setRange(0, 1);
    f.y()->setRange(0, 1);
    // Run after the ranges are set, so the frame axes start at 0..1. Later ranges, such as those
    // of createKineticsFigure, reach them through the connection.
    closeFrame(f.axes, plot);
    return f;
}

} // namespace

void setPlotFontFamily(const QString &family)
{
    fontFamily() = family;
}

QString plotFontFamily()
{
    return fontFamily();
}

QFont plotFont(double points, bool bold)
{
    QFont font(fontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QCPItemText *createText(const Figure &figure, double points, bool bold)
{
    auto *text = new QCPItemText(figure.plot);
    text->setFont(plotFont(points, bold));
    return text;
}

double pointsToPixels(const QPaintDevice *device, double points)
{
    // A null device or a DPI of zero or less falls back to 96. For example, 16 points at 96 DPI
    // are 16 × 96 / 72 = 21.33 pixels.
    const int dpi = device ? device->logicalDpiY() : 96;
    return points * (dpi > 0 ? dpi : 96) / 72.0;
}

TitleStyle lawTitle()
{
    return {QStringLiteral("Loi de Beer-Lambert")};
}

TitleStyle spectrumTitle()
{
    return {QStringLiteral("Spectre d'absorbance")};
}

TitleStyle kineticsTitle()
{
    return {QStringLiteral("Cinétique")};
}

Figure createLawFigure(QWidget *parent, const TitleStyle &title)
{
    Figure f = createFigure(parent, title);
    f.y()->setLabel(QStringLiteral("Absorbance"));
    f.x()->setTicker(QSharedPointer<DecimalTicker>::create(-1, 1));
    return f;
}

Figure createSpectrumFigure(QWidget *parent, const TitleStyle &title)
{
    Figure f = createFigure(parent, title);
    f.x()->setLabel(QStringLiteral("Longueurs d'onde λ (nm)"));
    f.y()->setLabel(QStringLiteral("Absorbance"));
    return f;
}

Figure createKineticsFigure(QWidget *parent, const TitleStyle &title, double xMax, double yMax)
{
    Figure f = createFigure(parent, title);
    f.y()->setLabel(QStringLiteral("Absorbance"));
    f.x()->setLabel(QStringLiteral("Temps (min)"));
    f.x()->setRange(0, xMax);
    f.y()->setRange(0, yMax);
    return f;
}

void setTitleText(const Figure &figure, const QString &text)
{
    figure.titre->setText(text);
}

void setTitleSize(const Figure &figure, double points)
{
    // Only the size changes; the title's family and boldness are kept.
    QFont font = figure.titre->font();
    font.setPointSizeF(points);
    figure.titre->setFont(font);
}

void setTitleColour(const Figure &figure, const QColor &colour)
{
    figure.titre->setTextColor(colour);
}

// A hidden main grid keeps its grid object: the minor grid is drawn by the same one.
void setMainGridVisible(const Figure &figure, bool visible)
{
    const QPen pen = visible ? mainGridPen(figure.plot) : QPen(Qt::NoPen);
    figure.x()->grid()->setPen(pen);
    figure.y()->grid()->setPen(pen);
}

bool mainGridVisible(const Figure &figure)
{
    // Only the x grid is read; setMainGridVisible always sets both axes alike.
    return figure.x()->grid()->pen().style() != Qt::NoPen;
}

void setMinorGridVisible(const Figure &figure, bool visible)
{
    figure.x()->grid()->setSubGridVisible(visible);
    figure.y()->grid()->setSubGridVisible(visible);
}

bool minorGridVisible(const Figure &figure)
{
    // As above, the x grid stands for both.
    return figure.x()->grid()->subGridVisible();
}

int clearDrawings(const Figure &figure)
{
    QCustomPlot *plot = figure.plot;
    // clearPlottables returns how many plottables it removed, which starts the count.
    int removed = plot->clearPlottables();
    // Walking from the last index down keeps the indices still to visit valid as items are
    // removed.
    for (int i = plot->itemCount() - 1; i >= 0; --i) {
        QCPAbstractItem *item = plot->item(i);
        // RoundedTextItem derives from QCPItemText, so crosshair read-outs and the wavelength
        // label stay. Crosshair lines go, and a shown crosshair makes them again at the next
        // movement.
        if (qobject_cast<QCPItemText *>(item) || qobject_cast<AnnotationArrow *>(item))
            continue;
        plot->removeItem(item);
        ++removed;
    }
    return removed;
}

QMetaObject::Connection onRightClick(const Figure &figure,
                                     std::function<void(const QPoint &globalPos)> action)
{
    // The plot is also the context object, so the connection ends when the plot is destroyed.
    return QObject::connect(figure.plot, &QCustomPlot::mousePress, figure.plot,
                            [action = std::move(action)](QMouseEvent *event) {
                                // Left and middle presses pass through untouched.
                                if (event->button() == Qt::RightButton)
                                    action(event->globalPosition().toPoint());
                            });
}

} // namespace zelvaro
