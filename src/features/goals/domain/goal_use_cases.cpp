#include "features/goals/domain/goal_repository.h"
#include "features/goals/domain/link_task_to_goal.h"
#include "features/goals/domain/unlink_task_from_goal.h"

#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<QList<Goal>> EmptyGoalRepository::getGoals(bool)
{
    co_return QList<Goal>{};
}

QCoro::Task<void> LinkTaskToGoal::call(QString, std::optional<QString>, QString)
{
    throw NotFoundException(u"هدف پیدا نشد."_s);
    co_return;
}

QCoro::Task<void> UnlinkTaskFromGoal::call(QString, QString)
{
    throw NotFoundException(u"هدف پیدا نشد."_s);
    co_return;
}

} // namespace vevuvi
