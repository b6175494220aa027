/*
 * Keeps a list of goals in step with the repository and resolves goal and milestone ids to objects
 * and labels. start() emits loading, then a first read, then each list the watch delivers; errors
 * from either path end in fail(). Two flags steer recovery: `_started` bars a second start, and
 * `_watchLost` lets restartIfStopped() through although the cubit counts as started.
 */
#include "features/goals/presentation/goal_reference_cubit.h"

#include "core/errors/core_error.h"
#include "features/goals/domain/repositories/goal_repository.h"

#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Rethrows to recover the type, so the pointer must not be null. The first matching handler wins,
// which lets a core::Error give its own message even if it is also a std::exception.
QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

// Folds a missing id and a blank one into the same "none": " g1 " becomes "g1", three spaces
// become nullopt.
std::optional<QString> trimmed(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    QString text = id->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<Goal> GoalReferenceState::goalById(const std::optional<QString> &goalId) const
{
    const std::optional<QString> id = trimmed(goalId);
    if (!id)
        return std::nullopt;
    for (const Goal &goal : goals) {
        // Only the id asked for is trimmed; stored ids are compared as they are.
        if (goal.id() == *id)
            return goal;
    }
    return std::nullopt;
}

std::optional<Milestone> GoalReferenceState::milestoneFor(const std::optional<QString> &goalId,
                                                          const std::optional<QString> &milestoneId) const
{
    const std::optional<QString> id = trimmed(milestoneId);
    if (!id)
        return std::nullopt;
    const std::optional<Goal> goal = goalById(goalId);
    return goal ? goal->milestoneById(*id) : std::nullopt;
}

std::optional<QString> GoalReferenceState::labelFor(const std::optional<QString> &goalId,
                                                    const std::optional<QString> &milestoneId) const
{
    const std::optional<Goal> goal = goalById(goalId);
    if (!goal)
        return std::nullopt;
    // An unknown or blank milestone id is no failure: the label falls back to the goal's title
    // alone.
    if (const std::optional<Milestone> milestone = milestoneFor(goal->id(), milestoneId))
        return goal->title() + u" · "_s + milestone->title();
    return goal->title();
}

GoalReferenceCubit::GoalReferenceCubit(std::shared_ptr<GoalRepository> goals)
    : Cubit<GoalReferenceState>(GoalReferenceState{}), _goals(std::move(goals))
{
}

void GoalReferenceCubit::start()
{
    if (_started || isClosed())
        return;
    // Set before the first emit, so a listener that calls start() in response returns at once.
    _started = true;
    _watchLost = false;
    // A copy of the current state, so goals already listed stay visible while a restart loads.
    GoalReferenceState loading = state();
    loading.status = GoalReferenceStatus::loading;
    loading.errorMessage = std::nullopt;
    emitState(loading);
    try {
        emitState(GoalReferenceState{GoalReferenceStatus::ready, _goals->getReadableGoals(true), std::nullopt});
        // The callbacks may run after the cubit is destroyed or closed, so each checks both before
        // touching it.
        QPointer<GoalReferenceCubit> self(this);
        _watch = _goals->watchReadableGoals(
            true,
            [self](const QList<Goal> &goals) {
                if (!self || self->isClosed())
                    return;
                self->_watchLost = false;
                self->emitState(GoalReferenceState{GoalReferenceStatus::ready, goals, std::nullopt});
            },
            [self](std::exception_ptr error) {
                // A failed read ends the store's watch: the next restart follows it again.
                if (!self || self->isClosed())
                    return;
                // Set before fail() emits, so a listener reacting to the failure already sees
                // isWatchLost() as true.
                self->_watchLost = true;
                self->fail(error);
            });
    } catch (...) {
        // Undoes the start, whether the read or the watch threw, so that start() can be called
        // again.
        _started = false;
        _watch.cancel();
        fail(std::current_exception());
    }
}

void GoalReferenceCubit::restartIfStopped()
{
    if (isClosed() || (_started && !_watchLost))
        return;
    _watch.cancel();
    // Without this reset, start() would return at once after a lost watch.
    _started = false;
    start();
}

void GoalReferenceCubit::fail(std::exception_ptr error)
{
    // Copies the state, so the last good list remains beside the error.
    GoalReferenceState failed = state();
    failed.status = GoalReferenceStatus::failure;
    failed.errorMessage = errorText(error);
    emitState(failed);
}

void GoalReferenceCubit::onClose()
{
    _watch.cancel();
}

} // namespace vevuvi
