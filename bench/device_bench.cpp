// Instrument link figures, with the simulated instrument answering at once:
//  - round trip of one "absorbance" exchange through the port's owner thread,
//    waited for on the interface thread (local event loop) and from a worker;
//  - processor time spent by the whole process during a silent 1 s wait;
//  - processor use of the whole process while the link is connected and idle
//    (its owner looks at the open port now and then).
// Run by hand: bench_device [runs]
#include "BenchSupport.h"
#include "SimulatedInstrument.h"

#include "link/InstrumentLink.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

using namespace zelvaro;
using namespace zelvaro::bench;

namespace {

template <typename Wait>
std::vector<double> roundTrips(InstrumentLink &link, int runs, Wait wait)
{
    return timeRuns(runs, 20, [&](int) {
        const auto r = wait(link.absorbance());
        if (!r.ok()) {
            std::fprintf(stderr, "exchange failed: %s\n", linkFailureName(r.error().reason));
            std::exit(1);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    sim::SimulatedInstrument instrument('A');
    const PortDescription port{QString::fromStdString(instrument.devicePath()),
                               QStringLiteral("USB2.0-Serial"),
                               QStringLiteral("USB VID:PID=1A86:7523")};
    LinkTimings timings;
    timings.replyDeadlineMs = 1000; // the silent wait below lasts exactly this long
    InstrumentLink link(timings, [&] { return std::vector{port}; });
    if (!*link.attemptConnection().wait() || !link.waitForAnnouncement().wait().ok()) {
        std::fprintf(stderr, "cannot reach the simulated instrument\n");
        return 1;
    }

    report("absorbance round trip, interface-thread wait",
           roundTrips(link, runs, [](const Pending<Nombre> &p) { return p.waitOnUiThread(); }));
    std::vector<double> worker;
    std::thread([&] {
        worker = roundTrips(link, runs, [](const Pending<Nombre> &p) { return p.waitBlocking(); });
    }).join();
    report("absorbance round trip, worker-thread wait", worker);

    instrument.setReply(sim::Command::Absorbance, sim::silence());
    for (const bool onUi : {true, false}) {
        double cpu = 0, wall = 0;
        const auto measure = [&] {
            const double c0 = processCpuMs(), t0 = nowMs();
            auto pending = link.absorbance();
            const auto r = onUi ? pending.waitOnUiThread() : pending.waitBlocking();
            cpu = processCpuMs() - c0;
            wall = nowMs() - t0;
            if (r.ok() || r.error().reason != LinkFailure::Deadline)
                std::fprintf(stderr, "expected a missed deadline\n");
        };
        if (onUi)
            measure();
        else
            std::thread(measure).join();
        std::printf("silent wait (%s): %.0f ms wall, %.2f ms processor time (whole process)\n",
                    onUi ? "interface thread" : "worker thread", wall, cpu);
    }

    const double c0 = processCpuMs(), t0 = nowMs();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpu = processCpuMs() - c0, wall = nowMs() - t0;
    std::printf("connected and idle, port looked at every %d ms: %.3f %% of one core (whole process)\n",
                timings.idleCheckMs, 100.0 * cpu / wall);
    return 0;
}
