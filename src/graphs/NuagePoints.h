// The measured points of the law and kinetics graphs: one marker per point, in
// the order given (not sorted by x, as a QCPGraph would), each with a colour of
// its own, so a lasso selection can grey the points it leaves out in place.
#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QPointF>

#include <vector>

namespace zelvaro {

class NuagePoints : public QCPAbstractPlottable
{
    Q_OBJECT
public:
    // On the axes (x, y), owned by their plot; the shape is an upright cross.
    NuagePoints(QCPAxis *x, QCPAxis *y);

    // The points, all in `couleur`.
    void setPoints(const std::vector<QPointF> &points, const QColor &couleur);
    const std::vector<QPointF> &points() const { return mPoints; }

    // One colour for every point.
    void setCouleur(const QColor &couleur);
    // Point i in couleurs[i]; a list of another length changes nothing.
    void setCouleurs(const std::vector<QColor> &couleurs);
    const std::vector<QColor> &couleurs() const { return mCouleurs; }

    // The marker's side and the stroke's width, in pixels.
    void setTaille(double pixels) { mTaille = pixels; }
    double taille() const { return mTaille; }
    void setEpaisseur(double pixels) { mEpaisseur = pixels; }
    double epaisseur() const { return mEpaisseur; }
    void setForme(QCPScatterStyle::ScatterShape forme) { mForme = forme; }

    double selectTest(const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    std::vector<QPointF> mPoints;
    std::vector<QColor> mCouleurs;
    double mTaille = 10;
    double mEpaisseur = 1;
    QCPScatterStyle::ScatterShape mForme = QCPScatterStyle::ssPlus;
};

} // namespace zelvaro
