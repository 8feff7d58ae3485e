// What the benchmarks share: their clocks, the timing of repeated runs and the
// line that sums the samples up.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace zelvaro::bench {

// Processor time used so far by the whole process, every thread included.
inline double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Resident memory of this process (VmRSS), in KiB; -1 if unknown.
inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

inline double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Runs f(i) for i = 0 .. warmUp - 1 unmeasured (buffers, glyph caches, scaled
// pictures, the link's first exchanges), then for i = 0 .. runs - 1 measured;
// the milliseconds of each measured run.
template <typename F>
std::vector<double> timeRuns(int runs, int warmUp, F &&f)
{
    for (int i = 0; i < warmUp; ++i)
        f(i);
    std::vector<double> ms;
    ms.reserve(std::size_t(std::max(runs, 0)));
    for (int i = 0; i < runs; ++i) {
        const double t0 = nowMs();
        f(i);
        ms.push_back(nowMs() - t0);
    }
    return ms;
}

// One line: median, 90th percentile, smallest and largest of the samples (ms).
inline void report(const char *what, std::vector<double> samples)
{
    if (samples.empty()) {
        std::printf("%-52s no runs\n", what);
        return;
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::size_t(q * double(samples.size() - 1))]; };
    std::printf("%-52s median %.3f ms  p90 %.3f ms  min %.3f ms  max %.3f ms  (%zu runs)\n", what, at(0.5),
                at(0.9), samples.front(), samples.back(), samples.size());
}

} // namespace zelvaro::bench
