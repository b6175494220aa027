#pragma once

#include "app/root/shell_scope.h"
#include "app/state/app_bloc.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/nutrition/presentation/nutrition_bloc_port.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/templates/presentation/template_bloc.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"

namespace vevuvi {

// The start events the account shell sends the machines it creates. Include this header, not
// shell_scope.h alone, wherever a scope's machines are asked for.

// A task machine of a complete, active account starts loading.
template <>
struct ShellScopeStart<TaskBloc> {
    static void start(TaskBloc &bloc, const ShellScope &scope)
    {
        if (scope.hasActiveAccount())
            bloc.add(TaskStarted{});
    }
};

// So does the habit machine.
template <>
struct ShellScopeStart<HabitBloc> {
    static void start(HabitBloc &bloc, const ShellScope &scope)
    {
        if (scope.hasActiveAccount())
            bloc.add(HabitStarted{});
    }
};

template <>
struct ShellScopeStart<GoalReferenceCubit> {
    static void start(GoalReferenceCubit &cubit, const ShellScope &) { cubit.start(); }
};

template <>
struct ShellScopeStart<FocusBloc> {
    static void start(FocusBloc &bloc, const ShellScope &) { bloc.add(FocusStarted{}); }
};

template <>
struct ShellScopeStart<FeatureManagerBloc> {
    static void start(FeatureManagerBloc &bloc, const ShellScope &) { bloc.add(FeatureManagerStarted{}); }
};

template <>
struct ShellScopeStart<SettingsBloc> {
    static void start(SettingsBloc &bloc, const ShellScope &) { bloc.add(SettingsStarted{}); }
};

// What the shell offers its pages: the app status machine as it stands (never closed by the
// shell) and the account's machines, each made on first use.
inline void provideShellMachines(ShellScope &scope, std::shared_ptr<AppBloc> appBloc)
{
    if (appBloc)
        scope.provideExisting<AppBloc>(std::move(appBloc));
    scope.provide<OnboardingBloc>();
    scope.provide<TaskBloc>();
    scope.provide<HabitBloc>();
    scope.provide<CalendarBloc>();
    scope.provide<FocusBloc>();
    // Sent nothing here: the energy screens start it for their user.
    scope.provide<EnergyBloc>();
    // Sent nothing here either: the today page starts it for its user.
    scope.provide<DashboardBloc>();
    scope.provide<FeatureManagerBloc>();
    scope.provide<GoalBloc>();
    scope.provide<GoalReferenceCubit>();
    scope.provide<NoteBloc>();
    scope.provide<TemplateBloc>();
    scope.provide<SettingsBloc>();
    scope.provide<AccountAvatarCubitPort>();
    scope.provide<WaterBlocPort>();
    scope.provide<WeightBlocPort>();
    scope.provide<NutritionBlocPort>();
}

} // namespace vevuvi
