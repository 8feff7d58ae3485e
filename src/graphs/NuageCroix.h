// The measured points of the law and kinetics graphs as upright "+" crosses, in
// the order given (not sorted by x, as a QCPGraph would), one colour per point
// (the lasso greys the points it leaves out).
//
// A kinetics run can put ten thousand crosses on its graph and redraws it after
// every reading. On the screen the crosses are therefore kept in a picture of
// the axes' size: while the axes, their ranges and the style stay as they are,
// a redraw paints only the crosses of the new points into it and lays the
// picture on the graph. Any other painter (the picture and PDF exports) gets
// every cross drawn; both ways give the same crosses at the same places.
#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstddef>
#include <optional>
#include <vector>

namespace zelvaro {

class NuageCroix : public QCPAbstractPlottable
{
    Q_OBJECT
public:
    NuageCroix(QCPAxis *keyAxis, QCPAxis *valueAxis);

    // Marker area in square points (a cross spans the square root of it) and the
    // stroke width in points.
    void setStyle(double airePoints, double epaisseurPoints);
    double aire() const { return mAire; }
    double epaisseur() const { return mEpaisseur; }

    // The points, in drawing order (a later cross lies over an earlier one).
    void ajouter(QPointF point, const QColor &couleur);
    void remplacer(std::vector<QPointF> points, const QColor &couleur);
    std::size_t taille() const { return mPoints.size(); }
    const std::vector<QPointF> &points() const { return mPoints; }

    // Every point in one colour, or one colour per point (a point past the end of
    // `couleurs` keeps its colour).
    void colorer(const QColor &couleur);
    void colorer(const std::vector<QColor> &couleurs);
    QColor couleur(std::size_t i) const { return QColor::fromRgba(mCouleurs.at(i)); }
    std::vector<QColor> couleurs() const;

    // Crosses painted on the screen by the last draw: all of them after a change
    // of the axes or the style, only the new ones otherwise.
    std::size_t croixPeintesAuDernierDessin() const { return mPeintesDernierDessin; }

    // Where the crosses added since the last draw on the screen fall, while the
    // picture kept there still holds for the axes and the style as they are (an
    // empty rectangle when none was added); nothing when the next draw repaints
    // them all.
    std::optional<QRect> zoneNouvellesCroix() const;

    // Not selectable; the ranges are those of every finite point.
    double selectTest(const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    // What the kept picture was drawn for; any difference draws it anew.
    struct CleImage
    {
        QRect zone;
        QCPRange x, y;
        qreal ratio = 0;
        quint64 version = 0;
        bool antialias = false;
        bool operator==(const CleImage &) const = default;
    };

    // Half a cross's span and its stroke width, in pixels.
    double demiCroix() const;
    double largeurTrait() const;
    // Draws the crosses [debut, fin) in point order; returns how many were drawn.
    std::size_t dessinerCroix(QCPPainter *painter, std::size_t debut, std::size_t fin) const;
    void changer() { ++mVersion; }

    std::vector<QPointF> mPoints;
    std::vector<QRgb> mCouleurs;
    double mAire = 160;
    double mEpaisseur = 3;
    quint64 mVersion = 0;

    QImage mImage;
    CleImage mCle;
    std::size_t mDansImage = 0; // points already painted into mImage
    QRect mEtendue;             // the part of mImage that holds crosses
    std::size_t mPeintesDernierDessin = 0;
};

} // namespace zelvaro
