#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include "core/datetime/civil_calendar.h"

namespace vevuvi {

qint64 calendarDaysBetween(const DateTime &from, const DateTime &to)
{
    return civil::daysFromCivil(to.year(), to.month(), to.day())
           - civil::daysFromCivil(from.year(), from.month(), from.day());
}

bool CycleContraceptivePillPlan::activeOn(const DateTime &date) const
{
    if (calendarDaysBetween(startedOn, date) < 0)
        return false;
    if (endsOn && calendarDaysBetween(*endsOn, date) > 0)
        return false;
    if (stoppedOn && calendarDaysBetween(*stoppedOn, date) >= 0)
        return false;
    return true;
}

std::optional<int> CycleContraceptivePillPlan::regimenDayOn(const DateTime &date) const
{
    if (!activeOn(date))
        return std::nullopt;
    const qint64 sinceStart = calendarDaysBetween(startedOn, date);
    if (hasBreak())
        return int(sinceStart % (activeHormoneDays + inactiveDays)) + 1;
    return int(sinceStart) + 1;
}

CyclePillTimelineState CycleContraceptivePillPlan::stateOn(const DateTime &date) const
{
    if (calendarDaysBetween(startedOn, date) < 0)
        return CyclePillTimelineState::beforeStart;
    if (stoppedOn && calendarDaysBetween(*stoppedOn, date) >= 0)
        return CyclePillTimelineState::stopped;
    if (endsOn && calendarDaysBetween(*endsOn, date) > 0)
        return CyclePillTimelineState::afterEnd;
    if (!hasBreak())
        return CyclePillTimelineState::activeHormone;
    if (regimenDayOn(date).value_or(0) > activeHormoneDays) {
        return inactiveDayMode == CyclePillInactiveDayMode::placeboPills ? CyclePillTimelineState::placebo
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
    return int(calendarDaysBetween(startedOn, date) % activeHormoneDays) + 1;
}

std::optional<int> CycleContraceptivePillPlan::inactiveDayNumberOn(const DateTime &date) const
{
    const CyclePillTimelineState state = stateOn(date);
    if (state != CyclePillTimelineState::hormoneFree && state != CyclePillTimelineState::placebo)
        return std::nullopt;
    return *regimenDayOn(date) - activeHormoneDays;
}

} // namespace vevuvi
