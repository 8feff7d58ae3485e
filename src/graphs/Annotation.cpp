/*
 * Draws a wavelength annotation on a QCustomPlot: a rounded, filled text box joined by an arrow to
 * a point given in data coordinates. WavelengthAnnotation creates both items on a layer above
 * "axes". It ties the box's position to the arrow's end by a pixel offset, and the arrow's start
 * to the centre of the box, so moving the pointed point carries the whole annotation.
 * RoundedTextItem repaints a QCPItemText with rounded corners, and AnnotationArrow stops its line
 * short of the point. annotationOffset and displayPosition pick which side of the point the text
 * goes.
 */
#include "graphs/Annotation.h"

#include <QFontMetricsF>

#include <cmath>

namespace zelvaro {

namespace {

const QString kLayer = QStringLiteral("annotation");

// A layer over the curves, the points and the axes' lines.
QString annotationLayer(QCustomPlot *plot)
{
    // The layer is created only on a plot's first annotation; later ones share it.
    if (!plot->layer(kLayer))
        plot->addLayer(kLayer, plot->layer(QStringLiteral("axes")), QCustomPlot::limAbove);
    return kLayer;
}

} // namespace

// ---- RoundedTextItem -----------------------------------------------------------

RoundedTextItem::RoundedTextItem(QCustomPlot *plot) : QCPItemText(plot) {}

void RoundedTextItem::draw(QCPPainter *painter)
{
    const QPointF pos(position->pixelPosition());
    QTransform transform = painter->transform();
    transform.translate(pos.x(), pos.y());
    // The rotation turns about the anchor point, since the origin has moved there.
    if (!qFuzzyIsNull(mRotation))
        transform.rotate(mRotation);
    painter->setFont(mainFont());
    // A zero-size rectangle with TextDontClip measures the text at its full size.
    QRectF textRect = painter->fontMetrics().boundingRect(
        0, 0, 0, 0, Qt::TextDontClip | mTextAlignment, mText);
    QRectF boxRect = textRect.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(),
                                       mPadding.bottom());
    const QPointF corner = getTextDrawPoint(QPointF(0, 0), boxRect, mPositionAlignment);
    textRect.moveTopLeft(corner + QPointF(mPadding.left(), mPadding.top()));
    boxRect.moveTopLeft(corner);
    const QPen pen = mainPen();
    // Half the pen plus one pixel is a margin so the edge is not culled.
    const double halfPen = pen.style() == Qt::NoPen ? 0 : pen.widthF() / 2 + 1;
    const QRectF bounds = boxRect.adjusted(-halfPen, -halfPen, halfPen, halfPen);
    // Both rectangles are in device coordinates; a box wholly outside the clip is not drawn.
    if (!transform.mapRect(bounds).intersects(painter->transform().mapRect(clipRect())))
        return;
    painter->setTransform(transform);
    const QBrush brush = mainBrush();
    if (brush.style() != Qt::NoBrush || pen.style() != Qt::NoPen) {
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawRoundedRect(boxRect, mRadius, mRadius);
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(mainColor()));
    painter->drawText(textRect, Qt::TextDontClip | mTextAlignment, mText);
}

// ---- AnnotationArrow -----------------------------------------------------------

AnnotationArrow::AnnotationArrow(QCustomPlot *plot)
    : QCPAbstractItem(plot), start(createPosition(QStringLiteral("start"))),
      end(createPosition(QStringLiteral("end"))), mPen(Qt::black)
{
}

QLineF AnnotationArrow::drawnLine() const
{
    const QPointF a = start->pixelPosition();
    const QPointF b = end->pixelPosition();
    const QLineF line(a, b);
    const double length = line.length();
    // The negated test also catches NaN. A line no longer than the gap gives a null line, and
    // nothing is drawn.
    if (!(length > mShrinkEnd))
        return QLineF();
    const QPointF towardStart = (a - b) / length;
    // The end is pulled back toward the start by mShrinkEnd pixels: from (0,0) to (100,0) with 5
    // gives (0,0) to (95,0).
    return QLineF(a, b + towardStart * mShrinkEnd);
}

double AnnotationArrow::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1; // never selectable
}

void AnnotationArrow::draw(QCPPainter *painter)
{
    const QLineF line = drawnLine();
    if (line.isNull())
        return;
    painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(line);
    const QCPVector2D tip(line.p2());
    const QCPVector2D direction(line.p2() - line.p1());
    // The head sits on the shortened tip and points along the line.
    mHead.draw(painter, tip, direction);
}

// ---- WavelengthAnnotation ------------------------------------------------------

