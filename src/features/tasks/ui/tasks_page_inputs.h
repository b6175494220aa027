#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/models/task_list_modes.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class CalendarPartnerCubit;

// The program hub, the main shell's "program" destination: schedule, tasks and habits.
struct ProgramPageInputs {
    PageContext context;
    // 0 schedule, 1 tasks, 2 habits.
    int tab = 0;
    // The page hands the shell a listener here; the shell calls it with the sub-tab whenever
    // the shell changes it (the calendar shortcut, the today page's links, a guided tour).
    std::function<void(std::function<void(int tab)> listener)> watchTab;
    // The page reports the sub-tab the user picked.
    std::function<void(int tab)> onTabSelected;
    OpenAction onCreateTask;
    OpenAction onCreateHabit;
    OpenById openTask;
    OpenById openHabit;
    // Opens "/focus" with the given argument.
    OpenWithArgument onStartFocus;
    // Opens "/calendar/sync", "/life/fitness/routines", "/life/fitness/history", "/life/education",
    // "/tasks/kanban" and "/tasks/calendar".
    std::function<void(const QString &path)> open;
    bool educationEnabled = false;
    // The subtree's machines, each created (and started) the first time it is asked for and
    // closed when the page goes; null when its services are not registered.
    std::function<std::shared_ptr<FitnessRoutineCalendarBloc>()> routineCalendar;
    std::function<std::shared_ptr<CalendarPartnerCubit>()> calendarPartner;
    std::function<std::shared_ptr<TaskPartnerCubit>()> taskPartner;
    std::function<std::shared_ptr<HabitPartnerCubit>()> habitPartner;
};

struct TaskListPageInputs {
    PageContext context;
    std::optional<QString> initialGoalId;
    TaskOwnershipScope initialOwnershipScope = TaskOwnershipScope::personal;
    bool showHeader = true;
    bool showFilters = true;
    bool showOwnership = true;
    bool showAppBar = true;
    // Whether the floating create button may show; a page built for a host that changes it
    // later (the program hub) may offer an invokable setShowCreateButton(bool).
    bool showCreateButton = true;
    OpenAction onCreate;
    OpenById onOpen;
    // Opens "/focus" with the given argument.
    OpenWithArgument onStartFocus;
    // Open "/tasks/kanban" and "/tasks/calendar"; the page offers each that is set.
    OpenAction onOpenBoard;
    OpenAction onOpenCalendar;
    // Built when the partner services are registered.
    std::shared_ptr<TaskPartnerCubit> partner;
};

// The task editor: a new task (optionally linked to a goal, or prefilled) or an existing one.
struct TaskEditorPageInputs {
    PageContext context;
    std::optional<Task> task;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::optional<TaskEditorPrefill> prefill;
};

struct TaskDetailsPageInputs {
    PageContext context;
    QString taskId;
    OpenAction onEdit;
};

} // namespace vevuvi
