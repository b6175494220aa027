#pragma once

#include "core/datetime/date_time.h"
#include "core/events/wellness_data_changed_event.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vevuvi {

class EventDispatcher;

// The first instant of `from`'s civil day and the first instant after `to`'s, in local time:
// the half-open span a day or a range of days reads.
std::pair<DateTime, DateTime> civilDaysSpan(const DateTime &from, const DateTime &to);

// The writes of a log kept under one wellness kind: each is stored first (synchronously, so
// nothing cuts it), then announced once; a write that throws announces nothing.
class WellnessRecordWrites {
public:
    WellnessRecordWrites(std::shared_ptr<EventDispatcher> dispatcher, WellnessDataKind kind);

    QCoro::Task<void> store(std::function<void()> write, QString changeType, QString entityId,
                            std::optional<DateTime> effectiveAt) const;

private:
    std::shared_ptr<EventDispatcher> _dispatcher;
    WellnessDataKind _kind;
};

} // namespace vevuvi
