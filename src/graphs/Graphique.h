// The drawing surface of the application's graphs: a QCustomPlot that draws only
// what can be seen and repaints only what changed.
//
//  - The layers share one picture, and a layer made "buffered" (the tools' layer,
//    while a tool is on it) gets one of its own: a graph keeps one or two
//    pictures of its size, not two or three, and a paint lays on the screen only
//    the part it is asked for.
//  - A redraw asked for while no one can see the graph (another screen lies over
//    it, or it is not shown) waits: the graph is drawn whole at its next paint,
//    from the data as they are then. A graph under another screen paints nothing.
//  - A change that touches a known part of the graph (a new cross, the tools
//    following the pointer) draws that part again and repaints only it.
#pragma once

#include <qcustomplot.h>

#include <QRegion>

#include <map>
#include <vector>

namespace zelvaro {

class Graphique : public QCustomPlot
{
    Q_OBJECT
public:
    explicit Graphique(QWidget *parent = nullptr);
    ~Graphique() override;

    // Replots once the event loop is next idle; requests made before then make one
    // replot. A graph no one can see then is drawn at its next paint instead.
    void redessinerPlusTard();
    // As redessinerPlusTard, for a change that lies within `zone` (logical pixels):
    // only that part is drawn again and repainted.
    void redessinerZonePlusTard(const QRegion &zone);
    // Draws again `calque`, a layer with a picture of its own, where its items lie
    // now and where they lay when it was last drawn, and repaints only there.
    void redessinerCalque(QCPLayer *calque);

    // Shown, and not lying under another widget drawn after it (another screen).
    bool estVu() const;

    // What the graph drew: whole redraws (replots) and paints, for the tests.
    int redessinsComplets() const { return mRedessins; }
    int peintures() const { return mPeintures; }
    // The pictures the graph keeps, in bytes.
    qsizetype octetsTampons() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Structure
    {
        int tampons = 0;
        std::vector<int> tamponDuCalque; // by layer index
    };
    Structure structure() const;
    void preparerTampons();
    bool tamponsPerimes() const;
    void rendre();
    void planifier();
    // Clears `zone` of the pictures and draws there the layers (`seul` alone when
    // given), as a whole drawing would.
    void dessinerZone(const QRegion &zone, const QCPLayer *seul);
    QRegion zoneCalque(const QCPLayer *calque) const;

    bool mEnAttente = true; // the pictures do not show the data as they are
    bool mDemande = false;  // a queued redraw is on its way
    QRegion mZoneEnAttente; // the part to draw again when only a part changed
    std::map<const QCPLayer *, QRegion> mZoneDessinee; // by layer with its own picture
    int mRedessins = 0;
    int mPeintures = 0;
};

// Replots `plot` once the event loop is next idle (a Graphique: as above).
void redessinerPlusTard(QCustomPlot *plot);
// The same for a change within `zone`: a Graphique draws again that part alone.
void redessinerZonePlusTard(QCustomPlot *plot, const QRegion &zone);

} // namespace zelvaro
