#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/partner/shared/domain/partner_shared_status.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// With anyone, one check-in of either partner completes the day; with together, both must.
enum class PartnerSharedHabitMode { anyone, together };
constexpr auto enumNameTable(PartnerSharedHabitMode)
{
    return enumNames(u"anyone", u"together");
}

// One day's check-ins of a shared habit.
struct PartnerSharedHabitDayCompletion {
    bool me = false;
    bool partner = false;

    bool operator==(const PartnerSharedHabitDayCompletion &) const = default;
};

// A habit the two partners share, as the server keeps it.
struct PartnerSharedHabit {
    QString id;
    QString title;
    QString description;
    PartnerSharedHabitMode mode = PartnerSharedHabitMode::anyone;
    // 1 Monday … 7 Sunday.
    QList<int> daysOfWeek;
    // By day key (yyyy-MM-dd).
    QHash<QString, PartnerSharedHabitDayCompletion> completionDays;
    qint64 revision = 1;
    QList<PartnerSharedReactionCount> reactions;
    std::optional<DateTime> updatedAt;

    // The day key of a date's own calendar fields.
    static QString dayKey(const DateTime &date);
    bool isScheduledFor(const DateTime &date) const { return daysOfWeek.contains(date.weekday()); }
    // Neither partner checked in when nothing is stored for the day.
    PartnerSharedHabitDayCompletion completionFor(const DateTime &date) const
    {
        return completionDays.value(dayKey(date));
    }

    bool operator==(const PartnerSharedHabit &) const = default;
};

// An event the two partners share, as the server keeps it.
struct PartnerSharedEvent {
    QString id;
    QString title;
    QString description;
    DateTime startsAt;
    DateTime endsAt;
    bool isAllDay = false;
    std::optional<QString> location;
    qint64 revision = 1;

    bool operator==(const PartnerSharedEvent &) const = default;
};

} // namespace vevuvi
