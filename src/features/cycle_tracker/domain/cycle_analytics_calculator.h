/*
 * Defines the analytics result types and the calculator that fills them from cycles and day logs.
 * Each frequency entry carries its own total, so a share can be worked out without the surrounding
 * snapshot. CalculateCycleAnalytics wraps the calculator as a callable and adds no logic.
 */
#pragma once

#include "features/cycle_tracker/domain/cycle_statistics_calculator.h"

#include <QList>

#include <memory>

namespace vevuvi {

// A dayCount of 5, cycleCount of 2 and loggedCycleCount of 3 mean five logs with the symptom,
// spread over 2 of 3 logged cycles.
struct CycleSymptomFrequency {
    CycleSymptomType type = CycleSymptomType::other;
    int dayCount = 0;
    // Cycles in which the symptom was logged.
    int cycleCount = 0;
    int loggedCycleCount = 0;

    bool operator==(const CycleSymptomFrequency &) const = default;
};

struct CyclePainFrequency {
    CyclePainLocation location = CyclePainLocation::other;
    int dayCount = 0;
    int cycleCount = 0;
    int loggedCycleCount = 0;
    // The strongest intensity entered for this location across the counted logs.
    CycleIntensity maxIntensity = CycleIntensity::none;

    bool operator==(const CyclePainFrequency &) const = default;
};

// Measured against bleeding days rather than cycles; intensities with no days get no entry.
struct CycleBleedingFrequency {
    BleedingIntensity intensity = BleedingIntensity::unspecified;
    int dayCount = 0;
    // Days with any bleeding, the same in every entry.
    int bleedingDayCount = 0;

    bool operator==(const CycleBleedingFrequency &) const = default;
};

struct CycleAnalyticsSnapshot {
    CycleStatistics statistics;
    QList<CycleTrendPoint> trendPoints;
    QList<CycleSymptomFrequency> symptomFrequencies;
    QList<CyclePainFrequency> painFrequencies;
    QList<CycleBleedingFrequency> bleedingFrequencies;
    // Logs that record anything.
    int loggedDayCount = 0;
    // Distinct cycles those logs belong to.
    int loggedCycleCount = 0;
    // Logs with at least one pain entry. A log with two locations adds 1 here but 1 to each
    // location's dayCount, so those can sum to more.
    int painDayCount = 0;

    bool operator==(const CycleAnalyticsSnapshot &) const = default;
};

class CycleAnalyticsCalculator {
public:
    CycleAnalyticsCalculator(std::shared_ptr<const CycleStatisticsCalculator> statistics, int windowSize = 12);

    int windowSize() const noexcept { return _windowSize; }

    CycleAnalyticsSnapshot calculate(const QList<MenstrualCycle> &cycles, const QList<CycleDayLog> &dayLogs) const;

private:
    std::shared_ptr<const CycleStatisticsCalculator> _statistics;
    // Passed on to the trend points only.
    int _windowSize;
};

class CalculateCycleAnalytics {
public:
    explicit CalculateCycleAnalytics(std::shared_ptr<const CycleAnalyticsCalculator> calculator);

    CycleAnalyticsSnapshot operator()(const QList<MenstrualCycle> &cycles, const QList<CycleDayLog> &dayLogs) const;

private:
    std::shared_ptr<const CycleAnalyticsCalculator> _calculator;
};

} // namespace vevuvi
