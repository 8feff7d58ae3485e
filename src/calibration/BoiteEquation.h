// The equation box of the law graph: a few lines of text, each in its own size
// and colour, stacked left-aligned in a white box with a rounded grey frame,
// its top-left corner held at a place given in fractions of the axes.
#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelvaro {

struct LigneBoite
{
    QString texte;
    QColor couleur;
    double taille = 20; // points
    bool gras = true;
};

class BoiteEquation : public QCPAbstractItem
{
    Q_OBJECT
public:
    // Owned by `plot`; its corner starts at the top-left of the axes.
    explicit BoiteEquation(QCustomPlot *plot);

    // The top-left corner of the frame.
    QCPItemPosition *const coin;

    void setLignes(std::vector<LigneBoite> lignes) { mLignes = std::move(lignes); }
    const std::vector<LigneBoite> &lignes() const { return mLignes; }
    QStringList textes() const;

    // The frame in the plot's pixels, as last drawn with the plot's own fonts.
    QRectF cadre() const;

    double selectTest(const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;

protected:
    void draw(QCPPainter *painter) override;

private:
    QRectF cadrePour(const QPaintDevice *device) const;

    std::vector<LigneBoite> mLignes;
};

} // namespace zelvaro
