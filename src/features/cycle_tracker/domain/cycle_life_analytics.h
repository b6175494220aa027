#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

// The other features' daily values compared with the cycle, in this fixed order.
enum class CycleLifeMetric {
    sleepDuration,
    sleepQuality,
    mood,
    anxiety,
    energy,
    selfRatedFocus,
    focusMinutes,
    productivity,
    habitAdherence,
    weightDeviation,
};
constexpr auto enumNameTable(CycleLifeMetric)
{
    return enumNames(u"sleepDuration", u"sleepQuality", u"mood", u"anxiety", u"energy", u"selfRatedFocus",
                     u"focusMinutes", u"productivity", u"habitAdherence", u"weightDeviation");
}

struct CycleLifeMetricPoint {
    // 1 to 60.
    int cycleDay = 1;
    double mean = 0;
    int cycleCount = 0;

    bool operator==(const CycleLifeMetricPoint &) const = default;
};

struct CycleLifeMetricSummary {
    CycleLifeMetric metric = CycleLifeMetric::sleepDuration;
    // Ascending by cycle day.
    QList<CycleLifeMetricPoint> points;
    int sampleCount = 0;
    int cycleCount = 0;
    double mean = 0;

    bool operator==(const CycleLifeMetricSummary &) const = default;
};

struct CyclePersonalInsight {
    CycleLifeMetric metric = CycleLifeMetric::sleepDuration;
    QString title;
    QString message;
    CyclePersonalInsightStrength strength = CyclePersonalInsightStrength::emerging;
    // Values inside the days before a period start, and their cycles.
    int sampleCount = 0;
    int cycleCount = 0;

    bool operator==(const CyclePersonalInsight &) const = default;
};

struct CycleLifeAnalyticsSnapshot {
    static constexpr qsizetype maxInsights = 6;

    int linkedDayCount = 0;
    int linkedCycleCount = 0;
    // One per metric with a value, in the metric order.
    QList<CycleLifeMetricSummary> metrics;
    // Strongest first.
    QList<CyclePersonalInsight> insights;

    std::optional<CycleLifeMetricSummary> summaryFor(CycleLifeMetric metric) const;
    bool isEmpty() const noexcept { return linkedDayCount == 0 && metrics.isEmpty() && insights.isEmpty(); }

    bool operator==(const CycleLifeAnalyticsSnapshot &) const = default;
};

// Averages of the user's own daily records by day of the cycle, and the days just before a
// recorded period start against all others. Pure.
class CycleLifeAnalyticsCalculator {
public:
    static constexpr int maxCycles = 8;
    static constexpr int maxCycleDay = 60;
    // Days before the next start that count as near the period, both ends included.
    static constexpr int windowDays = 5;

    CycleLifeAnalyticsSnapshot calculate(const QList<MenstrualCycle> &cycles,
                                         const QList<CycleLifeDailyData> &dailyData) const;

    // Exposed for the pages that show the same values.
    static QString formatValue(CycleLifeMetric metric, double value);
    static QString insightTitle(CycleLifeMetric metric, double difference);
};

// Chooses the cycles and the year before the day, loads the other features' data and runs the
// calculator. Failures of the data port pass through.
class CalculateCycleLifeAnalytics {
public:
    static constexpr int defaultLookbackDays = 365;

    explicit CalculateCycleLifeAnalytics(std::shared_ptr<CycleLifeDataPort> lifeData,
                                         CycleLifeAnalyticsCalculator calculator = {},
                                         int lookbackDays = defaultLookbackDays);
    virtual ~CalculateCycleLifeAnalytics() = default;

    virtual QCoro::Task<CycleLifeAnalyticsSnapshot> call(QList<MenstrualCycle> cycles, DateTime referenceDate,
                                                         QString userId);

private:
    std::shared_ptr<CycleLifeDataPort> _lifeData;
    CycleLifeAnalyticsCalculator _calculator;
    int _lookbackDays;
};

} // namespace vevuvi
