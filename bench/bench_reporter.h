// A console reporter that also keeps the CPU per iteration of every repetition, by benchmark,
// for the ratios a program prints after its runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vevuvi::bench {

class SpreadReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0 || run.run_type != Run::RT_Iteration)
                continue;
            _cpu[run.run_name.function_name].push_back(run.cpu_accumulated_time / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double min(const std::string &name) const
    {
        const auto it = _cpu.find(name);
        return it == _cpu.end() || it->second.empty() ? 0.0 : *std::min_element(it->second.begin(), it->second.end());
    }
    double max(const std::string &name) const
    {
        const auto it = _cpu.find(name);
        return it == _cpu.end() || it->second.empty() ? 0.0 : *std::max_element(it->second.begin(), it->second.end());
    }
    double median(const std::string &name) const
    {
        const auto it = _cpu.find(name);
        if (it == _cpu.end() || it->second.empty())
            return 0.0;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }

    // The median of `name` over the median of `floor` (0 when the floor did not run).
    double medianRatio(const std::string &name, const std::string &floor) const
    {
        const double below = median(floor);
        return below > 0 ? median(name) / below : 0.0;
    }
    // One line "name  min / median / max unit", the seconds scaled by `scale`.
    void printSpread(const std::string &name, double scale, const char *unit, int decimals = 2) const
    {
        std::printf("  %-34s %10.*f / %10.*f / %10.*f %s\n", name.c_str(), decimals, min(name) * scale, decimals,
                    median(name) * scale, decimals, max(name) * scale, unit);
    }

private:
    std::map<std::string, std::vector<double>> _cpu;
};

} // namespace vevuvi::bench
