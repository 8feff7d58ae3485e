#include "graphs/SpectrumPlot.h"

#include "base/Spline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zelvaro {

namespace {

const QString kFondLayer = QStringLiteral("fond");

// Above the axes' background, below the grid and everything drawn on "main".
QCPLayer *fondLayer(QCustomPlot *plot)
{
    if (QCPLayer *layer = plot->layer(kFondLayer))
        return layer;
    plot->addLayer(kFondLayer, plot->layer(QStringLiteral("grid")), QCustomPlot::limBelow);
    return plot->layer(kFondLayer);
}

// The picture resampled to the size last drawn. Each redraw makes a new background
// item from the same picture at the same size: resampling it again would cost more
// than drawing it. Interface thread only, as all drawing.
QImage redimensionne(const QImage &source, QSize taille)
{
    static qint64 cle = 0;
    static QImage cache;
    if (cache.size() != taille || cle != source.cacheKey()) {
        // Opaque pictures stay opaque: filling with them is then a plain copy.
        cache = source.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
        cle = source.cacheKey();
    }
    return cache;
}

bool estAffiche(const Figure &figure, const QCPAbstractItem *item)
{
    return item && figure.plot->hasItem(const_cast<QCPAbstractItem *>(item));
}

void styler(const Figure &figure, const StyleSpectre &style, QCPGraph *line, QCPGraph *points)
{
    if (line) {
        // A zero-width QPen is Qt's one-pixel cosmetic line; width 0 means no line.
        QPen pen(style.couleur);
        pen.setWidthF(pointsToPixels(figure.plot, style.epaisseur));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        line->setPen(style.epaisseur > 0 ? pen : QPen(Qt::NoPen));
    }
    if (points) {
        QCPScatterStyle disc(QCPScatterStyle::ssDisc, diametrePointPixels(figure.plot, style.taillePoint));
        disc.setPen(Qt::NoPen);
        disc.setBrush(style.couleur);
        points->setScatterStyle(disc);
        points->setVisible(style.taillePoint > 0);
    }
}

} // namespace

// ---- FondSpectre ----------------------------------------------------------------

FondSpectre::FondSpectre(const Figure &figure, const QImage &image, double x0, double x1, double top,
                         const std::vector<double> &xCourbe, const std::vector<double> &yCourbe)
    : QCPAbstractItem(figure.plot),
      mImage(image), // shared, not copied
      mX0(x0),
      mX1(x1),
      mTop(top)
{
    setClipAxisRect(figure.axes);
    setClipToAxisRect(true);
    setSelectable(false);
    setLayer(fondLayer(figure.plot));
    const size_t n = std::min(xCourbe.size(), yCourbe.size());
    mCourbe.reserve(n);
    for (size_t i = 0; i < n; ++i)
        mCourbe.emplace_back(xCourbe[i], yCourbe[i]);
}

double FondSpectre::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1;
}

void FondSpectre::draw(QCPPainter *painter)
{
    QCPAxisRect *axes = clipAxisRect();
    if (!axes || mImage.isNull() || mCourbe.size() < 2 || !(mTop > 0) || !(mX1 > mX0))
        return;
    const QCPAxis *x = axes->axis(QCPAxis::atBottom);
    const QCPAxis *y = axes->axis(QCPAxis::atLeft);

    const QRectF cible = QRectF(QPointF(x->coordToPixel(mX0), y->coordToPixel(mTop)),
                                QPointF(x->coordToPixel(mX1), y->coordToPixel(0)))
                             .normalized();
    if (cible.width() < 1 || cible.height() < 1)
        return;
    // Values too large for the axis (it keeps its previous range then) put the
    // picture's edges beyond any whole pixel: there is nothing to draw.
    constexpr double kPixelLimit = 1 << 24;
    if (!QRectF(-kPixelLimit, -kPixelLimit, 2 * kPixelLimit, 2 * kPixelLimit).contains(cible))
        return;

    // The area between 0 and the curve, in pixels, thinned as the curve's line is.
    QVector<QPointF> trace;
    trace.reserve(qsizetype(mCourbe.size()));
    for (const QPointF &p : mCourbe)
        trace.push_back({x->coordToPixel(p.x()), y->coordToPixel(p.y())});
    trace = simplifierTrace(trace, CourbeSpectre::tolerance);
    const double zero = y->coordToPixel(0);
    trace.prepend({trace.front().x(), zero});
    trace.push_back({trace.back().x(), zero});
    QPainterPath aire;
    aire.addPolygon(QPolygonF(trace));
    aire.closeSubpath();

    // The texture starts on a whole device pixel so that Qt copies it instead of
    // resampling it again; filling the area with it costs far less than a clip path
    // and a stretched drawImage.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect surPixels(QPoint(int(std::floor(cible.left() * ratio)), int(std::floor(cible.top() * ratio))),
                          QPoint(int(std::ceil(cible.right() * ratio)) - 1,
                                 int(std::ceil(cible.bottom() * ratio)) - 1));
    QBrush texture(redimensionne(mImage, surPixels.size()));
    QTransform placement;
    placement.scale(1 / ratio, 1 / ratio);
    placement.translate(surPixels.left(), surPixels.top());
    texture.setTransform(placement);

    painter->save();
    // The texture repeats beyond the picture: keep it within its rectangle (a curve
    // dipping below 0 encloses area outside it).
    painter->setClipRect(cible, Qt::IntersectClip);
    painter->setPen(Qt::NoPen);
    painter->setBrush(texture);
    painter->drawPath(aire);
    painter->restore();
}

