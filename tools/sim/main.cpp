// zelvaro_sim: starts a simulated instrument and prints the device path to open.
// Usage: zelvaro_sim [--sensor A|B] [--absorbance N] [--spectrum "N N ..."]
//                    [--delay MS] [--boot MS]
// Values are absorbances times 1000, as the instrument sends them. Each command
// received is printed; Ctrl-C ends the simulator.
#include "SimulatedInstrument.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

namespace {
// Set by the signal handler and read by the polling loop below; being atomic, the store made in
// the handler is seen by the main thread.
std::atomic<bool> g_quit{false};
void onSignal(int) { g_quit = true; }

int usage()
{
    std::fprintf(stderr, "usage: zelvaro_sim [--sensor A|B] [--absorbance N] "
                         "[--spectrum \"N N ...\"] [--delay MS] [--boot MS]\n");
    return 2;
}
} // namespace

int main(int argc, char **argv)
{
    char sensor = 'A';
    std::string absorbance, spectrum;
    int delayMs = 0, bootMs = 0;
    // Every option takes a value, so i skips past it; a trailing option with no value, an unknown
    // option or a sensor other than A or B ends with the usage text and exit status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--sensor" && (value == "A" || value == "B"))
            sensor = value[0];
        else if (arg == "--absorbance")
            absorbance = value;
        else if (arg == "--spectrum")
            spectrum = value;
        else if (arg == "--delay")
            delayMs = std::atoi(value.c_str());
        else if (arg == "--boot")
            bootMs = std::atoi(value.c_str());
        else
            return usage();
    }

    zelvaro::sim::SimulatedInstrument instrument(sensor);
    instrument.setAnnouncement(zelvaro::sim::reply(std::string(1, sensor), bootMs));
    instrument.setReplyDelay(delayMs);
    if (!absorbance.empty())
        instrument.setAbsorbance(absorbance);
    if (!spectrum.empty()) {
        // The spectrum is split on whitespace: "12 340 5" gives the three fields "12", "340" and
        // "5".
        std::istringstream in(spectrum);
        std::vector<std::string> fields;
        for (std::string f; in >> f;)
            fields.push_back(f);
        instrument.setSpectrum(fields);
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Flushed at once so a program reading this output through a pipe gets the path before any
    // command arrives.
    std::printf("%s\n", instrument.devicePath().c_str());
    std::fflush(stdout);

    std::size_t shown = 0;
    int opens = 0;
    // Polled every 100 ms, so several openings between two polls show as one line with the latest
    // count.
    while (!g_quit && !instrument.unplugged()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (const int n = instrument.openCount(); n != opens) {
            opens = n;
            std::fprintf(stderr, "port opened (%d)\n", n);
        }
        // shown counts the commands already printed, so each pass prints only the new ones.
        const auto commands = instrument.commands();
        for (; shown < commands.size(); ++shown)
            std::fprintf(stderr, "received: %s\n", commands[shown].c_str());
    }
    return 0;
}
