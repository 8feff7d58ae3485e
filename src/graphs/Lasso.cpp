#include "graphs/Lasso.h"

#include "graphs/ToolLayer.h"

namespace zelvaro {

std::vector<std::size_t> pointsDansContour(const std::vector<QPointF> &points,
                                           const std::vector<QPointF> &contour)
{
    std::vector<std::size_t> dedans;
    const std::size_t n = contour.size();
    if (n < 3)
        return dedans;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double px = points[k].x(), py = points[k].y();
        bool impair = false;
        // Each edge (j, i) whose ends lie on either side of the horizontal through the
        // point, crossed right of it, flips the parity; the half-open test counts a
        // vertex on that horizontal once.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = contour[i].x(), yi = contour[i].y();
            const double xj = contour[j].x(), yj = contour[j].y();
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                impair = !impair;
        }
        if (impair)
            dedans.push_back(k);
    }
    return dedans;
}

// ---- Lasso ----------------------------------------------------------------------

Lasso::Lasso(const Figure &figure, Rappel rappel, StyleLasso style, QObject *parent)
    : QObject(parent), mFigure(figure), mPlot(figure.plot), mRappel(std::move(rappel)), mStyle(style)
{
    mConnexions = {
        connect(mPlot, &QCustomPlot::mousePress, this, &Lasso::appui),
        connect(mPlot, &QCustomPlot::mouseMove, this, &Lasso::deplacement),
        connect(mPlot, &QCustomPlot::mouseRelease, this, &Lasso::relachement),
    };
}

Lasso::~Lasso()
{
    // No repaint from here: the lasso may be going with its plot.
    for (const QMetaObject::Connection &c : mConnexions)
        QObject::disconnect(c);
    if (mContour && mPlot)
        mPlot->removePlottable(mContour);
}

void Lasso::deconnecter()
{
    for (const QMetaObject::Connection &c : mConnexions)
        QObject::disconnect(c);
    mConnexions.clear();
    mConnecte = false;
    if (mEnCours)
        abandonner();
}

QPointF Lasso::donnees(const QPointF &pixel) const
{
    return {mFigure.x()->pixelToCoord(pixel.x()), mFigure.y()->pixelToCoord(pixel.y())};
}

void Lasso::ajouterSommet(const QPointF &pixel)
{
    const QPointF p = donnees(pixel);
    mSommets.push_back(p);
    if (!mPlot)
        return;
    if (!mContour) {
        // A new outline, or the drawing of the graph took it off: all vertices again.
        mContour = new QCPCurve(mFigure.x(), mFigure.y());
        mContour->setLayer(calqueOutils(mPlot));
        mContour->setSelectable(QCP::stNone);
        QColor couleur = mStyle.couleur;
        couleur.setAlphaF(float(mStyle.opacite));
        QPen pen(couleur);
        pen.setWidthF(pointsToPixels(mPlot, mStyle.epaisseur));
        mContour->setPen(pen);
        for (std::size_t i = 0; i < mSommets.size(); ++i)
            mContour->addData(double(i), mSommets[i].x(), mSommets[i].y());
    } else {
        mContour->addData(double(mSommets.size() - 1), p.x(), p.y());
    }
    redessinerOutilsPlusTard(mPlot);
}

void Lasso::abandonner()
{
    mEnCours = false;
    mSommets.clear();
    if (mContour && mPlot)
        mPlot->removePlottable(mContour);
    redessinerOutilsPlusTard(mPlot);
}

void Lasso::appui(QMouseEvent *event)
{
    if (!mConnecte || mEnCours || event->button() != Qt::LeftButton
        || !mFigure.axes->rect().contains(event->position().toPoint()))
        return;
    mEnCours = true;
    mSommets.clear();
    ajouterSommet(event->position());
}

void Lasso::deplacement(QMouseEvent *event)
{
    if (!mEnCours)
        return;
    // The release went elsewhere (a pop-up took the mouse): this outline is over.
    if (!(event->buttons() & Qt::LeftButton)) {
        abandonner();
        return;
    }
    ajouterSommet(event->position());
}

void Lasso::relachement(QMouseEvent *event)
{
    if (!mEnCours || event->button() != Qt::LeftButton)
        return;
    std::vector<QPointF> sommets = std::move(mSommets);
    sommets.push_back(donnees(event->position()));
    abandonner();
    // Last thing: the callback may disarm this lasso and arm another. A copy of
    // the callback runs, and nothing of this object is touched afterwards.
    const Rappel rappel = mRappel;
    if (rappel)
        rappel(sommets);
}

// ---- LassoArme ------------------------------------------------------------------

LassoArme::~LassoArme()
{
    desarmer();
}

void LassoArme::armer(const Figure &figure, Lasso::Rappel rappel, StyleLasso style)
{
    desarmer();
    // Owned by the plot, so a lasso never outlives its graph.
    mLasso = new Lasso(figure, std::move(rappel), style, figure.plot);
}

void LassoArme::desarmer()
{
    if (!mLasso)
        return;
    Lasso *ancien = mLasso;
    mLasso = nullptr;
    ancien->deconnecter();
    ancien->deleteLater();
}

} // namespace zelvaro
