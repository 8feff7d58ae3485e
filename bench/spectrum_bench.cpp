// Spectrum redraw benchmark: one redraw (spline and 0.1 nm curve, points, clipped
// background) followed by a full replot of a 1920 x 1080 graph and the widget's
// paint, shown where BenchDisplay says (a real X server with a window manager
// when one is available); the mode that ran is printed with the figures.
//   spectrum_bench [runs]        (parent: starts itself once as the child)
#include "BenchDisplay.h"
#include "BenchSupport.h"

#include "base/Platform.h"
#include "base/Spline.h"
#include "widgets/Display.h"
#include "graphs/SpectrumPlot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using zelvaro::bench::report;
using zelvaro::bench::timeRuns;

// Counts the paints of the watched widget.
class Peintures : public QObject
{
public:
    int n = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

int enfant(int argc, char **argv, int runs)
{
    QApplication app(argc, argv);
    zelvaro::applyLook();

    using namespace zelvaro;
    Figure figure = createSpectrumFigure(nullptr, spectrumTitle());
    Peintures peintures;
    figure.plot->installEventFilter(&peintures);
    figure.plot->setGeometry(0, 0, 1920, 1080);
    figure.plot->showFullScreen();
    QElapsedTimer attente;
    attente.start();
    while (!(figure.plot->isVisible() && figure.plot->size() == QSize(1920, 1080) && peintures.n > 0)) {
        if (attente.elapsed() > 20000) {
            std::fprintf(stderr, "the graph was never shown at 1920x1080 (%dx%d, visible %d, %d paints)\n",
                         figure.plot->width(), figure.plot->height(), int(figure.plot->isVisible()), peintures.n);
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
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
    // The replot repaints the widget at once; its paint reaches the display.
    const auto peindre = [&] {
        const int avant = peintures.n;
        figure.plot->replot(QCustomPlot::rpImmediateRefresh);
        if (peintures.n == avant) {
            std::fprintf(stderr, "a replot did not paint the widget\n");
            std::exit(1);
        }
    };

    report("spline + 2650-value curve", timeRuns(runs, 5, [&](int i) {
        const QuadraticSpline s(x, spectres[i % 2]);
        volatile double sink = s(sampleGrid(415, 680)).back();
        (void)sink;
    }));
    report("redraw + replot + paint 1920x1080, background", timeRuns(runs, 5, [&](int i) {
        redessinerSpectre(figure, x, spectres[i % 2], style, true, fond, dessin);
        peindre();
    }));
    report("redraw + replot + paint 1920x1080, no background", timeRuns(runs, 5, [&](int i) {
        redessinerSpectre(figure, x, spectres[i % 2], style, false, fond, dessin);
        peindre();
    }));
    redessinerSpectre(figure, x, spectres[0], style, true, fond, dessin);
    report("replot + paint only (crosshair motion), background", timeRuns(runs, 5, [&](int) {
        peindre();
    }));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (argc > 2 && QByteArray(argv[2]) == "--child")
        return enfant(argc, argv, runs);

    QCoreApplication core(argc, argv);
    const zelvaro::bench::BenchDisplay display;
    std::printf("mode: %s\n", qPrintable(display.mode()));
    std::fflush(stdout);
    QProcess p;
    p.setProcessEnvironment(display.environment());
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QString::number(runs), QStringLiteral("--child")});
    p.waitForFinished(-1);
    return p.exitCode();
}
