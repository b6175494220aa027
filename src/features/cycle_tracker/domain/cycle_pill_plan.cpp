/*
 * Checks a pill programme and answers questions about single days of it by counting calendar days
 * from the first day of the first pack. The constructor establishes the ranges and the order of
 * dates that the later arithmetic relies on, and copies pass through it again. Timeline state is
 * the base for pill numbers, break day numbers and whether a dose is due, while break windows and
 * pack starts are computed from whole packs and then fitted to the programme's end or stop.
 */
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace cycle_checks;

CycleContraceptivePillPlan::CycleContraceptivePillPlan(Fields fields) : _f(std::move(fields))
{
    requireNotBlank(_f.displayName, u"displayName"_s);
    if (!isPillMethod(_f.method))
        throw ArgumentError(u"A pill plan needs a pill method."_s, u"method"_s);
    // At least one hormone day keeps the pack length above zero, which the divisions and
    // remainders below need.
    requireWithin(_f.activeHormoneDays, 1, 365, u"activeHormoneDays"_s);
    requireWithin(_f.inactiveDays, 0, 90, u"inactiveDays"_s);
    if (_f.regimenKind == CyclePillRegimenKind::continuous && _f.inactiveDays != 0)
        throw ArgumentError(u"Continuous regimens cannot contain inactive days."_s, u"inactiveDays"_s);
    requireWithin(_f.reminderHour, 0, 23, u"reminderHour"_s);
    requireWithin(_f.reminderMinute, 0, 59, u"reminderMinute"_s);
    // Reduced before they are compared, so the time of day cannot make an end or stop on the start
    // day look earlier than the start.
    _f.startedOn = calendarDay(_f.startedOn);
    _f.endsOn = calendarDay(_f.endsOn);
    _f.stoppedOn = calendarDay(_f.stoppedOn);
    if (_f.endsOn && _f.endsOn->isBefore(_f.startedOn))
        throw ArgumentError(u"endsOn cannot be before startedOn."_s, u"endsOn"_s);
    if (_f.stoppedOn && _f.stoppedOn->isBefore(_f.startedOn))
        throw ArgumentError(u"stoppedOn cannot be before startedOn."_s, u"stoppedOn"_s);
}

// The end day still belongs to the programme, the stop day does not: with either set to 10 May, 10
// May is active for the end and inactive for the stop.
bool CycleContraceptivePillPlan::activeOn(const DateTime &date) const
{
    if (calendarDaysBetween(_f.startedOn, date) < 0)
        return false;
    if (_f.endsOn && calendarDaysBetween(*_f.endsOn, date) > 0)
        return false;
    if (_f.stoppedOn && calendarDaysBetween(*_f.stoppedOn, date) >= 0)
        return false;
    return true;
}

std::optional<int> CycleContraceptivePillPlan::regimenDayOn(const DateTime &date) const
{
    if (!activeOn(date))
        return std::nullopt;
    // With 21 hormone and 7 break days, 27 days after the start is day 28 and 28 days after it is
    // day 1 again.
    const qint64 sinceStart = calendarDaysBetween(_f.startedOn, date);
    if (hasBreak())
        return int(sinceStart % packLength()) + 1;
    return int(sinceStart) + 1;
}

CyclePillTimelineState CycleContraceptivePillPlan::stateOn(const DateTime &date) const
{
    if (calendarDaysBetween(_f.startedOn, date) < 0)
        return CyclePillTimelineState::beforeStart;
    // Asked before the end, so a day past both reads as stopped.
    if (_f.stoppedOn && calendarDaysBetween(*_f.stoppedOn, date) >= 0)
        return CyclePillTimelineState::stopped;
    if (_f.endsOn && calendarDaysBetween(*_f.endsOn, date) > 0)
        return CyclePillTimelineState::afterEnd;
    if (!hasBreak())
        return CyclePillTimelineState::activeHormone;
    // The checks above leave only days on which the plan is active, so the regimen day has a
    // value. In a 21 and 7 pack, day 21 is still hormone and day 22 opens the break.
    if (regimenDayOn(date).value_or(0) > _f.activeHormoneDays) {
        return _f.inactiveDayMode == CyclePillInactiveDayMode::placeboPills ? CyclePillTimelineState::placebo
                                                                            : CyclePillTimelineState::hormoneFree;
    }
    return CyclePillTimelineState::activeHormone;
}

std::optional<int> CycleContraceptivePillPlan::activePillNumberOn(const DateTime &date) const
{
    if (stateOn(date) != CyclePillTimelineState::activeHormone)
        return std::nullopt;
    if (hasBreak())
        return regimenDayOn(date);
    // Without a break the regimen day keeps growing, so the number wraps by the hormone days
    // instead: with 28 of them, 28 days after the start is pill 1 again.
    return int(calendarDaysBetween(_f.startedOn, date) % _f.activeHormoneDays) + 1;
}

