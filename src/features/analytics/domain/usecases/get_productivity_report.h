#pragma once

#include "features/analytics/domain/productivity_report.h"

#include <QList>

#include <memory>

namespace vevuvi {

class AnalyticsRepository;
class CompletionRateCalculator;
class CorrelationCalculator;
class FocusRepository;
class InsightGenerator;
class ProductivityScoreCalculator;
struct FocusSession;

// Builds the productivity report of the calendar days from `from`'s through `to`'s. A day's
// focus is the larger of its stored figures and those of its completed focus sessions (by
// their local start day); a day with sessions but no stored metric is added. Nothing is
// written back. Failures of the two repositories reach the caller.
class GetProductivityReport {
public:
    GetProductivityReport(std::shared_ptr<AnalyticsRepository> analytics,
                          std::shared_ptr<const CompletionRateCalculator> completionRate,
                          std::shared_ptr<const CorrelationCalculator> correlations,
                          std::shared_ptr<const InsightGenerator> insights, std::shared_ptr<FocusRepository> focus,
                          std::shared_ptr<const ProductivityScoreCalculator> scores);

    ProductivityReport call(const DateTime &from, const DateTime &to) const;

    // The metrics with the completed sessions' focus merged in, oldest first.
    QList<DailyMetric> _mergeFocusSessions(const QList<DailyMetric> &metrics,
                                           const QList<FocusSession> &sessions) const;

private:
    std::shared_ptr<AnalyticsRepository> _analytics;
    std::shared_ptr<const CompletionRateCalculator> _completionRate;
    std::shared_ptr<const CorrelationCalculator> _correlations;
    std::shared_ptr<const InsightGenerator> _insights;
    std::shared_ptr<FocusRepository> _focus;
    std::shared_ptr<const ProductivityScoreCalculator> _scores;
};

} // namespace vevuvi
