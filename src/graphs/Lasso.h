// The lasso of the law and kinetics graphs: a free-hand outline drawn with the left
// mouse button over the axes, whose vertices go to a callback when the button is
// released; and the test of which points lie inside such an outline.
#pragma once

#include "graphs/Figures.h"

#include <qcustomplot.h>

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <vector>

namespace zelvaro {

// The numbers of the `points` that lie inside the closed outline `contour` (its last
// vertex joined back to the first), ascending. Even-odd rule: a point is inside when
// a ray from it crosses the outline an odd number of times, whichever way the
// outline was drawn. An outline of fewer than three vertices holds no point.
std::vector<std::size_t> pointsDansContour(const std::vector<QPointF> &points,
                                           const std::vector<QPointF> &contour);

// Look of the outline while it is drawn.
struct StyleLasso
{
    QColor couleur = Qt::red;
    double epaisseur = 1.5; // points
    double opacite = 0.8;
};

// One lasso on a graph's axes. A left-button press inside the axes starts an
// outline at the pointer; each movement with that button held adds a vertex and
// redraws the outline (on the graph's tools layer); the release adds the last one,
// takes the outline off and hands every vertex, in data coordinates and drawing
// order, to the callback. The lasso listens to the plot's mouse signals beside any
// other tool: the crosshair follows the same movements.
class Lasso : public QObject
{
    Q_OBJECT
public:
    using Rappel = std::function<void(const std::vector<QPointF> &sommets)>;

    Lasso(const Figure &figure, Rappel rappel, StyleLasso style = {}, QObject *parent = nullptr);
    ~Lasso() override;

    // Stops answering the mouse at once and drops an outline being drawn. Safe from
    // within the callback; the lasso itself is then deleted later, by its owner.
    void deconnecter();
    bool connecte() const { return mConnecte; }

    // An outline is being drawn: this lasso saw the press that started it.
    bool enCours() const { return mEnCours; }
    const std::vector<QPointF> &sommets() const { return mSommets; }
    QCPCurve *contour() const { return mContour; } // the outline while drawn, else null

private:
    void appui(QMouseEvent *event);
    void deplacement(QMouseEvent *event);
    void relachement(QMouseEvent *event);
    QPointF donnees(const QPointF &pixel) const;
    void ajouterSommet(const QPointF &pixel);
    void abandonner();

    Figure mFigure;
    QPointer<QCustomPlot> mPlot;
    Rappel mRappel;
    StyleLasso mStyle;
    bool mConnecte = true;
    bool mEnCours = false;
    std::vector<QPointF> mSommets;
    QPointer<QCPCurve> mContour;
    std::vector<QMetaObject::Connection> mConnexions;
};

// The lasso a graph has armed, or none. Arming replaces the previous lasso; a lasso
// is disarmed by disconnecting it at once and deleting it later, so a lasso may be
// disarmed, and its successor armed, from within its own callback. A successor only
// answers a press of its own: the release that ended its predecessor's outline, or
// movements of that drag, never reach it.
class LassoArme
{
public:
    LassoArme() = default;
    LassoArme(const LassoArme &) = delete;
    LassoArme &operator=(const LassoArme &) = delete;
    ~LassoArme();

    void armer(const Figure &figure, Lasso::Rappel rappel, StyleLasso style = {});
    // Nothing happens when none is armed; an outline being drawn goes off the graph.
    void desarmer();
    bool arme() const { return mLasso != nullptr; }
    Lasso *lasso() const { return mLasso; }

private:
    QPointer<Lasso> mLasso;
};

} // namespace zelvaro