std::optional<int> CycleContraceptivePillPlan::inactiveDayNumberOn(const DateTime &date) const
{
    const CyclePillTimelineState state = stateOn(date);
    if (state != CyclePillTimelineState::hormoneFree && state != CyclePillTimelineState::placebo)
        return std::nullopt;
    // Both break states occur only while the plan is active, so the regimen day is present. Day 24
    // of a 21 and 7 pack is break day 3.
    return *regimenDayOn(date) - _f.activeHormoneDays;
}

std::optional<CyclePillWindow> CycleContraceptivePillPlan::inactiveWindowOnOrAfter(const DateTime &date) const
{
    if (!hasBreak())
        return std::nullopt;
    DateTime day = calendarDay(date);
    if (_f.stoppedOn && !day.isBefore(*_f.stoppedOn))
        return std::nullopt;
    if (_f.endsOn && day.isAfter(*_f.endsOn))
        return std::nullopt;
    // Moved up to the start so that the day count, and with it the pack index, is not negative.
    if (day.isBefore(_f.startedOn))
        day = _f.startedOn;
    // With 21 hormone and 7 break days, a day 30 days after the start lies in pack 1, whose break
    // begins 21 + 28 = 49 days after the start and ends on day 55. A day already inside a break
    // gets that whole break, from its first day.
    const qint64 pack = calendarDaysBetween(_f.startedOn, day) / packLength();
    qint64 offset = _f.activeHormoneDays + pack * packLength();
    DateTime start = addCalendarDays(_f.startedOn, offset);
    DateTime end = addCalendarDays(start, _f.inactiveDays - 1);
    if (day.isAfter(end)) {
        offset += packLength();
        start = addCalendarDays(_f.startedOn, offset);
        end = addCalendarDays(start, _f.inactiveDays - 1);
    }
    if (_f.endsOn && start.isAfter(*_f.endsOn))
        return std::nullopt;
    if (_f.stoppedOn && !start.isBefore(*_f.stoppedOn))
        return std::nullopt;
    // The end day may close the break, but the stop day is no longer part of it: for a break over
    // days 21 to 27, an end on day 24 cuts it to 24 and a stop on day 24 cuts it to 23.
    if (_f.endsOn && end.isAfter(*_f.endsOn))
        end = *_f.endsOn;
    if (_f.stoppedOn && !end.isBefore(*_f.stoppedOn))
        end = addCalendarDays(*_f.stoppedOn, -1);
    if (end.isBefore(start))
        return std::nullopt;
    return CyclePillWindow{start, end};
}

CycleContraceptivePillPlan CycleContraceptivePillPlan::copyWith(const Changes &changes) const
{
    Fields copy = _f;
    copy.endsOn = changes.endsOn.applyTo(_f.endsOn);
    copy.stoppedOn = changes.stoppedOn.applyTo(_f.stoppedOn);
    if (changes.reminderMode)
        copy.reminderMode = *changes.reminderMode;
    // An empty value means keep, so a copy can replace the medication id but not clear it.
    if (changes.medicationId)
        copy.medicationId = changes.medicationId;
    return CycleContraceptivePillPlan(std::move(copy));
}

// False on pill-free days and on days outside the programme.
bool CycleContraceptivePillPlan::doseExpectedOn(const DateTime &date) const
{
    const CyclePillTimelineState state = stateOn(date);
    return state == CyclePillTimelineState::activeHormone || state == CyclePillTimelineState::placebo;
}

std::optional<DateTime> CycleContraceptivePillPlan::nextPackStartOnOrAfter(const DateTime &date) const
{
    if (_f.regimenKind == CyclePillRegimenKind::continuous || _f.inactiveDays == 0)
        return std::nullopt;
    const DateTime day = calendarDay(date);
    if (_f.stoppedOn && !day.isBefore(*_f.stoppedOn))
        return std::nullopt;
    if (_f.endsOn && day.isAfter(*_f.endsOn))
        return std::nullopt;
    if (day.isBefore(_f.startedOn))
        return _f.startedOn;
    // Division rounds down to the start of the pack that holds the day. With 28-day packs, day 28
    // is itself a start and is returned; day 29 also yields 28, which is past, so the answer
    // becomes day 56.
    const qint64 packs = calendarDaysBetween(_f.startedOn, day) / packLength();
    DateTime candidate = addCalendarDays(_f.startedOn, packs * packLength());
    if (candidate.isBefore(day))
        candidate = addCalendarDays(_f.startedOn, (packs + 1) * packLength());
    if (_f.endsOn && candidate.isAfter(*_f.endsOn))
        return std::nullopt;
    if (_f.stoppedOn && !candidate.isBefore(*_f.stoppedOn))
        return std::nullopt;
    return candidate;
}

} // namespace vevuvi
