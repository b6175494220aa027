#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_pattern_analysis.h"
#include "features/analytics/domain/pearson_calculator.h"

#include <QList>
#include <QString>

#include <functional>

namespace vevuvi {

// Finds everyday measures that moved together over a range of daily snapshots: a fixed table
// of relationships judged by their Pearson coefficient, and the means of a few measures on
// period and trip days against the other days. Pure; keeps nothing between calls.
class LifePatternEngine {
public:
    // A daily measure: whether the day carries it, and its value.
    struct Measure {
        std::function<bool(const LifeDailySnapshot &)> present;
        std::function<double(const LifeDailySnapshot &)> value;
    };
    using DayTest = std::function<bool(const LifeDailySnapshot &)>;

    explicit LifePatternEngine(PearsonCalculator pearson = {}) : _pearson(pearson) {}

    // `days` oldest first. At most six insights and five learnings, in rank order.
    LifePatternAnalysis analyze(const QList<LifeDailySnapshot> &days) const;

    // The measure's mean in a context against the other days; adds an insight, a learning or
    // nothing. `unit` empty writes the amount with one decimal.
    static void _addBinaryComparison(const QList<LifeDailySnapshot> &days, const QString &contextLabel,
                                     const QString &id, const DayTest &inContext, const DayTest &outOfContext,
                                     const Measure &measure, const QString &measureLabel, const QString &unit,
                                     QList<LifePatternInsight> &insights, QList<LifePatternLearning> &learnings);
    static void _addPeriodComparisons(const QList<LifeDailySnapshot> &days, QList<LifePatternInsight> &insights,
                                      QList<LifePatternLearning> &learnings);
    static void _addTravelComparisons(const QList<LifeDailySnapshot> &days, QList<LifePatternInsight> &insights,
                                      QList<LifePatternLearning> &learnings);
    static double _average(const QList<double> &values);
    static bool _hasNoVariation(const QList<double> &values);

private:
    PearsonCalculator _pearson;
};

} // namespace vevuvi
