/*
 * Turns a stored key and value map into a FocusSession and back. fromEntity writes each session
 * field under a text key, with times as UTC text and durations as whole seconds. toEntity reads
 * them through the small helpers at the top, which answer a missing or unreadable value with none
 * or a fallback. It works in a fixed order: the start is the fallback for the phase start, and the
 * pause list must be complete before the pause total is taken from it.
 */
#include "features/focus_timer/data/models/focus_model.h"

#include "core/shared/json_fields.h"
#include "core/shared/value_text.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The look-up in toEntity returns a reference, so an absent key needs a null value that outlives
// the call.
const Value kNull;

qint64 wholeNumber(const Value &value, qint64 fallback)
{
    return wholeNumberOf(value).value_or(fallback);
}

std::optional<DateTime> date(const Value &value)
{
    return utcTimeOf(value);
}

std::optional<QString> optionalText(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    return valueText(value);
}

Duration seconds(const Value &value, qint64 fallback)
{
    return std::chrono::seconds(wholeNumber(value, fallback));
}

// Duration counts microseconds, and the division cuts towards zero: 1'999'999 is stored as 1.
// Fractions of a second are therefore lost when a session is written and read back.
Value wholeSeconds(Duration duration)
{
    return Value(qint64(duration.count() / 1'000'000));
}

Value utcText(const DateTime &dateTime)
{
    return Value(dateTime.toUtc().toIso8601String());
}

Value utcTextOrNull(const std::optional<DateTime> &dateTime)
{
    return dateTime ? utcText(*dateTime) : Value();
}

Value textOrNull(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

// None for a value that is not text as well as for a name the enum lacks, so each caller picks its
// own default.
template <typename E>
std::optional<E> named(const Value &value)
{
    if (!value.isString())
        return std::nullopt;
    return enumFromName<E>(value.toString());
}

// The limits are applied in 64 bits before narrowing, so a huge stored number cannot wrap: with 1
// to 1000, a stored 5000 becomes 1000. Both limits must themselves fit an int.
int clamped(const Value &value, qint64 fallback, qint64 low, qint64 high)
{
    return int(std::clamp(wholeNumber(value, fallback), low, high));
}

} // namespace

FocusModel FocusModel::fromMap(const ValueMap &map)
{
    FocusModel model;
    model._map.reserve(map.size());
    // The getters and toEntity look fields up by text keys only, so a key of another kind has to
    // be converted here to be found.
    for (const auto &entry : map)
        model._map.insert(entry.key.isString() ? entry.key : Value(valueText(entry.key)), entry.value);
    return model;
}

QString FocusModel::id() const
{
    const Value value = _map.value(u"id"_s);
    return value.isNull() ? QString() : valueText(value);
}

FocusSessionStatus FocusModel::status() const
{
    // Must keep the same fallback as toEntity, as saveSession compares this value with a session's
    // status. Cancelled is a final status, so a record with an unreadable one is never taken for
    // the active session.
    return named<FocusSessionStatus>(_map.value(u"status"_s)).value_or(FocusSessionStatus::cancelled);
}

std::optional<DateTime> FocusModel::startedAt() const
{
    // The outer optional says whether the text was read yet, the inner one whether it held a time.
    // An unreadable start is thus remembered too and not parsed again.
    if (!_startedAt)
        _startedAt = date(_map.value(u"startedAt"_s));
    return *_startedAt;
}

FocusModel FocusModel::fromEntity(const FocusSession &s)
{
    ValueList intervals;
    intervals.reserve(s.pauseIntervals.size());
    for (const FocusPauseInterval &interval : s.pauseIntervals) {
        ValueMap map;
        map.insert(u"startedAt"_s, utcText(interval.startedAt));
        // An open pause is stored with a null end, which toEntity reads back as none, so it stays
        // open.
        map.insert(u"endedAt"_s, utcTextOrNull(interval.endedAt));
        map.insert(u"reason"_s, enumName(interval.reason));
        intervals.append(Value(std::move(map)));
    }
    // Built in one go: a map of this many fields costs one index, not a search per field.
    std::vector<ValueMap::Entry> fields;
    // Matches the 27 entries below; a new field should raise it to keep the vector from growing
    // again.
    fields.reserve(27);
    fields.push_back({Value(u"schemaVersion"_s), Value(qint64(3))});
    fields.push_back({Value(u"id"_s), Value(s.id)});
    fields.push_back({Value(u"taskId"_s), Value(textOrNull(s.taskId))});
    fields.push_back({Value(u"presetId"_s), Value(textOrNull(s.presetId))});
    fields.push_back({Value(u"sourceType"_s), Value(textOrNull(s.sourceType))});
    fields.push_back({Value(u"sourceId"_s), Value(textOrNull(s.sourceId))});
    fields.push_back({Value(u"sourceLabel"_s), Value(textOrNull(s.sourceLabel))});
    fields.push_back({Value(u"startedAt"_s), Value(utcText(s.startedAt))});
    fields.push_back({Value(u"endedAt"_s), Value(utcTextOrNull(s.endedAt))});
    fields.push_back({Value(u"pausedAt"_s), Value(utcTextOrNull(s.pausedAt))});
    fields.push_back({Value(u"phaseStartedAt"_s), Value(utcText(s.phaseStartedAt))});
    fields.push_back({Value(u"plannedSeconds"_s), Value(wholeSeconds(s.plannedDuration))});
    fields.push_back({Value(u"shortBreakSeconds"_s), Value(wholeSeconds(s.shortBreakDuration))});
    fields.push_back({Value(u"longBreakSeconds"_s), Value(wholeSeconds(s.longBreakDuration))});
    fields.push_back({Value(u"actualSeconds"_s), Value(wholeSeconds(s.actualDuration))});
    fields.push_back({Value(u"completedFocusSeconds"_s), Value(wholeSeconds(s.completedFocusDuration))});
    fields.push_back({Value(u"completedBreakSeconds"_s), Value(wholeSeconds(s.completedBreakDuration))});
    fields.push_back({Value(u"pauseSeconds"_s), Value(wholeSeconds(s.accumulatedPause))});
    fields.push_back({Value(u"pauseIntervals"_s), Value(Value(std::move(intervals)))});
    fields.push_back({Value(u"status"_s), Value(enumName(s.status))});
    fields.push_back({Value(u"phase"_s), Value(enumName(s.currentPhase))});
    fields.push_back({Value(u"ambientSound"_s), Value(enumName(s.ambientSound))});
    fields.push_back({Value(u"interruptionCount"_s), Value(qint64(s.interruptionCount))});
    fields.push_back({Value(u"totalRounds"_s), Value(qint64(s.totalRounds))});
    fields.push_back({Value(u"currentRound"_s), Value(qint64(s.currentRound))});
    fields.push_back({Value(u"note"_s), Value(s.note)});
    fields.push_back({Value(u"revision"_s), Value(qint64(s.revision))});
    FocusModel model;
    model._map = ValueMap::fromEntries(std::move(fields));
    return model;
}

