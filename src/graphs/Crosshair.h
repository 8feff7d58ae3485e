// The crosshair of a graph: two dashed grey lines through the pointer and two bold
// "#d60093" read-outs of its coordinates, the absorbance along the left edge of the
// axes and the x value beside the vertical line. One class serves the three graphs;
// they differ only in the x read-out's text and the edge it runs along.
#pragma once

#include "graphs/CrosshairText.h"
#include "graphs/Figures.h"

#include <qcustomplot.h>

#include <QObject>
#include <QPointer>

#include <functional>

namespace zelvaro {

class Reticule : public QObject
{
    Q_OBJECT
public:
    using Formateur = std::function<QString(double)>;

    // Hidden until afficher(). `texteX` writes the x read-out, `bord` is the edge it
    // runs along. The crosshair draws on the graph's tools layer.
    Reticule(const Figure &figure, Formateur texteX, BordLectureX bord, QObject *parent = nullptr);
    ~Reticule() override; // takes its lines and read-outs off a graph that still exists

    // Shows the crosshair: two empty read-outs, then it follows every pointer
    // movement over the axes. Nothing is drawn until the pointer moves inside them.
    // Does nothing while shown.
    void afficher();
    // Takes the lines and read-outs off the graph and stops following the pointer.
    void masquer();
    bool affiche() const { return mAffiche; }

    // A new measurement replaced the graph's drawing: the lines go and the read-outs
    // turn blank. A shown crosshair stays shown and is drawn again at the next
    // pointer movement inside the axes.
    void effacerTrace();

    // One pointer movement at `pixel` (widget coordinates): outside the axes nothing
    // changes; inside, the lines and read-outs move there and the tools' layer is
    // repainted when the event loop is next idle. Only a shown crosshair follows.
    void suivre(const QPointF &pixel);

    // What is on the graph now (null when absent), for the App and its tests.
    QCPItemText *lectureAbsorbance() const { return mLectureY; }
    QCPItemText *lectureX() const { return mLectureX; }
    QCPItemStraightLine *ligneVerticale() const { return mLigneV; }
    QCPItemStraightLine *ligneHorizontale() const { return mLigneH; }

private:
    QCPItemText *nouvelleLecture();
    QCPItemStraightLine *nouvelleLigne();
    void retirer(QCPAbstractItem *item);

    Figure mFigure;
    QPointer<QCustomPlot> mPlot;
    Formateur mTexteX;
    BordLectureX mBord;
    bool mAffiche = false;
    QMetaObject::Connection mConnexion;
    QPointer<QCPItemText> mLectureY, mLectureX;
    QPointer<QCPItemStraightLine> mLigneV, mLigneH;
};

// The crosshairs of the three graphs: the spectrum's x read-out is the wavelength
// ("532.3 nm") along the top edge; the law's is the concentration written by
// `texteConcentration` (the calibration's display rule) along the bottom edge; the
// kinetics' is the time in minutes and seconds along the bottom edge.
Reticule *creerReticuleSpectre(const Figure &figure, QObject *parent = nullptr);
Reticule *creerReticuleLoi(const Figure &figure, Reticule::Formateur texteConcentration,
                           QObject *parent = nullptr);
Reticule *creerReticuleCinetique(const Figure &figure, QObject *parent = nullptr);

// The Escape key: hides every crosshair of `reticules` that is shown; the hidden ones
// and everything else stay as they are.
void masquerReticulesAffiches(std::initializer_list<Reticule *> reticules);

} // namespace zelvaro
