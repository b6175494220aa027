#pragma once

#include "features/travel/presentation/travel_bloc_port.h"

#include <QList>

#include <vector>

namespace vevuvi::testing {

// A travel machine the test sets the state of, keeping the events the page sends.
class ScriptedTravel final : public TravelBlocPort {
public:
    std::vector<TravelEvent> events;

    void add(TravelEvent event) override { events.push_back(std::move(event)); }
    void set(TravelState state) { emitState(std::move(state)); }

    template <typename E>
    int count() const
    {
        int n = 0;
        for (const TravelEvent &event : events)
            n += std::holds_alternative<E>(event) ? 1 : 0;
        return n;
    }
    template <typename E>
    const E *last() const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (const E *found = std::get_if<E>(&*it))
                return found;
        }
        return nullptr;
    }
};

// A trip from the local day `startOffset` days after 2025-06-15, `days` days long.
inline Trip tripOn(const QString &id, const QString &destination, int startOffset, int days,
                   TripStatus status = TripStatus::planning)
{
    Trip t;
    t.id = id;
    t.title = destination;
    t.destination = destination;
    t.startDate = DateTime::local(2025, 6, 15 + startOffset);
    t.endDate = DateTime::local(2025, 6, 15 + startOffset + days - 1);
    t.status = status;
    t.createdAt = DateTime::local(2025, 5, 1, 9);
    return t;
}

inline DateTime testNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

} // namespace vevuvi::testing
