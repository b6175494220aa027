/*
 * Turns stored habit and completion maps into domain entities and back. Reading goes field by
 * field through small helpers that accept several stored forms and fall back to a default, and the
 * result is then handed to the entity constructors. Writing builds each map in a fixed key order,
 * and the reading side passes those same positions to at(), so the two directions have to be
 * changed together. Clock time is asked for just where a stored time is missing or unreadable,
 * which the repository relies on when it decides whether a decoded habit can be kept.
 */
#include "features/habit_tracker/data/mappers/habit_mapper.h"

#include "core/shared/clock_service.h"
#include "core/shared/plain_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The map keys as ready-made values, so that a look-up or a write doesn't build a new string value
// per field. One set serves the habit, schedule, minimum-version and completion maps, which share
// names such as "title" and "createdAt".
struct Keys {
    Value schemaVersion{u"schemaVersion"_s};
    Value id{u"id"_s};
    Value title{u"title"_s};
    Value description{u"description"_s};
    Value targetValue{u"targetValue"_s};
    Value unit{u"unit"_s};
    Value colorValue{u"colorValue"_s};
    Value iconCodePoint{u"iconCodePoint"_s};
    Value isArchived{u"isArchived"_s};
    Value goalId{u"goalId"_s};
    Value milestoneId{u"milestoneId"_s};
    Value createdAt{u"createdAt"_s};
    Value updatedAt{u"updatedAt"_s};
    Value revision{u"revision"_s};
    Value schedule{u"schedule"_s};
    Value minimumVersion{u"minimumVersion"_s};
    // Schedule map.
    Value weekdays{u"weekdays"_s};
    Value targetDaysPerWeek{u"targetDaysPerWeek"_s};
    Value reminderSeconds{u"reminderSeconds"_s};
    Value alarmEnabled{u"alarmEnabled"_s};
    Value alarmPrivacy{u"alarmPrivacy"_s};
    Value recurrenceType{u"recurrenceType"_s};
    Value monthlyDays{u"monthlyDays"_s};
    Value monthlyDay{u"monthlyDay"_s};
    // Minimum-version map.
    Value durationSeconds{u"durationSeconds"_s};
    // Completion record.
    Value habitId{u"habitId"_s};
    Value date{u"date"_s};
    Value level{u"level"_s};
    Value value{u"value"_s};
    Value note{u"note"_s};
};

// Built at the first call and shared from then on; the language makes that first build happen once
// even with several threads.
const Keys &keys()
{
    static const Keys k;
    return k;
}

// 2^63: doubles at or above it (or below -2^63) do not fit.
constexpr double kInt64Limit = 9223372036854775808.0;

// The value under `key`, tried first at the position this writer puts it.
const Value *at(const ValueMap &map, qsizetype index, const Value &key)
{
    // The position is a shortcut and not a requirement: a map with other keys or another order
    // fails the key comparison and goes to the search below. A wrong index therefore costs time,
    // not correctness.
    if (index < map.size()) {
        const ValueMap::Entry &entry = map.entryAt(index);
        if (entry.key.isString() && entry.key.toString() == key.toString())
            return &entry.value;
    }
    return map.find(key);
}

QString textOf(const Value &value)
{
    return value.isString() ? value.toString() : plainText(value);
}

QString text(const Value *value)
{
    // A missing key and a stored null both read as an empty text.
    if (!value || value->isNull())
        return {};
    return textOf(*value);
}

// An int as it is; a finite double within 64 bits cut toward zero; a text parsed as an
// integer; `fallback` for anything else or out of [low, high].
qint64 whole(const Value *value, qint64 fallback, qint64 low = std::numeric_limits<qint64>::min(),
             qint64 high = std::numeric_limits<qint64>::max())
{
    // A bool is not taken as 0 or 1; it gives the fallback like a missing value.
    if (!value || value->isNull() || value->isBool())
        return fallback;
    qint64 number = fallback;
    if (value->isInt()) {
        number = value->toInt();
    } else if (value->isDouble()) {
        const double d = value->toDouble();
        // This has to come before the cast, because converting a double that doesn't fit into
        // qint64 is undefined. The lower test is strict since -2^63 itself does fit.
        if (!std::isfinite(d) || d >= kInt64Limit || d < -kInt64Limit)
            return fallback;
        number = qint64(std::trunc(d));
    } else {
        bool ok = false;
        // The whole text must be an integer: " 12 " gives 12, while "7.5" gives the fallback,
        // unlike the double 7.5, which is cut to 7.
        number = textOf(*value).trimmed().toLongLong(&ok);
        if (!ok)
            return fallback;
    }
    // A number out of range is replaced by the fallback, not moved to the nearest bound.
    return number < low || number > high ? fallback : number;
}

