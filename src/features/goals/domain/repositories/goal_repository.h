#pragma once

#include "core/shared/watch_handle.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/services/goal_write_gate.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

// The store of the active scope's goals. Synchronous; publishes no events (readers follow
// watchGoals). A record that breaks the goal's rules fails the read.
class GoalRepository {
public:
    using GoalsListener = std::function<void(const QList<Goal> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~GoalRepository() = default;

    virtual std::optional<Goal> getById(const QString &id) = 0;
    // Archived goals only when asked for; dated goals first, earliest target first, then
    // the undated ones, last updated first.
    virtual QList<Goal> getGoals(bool includeArchived = false) = 0;
    // getGoals' result at once and after every change of the goal box; a failed read goes
    // to `onError` and ends the watch.
    [[nodiscard]] virtual WatchHandle watchGoals(bool includeArchived, GoalsListener onData,
                                                 ErrorListener onError = {}) = 0;
    // The same for readers that only name goals (labels, pickers): a record that fails to
    // decode is left out instead of failing the read.
    virtual QList<Goal> getReadableGoals(bool includeArchived) { return getGoals(includeArchived); }
    [[nodiscard]] virtual WatchHandle watchReadableGoals(bool includeArchived, GoalsListener onData,
                                                         ErrorListener onError = {})
    {
        return watchGoals(includeArchived, std::move(onData), std::move(onError));
    }
    // ConflictException "این هدف از قبل وجود دارد." when the id is taken.
    virtual Goal create(const Goal &goal) = 0;
    // Keeps the stored version as a revision, then writes the goal. NotFoundException
    // "هدف پیدا نشد." when there is no such goal.
    virtual Goal update(const Goal &goal) = 0;
    // The goal and all its revisions.
    virtual void deleteGoal(const QString &id) = 0;

    // The per-goal lock that use cases hold across a read-modify-write of a goal.
    GoalWriteGate &writeGate() const noexcept { return *_gate; }

private:
    std::shared_ptr<GoalWriteGate> _gate = std::make_shared<GoalWriteGate>();
};

} // namespace vevuvi
