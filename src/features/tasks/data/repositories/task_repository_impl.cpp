/*
 * Maps stored records to tasks, filters and sorts them for single reads and live watches, and
 * announces each write through events. List reads and watches share one set of kept mappings,
 * while reads by id and the write paths map their record directly. A write looks up the stored
 * record, changes the store, then awaits its events one after another, the general change event
 * first. A kanban move builds a changed copy and goes through updateTask, so it is stored and
 * announced like any other update.
 */
#include "features/tasks/data/repositories/task_repository_impl.h"

#include "core/database/kept_view.h"
#include "core/errors/app_exception.h"
#include "core/events/event_dispatcher.h"
#include "core/events/feature_data_changed_event.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/events/task_events.h"
#include "core/shared/clock_service.h"
#include "features/tasks/data/datasources/task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Passes on the reference that map() returns instead of copying the list. Callers here use it at
// once, before the mappings are used again.
const QList<Task> &toTasks(KeptMappings<TaskModel, Task> &kept, const QList<TaskModel> &models,
                           const ClockService &clock)
{
    return kept.map(models, [&clock](const TaskModel &model) { return TaskMapper::toEntity(model, clock); });
}

// A blank id such as "  " counts as no goal.
bool hasGoal(const std::optional<QString> &goalId)
{
    return goalId && !goalId->trimmed().isEmpty();
}

// Board order: numbers ascending, -0 before +0, NaN after every number.
bool kanbanBefore(double a, double b)
{
    // Two NaNs are equal here, as neither comes before the other. A bare a < b would make NaN
    // equal to every number, which breaks the consistent ordering std::stable_sort relies on.
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    if (a != b)
        return a < b;
    // Reached when a == b, which also holds for -0.0 and 0.0; the sign then puts -0.0 first. Truly
    // equal numbers give false both ways.
    return std::signbit(a) && !std::signbit(b);
}

// Tasks with the time first, in time order.
bool optionalTimeBefore(const std::optional<DateTime> &a, const std::optional<DateTime> &b)
{
    // Also covers two tasks that both lack the time: they tie, and a stable sort leaves them in
    // their earlier order.
    if (!a)
        return false;
    if (!b)
        return true;
    return a->isBefore(*b);
}

