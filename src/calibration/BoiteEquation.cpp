/*
 * Sizes and paints the equation box on the law graph. cadrePour computes the frame from the lines'
 * font metrics on a given paint device. The frame's width is the widest line plus an inset on each
 * side. Its height is every line's height, a gap between each pair of lines, and the same inset at
 * top and bottom. draw paints the frame and then the text using that same frame, and cadre asks
 * for it with the plot as the device.
 */
#include "calibration/BoiteEquation.h"

#include "graphs/Figures.h"

#include <QFontMetricsF>

#include <algorithm>

namespace zelvaro {

namespace {

// Inside the frame: a margin around the lines, then the box's own padding.
constexpr double kMarge = 8;       // points
constexpr double kRembourrage = 5; // points
constexpr double kEcart = 10;      // points between two lines
constexpr double kRayon = 5;       // points, the frame's corners
constexpr double kBord = 2;        // points, the frame's width

QFont policeLigne(const LigneBoite &l)
{
    return plotFont(l.taille, l.gras);
}

} // namespace

BoiteEquation::BoiteEquation(QCustomPlot *plot) : QCPAbstractItem(plot), coin(createPosition(QStringLiteral("coin")))
{
    // With ptAxisRectRatio the coordinates are fractions of the axis rectangle, so (0, 0) is its
    // top-left corner wherever the axes are.
    coin->setType(QCPItemPosition::ptAxisRectRatio);
    coin->setCoords(0, 0);
    setSelectable(false);
}

QStringList BoiteEquation::textes() const
{
    QStringList t;
    for (const LigneBoite &l : mLignes)
        t << l.texte;
    return t;
}

QRectF BoiteEquation::cadrePour(const QPaintDevice *device) const
{
    // The text sits kMarge + kRembourrage = 13 points in from each edge, converted for this
    // device's resolution.
    const double dedans = pointsToPixels(device, kMarge + kRembourrage);
    double largeur = 0, hauteur = 0;
    for (std::size_t i = 0; i < mLignes.size(); ++i) {
        // QFontMetricsF takes a non-const device, and metrics taken on it match the size the text
        // will be painted at.
        const QFontMetricsF fm(policeLigne(mLignes[i]), const_cast<QPaintDevice *>(device));
        largeur = std::max(largeur, fm.horizontalAdvance(mLignes[i].texte));
        hauteur += fm.height() + (i ? pointsToPixels(device, kEcart) : 0);
    }
    return QRectF(coin->pixelPosition(), QSizeF(largeur + 2 * dedans, hauteur + 2 * dedans));
}

QRectF BoiteEquation::cadre() const
{
    return cadrePour(parentPlot());
}

double BoiteEquation::selectTest(const QPointF &, bool, QVariant *) const
{
    // A negative distance tells QCustomPlot the point is not on the item, so clicks pass through
    // the box.
    return -1;
}

void BoiteEquation::draw(QCPPainter *painter)
{
    if (mLignes.empty())
        return;
    // Falls back to the plot when the painter has no device, so the frame is still measured at
    // some resolution.
    const QPaintDevice *device = painter->device() ? painter->device() : parentPlot();
    const QRectF r = cadrePour(device);
    QPen bord(QColor(QStringLiteral("#555555")));
    bord.setWidthF(pointsToPixels(device, kBord));
    painter->setPen(bord);
    painter->setBrush(Qt::white);
    const double rayon = pointsToPixels(device, kRayon);
    painter->drawRoundedRect(r, rayon, rayon);

    const double dedans = pointsToPixels(device, kMarge + kRembourrage);
    double y = r.top() + dedans;
    for (const LigneBoite &l : mLignes) {
        const QFont police = policeLigne(l);
        const QFontMetricsF fm(police, const_cast<QPaintDevice *>(device));
        painter->setFont(police);
        painter->setPen(l.couleur);
        // Each line is placed on its baseline, one ascent below its top, starting at the inset.
        painter->drawText(QPointF(r.left() + dedans, y + fm.ascent()), l.texte);
        // The same line height plus gap that cadrePour sums, so the text fills the frame it
        // computed.
        y += fm.height() + pointsToPixels(device, kEcart);
    }
}

} // namespace zelvaro
