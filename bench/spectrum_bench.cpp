// Spectrum redraw benchmark: one redraw (spline and 0.1 nm curve, points, clipped
// background) followed by a full replot of a 1920 x 1080 graph, offscreen.
//   spectrum_bench [runs]
#include "base/Platform.h"
#include "widgets/Display.h"
#include "modes/Spline.h"
#include "graphs/SpectrumPlot.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Chrono.h"

using zelvaro::bench::afficher;
using zelvaro::bench::chronometrer;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zelvaro::applyLook();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    using namespace zelvaro;
    Figure figure = createSpectrumFigure(nullptr, spectrumTitle());
    figure.plot->resize(1920, 1080);
    figure.plot->show();
    const QImage fond(picturePath("images/spectre_fond.png"));
    if (fond.isNull()) {
        std::fprintf(stderr, "images/spectre_fond.png is missing\n");
        return 1;
    }
    const std::vector<int> x = {415, 445, 480, 515, 555, 590, 630, 680};
    // Two spectra in turn, so every run really changes the drawing.
    const std::vector<double> spectres[2] = {{0.05, 0.08, 0.15, 0.42, 0.95, 0.61, 0.18, 0.07},
                                             {1.234, 0.987, 0.456, 0.123, 0.045, 0.067, 0.234, 0.789}};
    SpectreDessin dessin;
    const StyleSpectre style;

    afficher("spline + 2650-value curve", runs, chronometrer(runs, [&](int i) {
                 const QuadraticSpline s(x, spectres[i % 2]);
                 volatile double sink = s(sampleGrid(415, 680)).back();
                 (void)sink;
             }));
    afficher("redraw + replot 1920x1080, background", runs, chronometrer(runs, [&](int i) {
                 redessinerSpectre(figure, x, spectres[i % 2], style, true, fond, dessin);
                 figure.plot->replot(QCustomPlot::rpImmediateRefresh);
             }));
    afficher("redraw + replot 1920x1080, no background", runs, chronometrer(runs, [&](int i) {
                 redessinerSpectre(figure, x, spectres[i % 2], style, false, fond, dessin);
                 figure.plot->replot(QCustomPlot::rpImmediateRefresh);
             }));
    redessinerSpectre(figure, x, spectres[0], style, true, fond, dessin);
    afficher("replot only (e.g. crosshair motion), background", runs, chronometrer(runs, [&](int) {
                 figure.plot->replot(QCustomPlot::rpImmediateRefresh);
             }));
    return 0;
}
