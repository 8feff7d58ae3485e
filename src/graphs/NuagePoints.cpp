/*
 * Draws a point cloud as QCPScatterStyle markers in the given order, each with its own pen colour,
 * and reports its axis ranges from those points. setPoints, setCouleur and setCouleurs keep
 * mPoints and mCouleurs the same length, which draw relies on when it reads them at one index.
 * Size, stroke width and shape apply to every marker.
 */
#include "graphs/NuagePoints.h"

namespace zelvaro {

namespace {

// The first kept value seeds a zero-width range and later ones expand it, so x values 2, 5 and 3
// give [2, 5]. With none kept, because the list is empty or every value lies outside the sign
// domain, trouvee stays false.
QCPRange etendue(const std::vector<QPointF> &points, bool &trouvee, QCP::SignDomain domaine, bool surX)
{
    QCPRange r;
    trouvee = false;
    for (const QPointF &p : points) {
        const double v = surX ? p.x() : p.y();
        if ((domaine == QCP::sdPositive && v <= 0) || (domaine == QCP::sdNegative && v >= 0))
            continue;
        if (!trouvee) {
            r = QCPRange(v, v);
            trouvee = true;
        } else {
            r.expand(v);
        }
    }
    return r;
}

} // namespace

NuagePoints::NuagePoints(QCPAxis *x, QCPAxis *y) : QCPAbstractPlottable(x, y)
{
    setSelectable(QCP::stNone);
    setAntialiasedScatters(true);
}

void NuagePoints::setPoints(const std::vector<QPointF> &points, const QColor &couleur)
{
    mPoints = points;
    mCouleurs.assign(points.size(), couleur);
}

void NuagePoints::setCouleur(const QColor &couleur)
{
    mCouleurs.assign(mPoints.size(), couleur);
}

void NuagePoints::setCouleurs(const std::vector<QColor> &couleurs)
{
    // A list of another length is dropped, so both vectors keep one entry per point.
    if (couleurs.size() == mPoints.size())
        mCouleurs = couleurs;
}

double NuagePoints::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1; // never selected by a click
}

QCPRange NuagePoints::getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain) const
{
    return etendue(mPoints, foundRange, inSignDomain, true);
}

QCPRange NuagePoints::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain, const QCPRange &) const
{
    return etendue(mPoints, foundRange, inSignDomain, false);
}

void NuagePoints::draw(QCPPainter *painter)
{
    QCPAxis *x = keyAxis();
    QCPAxis *y = valueAxis();
    // A size of zero or less draws no marker.
    if (!x || !y || mTaille <= 0)
        return;
    applyScattersAntialiasingHint(painter);
    const QCPScatterStyle style(mForme, mTaille);
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        // A fresh pen per point because each point may have its own colour; markers are outlines
        // only.
        QPen pen(mCouleurs[i]);
        pen.setWidthF(mEpaisseur);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        style.drawShape(painter, x->coordToPixel(mPoints[i].x()), y->coordToPixel(mPoints[i].y()));
    }
}

void NuagePoints::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    QPen pen(mCouleurs.empty() ? QColor(Qt::black) : mCouleurs.front());
    pen.setWidthF(mEpaisseur);
    painter->setPen(pen);
    // The marker is shrunk to the legend rectangle's height when it is taller.
    QCPScatterStyle(mForme, qMin(mTaille, rect.height())).drawShape(painter, rect.center());
}

} // namespace zelvaro
