#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The saved earlier versions of goals. Synchronous.
class GoalRevisionRepository {
public:
    virtual ~GoalRevisionRepository() = default;

    virtual void save(const GoalRevision &revision) = 0;
    // Newest savedAt first, at most `limit` (ArgumentError naming limit below 0); records
    // that fail to decode are left out.
    virtual QList<GoalRevision> getForGoal(const QString &goalId, int limit) = 0;
    // A record that fails to decode throws its error.
    virtual std::optional<GoalRevision> getById(const QString &id) = 0;
    // Keeps the goal's 25 newest revisions.
    virtual void prune(const QString &goalId) = 0;
    // save() and then prune() of the revision's goal; an implementation may write both at once.
    virtual void saveAndPrune(const GoalRevision &revision)
    {
        save(revision);
        prune(revision.goalId);
    }
    // Every revision record of the goal, decodable or not.
    virtual void deleteForGoal(const QString &goalId) = 0;
};

} // namespace vevuvi
