/*
 * Draws measured points as "+" crosses, one stored colour per point, and reports its axis ranges
 * from the finite points. mPoints and mCouleurs grow together, and setStyle, remplacer and both
 * colorer overloads bump mVersion. ajouter does not bump it. On a screen-like painter, draw keeps
 * mImage, keyed by CleImage, and mDansImage counts the points already painted into it. A key
 * change blanks the picture and repaints every cross; otherwise only the appended points are
 * painted before the picture is laid on the plot. Other painters get every cross drawn.
 * zoneNouvellesCroix gives the rectangle those appended crosses will cover.
 */
#include "graphs/NuageCroix.h"

#include "graphs/Figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvaro {

NuageCroix::NuageCroix(QCPAxis *keyAxis, QCPAxis *valueAxis) : QCPAbstractPlottable(keyAxis, valueAxis)
{
    // Together with selectTest returning -1, clicks never pick this plottable.
    setSelectable(QCP::stNone);
}

void NuageCroix::setStyle(double airePoints, double epaisseurPoints)
{
    // An identical style leaves mVersion alone, so the kept picture survives. Any other value
    // makes the next screen draw repaint every cross.
    if (airePoints == mAire && epaisseurPoints == mEpaisseur)
        return;
    mAire = airePoints;
    mEpaisseur = epaisseurPoints;
    changer();
}

void NuageCroix::ajouter(QPointF point, const QColor &couleur)
{
    // Only the new cross is painted: the picture of the others stays good.
    mPoints.push_back(point);
    // mCouleurs keeps the length of mPoints: dessinerCroix reads both at the same index i.
    mCouleurs.push_back(couleur.rgba());
}

void NuageCroix::remplacer(std::vector<QPointF> points, const QColor &couleur)
{
    mPoints = std::move(points);
    // Every point takes the one colour. changer() drops the picture, since the old crosses may
    // have moved or vanished.
    mCouleurs.assign(mPoints.size(), couleur.rgba());
    changer();
}

void NuageCroix::colorer(const QColor &couleur)
{
    const QRgb rgba = couleur.rgba();
    // Nothing changes when every point already has this colour, which is also true with no points,
    // so the picture is kept.
    if (std::all_of(mCouleurs.begin(), mCouleurs.end(), [rgba](QRgb c) { return c == rgba; }))
        return;
    mCouleurs.assign(mPoints.size(), rgba);
    changer();
}

void NuageCroix::colorer(const std::vector<QColor> &couleurs)
{
    std::vector<QRgb> nouvelles = mCouleurs;
    // Only the first min(n, size) entries are replaced. With 3 colours for 5 points, points 3 and
    // 4 keep theirs; extra colours are ignored.
    for (std::size_t i = 0; i < std::min(couleurs.size(), nouvelles.size()); ++i)
        nouvelles[i] = couleurs[i].rgba();
    // The comparison avoids bumping mVersion, and so a full repaint, when the colours come out the
    // same.
    if (nouvelles == mCouleurs)
        return;
    mCouleurs = std::move(nouvelles);
    changer();
}

std::vector<QColor> NuageCroix::couleurs() const
{
    std::vector<QColor> c;
    c.reserve(mCouleurs.size());
    for (QRgb rgba : mCouleurs)
        c.push_back(QColor::fromRgba(rgba));
    return c;
}

double NuageCroix::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1;
}

namespace {

// The range of one coordinate of the points, within the sign domain.
QCPRange etendue(const std::vector<QPointF> &points, double (QPointF::*coordonnee)() const, bool &trouve,
                 QCP::SignDomain domaine)
{
    // Starts at bas = +inf and haut = -inf, so any kept value replaces both. Values that are not
    // finite, or lie outside the sign domain, are skipped.
    double bas = std::numeric_limits<double>::infinity(), haut = -bas;
    for (const QPointF &p : points) {
        const double v = (p.*coordonnee)();
        if (!std::isfinite(v) || (domaine == QCP::sdPositive && v <= 0) || (domaine == QCP::sdNegative && v >= 0))
            continue;
        bas = std::min(bas, v);
        haut = std::max(haut, v);
    }
    // Found only if one value passed the filter. With sdPositive and values -2 and 0, bas stays
    // +inf above haut, so trouve is false and a default QCPRange is returned.
    trouve = bas <= haut;
    return trouve ? QCPRange(bas, haut) : QCPRange();
}

} // namespace

QCPRange NuageCroix::getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain) const
{
    return etendue(mPoints, &QPointF::x, foundRange, inSignDomain);
}

QCPRange NuageCroix::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain, const QCPRange &) const
{
    return etendue(mPoints, &QPointF::y, foundRange, inSignDomain);
}

double NuageCroix::demiCroix() const
{
    // The area is in square points: 160 gives a span of sqrt(160) ≈ 12.65 points, converted to
    // pixels and halved. A negative area gives a zero span.
    return pointsToPixels(mParentPlot, std::sqrt(std::max(0.0, mAire))) / 2;
}

double NuageCroix::largeurTrait() const
{
    return pointsToPixels(mParentPlot, mEpaisseur);
}

