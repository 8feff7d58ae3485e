// Small helpers the benchmarks share: clocks and the printed summary of samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace zelvaro::bench {

// Processor time used so far by the whole process, every thread included.
inline double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

inline double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// One line: median, 90th percentile and largest of the samples (ms).
inline void report(const char *what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::size_t(q * double(samples.size() - 1))]; };
    std::printf("%-44s median %.3f ms  p90 %.3f ms  max %.3f ms  (%zu runs)\n", what, at(0.5), at(0.9),
                samples.back(), samples.size());
}

} // namespace zelvaro::bench
