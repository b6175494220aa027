#pragma once

#include "features/analytics/domain/trend_analyzer.h"

#include <QList>
#include <QString>

namespace vevuvi {

struct CorrelationResult;
struct DailyMetric;

// A short Persian finding; a higher priority comes first.
struct InsightMessage {
    QString id;
    QString text;
    int priority = 0;

    friend bool operator==(const InsightMessage &, const InsightMessage &) = default;
};

// Up to six short findings about a range of days.
class InsightGenerator {
public:
    static constexpr qsizetype maxMessages = 6;

    explicit InsightGenerator(TrendAnalyzer trendAnalyzer = {}) : _trendAnalyzer(trendAnalyzer) {}

    // "need-data" alone without metrics; otherwise the trend, each clear correlation of more than
    // four days and small daily focus, by priority (equal ones in the order found).
    QList<InsightMessage> generate(const QList<DailyMetric> &metrics,
                                   const QList<CorrelationResult> &correlations) const;

private:
    TrendAnalyzer _trendAnalyzer;
};

} // namespace vevuvi
