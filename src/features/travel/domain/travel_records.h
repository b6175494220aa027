#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class TravelReservationType { flight, train, bus, hotel, car, activity, other };
constexpr auto enumNameTable(TravelReservationType)
{
    return enumNames(u"flight", u"train", u"bus", u"hotel", u"car", u"activity", u"other");
}
QString travelReservationTypeLabel(TravelReservationType type);

enum class TravelExpenseCategory { transport, stay, food, activity, shopping, other };
constexpr auto enumNameTable(TravelExpenseCategory)
{
    return enumNames(u"transport", u"stay", u"food", u"activity", u"shopping", u"other");
}
QString travelExpenseCategoryLabel(TravelExpenseCategory category);

// One timed entry of a trip's day plan, at local wall-clock times; created and updated in UTC.
// It may be mirrored as a task and as a calendar event, whose ids it keeps.
struct TravelItineraryItem {
    QString id;
    QString tripId;
    QString title;
    DateTime startAt;
    DateTime endAt;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    QString description;
    QString location;
    bool isCompleted = false;
    bool addToPlanner = true;
    bool addToCalendar = true;
    std::optional<QString> linkedTaskId;
    std::optional<QString> linkedCalendarEventId;
};

// A booking; its optional times are local, its stamps UTC.
struct TravelReservation {
    QString id;
    QString tripId;
    QString title;
    TravelReservationType type = TravelReservationType::other;
    QString provider;
    QString confirmationCode;
    std::optional<DateTime> startAt;
    std::optional<DateTime> endAt;
    QString location;
    QString note;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
};

// Money spent on a trip, in the trip's currency, at a local time; stamps UTC.
struct TravelExpense {
    QString id;
    QString tripId;
    QString title;
    double amount = 0;
    DateTime occurredAt;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    TravelExpenseCategory category = TravelExpenseCategory::other;
    QString note;
};

} // namespace vevuvi
