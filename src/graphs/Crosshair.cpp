/*
 * Builds, moves and removes the crosshair items on a figure's tools layer. afficher creates the
 * two read-outs and connects the plot's mouseMove to suivre. suivre makes the two dashed lines on
 * first need, lays them across the current axis ranges and asks placerLectures where the read-outs
 * go. masquer and the destructor take the items off and cut the connection, while effacerTrace
 * removes only the lines and blanks the texts. Items are held through QPointer, so one that other
 * code removed reads as null and suivre makes it again.
 */
#include "graphs/Crosshair.h"

#include "graphs/ToolLayer.h"

namespace zelvaro {

Reticule::Reticule(const Figure &figure, Formateur texteX, BordLectureX bord, QObject *parent)
    : QObject(parent), mFigure(figure), mPlot(figure.plot), mTexteX(std::move(texteX)), mBord(bord)
{
}

Reticule::~Reticule()
{
    // The lambda captures this, so the connection is cut before the items go.
    QObject::disconnect(mConnexion);
    for (QCPAbstractItem *item : {static_cast<QCPAbstractItem *>(mLectureY),
                                  static_cast<QCPAbstractItem *>(mLectureX),
                                  static_cast<QCPAbstractItem *>(mLigneV),
                                  static_cast<QCPAbstractItem *>(mLigneH)})
        retirer(item);
}

void Reticule::retirer(QCPAbstractItem *item)
{
    // mPlot is a QPointer: once the plot is destroyed its items are gone with it and nothing is
    // removed. removeItem deletes the item, which turns the matching QPointer member null.
    if (item && mPlot)
        mPlot->removeItem(item);
}

QCPItemText *Reticule::nouvelleLecture()
{
    QCPItemText *t = createText(mFigure, 16, true);
    t->setLayer(calqueOutils(mPlot));
    t->setColor(QColor(QStringLiteral("#d60093")));
    t->setClipToAxisRect(false); // the text stays whole next to an edge
    // Anchored in the figure's data coordinates, so the data-unit anchors from placerLectures
    // apply unchanged.
    t->position->setAxes(mFigure.x(), mFigure.y());
    t->position->setCoords(0, 0);
    t->setText(QString());
    return t;
}

QCPItemStraightLine *Reticule::nouvelleLigne()
{
    auto *ligne = new QCPItemStraightLine(mPlot);
    ligne->setLayer(calqueOutils(mPlot));
    // A straight item is an infinite line through its two points, and clipping keeps it off the
    // margins and the title.
    ligne->setClipAxisRect(mFigure.axes);
    for (QCPItemPosition *p : {ligne->point1, ligne->point2})
        p->setAxes(mFigure.x(), mFigure.y());
    QPen pen(QColor(0x80, 0x80, 0x80));
    pen.setWidthF(pointsToPixels(mPlot, 1));
    pen.setDashPattern({3.7, 1.6}); // in widths: the usual dashed line
    ligne->setPen(pen);
    ligne->setSelectable(false);
    return ligne;
}

void Reticule::afficher()
{
    // A second call would add a second pair of read-outs and a second connection.
    if (mAffiche || !mPlot)
        return;
    mAffiche = true;
    mLectureY = nouvelleLecture();
    mLectureX = nouvelleLecture();
    // Without mouse tracking, mouseMove would arrive only while a button is held.
    mPlot->setMouseTracking(true); // movements without a button pressed too
    mConnexion = connect(mPlot, &QCustomPlot::mouseMove, this,
                         [this](QMouseEvent *event) { suivre(event->position()); });
}

void Reticule::masquer()
{
    if (!mAffiche)
        return;
    mAffiche = false;
    QObject::disconnect(mConnexion);
    retirer(mLectureY);
    retirer(mLectureX);
    retirer(mLigneV);
    retirer(mLigneH);
    // The repaint waits until the event loop is next idle, as in suivre.
    redessinerOutilsPlusTard(mPlot);
}

void Reticule::effacerTrace()
{
    if (!mLigneV && !mLigneH && !mLectureY && !mLectureX)
        return; // never shown, or hidden: nothing to clear
    retirer(mLigneV);
    retirer(mLigneH);
    for (QCPItemText *t : {mLectureY.data(), mLectureX.data()})
        if (t)
            t->setText(QString());
    redessinerOutilsPlusTard(mPlot);
}

void Reticule::suivre(const QPointF &pixel)
{
    // The test uses widget pixels, so movements over the margins leave the crosshair where it was.
    if (!mAffiche || !mPlot || !mFigure.axes->rect().contains(pixel.toPoint()))
        return;
    const double x = mFigure.x()->pixelToCoord(pixel.x());
    const double y = mFigure.y()->pixelToCoord(pixel.y());
    const QCPRange rx = mFigure.x()->range(), ry = mFigure.y()->range();

    if (!mLigneV)
        mLigneV = nouvelleLigne();
    if (!mLigneH)
        mLigneH = nouvelleLigne();
    // The range ends serve only as two distinct points on each infinite line. For example, with y
    // from 0 to 1 the vertical line passes through (x, 0) and (x, 1).
    mLigneV->point1->setCoords(x, ry.lower);
    mLigneV->point2->setCoords(x, ry.upper);
    mLigneH->point1->setCoords(rx.lower, y);
    mLigneH->point2->setCoords(rx.upper, y);

    // Another drawing may have taken the read-outs off the graph: they come back.
    if (!mLectureY)
        mLectureY = nouvelleLecture();
    if (!mLectureX)
        mLectureX = nouvelleLecture();
    // Worked example: with x from 400 to 800 and the pointer at 500, dx is 0.005 × 400 = 2. Since
    // 500 lies in the left half, the x read-out is anchored at 502 and aligned left.
    const PlacementLectures place =
        placerLectures(x, y, {rx.lower, rx.upper, ry.lower, ry.upper}, mBord);
    mLectureY->position->setCoords(place.absorbance.ancre);
    mLectureY->setPositionAlignment(place.absorbance.alignement);
    mLectureY->setText(texteAbsorbance(y));
    mLectureX->position->setCoords(place.x.ancre);
    mLectureX->setPositionAlignment(place.x.alignement);
    // An empty formatter leaves the read-out blank instead of calling an empty std::function,
    // which would throw.
    mLectureX->setText(mTexteX ? mTexteX(x) : QString());

    redessinerOutilsPlusTard(mPlot);
}

Reticule *creerReticuleSpectre(const Figure &figure, QObject *parent)
{
    return new Reticule(figure, texteLongueurOnde, BordLectureX::Haut, parent);
}

Reticule *creerReticuleLoi(const Figure &figure, Reticule::Formateur texteConcentration,
                           QObject *parent)
{
    return new Reticule(figure, std::move(texteConcentration), BordLectureX::Bas, parent);
}

Reticule *creerReticuleCinetique(const Figure &figure, QObject *parent)
{
    return new Reticule(figure, afficher_temps_minutes_secondes, BordLectureX::Bas, parent);
}

void masquerReticulesAffiches(std::initializer_list<Reticule *> reticules)
{
    // Null entries are skipped.
    for (Reticule *r : reticules)
        if (r && r->affiche())
            r->masquer();
}

} // namespace zelvaro