WavelengthAnnotation::WavelengthAnnotation(const Figure &spectrum)
    : QObject(spectrum.plot), mPlot(spectrum.plot), mText(new RoundedTextItem(spectrum.plot)),
      mArrow(new AnnotationArrow(spectrum.plot))
{
    const QString layer = annotationLayer(mPlot);
    const QCustomPlot *d = mPlot;

    // The arrow first, so the opaque box covers its start.
    mArrow->setLayer(layer);
    mArrow->setClipToAxisRect(false);
    // Only the end is in plot coordinates, on the spectrum's axes; the start follows the box.
    mArrow->end->setType(QCPItemPosition::ptPlotCoords);
    mArrow->end->setAxes(spectrum.x(), spectrum.y());
    mArrow->end->setCoords(0, 0);
    QPen pen(Qt::black);
    pen.setWidthF(pointsToPixels(d, 2.5));
    pen.setCapStyle(Qt::FlatCap);
    mArrow->setPen(pen);
    // An open head ("->") scaled on the 18-point text.
    mArrow->setHead(QCPLineEnding(QCPLineEnding::esLineArrow, pointsToPixels(d, 7.2),
                                  pointsToPixels(d, 7.2)));
    mArrow->setShrinkEnd(pointsToPixels(d, 4));

    mText->setLayer(layer);
    mText->setClipToAxisRect(false);
    const QFont font = plotFont(18, true);
    mText->setFont(font);
    mText->setColor(Qt::black);
    mText->setBrush(QColor(QStringLiteral("#D60093")));
    QPen edge(Qt::black);
    edge.setWidthF(pointsToPixels(d, 1));
    mText->setPen(edge);
    // Padding and corner radius 0.4 em.
    const int pad = int(std::lround(pointsToPixels(d, 0.4 * 18)));
    mText->setPadding(QMargins(pad, pad, pad, pad));
    mText->setCornerRadius(pad);
    mText->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The box is placed in pixels from the pointed point, so it follows the point when the axes
    // move.
    mText->position->setParentAnchor(mArrow->end);
    mText->position->setType(QCPItemPosition::ptAbsolute);

    // The arrow leaves from the middle of the box.
    mArrow->start->setParentAnchorX(mText->top);
    mArrow->start->setParentAnchorY(mText->left);
    mArrow->start->setType(QCPItemPosition::ptAbsolute);
    mArrow->start->setCoords(0, 0);

    // The annotation starts empty and hidden.
    setTexte(QString());
    placeText();
    setVisible(false);
}

void WavelengthAnnotation::pointer(double x, double y)
{
    mArrow->end->setCoords(x, y);
}

void WavelengthAnnotation::setOffsetPoints(double dx, double dy)
{
    mOffset = QPointF(dx, dy);
    placeText();
}

void WavelengthAnnotation::setTexte(const QString &text)
{
    mText->setText(text);
}

void WavelengthAnnotation::setVisible(bool visible)
{
    mText->setVisible(visible);
    mArrow->setVisible(visible);
}

QPointF WavelengthAnnotation::pointe() const
{
    return mArrow->end->coords();
}

QString WavelengthAnnotation::texte() const
{
    return mText->text();
}

bool WavelengthAnnotation::isVisible() const
{
    return mText->visible();
}

// The offset places the text's left end and baseline; the box reaches the padding
// beyond the text, and below the baseline by the font's descent.
void WavelengthAnnotation::placeText()
{
    // With 30 points converted to 40 pixels, x is 40 − pad, so the text itself begins 40 pixels
    // right of the point. y is negated because pixel y grows downward, which puts the baseline 40
    // pixels above the point.
    const double pad = mText->padding().left();
    const double descent = QFontMetricsF(mText->font(), mPlot).descent();
    mText->position->setCoords(pointsToPixels(mPlot, mOffset.x()) - pad,
                               -pointsToPixels(mPlot, mOffset.y()) + pad + descent);
}

QPointF annotationOffset(double xDisp, double yDisp, double width, double height)
{
    // A point past the middle of the width puts the text to its left; a point within 60 of the top
    // edge puts it below.
    const double dx = xDisp > width / 2.0 ? -90 : 30;
    const double dy = yDisp > height - 60 ? -60 : 30;
    return {dx, dy};
}

QPointF displayPosition(const Figure &figure, double x, double y)
{
    // Pixel y counts from the top, so subtracting it from the plot's height measures from the
    // bottom.
    return {figure.x()->coordToPixel(x), figure.plot->height() - figure.y()->coordToPixel(y)};
}

} // namespace zelvaro
