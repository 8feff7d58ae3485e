// Crosshair benchmark on a 1920 x 1080 kinetics graph of 10 000 readings, offscreen:
// a pointer movement (the follower, its layer's repaint and the widget's paint)
// against a full replot, and what the tools' layer adds to a full replot.
//   crosshair_bench [runs]
#include "BenchSupport.h"
#include "base/Platform.h"
#include "widgets/Display.h"
#include "graphs/Crosshair.h"

#include <QApplication>

#include <cmath>
#include <cstdlib>

using zelvaro::bench::report;
using zelvaro::bench::timeRuns;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zelvaro::applyLook();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    using namespace zelvaro;
    Figure f = createKineticsFigure(nullptr, kineticsTitle(), 200, 0.1);
    f.plot->resize(1920, 1080);
    f.plot->show();
    QCPGraph *points = f.plot->addGraph(f.x(), f.y());
    points->setLineStyle(QCPGraph::lsNone);
    points->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssPlus, QPen(Qt::red, 3), Qt::NoBrush, 10));
    QVector<double> x, y;
    for (int i = 0; i < 10000; ++i) {
        x << i * 0.02;
        y << 0.09 * (1 - std::exp(-i * 0.0005));
    }
    points->setData(x, y);

    auto replot = [&](int) { f.plot->replot(QCustomPlot::rpImmediateRefresh); };
    report("full replot + paint, no tools layer", timeRuns(runs, 5, replot));
    Reticule *r = creerReticuleCinetique(f, f.plot);
    r->afficher();
    report("full replot + paint, crosshair shown", timeRuns(runs, 5, replot));
    report("pointer movement: follow, layer repaint, paint", timeRuns(runs, 5, [&](int i) {
        r->suivre(QPointF(300 + (i % 50) * 20, 300 + (i % 7) * 40));
        QCoreApplication::sendPostedEvents(); // the queued repaint of the tools' layer
        f.plot->repaint();
    }));
    return 0;
}
