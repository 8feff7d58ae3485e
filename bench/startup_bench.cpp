// Start-up benchmark: the time from the application's process start to the first
// paint of its maximised main window as the X server receives it, the resident
// memory then, and how many batches of paint the main window took to get there.
// Each run starts the application's own executable (everything main() does) under
// firstpaint, which watches the server's damage from before the start.
//   startup_bench [runs] [program...]
// With several programs (e.g. an older build and this one) the runs alternate
// between them, so that a busy machine weighs on each alike. The default program
// is the zelvaro beside this benchmark.
#include "BenchDisplay.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    long kib = 0;
    int paints = 0; // batches of damage over the main window, up to its full paint
};

// How long a start may take before the run fails: it takes a fraction of a
// second, several on a busy machine.
constexpr int kDelaiMs = 15000;

// One start under firstpaint; false when the window was not painted, with what
// firstpaint saw in `dit`.
bool mesurer(const QString &watcher, const QString &program, const QProcessEnvironment &env, Run &run,
             QByteArray &dit)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice()); // the application's own output
    // A main window of at least 1800 x 900 on the 1920 x 1080 screen is the maximised one.
    p.start(watcher, {"-W", "1800", "-H", "900", "-t", QString::number(kDelaiMs), "--", program});
    // firstpaint ends the program within 5 s of its deadline.
    const bool fini = p.waitForFinished(kDelaiMs + 10000);
    if (!fini) {
        p.terminate(); // it ends the program too
        if (!p.waitForFinished(8000))
            p.kill();
    }
    dit = p.readAllStandardOutput();
    if (!fini) {
        dit += "(firstpaint did not end in time)\n";
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    // "<ms> paint <id> <pixels>" for each batch, then "<ms> painted <id> <w>x<h> rss <KiB>".
    std::map<QByteArray, int> paints;
    for (const QByteArray &line : dit.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() >= 3 && f[1] == "paint")
            ++paints[f[2]];
        if (f.size() >= 6 && f[1] == "painted") {
            run.ms = f[0].toDouble();
            run.kib = f[5].toLong();
            run.paints = paints[f[2]];
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication core(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QDir here(QCoreApplication::applicationDirPath());
    QStringList programs;
    for (int i = 2; i < argc; ++i)
        programs << QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    if (programs.isEmpty())
        programs << here.filePath(QStringLiteral("zelvaro"));
    const QString watcher = here.filePath(QStringLiteral("firstpaint"));

    const zelvaro::bench::BenchDisplay display;
    std::printf("mode: %s\n", qPrintable(display.mode()));
    if (display.environment().value(QStringLiteral("QT_QPA_PLATFORM")) != QStringLiteral("xcb")) {
        std::fprintf(stderr, "no X server: the first paint is timed as an X server receives it\n");
        return 1;
    }
    std::vector<std::vector<Run>> results(std::size_t(programs.size()));
    for (int i = -1; i < runs; ++i) { // run -1 warms up the caches and the window manager
        for (qsizetype k = 0; k < programs.size(); ++k) {
            Run run;
            QByteArray dit;
            if (!mesurer(watcher, programs[k], display.environment(), run, dit)) {
                const std::string quel = i < 0 ? std::string("the warm-up run") : "run " + std::to_string(i + 1);
                std::fprintf(stderr,
                             "%s, %s: no window of at least 1800 x 900 (the main window, maximised) was painted "
                             "within %d s; firstpaint saw:\n",
                             qPrintable(programs[k]), quel.c_str(), kDelaiMs / 1000);
                for (const QByteArray &line : dit.split('\n'))
                    if (!line.isEmpty())
                        std::fprintf(stderr, "    %s\n", line.constData());
                return 1;
            }
            if (i >= 0)
                results[std::size_t(k)].push_back(run);
        }
    }
    for (qsizetype k = 0; k < programs.size(); ++k) {
        std::vector<Run> &r = results[std::size_t(k)];
        std::printf("%s\n", qPrintable(programs[k]));
        std::vector<double> ms, kib, paints;
        for (const Run &x : r) {
            ms.push_back(x.ms);
            kib.push_back(double(x.kib) / 1024.0);
            paints.push_back(x.paints);
        }
        zelvaro::bench::report("  process start to the first paint, maximised", ms);
        std::sort(kib.begin(), kib.end());
        std::sort(paints.begin(), paints.end());
        std::printf("  resident memory then: median %.1f MiB\n", kib[kib.size() / 2]);
        std::printf("  main-window paint batches until then: median %.0f, most %.0f\n", paints[paints.size() / 2],
                    paints.back());
    }
    return 0;
}