// ---- CourbeSpectre -------------------------------------------------------------

QVector<QPointF> simplifierTrace(const QVector<QPointF> &polyline, double tolerance)
{
    const qsizetype n = polyline.size();
    if (n < 3)
        return polyline;
    std::vector<bool> garder(size_t(n), false);
    garder.front() = garder.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> pile{{0, n - 1}};
    while (!pile.empty()) {
        const auto [a, b] = pile.back();
        pile.pop_back();
        const QPointF pa = polyline[a], pb = polyline[b];
        const double dx = pb.x() - pa.x(), dy = pb.y() - pa.y();
        const double longueur = std::hypot(dx, dy);
        double pire = -1;
        qsizetype loin = -1;
        for (qsizetype i = a + 1; i < b; ++i) {
            const QPointF p = polyline[i];
            // Distance to the chord; to pa itself when the chord has no length.
            const double d = longueur > 0
                                 ? std::abs(dx * (p.y() - pa.y()) - dy * (p.x() - pa.x())) / longueur
                                 : std::hypot(p.x() - pa.x(), p.y() - pa.y());
            if (d > pire) {
                pire = d;
                loin = i;
            }
        }
        if (loin >= 0 && pire > tolerance) {
            garder[size_t(loin)] = true;
            pile.push_back({a, loin});
            pile.push_back({loin, b});
        }
    }
    QVector<QPointF> trace;
    for (qsizetype i = 0; i < n; ++i)
        if (garder[size_t(i)])
            trace.push_back(polyline[i]);
    return trace;
}

void CourbeSpectre::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    // A gap (NaN) splits the line in the base class: leave such data alone.
    for (const QPointF &p : lines)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return QCPGraph::drawLinePlot(painter, lines);
    QCPGraph::drawLinePlot(painter, simplifierTrace(lines, tolerance));
}

// ---- Redraw ---------------------------------------------------------------------

double diametrePointPixels(const QPaintDevice *device, double taillePoint)
{
    const double aire = std::max(0.0, taillePoint) * 20; // square points
    return pointsToPixels(device, 2 * std::sqrt(aire / std::numbers::pi));
}

void redessinerSpectre(const Figure &figure, const std::vector<int> &wavelengths,
                       const std::vector<double> &absorbances, const StyleSpectre &style, bool fond,
                       const QImage &background, SpectreDessin &dessin)
{
    // Build the curve first: bad data leaves the graph as it was.
    const QuadraticSpline spline(wavelengths, absorbances);
    std::vector<double> xs = sampleGrid(wavelengths.front(), wavelengths.back());
    std::vector<double> ys = spline(xs);

    clearDrawings(figure);

    const double plusGrande = *std::max_element(absorbances.begin(), absorbances.end());
    const double absMax = plusGrande == 0 ? 1.0 : plusGrande;

    dessin.x_courbe_abs = std::move(xs);
    dessin.y_courbe_abs = std::move(ys);
    dessin.absorbanceMax = plusGrande;
    dessin.premiere = wavelengths.front();
    dessin.derniere = wavelengths.back();

    QCustomPlot *plot = figure.plot;
    QCPAxis *x = figure.x();
    QCPAxis *y = figure.y();

    // The curve is added before the points so that the points lie over it.
    QCPGraph *line = new CourbeSpectre(x, y);
    line->setLineStyle(QCPGraph::lsLine);
    line->setScatterStyle(QCPScatterStyle::ssNone);
    line->setData(QVector<double>(dessin.x_courbe_abs.begin(), dessin.x_courbe_abs.end()),
                  QVector<double>(dessin.y_courbe_abs.begin(), dessin.y_courbe_abs.end()), true);

    QCPGraph *points = plot->addGraph(x, y);
    points->setLineStyle(QCPGraph::lsNone);
    QVector<double> px, py;
    px.reserve(qsizetype(wavelengths.size()));
    for (int w : wavelengths)
        px.push_back(w);
    py = QVector<double>(absorbances.begin(), absorbances.end());
    points->setData(px, py, true);

    styler(figure, style, line, points);
    dessin.line_abs = line;
    dessin.points_abs = points;

    y->setRange(0, absMax * 1.2);
    x->setRange(wavelengths.front(), wavelengths.back());

    majFondSpectre(figure, fond, background, dessin);
    redessinerPlusTard(plot);
}

void majFondSpectre(const Figure &figure, bool fond, const QImage &background, SpectreDessin &dessin)
{
    const bool affiche = estAffiche(figure, dessin.image_fond_abs);
    if (!fond) {
        if (affiche)
            figure.plot->removeItem(dessin.image_fond_abs);
        dessin.image_fond_abs = nullptr;
        return;
    }
    // All zeros: a picture from 0 to 1.2 × 0 has no height, so none is drawn.
    if (affiche || dessin.x_courbe_abs.size() < 2 || !(dessin.absorbanceMax > 0))
        return;
    // The picture reaches the last wavelength, 0.1 nm beyond the curve's end.
    dessin.image_fond_abs = new FondSpectre(figure, background, dessin.premiere, dessin.derniere,
                                            1.2 * dessin.absorbanceMax, dessin.x_courbe_abs,
                                            dessin.y_courbe_abs);
}

void appliquerStyleSpectre(const Figure &figure, const StyleSpectre &style, SpectreDessin &dessin)
{
    if (!dessin.line_abs && !dessin.points_abs)
        return;
    styler(figure, style, dessin.line_abs, dessin.points_abs);
    redessinerPlusTard(figure.plot);
}

} // namespace zelvaro