std::size_t NuageCroix::dessinerCroix(QCPPainter *painter, std::size_t debut, std::size_t fin) const
{
    const double demi = demiCroix();
    const double largeur = largeurTrait();
    // The negated test also rejects NaN, so a size that is zero, negative or NaN draws nothing.
    if (!(demi > 0) || !(largeur > 0))
        return 0;
    // A cross whose centre lies just outside the clip rectangle can still reach into it, so the
    // test rectangle grows by the half span plus the pen width.
    const double marge = demi + largeur;
    const QRectF visible = QRectF(clipRect()).adjusted(-marge, -marge, marge, marge);

    std::size_t dessinees = 0;
    QVector<QLineF> lignes;
    QRgb couleur = 0;
    // Runs of one colour go in one call; the crosses keep their order.
    const auto peindre = [&] {
        if (lignes.isEmpty())
            return;
        QPen stylo(QColor::fromRgba(couleur), largeur);
        stylo.setCapStyle(Qt::FlatCap);
        painter->setPen(stylo);
        painter->drawLines(lignes);
        lignes.clear();
    };
    for (std::size_t i = debut; i < fin; ++i) {
        const QPointF &p = mPoints[i];
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        const QPointF c = coordsToPixels(p.x(), p.y());
        if (!visible.contains(c))
            continue;
        // A new colour flushes the lines gathered with the previous one. couleur starts at 0, so
        // the first cross flushes an empty list, which peindre ignores.
        if (mCouleurs[i] != couleur)
            peindre();
        couleur = mCouleurs[i];
        // One horizontal and one vertical arm, each demi pixels either side of the centre.
        lignes << QLineF(c.x() - demi, c.y(), c.x() + demi, c.y()) << QLineF(c.x(), c.y() - demi, c.x(), c.y() + demi);
        ++dessinees;
    }
    // Flushes the last run of one colour.
    peindre();
    return dessinees;
}

void NuageCroix::draw(QCPPainter *painter)
{
    // Reset first, so an empty cloud or an empty zone reports 0 crosses painted.
    mPeintesDernierDessin = 0;
    if (mPoints.empty())
        return;
    // The picture is used only when the painter is neither vectorised nor pmNoCaching, has at most
    // a translation and has a device whose pixel ratio can be read. Anything else, such as a PDF
    // export, draws every cross directly.
    const bool ecran = !(painter->modes() & (QCPPainter::pmVectorized | QCPPainter::pmNoCaching))
                       && painter->transform().type() <= QTransform::TxTranslate && painter->device();
    if (!ecran) {
        mPeintesDernierDessin = dessinerCroix(painter, 0, mPoints.size());
        return;
    }

    // The rectangle the layer clips the painter to (the axes, one pixel up).
    const QRect zone = clipRect().translated(0, -1);
    if (zone.isEmpty())
        return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const CleImage cle{zone, keyAxis()->range(), valueAxis()->range(), ratio, mVersion, painter->antialiasing()};
    // Any change of zone, axis range, pixel ratio, version or antialiasing starts a blank picture
    // with mDansImage at 0, so every cross is painted again.
    if (mImage.isNull() || !(cle == mCle)) {
        // Sized in device pixels: a 400×300 zone at ratio 2 gives an 800×600 image, which
        // setDevicePixelRatio maps back to 400×300 logical pixels.
        mImage = QImage((QSizeF(zone.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        mImage.setDevicePixelRatio(ratio);
        mImage.fill(Qt::transparent);
        mCle = cle;
        mDansImage = 0;
    }
    // Only points appended since the last screen draw are painted, so mPeintesDernierDessin counts
    // just those and stays 0 when none were added.
    if (mDansImage < mPoints.size()) {
        // The same painter state as the layer's: the crosses fall on the same pixels.
        QCPPainter peintre(&mImage);
        // Moves the zone's top-left corner to the image origin, so coordsToPixels positions land
        // inside the picture.
        peintre.translate(-zone.topLeft());
        peintre.setAntialiasing(cle.antialias);
        mPeintesDernierDessin = dessinerCroix(&peintre, mDansImage, mPoints.size());
        mDansImage = mPoints.size();
    }
    // Save and restore keep the antialiasing change from leaking into the layer's later drawing.
    painter->save();
    painter->setAntialiasing(false); // no half-pixel shift: the picture lands pixel on pixel
    painter->drawImage(QPointF(zone.topLeft()), mImage);
    painter->restore();
}

std::optional<QRect> NuageCroix::zoneNouvellesCroix() const
{
    const QRect zone = clipRect().translated(0, -1);
    // Mirrors draw's key test for zone, ranges and version. On any mismatch the next draw repaints
    // everything, so no partial rectangle is offered.
    if (mImage.isNull() || !realVisibility() || zone != mCle.zone || keyAxis()->range() != mCle.x
        || valueAxis()->range() != mCle.y || mVersion != mCle.version)
        return std::nullopt;
    // The pen and the anti-aliased edges beyond the cross's span.
    const double marge = demiCroix() + largeurTrait() + 2;
    QRectF r;
    // Only points from mDansImage on, those not yet in the picture, are measured.
    for (std::size_t i = mDansImage; i < mPoints.size(); ++i) {
        const QPointF &p = mPoints[i];
        if (std::isfinite(p.x()) && std::isfinite(p.y())) {
            const QPointF c = coordsToPixels(p.x(), p.y());
            r |= QRectF(c - QPointF(marge, marge), c + QPointF(marge, marge));
        }
    }
    // With no new finite point, r stays empty and so does the result. Otherwise it is rounded
    // outward to whole pixels and clipped to the zone.
    return r.toAlignedRect() & zone;
}

void NuageCroix::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    // The icon cross spans the smaller side of the legend rectangle.
    const double demi = std::min(rect.width(), rect.height()) / 2;
    // Red when there are no points; otherwise the first point's colour, at the same pen width as
    // the crosses.
    QPen stylo(mCouleurs.empty() ? QColor(Qt::red) : QColor::fromRgba(mCouleurs.front()),
               pointsToPixels(mParentPlot, mEpaisseur));
    stylo.setCapStyle(Qt::FlatCap);
    painter->setPen(stylo);
    const QPointF c = rect.center();
    painter->drawLine(QLineF(c.x() - demi, c.y(), c.x() + demi, c.y()));
    painter->drawLine(QLineF(c.x(), c.y() - demi, c.x(), c.y() + demi));
}

} // namespace zelvaro
