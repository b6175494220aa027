#pragma once

#include "core/errors/failure.h"
#include "features/calendar/domain/entities/calendar_event.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class CalendarViewStatus { initial, loading, ready, saving, syncing, failure };

// What the calendar screens show. No ==: every new state is announced.
struct CalendarState {
    CalendarViewStatus status = CalendarViewStatus::initial;
    // The loaded span.
    std::optional<DateTime> from;
    std::optional<DateTime> to;
    QList<CalendarEvent> events;
    QList<ExternalCalendarAccount> accounts;
    std::optional<Failure> failure;
    // One-shot success message.
    std::optional<QString> message;
    // Grows with each new message or failure text; pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
};

} // namespace vevuvi
