#pragma once

#include "features/analytics/ui/pages/analytics_view_source.h"

#include <vector>

namespace vevuvi::testing {

// The insight pages' machine as a test drives it: the state it is told, the events it got.
class ScriptedAnalytics final : public AnalyticsViewSource {
public:
    AnalyticsState current;
    std::vector<AnalyticsBlocEvent> events;

    const AnalyticsState &state() const override { return current; }
    void add(AnalyticsBlocEvent event) override { events.push_back(std::move(event)); }

    void publish(AnalyticsState next)
    {
        current = std::move(next);
        Q_EMIT changed();
    }

    // The ranges sent, in order.
    std::vector<AnalyticsRangeChanged> ranges() const
    {
        std::vector<AnalyticsRangeChanged> sent;
        for (const AnalyticsBlocEvent &event : events) {
            if (const auto *range = std::get_if<AnalyticsRangeChanged>(&event))
                sent.push_back(*range);
        }
        return sent;
    }

    int count(std::size_t index) const
    {
        int n = 0;
        for (const AnalyticsBlocEvent &event : events)
            n += event.index() == index ? 1 : 0;
        return n;
    }
};

} // namespace vevuvi::testing
