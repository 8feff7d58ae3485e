#include "graphs/ToolLayer.h"

#include <QTimer>

namespace zelvaro {

namespace {

const QString kCalque = QStringLiteral("outils");
const char *const kEnAttente = "zelvaroOutilsEnAttente";

} // namespace

QCPLayer *calqueOutils(QCustomPlot *plot)
{
    if (QCPLayer *calque = plot->layer(kCalque))
        return calque;
    plot->addLayer(kCalque, plot->layer(plot->layerCount() - 1), QCustomPlot::limAbove);
    QCPLayer *calque = plot->layer(kCalque);
    calque->setMode(QCPLayer::lmBuffered);
    return calque;
}

void redessinerOutilsPlusTard(QCustomPlot *plot)
{
    if (!plot || plot->property(kEnAttente).toBool())
        return;
    plot->setProperty(kEnAttente, true);
    QTimer::singleShot(0, plot, [plot] {
        plot->setProperty(kEnAttente, false);
        // QCPLayer::replot falls back to a full replot when the buffers are stale.
        calqueOutils(plot)->replot();
    });
}

} // namespace zelvaro
