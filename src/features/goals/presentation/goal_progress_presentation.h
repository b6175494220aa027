#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QList>
#include <QString>

namespace vevuvi {

enum class GoalProgressPrimaryAction {
    manageMilestones,
    recordNumeric,
    viewHabits,
    viewTasks,
    recordManual,
    viewBreakdown
};

// Where a goal's percentage comes from, the one action that moves it and what its result is
// called; read from the goal alone, the same on every goal screen.
class GoalProgressPresentation {
public:
    explicit GoalProgressPresentation(Goal goal) : _goal(std::move(goal)) {}

    // The goal's own criteria, else a default by its type.
    QList<GoalSuccessCriterion> effectiveSuccessCriteria() const;
    bool supportsManualProgressEntry() const;
    bool supportsNumericProgressEntry() const;
    bool hasMultipleProgressSources() const;
    GoalProgressPrimaryAction primaryProgressAction() const;
    QString primaryProgressActionLabel() const;
    // An icon name of the design system.
    QString primaryProgressActionIcon() const;
    QString progressSourceTitle() const;
    QString progressSourceDescription() const;
    QString resultProgressLabel() const;

private:
    GoalProgressPrimaryAction row() const { return primaryProgressAction(); }
    Goal _goal;
};

} // namespace vevuvi
