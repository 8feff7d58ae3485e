// Start-up benchmark: time from process start to the first paint of the main
// window at its maximised size, and the resident memory then, over several runs.
// The window is shown where BenchDisplay says (a real X server with a window
// manager when one is available); the mode that ran is printed with the figures.
//   startup_bench [runs]        (parent: starts itself as a child runs + 1 times)
#include "BenchDisplay.h"
#include "BenchSupport.h"

#include "app/App.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes the first paint of a widget of the main window once the window has its
// maximised size (the window manager maximises it after it is first shown), then
// reports as soon as that paint has been handed to the display.
class PremierePeinture : public QObject
{
public:
    zelvaro::App *app = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || vue_ || !app || !o->isWidgetType())
            return false;
        const auto *w = static_cast<QWidget *>(o);
        if (w->window() != app || !app->isMaximized() || app->size() == QSize(1280, 960))
            return false;
        vue_ = true;
        QTimer::singleShot(0, [] {
            std::printf("ready %ld\n", zelvaro::bench::residentKiB());
            std::fflush(stdout);
            std::_Exit(0);
        });
        return false;
    }

private:
    bool vue_ = false;
};

int enfant(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    // As the application starts: nothing is printed by the libraries.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    PremierePeinture guetteur;
    qapp.installEventFilter(&guetteur); // before the App: it may paint while it is built
    zelvaro::applyLook();
    zelvaro::initScaleFactor();
    zelvaro::App app;
    guetteur.app = &app;
    // The App shows itself in its constructor; a paint already handled there did
    // not know the App yet, so ask for one more.
    app.update();
    QTimer::singleShot(30000, [] {
        std::fprintf(stderr, "the main window was never painted maximised (no window manager?)\n");
        std::_Exit(2);
    });
    return qapp.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return enfant(argc, argv);

    QCoreApplication core(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const zelvaro::bench::BenchDisplay display;
    std::printf("mode: %s\n", qPrintable(display.mode()));
    std::vector<double> ms;
    std::vector<long> kib;
    for (int i = -1; i < runs; ++i) { // run -1 warms up the caches and the window manager
        QProcess p;
        p.setProcessEnvironment(display.environment());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const double t0 = zelvaro::bench::nowMs();
        p.start(QCoreApplication::applicationFilePath(), {"--child"});
        if (!p.waitForReadyRead(40000)) {
            std::fprintf(stderr, "run %d: no answer\n", i);
            return 1;
        }
        const double elapsed = zelvaro::bench::nowMs() - t0;
        const QByteArray answer = p.readAllStandardOutput();
        p.waitForFinished();
        if (!answer.startsWith("ready")) {
            std::fprintf(stderr, "run %d: %s\n", i, answer.constData());
            return 1;
        }
        if (i < 0)
            continue;
        ms.push_back(elapsed);
        kib.push_back(QString::fromLatin1(answer).split(' ').value(1).trimmed().toLong());
    }
    zelvaro::bench::report("start-up to the first paint of the maximised main window", ms);
    std::sort(kib.begin(), kib.end());
    std::printf("resident memory then: median %.1f MB\n", kib[kib.size() / 2] / 1024.0);
    return 0;
}
