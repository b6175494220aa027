/*
 * Converts alarms and their missions between typed objects and loosely typed maps, and works out
 * when an alarm is next due in local time. Reading is tolerant: a field of the wrong kind gets a
 * default or stays empty, and numbers are forced into their range, so one bad field does not cost
 * the whole alarm. The schedule rests on nextOccurrence(), which builds candidate moments from
 * calendar days and takes the first one after a bound. withFixedOneShotDate() uses that result to
 * pin a one-time alarm to a day, and rollOneShotForwardIfNeeded() moves a pinned day on by one.
 */
#include "features/alarms/domain/entities/alarm_entry.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Integers as they are, other finite numbers truncated, decimal texts parsed; none otherwise.
// A bool is no number.
std::optional<qint64> numberOf(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Casting a non-finite or out-of-range double is undefined: such a value reads as none.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18)
            return std::nullopt;
        // Truncation goes towards zero: 7.9 gives 7 and -7.9 gives -7.
        return qint64(std::trunc(d));
    }
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isBigInt())
        text = value.toBigInt();
    else
        return std::nullopt;
    bool ok = false;
    // The whole text has to be an integer. " 7 " gives 7, but "7.5" gives none although the double
    // 7.5 gives 7, and a big integer beyond 64 bits gives none too.
    const qint64 parsed = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return parsed;
}

// The fallback is for values that are no number, the limits for numbers outside the range: with 7,
// 0 and 23, "abc" gives 7 and 99 gives 23. Clamping happens in 64 bits, before the narrowing, so a
// huge value cannot wrap round into the range.
int numberRule(const Value &value, int fallback, int low, int high)
{
    const qint64 n = numberOf(value).value_or(fallback);
    return int(std::clamp<qint64>(n, low, high));
}

// Numbers and bools are accepted as text, so the integer 42 gives "42". Blank text and the literal
// word "null" count as no value, which keeps them from passing as ids.
std::optional<QString> textRule(const Value &value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isInt())
        text = QString::number(value.toInt());
    else if (value.isDouble())
        text = QString::number(value.toDouble());
    else if (value.isBool())
        text = value.toBool() ? u"true"_s : u"false"_s;
    else if (value.isBigInt())
        text = value.toBigInt();
    else
        return std::nullopt;
    text = text.trimmed();
    if (text.isEmpty() || text == u"null"_s)
        return std::nullopt;
    return text;
}

// A name the enum does not know gives the fallback as well, and the next toMap() then writes the
// fallback's name in its place.
template <typename E>
E enumRule(const Value &value, E fallback)
{
    if (!value.isString())
        return fallback;
    return enumFromName<E>(value.toString()).value_or(fallback);
}

// Text that does not parse as a date gives none, like a value of another kind.
std::optional<DateTime> dateTimeRule(const Value &value)
{
    if (value.isAnyDateTime())
        return value.toDateTime();
    if (value.isString())
        return DateTime::tryParse(value.toString().trimmed());
    return std::nullopt;
}

// The elements of any kind of list; empty for anything else.
ValueList elementsOf(const Value &value)
{
    if (value.isList())
        return value.toList();
    // Typed lists are kinds of their own, so their elements are wrapped one by one and callers
    // need to handle a single shape only.
    ValueList out;
    if (value.isIntList()) {
        for (const qint64 n : value.toIntList())
            out.append(Value(n));
    } else if (value.isDoubleList()) {
        for (const double d : value.toDoubleList())
            out.append(Value(d));
    } else if (value.isStringList()) {
        for (const QString &s : value.toStringList())
            out.append(Value(s));
    } else if (value.isBoolList()) {
        for (const bool b : value.toBoolList())
            out.append(Value(b));
    }
    return out;
}

// Values outside 1 to limit are dropped and not clamped, since clamping would select a day nobody
// chose. With limit 7, [0, 3, 3, 9] gives {3}. Unreadable elements become 0 and are dropped the
// same way.
std::set<int> integerSet(const Value &value, int limit)
{
    std::set<int> out;
    for (const Value &element : elementsOf(value)) {
        const qint64 n = numberOf(element).value_or(0);
        if (n >= 1 && n <= limit)
            out.insert(int(n));
    }
    return out;
}

// The set yields its numbers in ascending order without duplicates, so equal sets are written as
// equal lists.
Value intListValue(const std::set<int> &values)
{
    ValueList list;
    list.reserve(qsizetype(values.size()));
    for (const int n : values)
        list.append(Value(n));
    return Value(std::move(list));
}

