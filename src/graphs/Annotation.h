// The wavelength label of the spectrum graph: a text in a rounded pink box, set
// off from a data point by an offset in points, with an arrow to that point.
#pragma once

#include "graphs/Figures.h"

#include <qcustomplot.h>

#include <QObject>
#include <QPointF>

namespace zelvaro {

// A text item whose box has rounded corners.
class RoundedTextItem : public QCPItemText
{
    Q_OBJECT
public:
    explicit RoundedTextItem(QCustomPlot *plot);
    void setCornerRadius(double pixels) { mRadius = pixels; }
    double cornerRadius() const { return mRadius; }

protected:
    void draw(QCPPainter *painter) override;

private:
    double mRadius = 0;
};

// A straight arrow from `start` to `end` whose head stops `shrinkEnd` pixels short
// of `end`, so it does not cover the marker it points at.
class AnnotationArrow : public QCPAbstractItem
{
    Q_OBJECT
public:
    explicit AnnotationArrow(QCustomPlot *plot);

    QCPItemPosition *const start;
    QCPItemPosition *const end;

    void setPen(const QPen &pen) { mPen = pen; }
    QPen pen() const { return mPen; }
    void setHead(const QCPLineEnding &head) { mHead = head; }
    QCPLineEnding head() const { return mHead; }
    void setShrinkEnd(double pixels) { mShrinkEnd = pixels; }
    double shrinkEnd() const { return mShrinkEnd; }

    // The visible segment, after shortening; empty when the arrow is too short.
    QLineF drawnLine() const;

    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;

protected:
    void draw(QCPPainter *painter) override;

private:
    QPen mPen;
    QCPLineEnding mHead;
    double mShrinkEnd = 0;
};

class WavelengthAnnotation : public QObject
{
    Q_OBJECT
public:
    // Made on the spectrum figure's axes, owned by its plot: no text, pointing at
    // (0, 0), text 80 points right and 40 points up, hidden.
    explicit WavelengthAnnotation(const Figure &spectrum);

    // The data point the arrow points at (axis coordinates).
    void pointer(double x, double y);
    // Where the text stands from that point, in points; positive dy is upward.
    void setOffsetPoints(double dx, double dy);
    void setTexte(const QString &text);
    void setVisible(bool visible);

    QPointF pointe() const;
    QPointF offsetPoints() const { return mOffset; }
    QString texte() const;
    bool isVisible() const;

    RoundedTextItem *textItem() const { return mText; }
    AnnotationArrow *arrow() const { return mArrow; }

private:
    void placeText();

    QCustomPlot *mPlot;
    RoundedTextItem *mText;
    AnnotationArrow *mArrow;
    QPointF mOffset{80, 40};
};

// Where the label stands for a point at display position (xDisp, yDisp) pixels,
// measured from the bottom-left corner of a surface width x height pixels:
// dx = -90 when xDisp > width / 2, else 30; dy = -60 when yDisp > height - 60, else
// 30 (both tests strict). The result is the offset in points.
QPointF annotationOffset(double xDisp, double yDisp, double width, double height);

// The data point (x, y) of the figure in display pixels from the bottom-left
// corner of its surface, y upward. Valid once the figure has been laid out.
QPointF displayPosition(const Figure &figure, double x, double y);

} // namespace zelvaro
