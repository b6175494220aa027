/*
 * Turns a day's summary into a map for storage and back. Reading is strict about types: two small
 * readers throw FormatError on a wrong kind of value, while a null number is let through for the
 * caller to settle. Both directions cut the date to its calendar day, and the write time travels
 * as UTC.
 */
#include "features/dashboard/data/models/dashboard_model.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

DateTime dateOf(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (!value.isString())
        throw FormatError(u"Dashboard summary field \"%1\" is not a date text."_s.arg(key));
    return DateTime::parse(value.toString());
}

// Null is kept apart from zero: the counters turn it into 0, while the scores stay empty, meaning
// no score.
std::optional<int> numberOf(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isInt())
        throw FormatError(u"Dashboard summary field \"%1\" is not a whole number."_s.arg(key));
    return int(value.toInt());
}

Value orNull(const std::optional<int> &value)
{
    return value ? Value(*value) : Value::null();
}

} // namespace

QString dashboardDayText(const DateTime &date)
{
    // Zero padding keeps the width fixed, so 5 March 2024 gives 2024-03-05T00:00:00.000 and equal
    // days give equal text, on which the storage key relies.
    return u"%1-%2-%3T00:00:00.000"_s.arg(date.year(), 4, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'));
}

DashboardModel DashboardModel::fromMap(const ValueMap &map)
{
    DashboardModel model;
    const DateTime date = dateOf(map, u"date"_s);
    // Rebuilt from the fields, so a stored text with a time of day still yields local midnight.
    model.summary.date = DateTime::local(date.year(), date.month(), date.day());
    model.summary.completedTasks = numberOf(map, u"completedTasks"_s).value_or(0);
    model.summary.totalTasks = numberOf(map, u"totalTasks"_s).value_or(0);
    model.summary.completedHabits = numberOf(map, u"completedHabits"_s).value_or(0);
    model.summary.totalHabits = numberOf(map, u"totalHabits"_s).value_or(0);
    model.summary.focusMinutes = numberOf(map, u"focusMinutes"_s).value_or(0);
    model.summary.energyScore = numberOf(map, u"energyScore"_s);
    model.summary.moodScore = numberOf(map, u"moodScore"_s);
    model.updatedAt = dateOf(map, u"updatedAt"_s).toUtc();
    return model;
}

ValueMap DashboardModel::toMap() const
{
    return {
        {u"date"_s, dashboardDayText(summary.date)},
        {u"completedTasks"_s, summary.completedTasks},
        {u"totalTasks"_s, summary.totalTasks},
        {u"completedHabits"_s, summary.completedHabits},
        {u"totalHabits"_s, summary.totalHabits},
        {u"focusMinutes"_s, summary.focusMinutes},
        {u"energyScore"_s, orNull(summary.energyScore)},
        {u"moodScore"_s, orNull(summary.moodScore)},
        {u"updatedAt"_s, updatedAt.toUtc().toIso8601String()},
    };
}

} // namespace vevuvi
