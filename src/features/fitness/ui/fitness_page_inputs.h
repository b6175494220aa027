#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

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
    std::shared_ptr<FitnessActivityBlocPort> activity;
    std::shared_ptr<FitnessStepsBlocPort> steps;
    std::shared_ptr<FitnessWorkoutBlocPort> workout;
    std::shared_ptr<FitnessRoutineBlocPort> routines;
    std::shared_ptr<FitnessHistoryBlocPort> history;
    std::shared_ptr<FitnessAnalyticsBlocPort> analytics;
    std::shared_ptr<FitnessSettingsBlocPort> settings;
};

} // namespace vevuvi
