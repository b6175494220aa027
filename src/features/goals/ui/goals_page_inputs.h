#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/presentation/goal_route_arguments.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class GoalPartnerCubit;

struct GoalsPageInputs {
    PageContext context;
    GoalOwnershipScope scope = GoalOwnershipScope::personal;
    OpenById onOpen;
    OpenAction onCreate;
    std::shared_ptr<GoalPartnerCubit> partner;
};

class GoalEditorDraftLocalDataSource;

// The goal editor: a new goal or an existing one, and where its draft is kept.
struct GoalEditorPageInputs {
    PageContext context;
    std::optional<Goal> goal;
    std::shared_ptr<GoalEditorDraftLocalDataSource> drafts;
};

struct GoalDetailsPageInputs {
    PageContext context;
    QString goalId;
    GoalPostCreateAction postCreateAction = GoalPostCreateAction::none;
    OpenById onEdit;
    std::function<void(const QString &goalId, std::optional<QString> milestoneId)> onCreateTask;
    std::function<void(const QString &goalId, std::optional<QString> milestoneId)> onCreateHabit;
    OpenById onOpenTask;
    OpenById onOpenHabit;
    OpenWithArgument onStartFocus;
    OpenAction onShowTasks;
    OpenAction onShowHabits;
    // This visit's own connections machine, closed with the page.
    std::shared_ptr<GoalConnectionsCubit> connections;
};

} // namespace vevuvi
