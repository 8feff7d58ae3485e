// Kinetics figures, computations only (no window, no paint):
//  - the exponential model on 10 000 readings: the fit alone, and the whole
//    model (fit, 400-point curve, rounded value at every reading), median and
//    90th percentile of `runs` runs;
//  - processor time of the run's worker while it waits, in its countdown and
//    between two readings, on the system clock.
// Run by hand: kinetics_bench [runs]
#include "BenchSupport.h"
#include "kinetics/AcquisitionCinetique.h"
#include "kinetics/ModeleExponentiel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace zelvaro;
using namespace zelvaro::bench;

namespace {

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
    const double cpu0 = processCpuMs(), t0 = nowMs();
    std::this_thread::sleep_for(std::chrono::duration<double>(secondes));
    const double cpu = processCpuMs() - cpu0, wall = nowMs() - t0;
    run.demanderArret();
    run.attendreFin();
    return 100.0 * cpu / wall;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    // 10 000 readings every 5 s after a 30 s delay, a charge with some noise,
    // in thousandths as the instrument gives them.
    std::vector<double> t, y;
    for (int k = 0; k < 10000; ++k) {
        t.push_back((30 + 5.0 * k) / 60);
        y.push_back(std::nearbyint(1000 * (0.8 * (1 - std::exp(-0.01 * t.back())) + 0.003 * std::sin(1.7 * k)))
                    / 1000);
    }
    const double finAxe = 1.1 * t.back();
    const auto aj = ajuster(t, y);
    if (!aj) {
        std::printf("the fit failed\n");
        return 1;
    }
    std::printf("computation benchmark, no window: exponential model, %zu readings, %d runs\n", t.size(),
                runs);
    std::printf("  fitted a = %.6f, b = %.6f per minute (readings made with 0.8 and 0.01)\n", aj->a, aj->b);
    report("fit alone", timeRuns(runs, 5, [&](int) { (void)ajuster(t, y); }));
    report("fit + curve + values at every reading",
           timeRuns(runs, 5, [&](int) { (void)modeliser(t, y, finAxe, t); }));

    std::printf("worker processor use while waiting (whole process, %% of one core)\n");
    std::printf("  countdown (delay 60 s):           %.3f %%\n", cpuPourcent({60, 30, 20}, 5.0));
    std::printf("  between readings (every 120 s):   %.3f %%\n", cpuPourcent({0, 120, 20}, 5.0));
    return 0;
}
