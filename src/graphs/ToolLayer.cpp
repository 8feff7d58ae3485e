#include "graphs/ToolLayer.h"

#include "graphs/Graphique.h"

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
        QCPLayer *calque = calqueOutils(plot);
        // A picture of its own only while a tool is on it: an empty layer is drawn
        // with the others, and the graph keeps one picture fewer.
        const QCPLayer::LayerMode mode = calque->children().isEmpty() ? QCPLayer::lmLogical : QCPLayer::lmBuffered;
        if (calque->mode() != mode) {
            calque->setMode(mode);
            redessinerPlusTard(plot);
        } else if (auto *g = qobject_cast<Graphique *>(plot)) {
            g->redessinerCalque(calque);
        } else {
            // QCPLayer::replot falls back to a full replot when the buffers are stale.
            calque->replot();
        }
    });
}

} // namespace zelvaro
