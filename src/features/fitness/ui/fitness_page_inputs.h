#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/fitness/presentation/fitness_activity_bloc.h"
#include "features/fitness/presentation/fitness_analytics_bloc.h"
#include "features/fitness/presentation/fitness_history_bloc.h"
#include "features/fitness/presentation/fitness_machine_ports.h"
#include "features/fitness/presentation/fitness_routine_bloc.h"
#include "features/fitness/presentation/fitness_settings_bloc.h"
#include "features/fitness/presentation/fitness_steps_bloc.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

struct FitnessPageInputs {
    PageContext context;
    // Opens one of the fitness paths (or, for the history, the calendar).
    std::function<void(const QString &path)> open;
    // Replaces the page with one of the fitness paths.
    std::function<void(const QString &path)> replaceWith;
    // The machines of the route (each only where the route provides it).
    std::shared_ptr<FitnessActivityBloc> activity;
    std::shared_ptr<FitnessStepsBloc> steps;
    std::shared_ptr<FitnessWorkoutBloc> workout;
    std::shared_ptr<FitnessRoutineBloc> routines;
    std::shared_ptr<FitnessHistoryBloc> history;
    std::shared_ptr<FitnessAnalyticsBloc> analytics;
    std::shared_ptr<FitnessSettingsBloc> settings;
};

} // namespace vevuvi
