#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/presentation/goal_route_arguments.h"

#include <QString>

#include <QCoroTask>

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

// A move the details page waits for: it completes when the screen it opened is closed.
using GoalDetailsMoveById = std::function<QCoro::Task<void>(QString id)>;
using GoalDetailsMove = std::function<QCoro::Task<void>()>;
using GoalDetailsCreateMove = std::function<QCoro::Task<void>(QString goalId, std::optional<QString> milestoneId)>;

struct GoalDetailsPageInputs {
    PageContext context;
    QString goalId;
    GoalPostCreateAction postCreateAction = GoalPostCreateAction::none;
    GoalDetailsMoveById onEdit;
    GoalDetailsCreateMove onCreateTask;
    GoalDetailsCreateMove onCreateHabit;
    GoalDetailsMoveById onOpenTask;
    GoalDetailsMoveById onOpenHabit;
    // "/focus" with the task id.
    GoalDetailsMoveById onStartFocus;
    GoalDetailsMove onShowTasks;
    GoalDetailsMove onShowHabits;
    // Pops the page's route.
    OpenAction onClose;
    // This visit's own connections machine, closed with the page.
    std::shared_ptr<GoalConnectionsCubit> connections;
};

} // namespace vevuvi