// All criteria must hold together, and an empty criterion sets no limit. The query must arrive
// already trimmed, since it is matched as given. applyFilter and the watches both decide through
// this function, so a new criterion added here reaches both.
bool passes(const Task &task, const TaskFilter &filter, const QString &query)
{
    // Comes before the status list, so asking for the archived status alone finds nothing unless
    // includeArchived is set too.
    if (task.status() == TaskStatus::archived && !filter.includeArchived)
        return false;
    if (!query.isEmpty()) {
        bool found = task.title().contains(query, Qt::CaseInsensitive)
                     || task.description().contains(query, Qt::CaseInsensitive);
        // Tags are searched just when neither title nor description matched, and the loop stops at
        // the first hit.
        for (qsizetype i = 0; !found && i < task.tags().size(); ++i)
            found = task.tags().at(i).contains(query, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    if (!filter.statuses.isEmpty() && !filter.statuses.contains(task.status()))
        return false;
    if (!filter.priorities.isEmpty() && !filter.priorities.contains(task.priority()))
        return false;
    if (!filter.energyRequirements.isEmpty() && !filter.energyRequirements.contains(task.energyRequirement()))
        return false;
    // Unlike the lists above, where one match is enough, the task must carry every wanted tag,
    // compared exactly and with case: "Home" does not satisfy "home".
    for (const QString &tag : filter.tags) {
        if (!task.tags().contains(tag))
            return false;
    }
    if (filter.onlyWithoutGoal && hasGoal(task.goalId()))
        return false;
    if (filter.goalId) {
        // Both sides are trimmed, so " g1 " finds a task with goal "g1". A blank wanted goal sets
        // no limit.
        const QString wanted = filter.goalId->trimmed();
        if (!wanted.isEmpty() && (!task.goalId() || task.goalId()->trimmed() != wanted))
            return false;
    }
    // A task with neither schedule nor due time is judged by its creation time, so it can still
    // fall inside the range.
    if (filter.dateRange && !filter.dateRange->contains(TaskRepositoryImpl::effectiveTime(task)))
        return false;
    return true;
}

// The order applyFilter() sorts by, for one task against another.
std::function<bool(const Task &, const Task &)> sortBefore(TaskSortField field)
{
    // Must order tasks exactly as the switch in applyFilter does: a watch's list is first sorted
    // there and later kept in order with this comparison. A change to one switch belongs in the
    // other as well.
    switch (field) {
    case TaskSortField::manual:
        // Leaves the switch for the board order returned at the end.
        break;
    case TaskSortField::createdAt:
        return [](const Task &a, const Task &b) { return a.createdAt().isBefore(b.createdAt()); };
    case TaskSortField::scheduledAt:
        return [](const Task &a, const Task &b) { return optionalTimeBefore(a.scheduledAt(), b.scheduledAt()); };
    case TaskSortField::dueAt:
        return [](const Task &a, const Task &b) { return optionalTimeBefore(a.dueAt(), b.dueAt()); };
    case TaskSortField::priority:
        return [](const Task &a, const Task &b) {
            return taskPriorityRank(a.priority()) < taskPriorityRank(b.priority());
        };
    case TaskSortField::title:
        return [](const Task &a, const Task &b) { return a.title().toLower() < b.title().toLower(); };
    }
    return [](const Task &a, const Task &b) { return kanbanBefore(a.kanbanOrder(), b.kanbanOrder()); };
}

// Both parameters are taken by value, so the coroutine itself keeps the dispatcher and the event
// alive until the dispatch has finished.
QCoro::Task<void> publish(std::shared_ptr<EventDispatcher> dispatcher, DomainEventPtr event)
{
    co_await dispatcher->dispatch(std::move(event));
}

DomainEventPtr changed(const QString &changeType, const Task &task, const DateTime &effectiveAt)
{
    return std::make_shared<const FeatureDataChangedEvent>(FeatureDataChangedEvent::Fields{
        .changeType = changeType, .entityId = task.id(), .kind = FeatureDataKind::task, .effectiveAt = effectiveAt});
}

DomainEventPtr goalEvent(GoalConnectionChangeType type, const QString &taskId, std::optional<QString> previousGoal,
                         std::optional<QString> currentGoal, std::optional<QString> previousMilestone,
                         std::optional<QString> currentMilestone)
{
    return std::make_shared<const GoalConnectionChangedEvent>(GoalConnectionChangedEvent::Fields{
        .itemType = GoalConnectionItemType::task,
        .itemId = taskId,
        .changeType = type,
        .previousGoalId = std::move(previousGoal),
        .currentGoalId = std::move(currentGoal),
        .previousMilestoneId = std::move(previousMilestone),
        .currentMilestoneId = std::move(currentMilestone),
    });
}

} // namespace

TaskRepositoryImpl::TaskRepositoryImpl(std::shared_ptr<TaskLocalDataSource> local,
                                       std::shared_ptr<TaskRemoteDataSource> remote,
                                       std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _remote(std::move(remote)), _dispatcher(std::move(dispatcher)), _clock(std::move(clock))
{
    // The callback holds the kept tasks weakly, so it does not prolong their life and does nothing
    // once they are gone. Without the drop, tasks mapped from the previous account's records would
    // stay in memory.
    _scopeWatch = _local->watchScope([kept = std::weak_ptr<KeptTasks>(_kept)] {
        if (const auto tasks = kept.lock())
            tasks->drop();
    });
}

DateTime TaskRepositoryImpl::effectiveTime(const Task &task)
{
    if (task.scheduledAt())
        return *task.scheduledAt();
    if (task.dueAt())
        return *task.dueAt();
    return task.createdAt();
}

QList<Task> TaskRepositoryImpl::applyFilter(const QList<Task> &tasks, const TaskFilter &filter)
{
    // Trimming turns a query of spaces into an empty one, which passes() treats as no text limit.
    // watchTasks prepares its query the same way, and the two must agree.
    const QString query = filter.query.trimmed().toLower();
    // Sorting positions keeps the tasks themselves in place until the result is built.
    std::vector<qsizetype> passing;
    passing.reserve(std::size_t(tasks.size()));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (passes(tasks.at(i), filter, query))
            passing.push_back(i);
    }
    // Lets a comparison of tasks sort positions. With passing = {0, 2, 5}, the sort compares tasks
    // 0, 2 and 5 and reorders just those numbers; ties keep the input order.
    const auto sortBy = [&](auto before) {
        std::stable_sort(passing.begin(), passing.end(),
                         [&](qsizetype a, qsizetype b) { return before(tasks.at(a), tasks.at(b)); });
    };
    switch (filter.sortField) {
    case TaskSortField::manual:
        sortBy([](const Task &a, const Task &b) { return kanbanBefore(a.kanbanOrder(), b.kanbanOrder()); });
        break;
    case TaskSortField::createdAt:
        sortBy([](const Task &a, const Task &b) { return a.createdAt().isBefore(b.createdAt()); });
        break;
    case TaskSortField::scheduledAt:
        sortBy([](const Task &a, const Task &b) { return optionalTimeBefore(a.scheduledAt(), b.scheduledAt()); });
        break;
    case TaskSortField::dueAt:
        sortBy([](const Task &a, const Task &b) { return optionalTimeBefore(a.dueAt(), b.dueAt()); });
        break;
    case TaskSortField::priority:
        sortBy([](const Task &a, const Task &b) {
            return taskPriorityRank(a.priority()) < taskPriorityRank(b.priority());
        });
        break;
    case TaskSortField::title: {
        // Lowercases each title once rather than at every comparison. The list covers all tasks,
        // not just the passing ones, because it is indexed by position in tasks.
        QStringList lowered;
        lowered.reserve(tasks.size());
        for (const Task &task : tasks)
            lowered.append(task.title().toLower());
        std::stable_sort(passing.begin(), passing.end(),
                         [&](qsizetype a, qsizetype b) { return lowered.at(a) < lowered.at(b); });
        break;
    }
    }
    QList<Task> result;
    result.reserve(qsizetype(passing.size()));
    for (qsizetype i : passing)
        result.append(tasks.at(i));
    return result;
}

QCoro::Task<QList<Task>> TaskRepositoryImpl::getTasks(TaskFilter filter)
{
    // Nothing is awaited between mapping and filtering, so the referenced list is used up before
    // this coroutine could be suspended.
    co_return applyFilter(toTasks(*_kept, _local->getAll(), *_clock), filter);
}

TaskWatch TaskRepositoryImpl::watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError)
{
    // Each watch keeps its filtered, sorted list and moves only the changed task in it.
    const QString query = filter.query.trimmed().toLower();
    // The callbacks capture this copy and other shared pointers rather than the repository, so
    // they do not depend on it still existing.
    const std::shared_ptr<ClockService> clock = _clock;
    // The view gets what it needs to handle one changed record alone: how to map it, whether it
    // passes, its id and its place in the order.
    auto view = std::make_shared<KeptView<TaskModel, Task>>(
        [clock](const TaskModel &model) { return TaskMapper::toEntity(model, *clock); },
        [filter, query](const Task &task) { return passes(task, filter, query); },
        [](const Task &task) { return task.id(); }, sortBefore(filter.sortField));
    // Both callbacks below share this one listener object, and copying a callback does not copy
    // the listener.
    const auto listener = std::make_shared<TasksListener>(std::move(onData));
    const auto rebuild = [view, filter, clock, kept = _kept](const QList<TaskModel> &models) {
        // The view is given the filtered list together with the full one it came from, so both
        // must stem from the same set of models.
        const QList<Task> &all = toTasks(*kept, models, *clock);
        view->resetOrdered(applyFilter(all, filter), all);
    };
    return _local->watchKept(
        [rebuild, view, listener](const QList<TaskModel> &models) {
            rebuild(models);
            if (*listener)
                (*listener)(view->list());
        },
        [rebuild, view, listener,
         local = std::weak_ptr<TaskLocalDataSource>(_local)](const ModelBoxChange<TaskModel> *change) {
            // Tries the single change first and rebuilds from the whole store when the view cannot
            // apply it or is no longer valid. A null change with a valid view skips both and sends
            // the list again as it stands.
            if ((change && !view->apply(*change)) || !view->isValid()) {
                // The callback is handed to this same data source, so a strong pointer could keep
                // the source alive through its own listener. Once the source is gone, nothing is
                // sent.
                const auto source = local.lock();
                if (!source)
                    return;
                rebuild(source->getAll());
            }
            if (*listener)
                (*listener)(view->list());
        },
        std::move(onError));
}

