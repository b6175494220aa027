#pragma once

#include "features/cycle_tracker/domain/cycle_models.h"

#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

// Cycle and period lengths of the natural-cycle records.
struct CycleStatistics {
    // Cycle lengths used, at most the window.
    int completedCycleCount = 0;
    int periodCount = 0;
    std::optional<double> averageCycleLengthDays;
    std::optional<int> shortestCycleLengthDays;
    std::optional<int> longestCycleLengthDays;
    // Population standard deviation.
    std::optional<double> cycleLengthStdDevDays;
    std::optional<double> averagePeriodLengthDays;
    // Natural periods on record, those without an end yet included.
    int recordedPeriodCount = 0;

    bool operator==(const CycleStatistics &) const = default;
};

struct CycleTrendPoint {
    DateTime startDate;
    std::optional<int> cycleLengthDays;
    std::optional<int> periodLengthDays;

    bool operator==(const CycleTrendPoint &) const = default;
};

class CycleStatisticsCalculator {
public:
    explicit constexpr CycleStatisticsCalculator(int windowSize = 12) noexcept : _windowSize(windowSize) {}

    int windowSize() const noexcept { return _windowSize; }

    // Cycle lengths from the window's newest complete natural cycles; period lengths from all.
    CycleStatistics calculate(const QList<MenstrualCycle> &cycles) const;
    // The window's newest natural cycles, oldest first.
    QList<CycleTrendPoint> trendPoints(const QList<MenstrualCycle> &cycles) const;

private:
    int _windowSize;
};

class CalculateCycleStatistics {
public:
    explicit CalculateCycleStatistics(std::shared_ptr<const CycleStatisticsCalculator> calculator);

    CycleStatistics operator()(const QList<MenstrualCycle> &cycles) const;

private:
    std::shared_ptr<const CycleStatisticsCalculator> _calculator;
};

} // namespace vevuvi
