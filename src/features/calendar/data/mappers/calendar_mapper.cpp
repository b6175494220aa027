/*
 * Translates between stored maps and the calendar's entities. Reading is lenient: missing or
 * unreadable fields get a fallback, with the clock standing in for missing event times, while
 * writing produces one fixed set of keys with times as UTC text. The span helper reads the same
 * start, end and title fields without a clock, which lets the data source index events by time.
 * Field names and their order link the reading and writing sides, so change them together.
 */
#include "features/calendar/data/mappers/calendar_mapper.h"

#include "core/shared/clock_service.h"
#include "core/shared/plain_value.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// The map keys as ready-made values, so that a lookup does not build a new one each time. The
// texts are the stored format: renaming one makes existing records lose that field.
struct Keys {
    Value kind{u"kind"_s};
    Value id{u"id"_s};
    Value title{u"title"_s};
    Value description{u"description"_s};
    Value start{u"start"_s};
    Value end{u"end"_s};
    Value location{u"location"_s};
    Value isAllDay{u"isAllDay"_s};
    Value source{u"source"_s};
    Value status{u"status"_s};
    Value externalId{u"externalId"_s};
    Value accountId{u"accountId"_s};
    Value taskId{u"taskId"_s};
    Value colorValue{u"colorValue"_s};
    Value createdAt{u"createdAt"_s};
    Value updatedAt{u"updatedAt"_s};
    Value revision{u"revision"_s};
    // Account record.
    Value provider{u"provider"_s};
    Value displayName{u"displayName"_s};
    Value email{u"email"_s};
    Value lastSyncedAt{u"lastSyncedAt"_s};
    Value syncEnabled{u"syncEnabled"_s};
    Value selectedCalendarIds{u"selectedCalendarIds"_s};
};

const Keys &keys()
{
    // Built on the first call and shared from then on; initialization of a function's static is
    // thread-safe in C++.
    static const Keys k;
    return k;
}

// Two to the 63rd power, one above the largest qint64. The largest qint64 itself has no exact
// double and would round up to this value.
constexpr double kInt64Limit = 9223372036854775808.0;

// Looks first at the position where eventToModel() writes the key and searches the map if another
// key is there. The index is only a hint: a wrong one costs a search, not a wrong value.
const Value *at(const ValueMap &map, qsizetype index, const Value &key)
{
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
    return !value || value->isNull() ? QString() : textOf(*value);
}

std::optional<QString> optionalText(const Value *value)
{
    return !value || value->isNull() ? std::nullopt : std::optional<QString>(textOf(*value));
}

// A stored number cut toward zero; none for any other kind, or a number that is not
// finite or does not fit.
std::optional<qint64> storedWhole(const Value *value)
{
    if (!value)
        return std::nullopt;
    if (value->isInt())
        return value->toInt();
    if (!value->isDouble())
        return std::nullopt;
    const double d = value->toDouble();
    // The upper bound is exclusive and the lower inclusive, because minus two to the 63rd fits a
    // qint64 and the positive value does not. Converting a double out of range would be undefined
    // behaviour.
    if (!std::isfinite(d) || d >= kInt64Limit || d < -kInt64Limit)
        return std::nullopt;
    // 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(d));
}

// The value's text parsed as ISO-8601, in local time; none when missing or unreadable.
std::optional<DateTime> date(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime().toLocal();
    const std::optional<DateTime> parsed = DateTime::tryParse(textOf(*value));
    return parsed ? std::optional<DateTime>(parsed->toLocal()) : std::nullopt;
}

// A name that the enum does not know gives the fallback, so a record with an unfamiliar source or
// status can still be read.
template <typename E>
E byName(const Value *value, E fallback)
{
    if (!value || !value->isString())
        return fallback;
    return enumFromName<E>(value->toString()).value_or(fallback);
}

Value textOrNull(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// Times are stored in UTC and date() turns them back to local time: 09:30 at an offset of +03:30
// is written as 06:00 UTC and read as 09:30 again.
Value utcText(const DateTime &dateTime)
{
    return Value(dateTime.toUtc().toIso8601String());
}

} // namespace

CalendarModel CalendarModel::fromMap(const ValueMap &map)
{
    bool textKeys = true;
    for (const auto &entry : map)
        textKeys = textKeys && entry.key.isString();
    // The usual case: a map with text keys, or an empty one, is taken as it is.
    if (textKeys)
        return CalendarModel(map);
    // Lookups here use text keys, so a map with other kinds of keys is rebuilt with each key as
    // its plain text.
    std::vector<ValueMap::Entry> entries;
    entries.reserve(std::size_t(map.size()));
    for (const auto &entry : map)
        entries.push_back({Value(plainText(entry.key)), entry.value});
    return CalendarModel(ValueMap::fromEntries(std::move(entries)));
}

QString CalendarModel::id() const
{
    return text(_map.find(keys().id));
}