QCoro::Task<std::optional<Task>> TaskRepositoryImpl::getTaskById(QString id)
{
    // Maps this one record afresh, without the kept tasks. An unknown id gives none, but a record
    // that cannot form a task throws.
    const std::optional<TaskModel> model = _local->getById(id);
    if (!model)
        co_return std::nullopt;
    co_return TaskMapper::toEntity(*model, *_clock);
}

QCoro::Task<Task> TaskRepositoryImpl::createTask(Task task)
{
    // Copied before the first suspension, because the repository may be destroyed while an event
    // is awaited. Code after a co_await here uses these copies and the parameter, not members.
    const std::shared_ptr<TaskLocalDataSource> local = _local;
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    // An existing id is refused before the put, so creating never replaces a stored task. Nothing
    // is awaited between the check and the put.
    if (local->getById(task.id()))
        throw ConflictException(u"کاری با شناسهٔ "_s + task.id() + u" وجود دارد."_s);
    // Stored before any event goes out, so a handler that reads the store finds the new task, and
    // a put that throws announces nothing.
    local->put(TaskMapper::toModel(task));

    DomainEventPtr changeEvent = changed(u"created"_s, task, effectiveTime(task));
    co_await publish(dispatcher, std::move(changeEvent));
    TaskCreatedEvent::Fields created{
        .taskId = task.id(),
        .title = task.title(),
        .createdAt = task.createdAt(),
        .priority = enumName(task.priority()),
        .energyRequirement = enumName(task.energyRequirement()),
        .scheduledAt = task.scheduledAt(),
        .dueAt = task.dueAt(),
    };
    DomainEventPtr createdEvent = std::make_shared<const TaskCreatedEvent>(std::move(created));
    co_await publish(dispatcher, std::move(createdEvent));
    // A task created with a goal also counts as newly linked: the previous goal and milestone are
    // empty, the current ones come from the task.
    if (task.goalId()) {
        DomainEventPtr goalLinked = goalEvent(GoalConnectionChangeType::linked, task.id(), std::nullopt, task.goalId(),
                                              std::nullopt, task.milestoneId());
        co_await publish(dispatcher, std::move(goalLinked));
    }
    co_return task;
}

