// Timing for the benchmarks: a few warm-up runs, then the median, min and max.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace zelvaro::bench {

struct Mesure
{
    double mediane, min, max;
};

// Runs f(i) for i = 0 .. runs - 1 after five warm-up runs (buffers, glyph caches,
// scaled pictures); milliseconds.
template <typename F>
Mesure chronometrer(int runs, F &&f)
{
    for (int i = 0; i < 5; ++i)
        f(i);
    std::vector<double> ms;
    ms.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        f(i);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

inline void afficher(const char *quoi, int runs, const Mesure &m)
{
    std::printf("%-52s %4d runs: median %6.2f ms (min %6.2f, max %6.2f)\n", quoi, runs, m.mediane,
                m.min, m.max);
}

} // namespace zelvaro::bench