FocusSession FocusModel::toEntity(const DateTime &now) const
{
    // Keys from literals: a look-up allocates nothing.
    const auto field = [this](const QString &key) -> const Value & {
        const Value *found = _map.find(key);
        return found ? *found : kNull;
    };
    FocusSession s;
    s.id = optionalText(field(u"id"_s)).value_or(QString());
    s.taskId = optionalText(field(u"taskId"_s));
    s.presetId = optionalText(field(u"presetId"_s));
    s.sourceType = optionalText(field(u"sourceType"_s));
    s.sourceId = optionalText(field(u"sourceId"_s));
    s.sourceLabel = optionalText(field(u"sourceLabel"_s));
    s.startedAt = startedAt().value_or(now.toUtc());
    // Relies on the start set just above: without a phase start of its own, the current phase is
    // taken to begin with the session.
    s.phaseStartedAt = date(field(u"phaseStartedAt"_s)).value_or(s.startedAt);
    s.endedAt = date(field(u"endedAt"_s));
    s.pausedAt = date(field(u"pausedAt"_s));
    // The fallbacks are in seconds: 1500 is 25 minutes of focus, 300 a break of 5 minutes and 900
    // one of 15.
    s.plannedDuration = seconds(field(u"plannedSeconds"_s), 1500);
    s.shortBreakDuration = seconds(field(u"shortBreakSeconds"_s), 300);
    s.longBreakDuration = seconds(field(u"longBreakSeconds"_s), 900);
    s.actualDuration = seconds(field(u"actualSeconds"_s), 0);
    s.completedFocusDuration = seconds(field(u"completedFocusSeconds"_s), 0);
    s.completedBreakDuration = seconds(field(u"completedBreakSeconds"_s), 0);

    const Value intervals = field(u"pauseIntervals"_s);
    if (intervals.isAnyList()) {
        for (const Value &item : intervals.asList().value_or(ValueList{})) {
            if (!item.isMap())
                continue;
            const ValueMap map = item.toMap();
            const std::optional<DateTime> start = date(map.value(u"startedAt"_s));
            // A pause without a readable start has no measurable length, so it is dropped; the
            // other pauses in the list still count.
            if (!start)
                continue;
            s.pauseIntervals.append(
                {*start, date(map.value(u"endedAt"_s)),
                 named<FocusPauseReason>(map.value(u"reason"_s)).value_or(FocusPauseReason::manual)});
        }
    }
    const Value status = field(u"status"_s);
    // A paused record with no usable interval gets an open one from `pausedAt`, so its pause keeps
    // growing with `now`. This has to follow the loop, which shows whether the list gave anything.
    if (s.pauseIntervals.isEmpty() && s.pausedAt && status.isString() && status.toString() == u"paused")
        s.pauseIntervals.append({*s.pausedAt, std::nullopt, FocusPauseReason::manual});
    // Intervals win over the stored total: closed pauses of 60 and 30 seconds give 90 even if
    // `pauseSeconds` says 0. With a pause open since 10:00 and `now` at 10:05, the total includes
    // those 5 minutes.
    s.accumulatedPause =
        s.pauseIntervals.isEmpty() ? seconds(field(u"pauseSeconds"_s), 0) : s.pauseDurationAt(now.toUtc());

    s.status = named<FocusSessionStatus>(status).value_or(FocusSessionStatus::cancelled);
    s.currentPhase = named<FocusTimerPhase>(field(u"phase"_s)).value_or(FocusTimerPhase::focus);
    const Value sound = field(u"ambientSound"_s);
    s.ambientSound = ambientSoundFromName(sound.isString() ? std::optional<QString>(sound.toString()) : std::nullopt);
    s.interruptionCount = int(std::clamp<qint64>(wholeNumber(field(u"interruptionCount"_s), 0), INT_MIN, INT_MAX));
    // Each round number is limited on its own; the current round is not held to the total.
    s.totalRounds = clamped(field(u"totalRounds"_s), 1, 1, 1000);
    s.currentRound = clamped(field(u"currentRound"_s), 1, 1, 1000);
    s.note = optionalText(field(u"note"_s)).value_or(QString());
    // The upper limit is 2 to the power of 30, so a revision read at the limit can still be raised
    // by one without overflowing an int.
    s.revision = clamped(field(u"revision"_s), 1, 1, 1'073'741'824);
    return s;
}

} // namespace vevuvi
