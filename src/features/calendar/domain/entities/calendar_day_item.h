#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The kinds of day items; the order is used by index in the colour, label and icon tables.
enum class CalendarDayItemType {
    task,
    habit,
    calendarEvent,
    sharedEvent,
    partnerEvent,
    fitnessRoutine,
    fitnessActivity,
    fitnessWorkout,
    educationAssignment,
    educationExam,
    educationClass,
    educationStudyPlan,
    educationReview,
};
inline constexpr int calendarDayItemTypeCount = 13;

// The theme colour a type takes when the item has none of its own. `tertiary` falls back to
// the secondary colour where a theme has no tertiary one.
enum class CalendarItemColorRole { primary, secondary, tertiary };

// "کار", "عادت", "رویداد", …
QString calendarDayItemTypeLabel(CalendarDayItemType type);
CalendarItemColorRole calendarDayItemColorRole(CalendarDayItemType type);
bool isEducationType(CalendarDayItemType type);

// One thing that happens on a day, whatever feature it comes from.
struct CalendarDayItem {
    // A kind prefix and the record's id ("task:…", "habit:<id>:<day>", …).
    QString id;
    // The record the item stands for; opening and ticking use it.
    QString sourceId;
    QString title;
    QString subtitle;
    DateTime start;
    DateTime end;
    CalendarDayItemType type = CalendarDayItemType::calendarEvent;
    bool isAllDay = false;
    bool isCompleted = false;
    // The item's own 32-bit ARGB colour.
    std::optional<qint64> colorValue;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;

    // Starts before the end of the date's calendar day and ends after its local midnight.
    bool occursOn(const DateTime &date) const;
    bool isEducation() const { return isEducationType(type); }

    bool operator==(const CalendarDayItem &) const = default;
};

} // namespace vevuvi
