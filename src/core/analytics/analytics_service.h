#pragma once

#include "core/analytics/analytics_event.h"
#include "core/shared/broadcast.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace vevuvi {

// Usage analytics kept on the device. Synchronous, like the store underneath.
class AnalyticsService {
public:
    virtual ~AnalyticsService();

    // Reads the collection switch of the active scope and prunes, once.
    virtual void initialize() = 0;
    // Reads the collection switch of the now active scope and prunes.
    virtual void reloadActiveScope() = 0;
    // The switch as last read.
    virtual bool collectionEnabled() const = 0;

    // Stores the event and then hands it to the events listeners; does nothing (false)
    // while collection is off.
    virtual bool record(const AnalyticsEvent &event) = 0;
    // The stored events, oldest first; with a limit only the newest `limit` of them.
    virtual QList<AnalyticsEvent> readEvents(std::optional<int> limit = std::nullopt) = 0;
    // The number of stored events deleted.
    virtual int deleteEvents(const QStringList &ids) = 0;
    // Keeps the newest events within the cap; the number deleted.
    virtual int prune() = 0;

    // Every recorded event, inside the recording call.
    [[nodiscard]] virtual Subscription events(std::function<void(const AnalyticsEvent &)> onEvent,
                                              std::function<void()> onDone = {}) = 0;

    virtual void dispose() = 0;
};

} // namespace vevuvi