// Stores the task exactly as given; updatedAt and revision are the caller's to set. The events
// follow from comparing it with the record it replaces.
QCoro::Task<Task> TaskRepositoryImpl::updateTask(Task task)
{
    const std::shared_ptr<TaskLocalDataSource> local = _local;
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    const std::optional<TaskModel> stored = local->getById(task.id());
    if (!stored)
        throw NotFoundException(u"کار پیدا نشد."_s);
    // Mapped before the put, so a stored record that cannot form a task throws while the store is
    // still unchanged.
    const Task previous = TaskMapper::toEntity(*stored, *_clock);
    local->put(TaskMapper::toModel(task));

    // The first time present wins, in the order scheduled, due, completed, updated. A task due on
    // the 10th and completed on the 8th is reported for the 10th. This differs from effectiveTime,
    // which ends with the creation time.
    DateTime effective = task.updatedAt();
    if (task.scheduledAt())
        effective = *task.scheduledAt();
    else if (task.dueAt())
        effective = *task.dueAt();
    else if (task.completedAt())
        effective = *task.completedAt();
    DomainEventPtr changeEvent = changed(u"updated"_s, task, effective);
    co_await publish(dispatcher, std::move(changeEvent));

    // Sent on the step into completed, not when an already completed task is saved again. The
    // completion time is tested because the event's field is filled by dereferencing it.
    if (previous.status() != TaskStatus::completed && task.status() == TaskStatus::completed && task.completedAt()) {
        const std::optional<TaskVersion> active = task.activeVersion();
        TaskCompletedEvent::Fields completed{
            .taskId = task.id(),
            .completedAt = *task.completedAt(),
            .actualDuration = task.actualDuration(),
            .deferCount = task.deferCount(),
            .wasMinimumVersion = active && active->isMinimum,
        };
        DomainEventPtr completedEvent = std::make_shared<const TaskCompletedEvent>(std::move(completed));
        co_await publish(dispatcher, std::move(completedEvent));
    }

    // Compares moments, not written forms: 10:00 at +03:30 and 06:30 UTC are the same time and
    // send nothing. A first schedule counts as a change, while removing the schedule sends no such
    // event.
    if (task.scheduledAt()
        && (!previous.scheduledAt() || !previous.scheduledAt()->isAtSameMomentAs(*task.scheduledAt()))) {
        // A deferral is recognised by its count: going from 1 to 2 gives "deferred", an unchanged
        // count gives "rescheduled".
        TaskRescheduledEvent::Fields rescheduled{
            .taskId = task.id(),
            .previousScheduledAt = previous.scheduledAt(),
            .newScheduledAt = *task.scheduledAt(),
            .deferCount = task.deferCount(),
            .reason = task.deferCount() > previous.deferCount() ? u"deferred"_s : u"rescheduled"_s,
        };
        DomainEventPtr rescheduledEvent = std::make_shared<const TaskRescheduledEvent>(std::move(rescheduled));
        co_await publish(dispatcher, std::move(rescheduledEvent));
    }

    const bool goalSame = previous.goalId() == task.goalId();
    const bool milestoneSame = previous.milestoneId() == task.milestoneId();
    if (goalSame && milestoneSame) {
        // With both links unchanged, a task that has a goal still reports each save; one without a
        // goal sends no goal event.
        if (task.goalId()) {
            DomainEventPtr goalChange = goalEvent(GoalConnectionChangeType::itemUpdated, task.id(), previous.goalId(),
                                                  task.goalId(), previous.milestoneId(), task.milestoneId());
            co_await publish(dispatcher, std::move(goalChange));
        }
    } else {
        // Exactly one event describes the change, the goal taking precedence over the milestone.
        // None to g1 is linked, g1 to none is unlinked, g1 to g2 stays transferred, and g1 kept
        // while m1 becomes m2 is milestoneChanged.
        GoalConnectionChangeType type = GoalConnectionChangeType::transferred;
        if (!previous.goalId() && task.goalId())
            type = GoalConnectionChangeType::linked;
        else if (previous.goalId() && !task.goalId())
            type = GoalConnectionChangeType::unlinked;
        else if (goalSame)
            type = GoalConnectionChangeType::milestoneChanged;
        DomainEventPtr goalChange =
            goalEvent(type, task.id(), previous.goalId(), task.goalId(), previous.milestoneId(), task.milestoneId());
        co_await publish(dispatcher, std::move(goalChange));
    }
    co_return task;
}

