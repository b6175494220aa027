#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/analytics/fitness_analytics.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

enum class FitnessLifeMetric { sleepDuration, sleepQuality, mood, energy, focus, weightDeviation };
enum class FitnessLifePatternStrength { emerging, repeated };
enum class FitnessCyclePhase { menstrual, follicular, ovulatory, luteal, unknown };

// One calendar day of what other features recorded.
struct FitnessLifeDailyContext {
    DateTime date;
    std::optional<int> sleepMinutes;
    std::optional<double> sleepQuality;
    std::optional<double> mood;
    std::optional<double> energy;
    std::optional<double> focus;
    std::optional<double> weightKg;
    FitnessCyclePhase phase = FitnessCyclePhase::unknown;
    std::optional<QString> cycleId;
};

struct FitnessLifeCorrelation {
    FitnessLifeMetric metric = FitnessLifeMetric::sleepDuration;
    double coefficient = 0;
    int sampleCount = 0;
};

struct FitnessCyclePhaseActivityAverage {
    FitnessCyclePhase phase = FitnessCyclePhase::unknown;
    double averageActiveMinutes = 0;
    int dayCount = 0;
    int cycleCount = 0;
};

struct FitnessLifeInsight {
    QString title;
    QString message;
    FitnessLifePatternStrength strength = FitnessLifePatternStrength::emerging;
    int sampleCount = 0;
};

struct FitnessLifeAnalyticsSnapshot {
    QList<FitnessLifeCorrelation> correlations;
    QList<FitnessCyclePhaseActivityAverage> phaseAverages;
    QList<FitnessLifeInsight> insights;
};

// The days from `from` up to `toExclusive` (calendar days) that hold any data, oldest first.
class FitnessLifeDataPort {
public:
    virtual ~FitnessLifeDataPort() = default;
    virtual QCoro::Task<QList<FitnessLifeDailyContext>> loadDailyContext(DateTime from, DateTime toExclusive,
                                                                         QString userId) = 0;
};

// Persian labels of the metrics and phases.
QString fitnessLifeMetricLabel(FitnessLifeMetric metric);
QString fitnessCyclePhaseLabel(FitnessCyclePhase phase);
// Pearson's coefficient, clamped to -1..1; none for unequal or short series or no spread.
std::optional<double> fitnessPearson(const QList<double> &x, const QList<double> &y);

// Relates each report day's active minutes to the same day's sleep, check-in scores and weight
// (at least six pairs), averages them per cycle phase, and words up to six insights that
// describe associations only.
class FitnessLifeAnalyticsCalculator {
public:
    FitnessLifeAnalyticsSnapshot calculate(const QList<FitnessLifeDailyContext> &contexts,
                                           const FitnessAnalyticsReport &report) const;
};

// The life analytics of a report's days.
class GetFitnessLifeAnalytics {
public:
    explicit GetFitnessLifeAnalytics(std::shared_ptr<FitnessLifeDataPort> port) : _port(std::move(port)) {}
    QCoro::Task<FitnessLifeAnalyticsSnapshot> operator()(QString userId, FitnessAnalyticsReport report) const;

private:
    std::shared_ptr<FitnessLifeDataPort> _port;
};

} // namespace vevuvi
