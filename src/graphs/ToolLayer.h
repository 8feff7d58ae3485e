// The layer of the interactive tools (crosshair, lasso outline) on a graph: above
// everything the graph draws, with a picture of its own while a tool is on it, so
// following the pointer repaints these few items and not the whole graph (a
// kinetics run can put thousands of points on it).
#pragma once

#include <qcustomplot.h>

namespace zelvaro {

// The tools' layer of `plot`, made on first use on top of the others.
QCPLayer *calqueOutils(QCustomPlot *plot);

// Repaints the tools' layer once the event loop is next idle (a full replot while
// the plot's pictures are out of date, or when the layer takes or leaves its own
// picture); requests made before then make one repaint.
void redessinerOutilsPlusTard(QCustomPlot *plot);

} // namespace zelvaro
