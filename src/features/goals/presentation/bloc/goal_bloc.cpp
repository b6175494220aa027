/*
 * Turns goal events into use-case calls and their results into new GoalState emissions. onEvent
 * picks one coroutine per event type; a mutation first emits `saving`, awaits its use case,
 * rereads the goals and then emits `ready`, or a failure if something threw. mutateSelected serves
 * actions that hand back a goal to show, run serves those after which only the list is refreshed,
 * and emitSelected gathers everything the selected goal needs. Goal link changes from the event
 * bus are queued as ordinary events. Because the bloc can close while a coroutine is suspended,
 * isClosed is checked after an await before anything is emitted.
 */
#include "features/goals/presentation/bloc/goal_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/events/event_bus.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/extensions/string_x.h"
#include "core/shared/stack_trace.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/create_template_from_goal.h"
#include "features/goals/domain/usecases/delete_goal.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/domain/usecases/goal_report.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/domain/usecases/milestone_use_cases.h"
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"
#include "features/goals/domain/usecases/update_goal.h"
#include "features/templates/domain/entities/planner_template.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Joins several lambdas into one callable for std::visit. The using-declaration puts all their
// call operators into one overload set, so the type of the event picks the lambda. An event type
// that no lambda accepts is a compile error, so a new alternative in GoalEvent needs a handler in
// onEvent.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets `Overloaded{...}` deduce its template arguments from the lambdas, whose types cannot be
// written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The id trimmed, or none when it is absent or blank.
std::optional<QString> presentId(const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    // Trimming comes before the empty test so that whitespace counts as no id: " g1 " gives "g1",
    // while "   " gives none.
    const QString trimmed = id->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

GoalBloc::GoalBloc(Dependencies dependencies) : Bloc(GoalState{}), _d(std::move(dependencies))
{
    // The listener holds a bare `this`, so the subscription is kept in a member and cancelled in
    // onClose; otherwise a link change could call into a bloc that is gone.
    _goalConnections =
        _d.eventBus->on<GoalConnectionChangedEvent>().listen([this](const GoalConnectionChangedEvent &event) {
            onConnectionChanged(event.previousGoalId(), event.currentGoalId());
        });
}

GoalBloc::~GoalBloc() = default;

void GoalBloc::onClose()
{
    _goalConnections.cancel();
}

// Picks the one goal to refresh after a link moved. The selected goal wins if it is on either
// side; otherwise the new goal is taken, or the old one when the link was removed. Moving a task
// from A to B refreshes A while A is selected, and B while C is selected. If both ids are absent
// or blank, nothing is queued.
void GoalBloc::onConnectionChanged(const std::optional<QString> &previousGoalId,
                                   const std::optional<QString> &currentGoalId)
{
    // Checked as the change arrives: one that meets a mutation in progress is dropped.
    if (isClosed() || state().status == GoalViewStatus::saving)
        return;
    const std::optional<QString> previous = presentId(previousGoalId);
    const std::optional<QString> current = presentId(currentGoalId);
    std::optional<QString> target = current ? current : previous;
    if (state().selected) {
        const QString &selectedId = state().selected->id();
        // An empty optional never equals a string, so a side without an id cannot match the
        // selection.
        if (selectedId == previous || selectedId == current)
            target = selectedId;
    }
    // Queued with add instead of being run here, so the refresh takes its turn behind events
    // already waiting and does not interleave with their awaits.
    if (target)
        add(GoalExternalRefreshRequested{*target});
}

// The handlers take references into `event`, which lives in this coroutine's frame. That holds
// only because the chosen task is awaited before onEvent returns; starting it without awaiting
// would leave the references dangling.
QCoro::Task<> GoalBloc::onEvent(GoalEvent event)
{
    // Kept in a local instead of being passed as a temporary: the last lambda is itself a
    // coroutine and reads its captured `this` from the closure, so the closure must live until the
    // task has finished. Every lambda must return the same task type, as std::visit requires.
    auto handle = Overloaded{
        [this](GoalStarted &) { return refresh(); },
        [this](GoalExternalRefreshRequested &e) { return externalRefresh(e.goalId); },
        [this](GoalCreateRequested &e) { return create(e); },
        [this](GoalUpdateRequested &e) {
            // The goal returned by the use case is dropped, and run puts no `selected` in its
            // change; the edited goal reaches the state through the reloaded list. The request id
            // lets the sender recognise the outcome.
            return run(
                u"هدف ذخیره شد."_s,
                [use = _d.updateGoal, goal = e.goal]() -> QCoro::Task<void> {
                    QCoro::Task<Goal> updating = use->call(goal);
                    co_await std::move(updating);
                },
                e.requestId);
        },
        [this](GoalDeleteRequested &e) { return remove(e.goalId); },
        [this](GoalSelectRequested &e) { return select(e.goalId, false); },
        [this](MilestoneCreateRequested &e) {
            // Captures the whole event by value, so the action owns its ids and texts. The created
            // milestone is discarded, and run reloads the list.
            return run(u"قدم ساخته شد."_s, [use = _d.createMilestone, e]() -> QCoro::Task<void> {
                QCoro::Task<Milestone> creating = use->call(e.goalId, e.title, e.description, e.targetDate);
                co_await std::move(creating);
            });
        },
        [this](MilestoneCompletionToggleRequested &e) {
            // The toggle hands back the whole goal, so mutateSelected can show it without reading
            // it from the repository again.
            return mutateSelected(u"مسیر هدف به‌روز شد."_s,
                                  [use = _d.toggleMilestoneCompletion, e]() -> QCoro::Task<Goal> {
                                      QCoro::Task<Goal> toggling = use->call(e.goalId, e.milestoneId);
                                      co_return co_await std::move(toggling);
                                  });
        },
        [this](GoalProgressRequested &e) { return select(e.goalId, true); },
        [this](GoalProgressRecordRequested &e) {
            // Chooses the wording only; the same input goes to the use case either way. A numeric
            // value of 5 with no ratio is announced as a new value, while a ratio, alone or with a
            // value, is announced as progress.
            const bool valueOnly = e.input.numericValue.has_value() && !e.input.resultRatio.has_value();
            return mutateSelected(valueOnly ? u"مقدار جدید ثبت شد."_s : u"پیشرفت ثبت شد."_s,
                                  [use = _d.recordGoalProgress, input = e.input]() -> QCoro::Task<Goal> {
                                      QCoro::Task<Goal> changing = use->call(input);
                                      co_return co_await std::move(changing);
                                  });
        },
        [this](GoalWeeklyReviewSummaryRequested &) { return weeklyReviewSummary(); },
        [this](GoalWeeklyReviewRequested &e) {
            return mutateSelected(u"مرور هفتگی ثبت شد."_s,
                                  [use = _d.submitWeeklyReview, input = e.input]() -> QCoro::Task<Goal> {
                                      QCoro::Task<Goal> changing = use->call(input);
                                      co_return co_await std::move(changing);
                                  });
        },
        [this](GoalPlanningPreferencesRequested &e) {
            return mutateSelected(u"برنامه هدف به‌روز شد."_s,
                                  [use = _d.updatePlanningPreferences, input = e.input]() -> QCoro::Task<Goal> {
                                      QCoro::Task<Goal> changing = use->call(input);
                                      co_return co_await std::move(changing);
                                  });
        },
        [this](GoalLifecycleRequested &e) {
            return mutateSelected(u"وضعیت هدف تغییر کرد."_s,
                                  [use = _d.manageGoalLifecycle, input = e.input]() -> QCoro::Task<Goal> {
                                      QCoro::Task<Goal> changing = use->call(input);
                                      co_return co_await std::move(changing);
                                  });
        },
        [this](GoalDuplicateRequested &e) {
            // The copy is a draft: neither selected nor named as the last created goal.
            return run(u"یک پیش‌نویس از هدف ساخته شد."_s,
                       [use = _d.duplicateGoal, id = e.goalId]() -> QCoro::Task<void> {
                           QCoro::Task<Goal> copying = use->call(id);
                           co_await std::move(copying);
                       });
        },
        [this](GoalRedistributeTasksRequested &e) { return redistribute(e.goalId); },
        [this](GoalTemplateCreateRequested &e) { return createTemplate(e.goalId); },
        [this](GoalRevisionsRequested &e) { return revisions(e.goalId); },
        [this](GoalRevisionRestoreRequested &e) {
            return mutateSelected(u"نسخه قبلی هدف بازیابی شد."_s,
                                  [use = _d.restoreGoalRevision, e]() -> QCoro::Task<Goal> {
                                      QCoro::Task<Goal> restoring = use->call(e.goalId, e.revisionId);
                                      co_return co_await std::move(restoring);
                                  });
        },
        [this](GoalReportRequested &e) { return report(e.goalId); },
        [this](GoalReportConsumed &) -> QCoro::Task<> {
            emitChange({.clearReport = true});
            co_return;
        },
    };
    // std::visit only creates the task, as it cannot await. Awaiting it here keeps onEvent
    // unfinished until the handler's last emission.
    QCoro::Task<> running = std::visit(handle, event);
    co_await std::move(running);
}

// Applies a partial change to the current state; the fields to alter are named in the change, and
// `clear...` flags ask for values to be removed. It does not check isClosed, so callers that have
// awaited must do so first.
void GoalBloc::emitChange(const GoalStateChange &change)
{
    GoalState next = state().copyWith(change);
    // Counts announcements, so that the same text twice in a row still gives two different states:
    // with the number at 4, a second "saved" message makes it 5. Changes that only clear a message
    // or failure leave the number alone.
    if (change.message || change.failure)
        next.messageNumber = state().messageNumber + 1;
    emitState(next);
}

// Reports a caught exception as a mapped failure, or does nothing once the bloc is closed. With
// `preserveStatus` the change carries no status, so a failed background read does not turn a
// screen that is already showing data into a failed one.
void GoalBloc::emitFailure(std::exception_ptr error, bool preserveStatus, std::optional<QString> requestId)
{
    if (isClosed())
        return;
    GoalStateChange change;
    change.failure = ErrorMapper::map(error, StackTrace::current());
    if (!preserveStatus)
        change.status = GoalViewStatus::failure;
    change.requestId = std::move(requestId);
    emitChange(change);
}

// Calculates progress for all goals in one call, so an exception costs the progress of the whole
// list, not just of one goal. The result is then an empty map and the caller sees no error.
QCoro::Task<QHash<QString, GoalProgress>> GoalBloc::progressMap(QList<Goal> goals)
{
    const std::shared_ptr<CalculateGoalProgress> calculate = _d.calculateGoalProgress;
    QHash<QString, GoalProgress> map;
    try {
        // The list shows each goal's result; the details page reads its own series.
        QCoro::Task<QHash<QString, GoalProgress>> calculating =
            calculate->progressMap(std::move(goals), GoalProgressEngine::Series::omitted);
        map = co_await std::move(calculating);
    } catch (...) {
        // Goals without progress are left out; the list still shows.
        map.clear();
    }
    co_return map;
}

// Reads the goals and their progress as one pair. An exception from getGoals travels on to the
// caller, while a failed calculation merely leaves `progress` empty.
QCoro::Task<GoalBloc::Listing> GoalBloc::readListing()
{
    Listing listing;
    listing.goals = _d.repository->getGoals(false);
    // progressMap takes its list by value, so `listing.goals` stays intact for the caller.
    QCoro::Task<QHash<QString, GoalProgress>> calculating = progressMap(listing.goals);
    listing.progress = co_await std::move(calculating);
    co_return listing;
}

// Collects both summaries and the list before emitting once, so no state pairs the new goal with
// the summaries of the previous one. Exceptions are not caught here: each caller awaits this
// inside its own try block and decides how the failure affects the status.
QCoro::Task<> GoalBloc::emitSelected(Goal goal, std::optional<QString> message)
{
    const std::shared_ptr<BuildGoalWeeklyReviewSummary> weekly = _d.buildWeeklyReviewSummary;
    const std::shared_ptr<BuildGoalAdvancedSummary> advanced = _d.buildAdvancedSummary;
    QCoro::Task<GoalWeeklyReviewSummary> buildingWeekly = weekly->call(goal.id());
    const GoalWeeklyReviewSummary weeklySummary = co_await std::move(buildingWeekly);
    // The await may have resumed after the bloc was closed; stopping here also spares the
    // remaining reads.
    if (isClosed())
        co_return;
    QCoro::Task<GoalAdvancedSummary> buildingAdvanced = advanced->call(goal.id());
    const GoalAdvancedSummary advancedSummary = co_await std::move(buildingAdvanced);
    if (isClosed())
        co_return;
    QCoro::Task<Listing> reading = readListing();
    Listing listing = co_await std::move(reading);
    if (isClosed())
        co_return;
    // Replaces the entry from readListing, which was calculated without its series, so the list
    // and the selection show the same progress. It also gives the selected goal an entry when
    // progressMap fell back to an empty map. This has to happen before the map is moved into the
    // change.
    listing.progress.insert(goal.id(), advancedSummary.progress);
    GoalStateChange change;
    change.status = GoalViewStatus::ready;
    change.goals = std::move(listing.goals);
    change.selected = goal;
    change.progress = advancedSummary.progress;
    change.progressByGoalId = std::move(listing.progress);
    change.weeklyReviewSummary = weeklySummary;
    change.advancedSummary = advancedSummary;
    change.clearFailure = true;
    change.message = message;
    // Showing a goal without a message, as select and externalRefresh do, removes the message of
    // an earlier action.
    change.clearMessage = !message.has_value();
    // Only a marker for this very goal is cleared; a marker naming another missing goal stays.
    change.clearMissingGoal = state().missingGoalId == goal.id();
    emitChange(change);
}

// Runs an action that returns the changed goal and makes that goal the selection, whichever goal
// was selected before. Both the action and the rereading in emitSelected are inside the try block,
// so a failed reread after a finished action is reported like a failed action.
QCoro::Task<> GoalBloc::mutateSelected(QString message, GoalAction action)
{
    emitChange({.status = GoalViewStatus::saving, .clearFailure = true, .clearMessage = true});
    std::exception_ptr error;
    try {
        // `action` is a by-value parameter and so lives in this coroutine's frame. The lambda
        // coroutine it starts reads its captures from that closure, which must therefore outlast
        // the await below.
        QCoro::Task<Goal> acting = action();
        Goal changed = co_await std::move(acting);
        if (isClosed())
            co_return;
        QCoro::Task<> showing = emitSelected(std::move(changed), message);
        co_await std::move(showing);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error);
}

// Runs an action without a result and then reloads the list, leaving `selected` out of its change.
// The request id goes into the saving, ready and failure changes alike, so a sender can follow its
// own request through to the end.
QCoro::Task<> GoalBloc::run(QString message, VoidAction action, std::optional<QString> requestId)
{
    // The ids of the last created and deleted goals are cleared up front, so the outcome of an
    // earlier mutation is not read as the result of this one.
    emitChange({.status = GoalViewStatus::saving,
                .requestId = requestId,
                .clearLastDeletedGoal = true,
                .clearLastCreatedGoal = true,
                .clearFailure = true,
                .clearMessage = true});
    std::exception_ptr error;
    try {
        QCoro::Task<void> acting = action();
        co_await std::move(acting);
        if (isClosed())
            co_return;
        QCoro::Task<Listing> reading = readListing();
        Listing listing = co_await std::move(reading);
        if (isClosed())
            co_return;
        emitChange({.status = GoalViewStatus::ready,
                    .goals = std::move(listing.goals),
                    .progressByGoalId = std::move(listing.progress),
                    .message = message,
                    .requestId = requestId});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error, false, requestId);
}

// Shows `loading`, not `saving`, which matters to onConnectionChanged: link changes arriving
// during this reload are still queued.
QCoro::Task<> GoalBloc::refresh()
{
    emitChange({.status = GoalViewStatus::loading, .clearFailure = true});
    std::exception_ptr error;
    try {
        QCoro::Task<Listing> reading = readListing();
        Listing listing = co_await std::move(reading);
        if (isClosed())
            co_return;
        emitChange({.status = GoalViewStatus::ready,
                    .goals = std::move(listing.goals),
                    .progressByGoalId = std::move(listing.progress)});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error);
}

// Emits no busy status of its own; on success emitSelected sets `ready`. `preserveStatus` matters
// only for an exception: selecting a goal then shows the failure status, while rereading its
// progress keeps the current one.
QCoro::Task<> GoalBloc::select(QString goalId, bool preserveStatus)
{
    std::exception_ptr error;
    try {
        const std::optional<Goal> goal = _d.repository->getById(goalId);
        if (!goal) {
            // A goal that is not found is no failure: only its id is recorded, and the status and
            // the current selection are left out of the change.
            emitChange({.missingGoalId = goalId});
            co_return;
        }
        QCoro::Task<> showing = emitSelected(*goal, std::nullopt);
        co_await std::move(showing);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error, preserveStatus);
}

// Rebuilds the selection if it is the goal concerned, otherwise only the list. The list branch and
// the failure path carry no status, so a refresh the user did not ask for does not disturb what
// the screen is doing.
QCoro::Task<> GoalBloc::externalRefresh(QString goalId)
{
    std::exception_ptr error;
    try {
        if (state().selected && state().selected->id() == goalId) {
            const std::optional<Goal> goal = _d.repository->getById(goalId);
            if (!goal) {
                emitChange({.missingGoalId = goalId});
                co_return;
            }
            QCoro::Task<> showing = emitSelected(*goal, std::nullopt);
            co_await std::move(showing);
            // emitSelected has already reloaded the list, so falling through would read it a
            // second time.
            co_return;
        }
        QCoro::Task<Listing> reading = readListing();
        Listing listing = co_await std::move(reading);
        if (isClosed())
            co_return;
        emitChange(
            {.goals = std::move(listing.goals), .progressByGoalId = std::move(listing.progress), .clearFailure = true});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error, true);
}

// Follows the same steps as run, but is written out because the ready state needs the created goal
// for its id and for the choice of message.
QCoro::Task<> GoalBloc::create(GoalCreateRequested event)
{
    const std::shared_ptr<CreateGoal> createGoal = _d.createGoal;
    const std::optional<QString> requestId = event.requestId;
    emitChange({.status = GoalViewStatus::saving,
                .requestId = requestId,
                .clearLastDeletedGoal = true,
                .clearLastCreatedGoal = true,
                .clearFailure = true,
                .clearMessage = true});
    std::exception_ptr error;
    try {
        QCoro::Task<Goal> creating = createGoal->call(std::move(event.input));
        const Goal created = co_await std::move(creating);
        if (isClosed())
            co_return;
        QCoro::Task<Listing> reading = readListing();
        Listing listing = co_await std::move(reading);
        if (isClosed())
            co_return;
        // The message follows the status of the goal that came back, not the input: a goal stored
        // as a draft is announced as a draft.
        emitChange({.status = GoalViewStatus::ready,
                    .goals = std::move(listing.goals),
                    .progressByGoalId = std::move(listing.progress),
                    .lastCreatedGoalId = created.id(),
                    .message = created.status() == GoalStatus::draft ? u"پیش‌نویس هدف ذخیره شد."_s
                                                                     : u"هدف ساخته شد."_s,
                    .requestId = requestId});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error, false, requestId);
}

// Deletes the goal and reloads the list. The previous deleted id is cleared first, so if this
// deletion fails the state does not still name an earlier one.
QCoro::Task<> GoalBloc::remove(QString goalId)
{
    const std::shared_ptr<DeleteGoal> deleteGoal = _d.deleteGoal;
    emitChange(
        {.status = GoalViewStatus::saving, .clearLastDeletedGoal = true, .clearFailure = true, .clearMessage = true});
    std::exception_ptr error;
    try {
        QCoro::Task<void> deleting = deleteGoal->call(goalId);
        co_await std::move(deleting);
        if (isClosed())
            co_return;
        QCoro::Task<Listing> reading = readListing();
        Listing listing = co_await std::move(reading);
        if (isClosed())
            co_return;
        // Looked up after the awaits, from the state the change will be applied to. Deleting a
        // goal other than the selected one keeps the selection.
        const bool wasSelected = state().selected && state().selected->id() == goalId;
        emitChange({.status = GoalViewStatus::ready,
                    .goals = std::move(listing.goals),
                    .progressByGoalId = std::move(listing.progress),
                    .lastDeletedGoalId = goalId,
                    .message = u"هدف حذف شد."_s,
                    .clearSelection = wasSelected,
                    .clearFailure = true});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error);
}

QCoro::Task<> GoalBloc::weeklyReviewSummary()
{
    if (!state().selected)
        co_return;
    // A copy, since the state it comes from may be replaced while the summary is being built.
    const QString goalId = state().selected->id();
    const std::shared_ptr<BuildGoalWeeklyReviewSummary> weekly = _d.buildWeeklyReviewSummary;
    std::exception_ptr error;
    try {
        QCoro::Task<GoalWeeklyReviewSummary> building = weekly->call(goalId);
        GoalWeeklyReviewSummary summary = co_await std::move(building);
        // The summary belongs to `goalId`, so it is dropped if the selection has gone or is now
        // another goal; otherwise one goal would show another's review.
        if (isClosed() || !state().selected || state().selected->id() != goalId)
            co_return;
        emitChange({.weeklyReviewSummary = std::move(summary)});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error, true);
}

QCoro::Task<> GoalBloc::redistribute(QString goalId)
{
    const std::shared_ptr<RedistributeGoalTasks> redistribute = _d.redistributeGoalTasks;
    emitChange({.status = GoalViewStatus::saving, .clearFailure = true, .clearMessage = true});
    std::exception_ptr error;
    try {
        QCoro::Task<RedistributeGoalTasksResult> spreading = redistribute->call(goalId);
        RedistributeGoalTasksResult result = co_await std::move(spreading);
        if (isClosed())
            co_return;
        // With 12 tasks and 5 active days the text reads "۱۲ کار روی ۵ روز بازتوزیع شد.", built
        // from the counts in the result.
        const QString message = StringX::toPersianDigits(QString::number(result.taskCount)) + u" کار روی "_s
                                + StringX::toPersianDigits(QString::number(result.activeDayCount))
                                + u" روز بازتوزیع شد."_s;
        QCoro::Task<> showing = emitSelected(std::move(result.goal), message);
        co_await std::move(showing);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error);
}

QCoro::Task<> GoalBloc::createTemplate(QString goalId)
{
    const std::shared_ptr<CreateTemplateFromGoal> createTemplate = _d.createTemplateFromGoal;
    emitChange({.status = GoalViewStatus::saving, .clearFailure = true, .clearMessage = true});
    std::exception_ptr error;
    try {
        QCoro::Task<PlannerTemplate> creating = createTemplate->call(goalId);
        const PlannerTemplate created = co_await std::move(creating);
        if (isClosed())
            co_return;
        const QString message = u"قالب «"_s + created.name() + u"» ساخته شد."_s;
        // The use case returns the template, not the goal, so the goal is read here for
        // emitSelected, which then shows it with the message.
        const std::optional<Goal> goal = _d.repository->getById(goalId);
        if (!goal) {
            // The template is stored; the goal went meanwhile.
            emitChange({.status = GoalViewStatus::ready, .message = message});
            co_return;
        }
        QCoro::Task<> showing = emitSelected(*goal, message);
        co_await std::move(showing);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error);
}

QCoro::Task<> GoalBloc::revisions(QString goalId)
{
    const std::shared_ptr<GetGoalRevisions> getRevisions = _d.getGoalRevisions;
    // The list is emptied at once, so the revisions of a goal opened earlier do not show under
    // this one while loading. Progress is told through `revisionsLoading`, leaving the page's
    // status alone.
    emitChange({.revisions = QList<GoalRevision>{}, .revisionsLoading = true, .clearFailure = true});
    std::exception_ptr error;
    try {
        QCoro::Task<QList<GoalRevision>> reading = getRevisions->call(goalId);
        QList<GoalRevision> found = co_await std::move(reading);
        if (isClosed())
            co_return;
        emitChange({.revisions = std::move(found), .revisionsLoading = false});
    } catch (...) {
        error = std::current_exception();
    }
    // emitFailure cannot reset `revisionsLoading`, so the flag is lowered in a change of its own;
    // without it the loading mark would stay after a failure. isClosed is tested here because
    // emitChange does not test it.
    if (error && !isClosed()) {
        emitChange({.revisionsLoading = false});
        emitFailure(error, true);
    }
}

QCoro::Task<> GoalBloc::report(QString goalId)
{
    const std::shared_ptr<ExportGoalReport> exportReport = _d.exportGoalReport;
    // The old report is dropped before the export starts, so a failed export leaves no earlier
    // report to be taken for the new one.
    emitChange({.status = GoalViewStatus::saving, .clearReport = true, .clearFailure = true, .clearMessage = true});
    std::exception_ptr error;
    try {
        QCoro::Task<QString> exporting = exportReport->call(goalId);
        QString json = co_await std::move(exporting);
        if (isClosed())
            co_return;
        // The version rises with every finished export, for example from 3 to 4, so exporting an
        // unchanged goal twice still gives a distinguishable state even if the JSON is identical.
        emitChange({.status = GoalViewStatus::ready,
                    .reportJson = std::move(json),
                    .reportVersion = state().reportVersion + 1});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        emitFailure(error);
}

} // namespace vevuvi
