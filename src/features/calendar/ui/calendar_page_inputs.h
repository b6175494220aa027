#pragma once

#include "core/datetime/date_time.h"
#include "core/shell_contracts/page_inputs.h"
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"

#include <QString>

#include <memory>
#include <utility>

namespace vevuvi {

class CalendarPartnerCubit;

struct CalendarPageInputs {
    PageContext context;
    // The routines shown: from the first day of this month up to the first of the next (local).
    QString routineUserKey;
    DateTime routineRangeStart;
    DateTime routineRangeEnd;
    bool showHeader = true;
    bool showFilters = false;
    bool showAppBar = true;
    // The program hub's schedule: the selected day's program instead of the month grid.
    bool programScheduleMode = false;
    // Whether the education feature is on (its items and "/life/education").
    bool educationEnabled = false;
    OpenById openTask;
    OpenById openHabit;
    OpenAction openEducation;
    OpenAction openRoutines;
    OpenAction openFitnessHistory;
    OpenAction openCalendarSync;
    std::shared_ptr<FitnessRoutineCalendarBloc> routineCalendar;
    // Fresh and unloaded: the page loads it and starts its live refresh.
    std::shared_ptr<CalendarPartnerCubit> partner;
};

// The routines' range of the month of `localNow`: its first day and the first day of the next
// month, local.
inline std::pair<DateTime, DateTime> calendarRoutineRange(const DateTime &localNow)
{
    const DateTime start = DateTime::local(localNow.year(), localNow.month(), 1);
    const DateTime end = localNow.month() == 12 ? DateTime::local(localNow.year() + 1, 1, 1)
                                                : DateTime::local(localNow.year(), localNow.month() + 1, 1);
    return {start, end};
}

} // namespace vevuvi
