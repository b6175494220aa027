// Failing a benchmark run so that the statistics over its repetitions can still be made.
#pragma once

#include <benchmark/benchmark.h>

namespace vevuvi::bench {

// Fails the run before its loop. The loop is still entered (it runs no iteration), so the run
// reports the iteration count of its other repetitions: Google Benchmark stops the program
// when the repetitions of one benchmark differ in it. Inside the loop, SkipWithError and
// break instead, with no PauseTiming or ResumeTiming after it (both stop the program then).
inline void skipBeforeLoop(benchmark::State &state, const char *why)
{
    state.SkipWithError(why);
    for (auto _ : state) {
    }
}

} // namespace vevuvi::bench
