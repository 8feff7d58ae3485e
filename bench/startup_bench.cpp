// Start-up benchmark: time from process start to the main window shown with the
// event loop idle (offscreen), and the resident memory then, over several runs.
//   startup_bench [runs]        (parent: starts itself as a child `runs` times)
#include "app/App.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long residentKiB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int enfant(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    zelvaro::applyLook();
    zelvaro::initScaleFactor();
    zelvaro::App app;
    // A zero-delay timer fires once the loop has handled everything pending.
    QTimer::singleShot(0, [] {
        std::printf("ready %ld\n", residentKiB());
        std::fflush(stdout);
        std::_Exit(0);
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
    std::vector<double> ms;
    std::vector<long> kib;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {"--child"});
        if (!p.waitForReadyRead(30000)) {
            std::fprintf(stderr, "run %d: no answer\n", i);
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        kib.push_back(QString::fromLatin1(p.readAllStandardOutput()).split(' ').value(1).trimmed().toLong());
        p.waitForFinished();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(kib.begin(), kib.end());
    std::printf("start-up to idle main window, %d runs: median %.1f ms (min %.1f, max %.1f)\n", runs,
                ms[ms.size() / 2], ms.front(), ms.back());
    std::printf("resident memory then: median %.1f MB\n", kib[kib.size() / 2] / 1024.0);
    return 0;
}
