/*
 * Declares three classes that take their collaborators as shared pointers and keep them in private
 * members.
 */
#pragma once

#include <memory>

namespace vevuvi {

// Forward declarations are enough here, since a shared_ptr may hold an incomplete type; code that
// creates the collaborators needs their full headers.
class AnalyticsRepository;
class CorrelationCalculator;
class InsightGenerator;

// Registered with their collaborators; nothing calls them yet, so they have no operation.
class CalculateMoodPerformanceCorrelation {
public:
    // The pointers are taken by value and moved into the members, so a caller that passes a
    // temporary causes no extra reference count change.
    CalculateMoodPerformanceCorrelation(std::shared_ptr<AnalyticsRepository> analytics,
                                        std::shared_ptr<const CorrelationCalculator> correlations)
        : _analytics(std::move(analytics)), _correlations(std::move(correlations))
    {
    }

private:
    std::shared_ptr<AnalyticsRepository> _analytics;
    // The pointee is const, so one calculator can be shared between these objects and only its
    // const methods can be called from here.
    std::shared_ptr<const CorrelationCalculator> _correlations;
};

class CalculateSleepPerformanceCorrelation {
public:
    CalculateSleepPerformanceCorrelation(std::shared_ptr<AnalyticsRepository> analytics,
                                         std::shared_ptr<const CorrelationCalculator> correlations)
        : _analytics(std::move(analytics)), _correlations(std::move(correlations))
    {
    }

private:
    std::shared_ptr<AnalyticsRepository> _analytics;
    std::shared_ptr<const CorrelationCalculator> _correlations;
};

class GenerateAnalyticsInsights {
public:
    GenerateAnalyticsInsights(std::shared_ptr<AnalyticsRepository> analytics,
                              std::shared_ptr<const CorrelationCalculator> correlations,
                              std::shared_ptr<const InsightGenerator> insights)
        : _analytics(std::move(analytics)), _correlations(std::move(correlations)), _insights(std::move(insights))
    {
    }

private:
    std::shared_ptr<AnalyticsRepository> _analytics;
    std::shared_ptr<const CorrelationCalculator> _correlations;
    std::shared_ptr<const InsightGenerator> _insights;
};

} // namespace vevuvi
