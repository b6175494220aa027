#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QSet>
#include <QString>

#include <cstddef>
#include <optional>

namespace vevuvi {

enum class CalendarEventSource { local, task, google, outlook };
constexpr auto enumNameTable(CalendarEventSource)
{
    return enumNames(u"local", u"task", u"google", u"outlook");
}

// Cancelled events stay stored but are left out of every range read.
enum class CalendarEventStatus { confirmed, tentative, cancelled };
constexpr auto enumNameTable(CalendarEventStatus)
{
    return enumNames(u"confirmed", u"tentative", u"cancelled");
}

enum class ExternalCalendarProvider { google, outlook };
constexpr auto enumNameTable(ExternalCalendarProvider)
{
    return enumNames(u"google", u"outlook");
}

enum class ExternalCalendarConnectionStatus { disconnected, connected, needsAttention };
constexpr auto enumNameTable(ExternalCalendarConnectionStatus)
{
    return enumNames(u"disconnected", u"connected", u"needsAttention");
}

struct CalendarEventFields {
    QString id;
    QString title;
    QString description;
    DateTime start;
    DateTime end;
    std::optional<QString> location;
    bool isAllDay = false;
    CalendarEventSource source = CalendarEventSource::local;
    CalendarEventStatus status = CalendarEventStatus::confirmed;
    std::optional<QString> externalId;
    std::optional<QString> accountId;
    std::optional<QString> taskId;
    std::optional<qint64> colorValue;
    DateTime createdAt;
    DateTime updatedAt;
    int revision = 1;
};

// One event of the calendar's own. Equal when id and revision are.
class CalendarEvent {
public:
    // ArgumentError "Title is required." naming `title` for a blank title, then "Event end
    // must be after start." unless end is strictly later than start.
    explicit CalendarEvent(CalendarEventFields fields);

    const QString &id() const noexcept { return _f.id; }
    const QString &title() const noexcept { return _f.title; }
    const QString &description() const noexcept { return _f.description; }
    const DateTime &start() const noexcept { return _f.start; }
    const DateTime &end() const noexcept { return _f.end; }
    const std::optional<QString> &location() const noexcept { return _f.location; }
    bool isAllDay() const noexcept { return _f.isAllDay; }
    CalendarEventSource source() const noexcept { return _f.source; }
    CalendarEventStatus status() const noexcept { return _f.status; }
    const std::optional<QString> &externalId() const noexcept { return _f.externalId; }
    const std::optional<QString> &accountId() const noexcept { return _f.accountId; }
    const std::optional<QString> &taskId() const noexcept { return _f.taskId; }
    const std::optional<qint64> &colorValue() const noexcept { return _f.colorValue; }
    const DateTime &createdAt() const noexcept { return _f.createdAt; }
    const DateTime &updatedAt() const noexcept { return _f.updatedAt; }
    int revision() const noexcept { return _f.revision; }
    const CalendarEventFields &fields() const noexcept { return _f; }

    // start < to and end > from, both strictly.
    bool overlaps(const DateTime &from, const DateTime &to) const;
    // Overlaps the calendar day of `date` (its own fields), from that day's first local
    // moment to the next day's.
    bool occursOn(const DateTime &date) const;

    bool operator==(const CalendarEvent &other) const noexcept
    {
        return _f.id == other._f.id && _f.revision == other._f.revision;
    }
    std::size_t hash() const noexcept;

private:
    CalendarEventFields _f;
};

inline std::size_t qHash(const CalendarEvent &event, std::size_t seed = 0) noexcept
{
    return event.hash() ^ seed;
}

// One connected external calendar.
struct ExternalCalendarAccount {
    QString id;
    ExternalCalendarProvider provider = ExternalCalendarProvider::google;
    QString displayName;
    QString email;
    std::optional<DateTime> lastSyncedAt;
    ExternalCalendarConnectionStatus status = ExternalCalendarConnectionStatus::disconnected;
    DateTime createdAt;
    bool syncEnabled = true;
    QSet<QString> selectedCalendarIds;

    bool operator==(const ExternalCalendarAccount &) const = default;
};

} // namespace vevuvi
