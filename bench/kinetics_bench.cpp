// Kinetics figures:
//  - the exponential model on 10 000 readings: the fit alone, and the whole
//    model (fit, 400-point curve, rounded value at every reading);
//  - processor time of the run's worker while it waits, in its countdown and
//    between two readings, on the system clock.
// Run by hand: kinetics_bench [runs]
#include "kinetics/AcquisitionCinetique.h"
#include "kinetics/ModeleExponentiel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

using namespace zelvaro;

namespace {

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.3f ms   min %8.3f ms   max %8.3f ms\n", what, ms[ms.size() / 2], ms.front(),
                ms.back());
}

template <typename Fn>
std::vector<double> timed(int runs, Fn fn)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

class Silencieux final : public RapportsAcquisition
{
public:
    void statut(const QString &) override {}
    void mesure(const MesureCinetique &) override {}
    void fin(const QString &, int) override {}
    void lienPerdu() override {}
};

// Processor time of the whole process over `secondes` while a run waits.
double cpuPourcent(const ReglagesCinetique &reglages, double secondes)
{
    HorlogeSysteme horloge;
    Silencieux rapports;
    AcquisitionCinetique run(horloge, [] { return std::optional(Nombre::reel(0.5)); }, rapports);
    run.demarrer(reglages);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // past the first reading
    const double cpu0 = processCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(secondes));
    const double cpu = processCpuMs() - cpu0;
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    run.demanderArret();
    run.attendreFin();
    return 100.0 * cpu / wall;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    // 10 000 readings every 5 s after a 30 s delay, a charge with some noise,
    // in thousandths as the instrument gives them.
    std::vector<double> t, y;
    for (int k = 0; k < 10000; ++k) {
        t.push_back((30 + 5.0 * k) / 60);
        y.push_back(std::nearbyint(1000 * (0.8 * (1 - std::exp(-0.01 * t.back())) + 0.003 * std::sin(1.7 * k)))
                    / 1000);
    }
    const double finAxe = 1.1 * t.back();
    if (!ajuster(t, y)) {
        std::printf("the fit failed\n");
        return 1;
    }
    std::printf("exponential model, %zu readings, %d runs\n", t.size(), runs);
    report("fit alone", timed(runs, [&] { (void)ajuster(t, y); }));
    report("fit + curve + values at every reading", timed(runs, [&] { (void)modeliser(t, y, finAxe, t); }));

    std::printf("worker processor use while waiting (whole process, %% of one core)\n");
    std::printf("  countdown (delay 60 s):           %.3f %%\n", cpuPourcent({60, 30, 20}, 5.0));
    std::printf("  between readings (every 120 s):   %.3f %%\n", cpuPourcent({0, 120, 20}, 5.0));
    return 0;
}
