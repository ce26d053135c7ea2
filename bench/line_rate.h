#pragma once

// What the scale benchmarks share: a carcass as a series of readings, and the rate reported as a
// ratio to the fastest line a scale is served on (a 9600-baud line carries about 50 frames a
// second; x_line = frames a second / 50).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

constexpr double lineFramesPerSecond = 50;

using Clock = std::chrono::steady_clock;

inline void reportLineRate(benchmark::State& state, int64_t frames, Clock::time_point started)
{
    state.SetItemsProcessed(frames);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    state.counters["x_line"] = seconds > 0 ? double(frames) / seconds / lineFramesPerSecond : 0;
}

// A carcass arriving, settling and leaving: weights in tenths of a kilogram.
inline std::vector<int> carcassWeights()
{
    std::vector<int> w;
    for (int i = 0; i <= 20; ++i)
        w.push_back(i * 2455 / 20);
    for (int i = 0; i < 40; ++i)
        w.push_back(2455);
    for (int i = 20; i >= 0; --i)
        w.push_back(i * 2455 / 20);
    return w;
}

} // namespace bench