// The numbers passed to at() are the positions of the keys in eventToModel(), counted from 0 for
// kind. Moving a key there calls for the same move here and in eventSpan() to keep lookups direct.
CalendarEvent CalendarMapper::eventToEntity(const CalendarModel &model, const ClockService &clock)
{
    const Keys &k = keys();
    const ValueMap &map = model.map();
    CalendarEventFields f;
    f.id = text(at(map, 1, k.id));
    f.title = text(at(map, 2, k.title));
    f.description = text(at(map, 3, k.description));
    const std::optional<DateTime> start = date(at(map, 4, k.start));
    f.start = start ? *start : clock.now();
    // With the clock at 10:00, a record that starts at 15:00 and has no end gets 11:00, which lies
    // before its start.
    const std::optional<DateTime> end = date(at(map, 5, k.end));
    // Not start plus an hour: a record without an end whose start is well ahead is refused.
    f.end = end ? *end : clock.now().add(1h);
    f.location = optionalText(at(map, 6, k.location));
    const Value *allDay = at(map, 7, k.isAllDay);
    // Only a stored boolean true counts; a number 1 or the text "true" reads as false.
    f.isAllDay = allDay && allDay->isBool() && allDay->toBool();
    f.source = byName(at(map, 8, k.source), CalendarEventSource::local);
    f.status = byName(at(map, 9, k.status), CalendarEventStatus::confirmed);
    f.externalId = optionalText(at(map, 10, k.externalId));
    f.accountId = optionalText(at(map, 11, k.accountId));
    f.taskId = optionalText(at(map, 12, k.taskId));
    f.colorValue = storedWhole(at(map, 13, k.colorValue));
    const std::optional<DateTime> created = date(at(map, 14, k.createdAt));
    f.createdAt = created ? *created : clock.now();
    const std::optional<DateTime> updated = date(at(map, 15, k.updatedAt));
    f.updatedAt = updated ? *updated : clock.now();
    const std::optional<qint64> revision = storedWhole(at(map, 16, k.revision));
    // Checked before narrowing: a stored 3000000000 does not fit an int and becomes 1 instead of a
    // wrapped number.
    f.revision =
        revision && *revision >= std::numeric_limits<int>::min() && *revision <= std::numeric_limits<int>::max()
            ? int(*revision)
            : 1;
    return CalendarEvent(std::move(f));
}

std::optional<std::pair<DateTime, DateTime>> CalendarMapper::eventSpan(const CalendarModel &model)
{
    const Keys &k = keys();
    const ValueMap &map = model.map();
    const std::optional<DateTime> start = date(at(map, 4, k.start));
    const std::optional<DateTime> end = date(at(map, 5, k.end));
    // A blank title also means no span, even with good times, and so does an end equal to the
    // start. The data source then keeps the record among the unplaced events, so range reads still
    // deliver it.
    if (!start || !end || !end->isAfter(*start) || text(at(map, 2, k.title)).trimmed().isEmpty())
        return std::nullopt;
    return std::pair{*start, *end};
}

CalendarModel CalendarMapper::eventToModel(const CalendarEvent &event)
{
    const Keys &k = keys();
    return CalendarModel(ValueMap{
        {k.kind, Value(u"event"_s)},
        {k.id, Value(event.id())},
        {k.title, Value(event.title())},
        {k.description, Value(event.description())},
        {k.start, utcText(event.start())},
        {k.end, utcText(event.end())},
        {k.location, textOrNull(event.location())},
        {k.isAllDay, Value(event.isAllDay())},
        {k.source, Value(enumName(event.source()))},
        {k.status, Value(enumName(event.status()))},
        {k.externalId, textOrNull(event.externalId())},
        {k.accountId, textOrNull(event.accountId())},
        {k.taskId, textOrNull(event.taskId())},
        {k.colorValue, event.colorValue() ? Value(*event.colorValue()) : Value()},
        {k.createdAt, utcText(event.createdAt())},
        {k.updatedAt, utcText(event.updatedAt())},
        {k.revision, Value(event.revision())},
    });
}

// Reads with plain lookups, as no writer here fixes the order of an account's keys. An unknown
// provider name reads as google and an unknown status as disconnected.
ExternalCalendarAccount CalendarMapper::accountToEntity(const CalendarModel &model, const ClockService &clock)
{
    const Keys &k = keys();
    const ValueMap &map = model.map();
    ExternalCalendarAccount account;
    account.id = text(map.find(k.id));
    account.provider = byName(map.find(k.provider), ExternalCalendarProvider::google);
    account.displayName = text(map.find(k.displayName));
    account.email = text(map.find(k.email));
    account.lastSyncedAt = date(map.find(k.lastSyncedAt));
    account.status = byName(map.find(k.status), ExternalCalendarConnectionStatus::disconnected);
    const std::optional<DateTime> created = date(map.find(k.createdAt));
    account.createdAt = created ? *created : clock.now();
    const Value *sync = map.find(k.syncEnabled);
    // Sync is on unless a boolean false is stored, the reverse of isAllDay above: a missing or
    // non-boolean value means true.
    account.syncEnabled = !(sync && sync->isBool() && !sync->toBool());
    const Value *selected = map.find(k.selectedCalendarIds);
    // Anything but a list leaves the selection empty; items that are not text are kept as their
    // plain text.
    if (selected && selected->isAnyList()) {
        for (const Value &item : selected->asList().value_or(ValueList{}))
            account.selectedCalendarIds.insert(textOf(item));
    }
    return account;
}

} // namespace vevuvi