QCoro::Task<void> TaskRepositoryImpl::deleteTask(QString id)
{
    const std::shared_ptr<TaskLocalDataSource> local = _local;
    const std::shared_ptr<EventDispatcher> dispatcher = _dispatcher;
    const std::optional<TaskModel> stored = local->getById(id);
    // Deleting an unknown id ends quietly without events, whereas updateTask throws for one.
    if (!stored)
        co_return;
    // Read before the removal because the events describe the task as it last was. If mapping
    // throws, the record stays in place.
    const Task previous = TaskMapper::toEntity(*stored, *_clock);
    local->remove(id);
    DomainEventPtr changeEvent = changed(u"deleted"_s, previous, effectiveTime(previous));
    co_await publish(dispatcher, std::move(changeEvent));
    // The former goal and milestone go in as the previous values, with none as the current ones.
    if (previous.goalId()) {
        DomainEventPtr goalUnlinked = goalEvent(GoalConnectionChangeType::unlinked, previous.id(), previous.goalId(),
                                                std::nullopt, previous.milestoneId(), std::nullopt);
        co_await publish(dispatcher, std::move(goalUnlinked));
    }
}

QCoro::Task<Task> TaskRepositoryImpl::reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder)
{
    const std::optional<TaskModel> stored = _local->getById(taskId);
    if (!stored)
        throw NotFoundException(u"کار پیدا نشد."_s);
    const Task current = TaskMapper::toEntity(*stored, *_clock);
    // One clock reading serves both updatedAt and a new completedAt, so the two match exactly.
    const DateTime now = _clock->utcNow();
    // The revision moves up here, from 4 to 5 for example, because updateTask does not raise it.
    TaskPatch patch{.status = status, .updatedAt = now, .kanbanOrder = kanbanOrder, .revision = current.revision() + 1};
    // Reordering within the completed column keeps the first completion time. A move to any other
    // status removes it, so a reopened task carries no old completion time.
    if (status == TaskStatus::completed)
        patch.completedAt = current.completedAt() ? *current.completedAt() : now;
    else
        patch.completedAt = std::nullopt;
    Task moved = current.copyWith(patch);
    // updateTask reads the record again as its "previous" state, which is still the one before the
    // move, so dropping an open task on completed also sends the completion event.
    co_return co_await updateTask(std::move(moved));
}

} // namespace vevuvi
