// The absorbance spectrum on its graph: the measured points, the smooth curve
// through them and the coloured background under the curve.
#pragma once

#include "graphs/Figures.h"

#include <qcustomplot.h>

#include <QColor>
#include <QImage>
#include <QPointer>

#include <vector>

namespace zelvaro {

// Appearance of the spectrum, as the options window sets it.
struct StyleSpectre
{
    QColor couleur = Qt::black; // curve and points
    double epaisseur = 2;       // curve width in points; 0 draws no curve
    double taillePoint = 2;     // marker area taillePoint × 20 square points; 0 hides the points
};

// The background picture stretched over [x0, x1] × [0, top] in axis units and
// shown only between 0 and the curve. Lives on the layer "fond", above the axes'
// background and below the grid, the curve and the points, so the grid still
// reads across the colours.
class FondSpectre : public QCPAbstractItem
{
    Q_OBJECT
public:
    FondSpectre(const Figure &figure, const QImage &image, double x0, double x1, double top,
                const std::vector<double> &xCourbe, const std::vector<double> &yCourbe);

    QRectF etendue() const { return {mX0, 0, mX1 - mX0, mTop}; } // axis units
    const QImage &image() const { return mImage; }

    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;

protected:
    void draw(QCPPainter *painter) override;

private:
    QImage mImage;
    double mX0, mX1, mTop;
    std::vector<QPointF> mCourbe;
};

// The spectrum curve: a plain graph holding every value of the curve, whose drawn
// outline leaves out the points that lie within `tolerance` pixels of the chord
// through their neighbours. At 0.1 nm the curve has more points than the graph
// has pixels across; stroking them all, each with its join, costs the most of a
// replot, for no visible difference.
class CourbeSpectre : public QCPGraph
{
    Q_OBJECT
public:
    CourbeSpectre(QCPAxis *keyAxis, QCPAxis *valueAxis) : QCPGraph(keyAxis, valueAxis) {}

    static constexpr double tolerance = 0.05; // pixels

protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;
};

// `polyline` without the points that lie within `tolerance` of the simplified line
// (Douglas-Peucker); the first and last points stay.
QVector<QPointF> simplifierTrace(const QVector<QPointF> &polyline, double tolerance);

// What the spectrum graph shows; the App keeps one. The pointers fall to null
// when their element leaves the plot (clearDrawings, a new redraw).
struct SpectreDessin
{
    QPointer<QCPGraph> line_abs;         // the curve through (x_courbe_abs, y_courbe_abs)
    QPointer<QCPGraph> points_abs;       // the channel points
    QPointer<FondSpectre> image_fond_abs; // the background, while shown
    std::vector<double> x_courbe_abs;    // first .. last − 0.1 nm, step 0.1 nm
    std::vector<double> y_courbe_abs;    // the spline at each x_courbe_abs
    double absorbanceMax = 0;            // largest measured value (0 if all are 0)
    double premiere = 0, derniere = 0;   // first and last wavelength: the picture's width
};

// Redraws the spectrum graph from a measured spectrum (wavelengths ascending, one
// absorbance each, at least 3): removes every drawn series and every item except
// the texts and the wavelength label (clearDrawings), draws the points over the
// spline curve with `style`, sets y 0..1.2 × max (0..1.2 when all are 0) and x
// first..last wavelength, adds the background when `fond` is true, then queues a
// replot. Throws std::invalid_argument on inconsistent data. The crosshair's
// read-outs are not touched: the caller blanks them.
void redessinerSpectre(const Figure &figure, const std::vector<int> &wavelengths,
                       const std::vector<double> &absorbances, const StyleSpectre &style, bool fond,
                       const QImage &background, SpectreDessin &dessin);

// The background check: `fond` true adds the picture under the current curve unless
// it is shown already; false removes it. Draws none without a curve or when every
// measured value is 0 (the picture would have no height). No replot.
void majFondSpectre(const Figure &figure, bool fond, const QImage &background,
                    SpectreDessin &dessin);

// Restyles the drawn curve and points (colour of both, curve width, point size)
// and queues a replot; nothing when no spectrum is drawn.
void appliquerStyleSpectre(const Figure &figure, const StyleSpectre &style, SpectreDessin &dessin);

// Diameter in pixels of a disc whose area is taillePoint × 20 square points.
double diametrePointPixels(const QPaintDevice *device, double taillePoint);

} // namespace zelvaro