// The range is checked in 64 bits first, so the cast to int can't change the number.
int wholeInt(const Value *value, int fallback)
{
    return int(whole(value, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An id of blanks alone counts as none, so it can't pass for a link to a goal or milestone.
std::optional<QString> trimmedId(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    const QString trimmed = textOf(*value).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Gives local time for both stored forms, a date value and a text. Without a readable date it
// returns nothing and leaves the choice of a substitute to the caller.
std::optional<DateTime> date(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime().toLocal();
    const std::optional<DateTime> parsed = DateTime::tryParse(textOf(*value));
    return parsed ? std::optional<DateTime>(parsed->toLocal()) : std::nullopt;
}

// Nothing means "no list here", which differs from an empty list: readSchedule() fills in all
// weekdays for the first and keeps the second empty.
std::optional<ValueList> items(const Value *value)
{
    if (!value || !value->isAnyList())
        return std::nullopt;
    return value->asList();
}

// Written in UTC so the text names the same instant whatever the time zone is when it is read;
// date() turns it back to local.
Value dateText(const DateTime &dateTime)
{
    return Value(dateTime.toUtc().toIso8601String());
}

// An absent text is written as null instead of leaving the key out, which keeps the later keys at
// the positions at() tries first.
Value optionalText(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// Parts of a second are cut off, so a duration of 90.7 s is stored as 90.
qint64 wholeSeconds(Duration duration)
{
    return qint64(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

HabitSchedule readSchedule(const Value *stored)
{
    const Keys &k = keys();
    // Stands in for a schedule that is missing or not a map, so every field below takes its
    // default through the same path. It is static because `map` is a reference to it.
    static const ValueMap empty;
    const ValueMap &map = stored && stored->isMap() ? stored->toMap() : empty;
    HabitSchedule::Fields f;
    if (const std::optional<ValueList> days = items(at(map, 0, k.weekdays))) {
        for (const Value &day : *days) {
            // An unreadable day becomes 0 and is passed on to the HabitSchedule constructor,
            // whereas the monthly days below leave out what is not within 1 to 31.
            const int number = wholeInt(&day, 0);
            if (!f.weekdays.contains(number))
                f.weekdays.append(number);
        }
    } else {
        f.weekdays = {1, 2, 3, 4, 5, 6, 7};
    }
    f.targetDaysPerWeek = wholeInt(at(map, 1, k.targetDaysPerWeek), 7);
    const Value *reminder = at(map, 2, k.reminderSeconds);
    // Null or missing leaves the reminder unset, but a value that is present and unreadable counts
    // as 0 seconds.
    if (reminder && !reminder->isNull())
        f.reminderTime = std::chrono::seconds(whole(reminder, 0));
    const Value *alarm = at(map, 3, k.alarmEnabled);
    // Left unset for anything but a bool, since the schedule tells "not chosen" apart from on and
    // off.
    if (alarm && alarm->isBool())
        f.alarmEnabled = alarm->toBool();
    const QString privacy = text(at(map, 4, k.alarmPrivacy));
    // Any text other than the two named ones, the empty one included, reads as "discreet".
    f.alarmPrivacy = privacy == u"full"_s || privacy == u"private"_s ? privacy : u"discreet"_s;
    if (const std::optional<ValueList> days = items(at(map, 6, k.monthlyDays))) {
        for (const Value &day : *days) {
            const qint64 number = whole(&day, 0);
            // The range is tested on the 64-bit number, before the cast to int could turn a huge
            // value into a plausible day.
            if (number >= 1 && number <= 31 && !f.monthlyDays.contains(int(number)))
                f.monthlyDays.append(int(number));
        }
    }
    // The single day counts when the list gave no usable day, so a record that has only
    // "monthlyDay" still keeps its day.
    if (f.monthlyDays.isEmpty()) {
        const Value *single = at(map, 7, k.monthlyDay);
        const qint64 day = whole(single, 0);
        if (single && day >= 1 && day <= 31)
            f.monthlyDays.append(int(day));
    }
    const Value *recurrence = at(map, 5, k.recurrenceType);
    f.recurrenceType = recurrence && recurrence->isString() && recurrence->toString() == u"monthly"_s
                           ? HabitRecurrenceType::monthly
                           : HabitRecurrenceType::weekly;
    // These two steps depend on their order. A "monthly" record with monthlyDays [0, 40] and no
    // single day ends up without days, so it becomes weekly; then a weekly schedule drops whatever
    // monthly days it was stored with.
    if (f.monthlyDays.isEmpty())
        f.recurrenceType = HabitRecurrenceType::weekly;
    if (f.recurrenceType == HabitRecurrenceType::weekly)
        f.monthlyDays.clear();
    return HabitSchedule(std::move(f));
}

// Without a map there is no minimum version at all; with one, missing fields get defaults, a
// target of 1 and 120 seconds.
std::optional<MinimumHabitVersion> readMinimum(const Value *stored)
{
    if (!stored || !stored->isMap())
        return std::nullopt;
    const Keys &k = keys();
    const ValueMap &map = stored->toMap();
    return MinimumHabitVersion{
        .title = text(at(map, 0, k.title)),
        .description = text(at(map, 1, k.description)),
        .targetValue = habitNumber(at(map, 2, k.targetValue), 1.0),
        .duration = std::chrono::seconds(whole(at(map, 3, k.durationSeconds), 120)),
    };
}

Value scheduleToValue(const HabitSchedule &schedule)
{
    const Keys &k = keys();
    QList<qint64> weekdays;
    weekdays.reserve(schedule.weekdays().size());
    for (int day : schedule.weekdays())
        weekdays.append(day);
    // Sorted on a copy so that "monthlyDay" below gets the earliest day: [15, 3] is stored as [3,
    // 15] with 3 as the single day.
    QList<int> sorted = schedule.monthlyDays();
    std::sort(sorted.begin(), sorted.end());
    QList<qint64> monthly;
    monthly.reserve(sorted.size());
    for (int day : std::as_const(sorted))
        monthly.append(day);
    // The entries are evaluated in order and the last one still reads `monthly`, so that list is
    // copied into its value while `weekdays` can be moved. The order must match the indexes in
    // readSchedule().
    return Value(ValueMap{
        {k.weekdays, Value::intList(std::move(weekdays))},
        {k.targetDaysPerWeek, Value(schedule.targetDaysPerWeek())},
        {k.reminderSeconds, schedule.reminderTime() ? Value(wholeSeconds(*schedule.reminderTime())) : Value()},
        {k.alarmEnabled, schedule.alarmEnabled() ? Value(*schedule.alarmEnabled()) : Value()},
        {k.alarmPrivacy, Value(schedule.alarmPrivacy())},
        {k.recurrenceType, Value(enumName(schedule.recurrenceType()))},
        {k.monthlyDays, Value::intList(monthly)},
        {k.monthlyDay, monthly.isEmpty() ? Value() : Value(monthly.first())},
    });
}

} // namespace

Habit HabitMapper::toEntity(const HabitModel &model, const ClockService &clock)
{
    const Keys &k = keys();
    const ValueMap &map = model.map();
    const Value *unit = at(map, 5, k.unit);
    HabitFields f;
    f.id = text(at(map, 1, k.id));
    f.title = text(at(map, 2, k.title));
    f.description = text(at(map, 3, k.description));
    f.targetValue = habitNumber(at(map, 4, k.targetValue), 1.0);
    // The default unit replaces a missing or null one; a unit stored as empty text stays empty.
    f.unit = unit && !unit->isNull() ? textOf(*unit) : u"بار"_s;
    // Read in 64 bits, since the default 0xFF4F8F87 is already above the largest int.
    f.colorValue = whole(at(map, 6, k.colorValue), 0xFF4F8F87);
    f.iconCodePoint = wholeInt(at(map, 7, k.iconCodePoint), 59500);
    const Value *archived = at(map, 8, k.isArchived);
    f.isArchived = archived && archived->isBool() && archived->toBool();
    f.goalId = trimmedId(at(map, 9, k.goalId));
    f.milestoneId = trimmedId(at(map, 10, k.milestoneId));
    const std::optional<DateTime> created = date(at(map, 11, k.createdAt));
    // The clock is asked only if the stored time can't be used. Asking it beforehand would make
    // each habit look clock-dependent to DecodedHabits, which would then keep none.
    f.createdAt = created ? *created : clock.utcNow();
    const std::optional<DateTime> updated = date(at(map, 12, k.updatedAt));
    f.updatedAt = updated ? *updated : clock.utcNow();
    f.revision = wholeInt(at(map, 13, k.revision), 1);
    f.schedule = readSchedule(at(map, 14, k.schedule));
    f.minimumVersion = readMinimum(at(map, 15, k.minimumVersion));
    return Habit(std::move(f));
}

HabitModel HabitMapper::toModel(const Habit &habit)
{
    const Keys &k = keys();
    // Stays null when the habit has no minimum version, which readMinimum() reads back as none.
    Value minimum;
    if (const std::optional<MinimumHabitVersion> &m = habit.minimumVersion()) {
        minimum = Value(ValueMap{
            {k.title, Value(m->title)},
            {k.description, Value(m->description)},
            {k.targetValue, Value(m->targetValue)},
            {k.durationSeconds, Value(wholeSeconds(m->duration))},
        });
    }
    // The order here fixes the indexes used in toEntity(): "schemaVersion" at 0, "id" at 1, up to
    // "minimumVersion" at 15. A key added in the middle shifts all that follow.
    return HabitModel(ValueMap{
        {k.schemaVersion, Value(schemaVersion)},
        {k.id, Value(habit.id())},
        {k.title, Value(habit.title())},
        {k.description, Value(habit.description())},
        {k.targetValue, Value(habit.targetValue())},
        {k.unit, Value(habit.unit())},
        {k.colorValue, Value(habit.colorValue())},
        {k.iconCodePoint, Value(habit.iconCodePoint())},
        {k.isArchived, Value(habit.isArchived())},
        {k.goalId, optionalText(habit.goalId())},
        {k.milestoneId, optionalText(habit.milestoneId())},
        {k.createdAt, dateText(habit.createdAt())},
        {k.updatedAt, dateText(habit.updatedAt())},
        {k.revision, Value(habit.revision())},
        {k.schedule, scheduleToValue(habit.schedule())},
        {k.minimumVersion, std::move(minimum)},
    });
}

HabitCompletion HabitMapper::completionToEntity(const HabitCompletionModel &model, const ClockService &clock)
{
    const Keys &k = keys();
    const ValueMap &map = model.map();
    HabitCompletion c;
    c.id = text(at(map, 0, k.id));
    c.habitId = text(at(map, 1, k.habitId));
    // The model read "date" once already.
    const std::optional<DateTime> day = model.localDate();
    // A record without a readable date gets the present moment here, while the model's dayKey()
    // for it is 0.
    c.date = day ? *day : clock.now();
    const Value *level = at(map, 3, k.level);
    // A level that is missing, not a text or not a known name reads as standard.
    c.level = level && level->isString()
                  ? enumFromName<HabitCompletionLevel>(level->toString()).value_or(HabitCompletionLevel::standard)
                  : HabitCompletionLevel::standard;
    c.value = model.value();
    c.note = text(at(map, 5, k.note));
    const std::optional<DateTime> created = date(at(map, 6, k.createdAt));
    c.createdAt = created ? *created : clock.utcNow();
    return c;
}

double HabitMapper::completionValue(const HabitCompletionModel &model)
{
    return model.value();
}

HabitCompletionModel HabitMapper::completionToModel(const HabitCompletion &completion)
{
    const Keys &k = keys();
    // completionToEntity() reads "id", "habitId", "level", "note" and "createdAt" by their
    // positions in this list; date and value come through the model.
    return HabitCompletionModel(ValueMap{
        {k.id, Value(completion.id)},
        {k.habitId, Value(completion.habitId)},
        {k.date, dateText(completion.date)},
        {k.level, Value(enumName(completion.level))},
        {k.value, Value(completion.value)},
        {k.note, Value(completion.note)},
        {k.createdAt, dateText(completion.createdAt)},
    });
}

} // namespace vevuvi