// Writes the moment in the zone it already has; toMap() has separate helpers for fields stored as
// UTC or as a plain day.
Value dateTimeText(const std::optional<DateTime> &value)
{
    return value ? Value(value->toIso8601String()) : Value();
}

// The change to local time has to come before the fields are read: 22:30 UTC on the 5th is 02:00
// on the 6th at UTC+3:30, so the day is the 6th.
DateTime dayOf(const DateTime &moment)
{
    const DateTime local = moment.isUtc() ? moment.toLocal() : moment;
    return DateTime::local(local.year(), local.month(), local.day());
}

// The local moment `days` calendar days after `day` at the clock time.
DateTime atClock(const DateTime &day, int days, int hour, int minute)
{
    // Counts on DateTime::local to carry surplus days into the next month, as 31 January plus 1
    // asks for day 32 and means 1 February. Adding multiples of 24 hours instead would shift the
    // clock time across a daylight saving change.
    return DateTime::local(day.year(), day.month(), day.day() + days, hour, minute);
}

// Expects a month from 1 to 12. Only the twelfth month varies, so the leap year is looked up for
// that one alone.
int jalaliMonthLength(int year, int month)
{
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return PersianDateConverter::isLeapYear(year) ? 30 : 29;
}

} // namespace

// Difficulty counts by its position in the enum, so reordering the enumerators changes the
// targets. Positions 0, 1 and 2 give 4, 6 and 8 for memory, and 10, 20 and 30 for steps.
int AlarmMission::defaultTarget(AlarmMissionType type, AlarmMissionDifficulty difficulty)
{
    const int level = int(difficulty);
    switch (type) {
    case AlarmMissionType::math:
        return 3;
    case AlarmMissionType::memory:
        return 4 + 2 * level;
    case AlarmMissionType::shake:
        return level == 0 ? 15 : (level == 1 ? 30 : 50);
    case AlarmMissionType::steps:
        return 10 + 10 * level;
    case AlarmMissionType::typing:
        return 1;
    }
    return 3;
}

// Math accepts just 1, 3 and 5 and turns the rest into 3, so 9 becomes 3 and not 5. The ranged
// types go to the nearest limit instead: 12 for memory becomes 10. Typing ignores the given
// number.
int AlarmMission::safeTarget(AlarmMissionType type, int target)
{
    switch (type) {
    case AlarmMissionType::math:
        return target == 1 || target == 3 || target == 5 ? target : 3;
    case AlarmMissionType::memory:
        return std::clamp(target, 3, 10);
    case AlarmMissionType::shake:
    case AlarmMissionType::steps:
        return std::clamp(target, 5, 100);
    case AlarmMissionType::typing:
        return 1;
    }
    return target;
}

