/*
 * Provides goals for tests and several ways for goal storage to behave. One repository really
 * stores goals and applies the duplicate, missing and archived rules; another lets the test decide
 * what a listing returns, when it fails and when the watch fires. The link use cases at the end
 * always fail with a missing goal, for testing how callers handle that error. The repositories'
 * state is public, so a test seeds and inspects it directly.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"

#include <QList>
#include <QString>

namespace vevuvi::testing {

// A goal with an id, a title and milestones given as (id, title) pairs.
inline Goal sampleGoal(const QString &id, const QString &title,
                       const QList<std::pair<QString, QString>> &milestones = {})
{
    // Each milestone's order is its position in the list, counted from 0: the pairs (m1, A), (m2,
    // B) give m1 order 0 and m2 order 1.
    GoalFields fields;
    fields.id = id;
    fields.title = title;
    for (qsizetype i = 0; i < milestones.size(); ++i)
        fields.milestones.append(
            Milestone({.id = milestones[i].first, .title = milestones[i].second, .order = int(i)}));
    return Goal::create(std::move(fields));
}

// Goals in memory, recording each listing's includeArchived; no revisions.
class MemoryGoalRepository final : public GoalRepository {
public:
    QList<Goal> goals;
    QList<bool> asked;

    // Archived goals are found here too; only the listing filters them out.
    std::optional<Goal> getById(const QString &id) override
    {
        for (const Goal &goal : std::as_const(goals)) {
            if (goal.id() == id)
                return goal;
        }
        return std::nullopt;
    }
    QList<Goal> getGoals(bool includeArchived = false) override
    {
        // Watches also pass through here, so `asked` gains an entry for each watch that has a
        // listener as well as for each direct listing.
        asked.append(includeArchived);
        QList<Goal> listed;
        for (const Goal &goal : std::as_const(goals)) {
            if (includeArchived || goal.status() != GoalStatus::archived)
                listed.append(goal);
        }
        return listed;
    }
    WatchHandle watchGoals(bool includeArchived, GoalsListener onData, ErrorListener = {}) override
    {
        // Delivers the current goals once, during the call; the listener is not kept, so later
        // creates, updates and deletes are not reported.
        if (onData)
            onData(getGoals(includeArchived));
        return {};
    }
    Goal create(const Goal &goal) override
    {
        if (getById(goal.id()))
            throw ConflictException(QStringLiteral("این هدف از قبل وجود دارد."));
        goals.append(goal);
        return goal;
    }
    Goal update(const Goal &goal) override
    {
        for (Goal &stored : goals) {
            if (stored.id() == goal.id()) {
                stored = goal;
                return goal;
            }
        }
        // Reached when no stored goal has the id: an update never inserts, and the list is left as
        // it was.
        throw NotFoundException(QStringLiteral("هدف پیدا نشد."));
    }
    void deleteGoal(const QString &id) override
    {
        // An unknown id removes nothing and raises no error, unlike update.
        goals.removeIf([&id](const Goal &goal) { return goal.id() == id; });
    }
};

// Goals in memory whose watch can be fed by the test; the next listing may be made to fail.
class FeedableGoalRepository final : public GoalRepository {
public:
    QList<Goal> goals;
    // Number of coming listings that throw. With 2, the first two calls to getGoals throw and the
    // third returns the goals, while `reads` ends at 3 because failed calls count as well.
    int failingReads = 0;
    int reads = 0;
    GoalsListener listener;
    ErrorListener onError;

    std::optional<Goal> getById(const QString &) override { return std::nullopt; }
    QList<Goal> getGoals(bool) override
    {
        ++reads;
        if (failingReads > 0) {
            --failingReads;
            throw CacheException(QStringLiteral("store closed"));
        }
        return goals;
    }
    WatchHandle watchGoals(bool, GoalsListener onData, ErrorListener error) override
    {
        // One listener is held at a time and nothing is delivered here; the test calls `listener`
        // or `onError` itself when it wants the watch to fire.
        listener = std::move(onData);
        onError = std::move(error);
        // The callback writes to this repository, so the repository must outlive the handle. It
        // empties `listener` but leaves `onError` set, so check `listener` before feeding it.
        return WatchHandle([this] { listener = {}; });
    }
    Goal create(const Goal &goal) override { return goal; }
    Goal update(const Goal &goal) override { return goal; }
    void deleteGoal(const QString &) override {}
};

// Link use cases that find no goal, as when no goal is stored.
class GoalMissingLinkTask final : public LinkTaskToGoal {
public:
    QCoro::Task<void> call(QString, std::optional<QString>, QString) override
    {
        throw NotFoundException(QStringLiteral("هدف پیدا نشد."));
        // Never reached, but its presence makes the function a coroutine, so the exception arrives
        // when the task is awaited instead of at the call.
        co_return;
    }
};

class GoalMissingUnlinkTask final : public UnlinkTaskFromGoal {
public:
    QCoro::Task<void> call(QString, QString) override
    {
        throw NotFoundException(QStringLiteral("هدف پیدا نشد."));
        co_return;
    }
};

class GoalMissingLinkHabit final : public LinkHabitToGoal {
public:
    QCoro::Task<void> call(QString, QString, std::optional<QString>) override
    {
        throw NotFoundException(QStringLiteral("هدف پیدا نشد."));
        co_return;
    }
};

} // namespace vevuvi::testing