AlarmMission AlarmMission::fromMap(const ValueMap &map)
{
    AlarmMission mission;
    mission.type = enumRule(map.value(u"type"_s), AlarmMissionType::math);
    mission.difficulty = enumRule(map.value(u"difficulty"_s), AlarmMissionDifficulty::medium);
    // Type and difficulty have to be read first, because the default for a missing target depends
    // on both.
    const int fallback = defaultTarget(mission.type, mission.difficulty);
    // Limiting to the range of int before the cast keeps the sign and size of huge numbers, so
    // safeTarget() still picks the right end: a very large shake target becomes 100.
    const int target = int(std::clamp<qint64>(numberOf(map.value(u"target"_s)).value_or(fallback),
                                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    mission.target = safeTarget(mission.type, target);
    mission.phrase = textRule(map.value(u"phrase"_s));
    return mission;
}

ValueMap AlarmMission::toMap() const
{
    return ValueMap{{u"type"_s, QString(enumName(type))},
                    {u"difficulty"_s, QString(enumName(difficulty))},
                    {u"target"_s, target},
                    {u"phrase"_s, Value(phrase)}};
}

AlarmEntry AlarmEntry::fromMap(const ValueMap &map)
{
    AlarmEntry a;
    const Value id = map.value(u"id"_s);
    // A text id is kept exactly, spaces included, because saving and deleting compare ids for
    // equality. Other kinds go through textRule(), and a missing id becomes an empty string.
    a.id = id.isString() ? id.toString() : (id.isNull() ? QString() : textRule(id).value_or(QString()));
    const Value label = map.value(u"label"_s);
    if (label.isString())
        a.label = label.toString();
    else if (!label.isNull())
        a.label = textRule(label).value_or(a.label);
    a.hour = numberRule(map.value(u"hour"_s), 7, 0, 23);
    a.minute = numberRule(map.value(u"minute"_s), 0, 0, 59);
    // Flags tested against true are off when missing, while vibrate and gradualVolume are tested
    // against false and so are on when missing.
    a.enabled = map.value(u"enabled"_s) == Value(true);
    a.repeatMode = enumRule(map.value(u"repeatMode"_s), AlarmRepeatMode::once);
    // Keeps the year, month and day as the parsed value states them, without the change of zone
    // that dayOf() makes.
    if (const std::optional<DateTime> date = dateTimeRule(map.value(u"date"_s)))
        a.date = DateTime::local(date->year(), date->month(), date->day());
    a.weekdays = integerSet(map.value(u"weekdays"_s), 7);
    a.monthlyDays = integerSet(map.value(u"monthlyDays"_s), 31);
    const Value soundUri = map.value(u"soundUri"_s);
    if (soundUri.isString() && !soundUri.toString().trimmed().isEmpty())
        a.soundUri = soundUri.toString();
    const Value soundLabel = map.value(u"soundLabel"_s);
    if (soundLabel.isString())
        a.soundLabel = soundLabel.toString();
    a.vibrate = map.value(u"vibrate"_s) != Value(false);
    a.gradualVolume = map.value(u"gradualVolume"_s) != Value(false);
    a.snoozeMinutes = numberRule(map.value(u"snoozeMinutes"_s), 5, 1, 30);
    a.maxSnoozes = numberRule(map.value(u"maxSnoozes"_s), 2, 0, 10);
    a.sourceType = enumRule(map.value(u"sourceType"_s), AlarmSourceType::personal);
    a.sourceId = textRule(map.value(u"sourceId"_s));
    a.ownerUserId = textRule(map.value(u"ownerUserId"_s));
    a.privacyMode = enumRule(map.value(u"privacyMode"_s), AlarmPrivacyMode::full);
    a.offsetMinutes = numberRule(map.value(u"offsetMinutes"_s), 0, 0, 10080);
    a.suspended = map.value(u"suspended"_s) == Value(true);
    a.notBefore = dateTimeRule(map.value(u"notBefore"_s));
    const Value missions = map.value(u"missions"_s);
    if (missions.isList()) {
        const ValueList &elements = missions.toList();
        // Only the first maxMissions elements are looked at. One among them that is not a map uses
        // up its place; a later element does not move up.
        const qsizetype looked = std::min<qsizetype>(elements.size(), maxMissions);
        for (qsizetype i = 0; i < looked; ++i) {
            if (elements.at(i).isMap())
                a.missions.append(AlarmMission::fromMap(elements.at(i).toMap()));
        }
    }
    a.hardWake = map.value(u"hardWake"_s) == Value(true);
    a.wakeVerification = map.value(u"wakeVerification"_s) == Value(true);
    a.wakeVerificationMinutes = numberRule(map.value(u"wakeVerificationMinutes"_s), 5, 1, 30);
    a.volumeButtonBehavior = enumRule(map.value(u"volumeButtonBehavior"_s), AlarmVolumeButtonBehavior::snooze);
    a.vibrationPattern = enumRule(map.value(u"vibrationPattern"_s), AlarmVibrationPattern::standard);
    a.gradualVolumeSeconds = numberRule(map.value(u"gradualVolumeSeconds"_s), 30, 5, 120);
    a.alarmKind = enumRule(map.value(u"alarmKind"_s), AlarmKind::wakeUp);
    a.visualTheme = enumRule(map.value(u"visualTheme"_s), AlarmVisualTheme::dawn);
    a.snoozedUntil = dateTimeRule(map.value(u"snoozedUntil"_s));
    a.oneShotCompletedAt = dateTimeRule(map.value(u"oneShotCompletedAt"_s));
    a.oneShotRearmedAt = dateTimeRule(map.value(u"oneShotRearmedAt"_s));
    return a;
}

// fromMap() reads these same keys, so a key renamed here has to be renamed there too. Moments take
// three forms: date is a local midnight, the two one-shot stamps are UTC, and notBefore and
// snoozedUntil keep their own zone.
ValueMap AlarmEntry::toMap() const
{
    ValueList missionMaps;
    for (qsizetype i = 0; i < std::min<qsizetype>(missions.size(), maxMissions); ++i)
        missionMaps.append(Value(missions.at(i).toMap()));
    const auto utcText = [](const std::optional<DateTime> &value) {
        return value ? Value(value->toUtc().toIso8601String()) : Value();
    };
    const auto dayText = [](const std::optional<DateTime> &value) {
        return value ? Value(dayOf(*value).toIso8601String()) : Value();
    };
    return ValueMap{
        {u"id"_s, id},
        {u"label"_s, label},
        {u"hour"_s, hour},
        {u"minute"_s, minute},
        {u"enabled"_s, enabled},
        {u"repeatMode"_s, QString(enumName(repeatMode))},
        {u"date"_s, dayText(date)},
        {u"weekdays"_s, intListValue(weekdays)},
        {u"monthlyDays"_s, intListValue(monthlyDays)},
        {u"soundUri"_s, Value(soundUri)},
        {u"soundLabel"_s, soundLabel},
        {u"vibrate"_s, vibrate},
        {u"gradualVolume"_s, gradualVolume},
        {u"snoozeMinutes"_s, snoozeMinutes},
        {u"maxSnoozes"_s, maxSnoozes},
        {u"sourceType"_s, QString(enumName(sourceType))},
        {u"sourceId"_s, Value(sourceId)},
        {u"ownerUserId"_s, Value(ownerUserId)},
        {u"privacyMode"_s, QString(enumName(privacyMode))},
        {u"offsetMinutes"_s, offsetMinutes},
        {u"suspended"_s, suspended},
        {u"notBefore"_s, dateTimeText(notBefore)},
        {u"missions"_s, Value(std::move(missionMaps))},
        {u"hardWake"_s, hardWake},
        {u"wakeVerification"_s, wakeVerification},
        {u"wakeVerificationMinutes"_s, wakeVerificationMinutes},
        {u"volumeButtonBehavior"_s, QString(enumName(volumeButtonBehavior))},
        {u"vibrationPattern"_s, QString(enumName(vibrationPattern))},
        {u"gradualVolumeSeconds"_s, gradualVolumeSeconds},
        {u"alarmKind"_s, QString(enumName(alarmKind))},
        {u"visualTheme"_s, QString(enumName(visualTheme))},
        {u"snoozedUntil"_s, dateTimeText(snoozedUntil)},
        {u"oneShotCompletedAt"_s, utcText(oneShotCompletedAt)},
        {u"oneShotRearmedAt"_s, utcText(oneShotRearmedAt)},
    };
}

// A completion holds until the alarm is rearmed strictly later. Completed at 07:00 and rearmed at
// 07:05 is open again, but with both stamps at 07:00 it still counts as completed.
bool AlarmEntry::oneShotWasCompleted() const
{
    if (repeatMode != AlarmRepeatMode::once || !oneShotCompletedAt)
        return false;
    return !oneShotRearmedAt || !oneShotRearmedAt->isAfter(*oneShotCompletedAt);
}

std::optional<DateTime> AlarmEntry::nextOccurrence() const
{
    return nextOccurrence(DateTime::now());
}

std::optional<DateTime> AlarmEntry::nextOccurrence(const DateTime &reference) const
{
    // These states come before the snooze check, so a disabled or suspended alarm has no
    // occurrence even with a snooze pending.
    if (!enabled || suspended || oneShotWasCompleted())
        return std::nullopt;
    // A snooze still ahead wins over the schedule and over notBefore; one that has passed is
    // ignored.
    if (snoozedUntil && snoozedUntil->isAfter(reference))
        return snoozedUntil;
    // The bound is the later of reference and notBefore, and a candidate has to lie strictly after
    // it. A daily 07:00 alarm asked at exactly 07:00 therefore gives tomorrow.
    const bool boundedByNotBefore = notBefore && notBefore->isAfter(reference);
    const DateTime bound = boundedByNotBefore ? *notBefore : reference;
    const DateTime referenceDay = dayOf(reference);

    switch (repeatMode) {
    case AlarmRepeatMode::once: {
        // Without a date the alarm may move on by one day: 07:00 asked at 08:00 gives tomorrow at
        // 07:00. With a date it never moves, so once its moment has passed there is no occurrence.
        const DateTime base = date ? dayOf(*date) : referenceDay;
        DateTime candidate = atClock(base, 0, hour, minute);
        if (!date && !candidate.isAfter(bound))
            candidate = atClock(base, 1, hour, minute);
        if (candidate.isAfter(bound))
            return candidate;
        return std::nullopt;
    }
    case AlarmRepeatMode::daily: {
        // Starting at the bound's own day gives the same answer as walking there day by day.
        const DateTime start = boundedByNotBefore ? dayOf(bound) : referenceDay;
        // Needs no upper limit: the clock time on the day after the start is later than any moment
        // of the bound's own day, so the second round at the latest returns.
        for (int i = 0;; ++i) {
            const DateTime candidate = atClock(start, i, hour, minute);
            if (candidate.isAfter(bound))
                return candidate;
        }
    }
    case AlarmRepeatMode::weekly: {
        if (weekdays.empty())
            return std::nullopt;
        // The window has to reach past one week. If today is the only chosen weekday and its time
        // has passed, the match comes at i = 7.
        for (int i = 0; i < 15; ++i) {
            const DateTime candidate = atClock(referenceDay, i, hour, minute);
            if (weekdays.contains(candidate.weekday()) && candidate.isAfter(bound))
                return candidate;
        }
        return std::nullopt;
    }
    case AlarmRepeatMode::monthly: {
        if (monthlyDays.empty())
            return std::nullopt;
        int year = 0;
        int month = 0;
        int day = 0;
        try {
            const PersianDate first = PersianDateConverter::fromGregorian(referenceDay);
            year = first.year();
            month = first.month();
            day = first.day();
            // The Jalali date is converted once and then counted along with i. Both have to
            // advance together in each round, so an early continue in this loop would pair the
            // wrong Jalali day with the candidate.
            for (int i = 0; i < 371; ++i) {
                const int length = jalaliMonthLength(year, month);
                bool matches = false;
                for (const int configured : monthlyDays) {
                    // A configured day beyond the month's end falls on its last day: 31 matches
                    // day 30 in a month of 30 days and day 29 in one of 29. If 30 and 31 are both
                    // set, they share that day and give one occurrence.
                    if (std::clamp(configured, 1, length) == day) {
                        matches = true;
                        break;
                    }
                }
                if (matches) {
                    const DateTime candidate = atClock(referenceDay, i, hour, minute);
                    if (candidate.isAfter(bound))
                        return candidate;
                }
                // Uses the length of the month just checked. From day 29 of a twelfth month with
                // 29 days, the counters go to day 1 of month 1 in the next year.
                if (++day > length) {
                    day = 1;
                    if (++month > 12) {
                        month = 1;
                        ++year;
                    }
                }
            }
        } catch (const RangeError &) {
            // Outside the Jalali calendar's years: no occurrence.
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// Fixes the day an undated one-time alarm is due. At 08:00 on the 10th, a 07:00 alarm gets the
// 11th; left undated, it would find a new day each time it is asked and never expire. Alarms with
// nothing due are returned unchanged.
AlarmEntry AlarmEntry::withFixedOneShotDate(const DateTime &now) const
{
    if (repeatMode != AlarmRepeatMode::once || !enabled || date)
        return *this;
    const std::optional<DateTime> next = nextOccurrence(now);
    if (!next)
        return *this;
    AlarmEntry copy = *this;
    copy.date = dayOf(*next);
    return copy;
}

// Moves a dated one-time alarm to tomorrow only if its time has passed today. Dated the 10th at
// 07:00, it stays at 06:00 that day, becomes the 11th at 08:00, and stays on the 10th if asked on
// the 12th. The enabled flag plays no part, so a switched-off alarm moves too.
AlarmEntry AlarmEntry::rollOneShotForwardIfNeeded(const DateTime &now) const
{
    if (repeatMode != AlarmRepeatMode::once || suspended || !date)
        return *this;
    const DateTime day = dayOf(*date);
    // At exactly the alarm's time this is false, so that moment already counts as passed.
    if (atClock(day, 0, hour, minute).isAfter(now))
        return *this;
    const DateTime today = dayOf(now);
    if (day.isAtSameMomentAs(today)) {
        AlarmEntry copy = *this;
        copy.date = atClock(today, 1, 0, 0);
        return copy;
    }
    return *this;
}

} // namespace vevuvi
