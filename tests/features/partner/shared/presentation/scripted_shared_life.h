/*
 * Plays the shared-life server in memory, steered by a script that the test owns. A test fills the
 * lists, failures and gates first, makes calls through the repository, and then reads the log and
 * the recorded arguments. Each repository method stores the arguments it records, passes through
 * enter() under its logged name, and only then builds its answer. Reads return copies of the
 * script's lists. Among the writes only the four creates append to those lists; the others leave
 * them as they are, so a test that wants a reload to show an update or a removal edits the script
 * itself.
 */
#pragma once

#include "core/shared/shared_future.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QMap>
#include <QStringList>

#include <exception>

namespace vevuvi::testing {

// The shared-life server, scripted: every call is logged by name (reads by their own name,
// writes by "<call> <id>"), may fail once or wait on a gate until the test opens it. Writes
// change the lists the way the server would, so a reload shows them.
struct SharedLifeScript {
    // Names in the order the calls began. A call is logged before its gate and its failure, so
    // held and failed calls are in here too.
    QStringList calls;
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;
    // Empty means a day without a plan, which getToday hands back as a normal answer.
    std::optional<PartnerSharedToday> today;
    QList<PartnerSharedGoal> goals;
    QList<PartnerSharedHabit> habits;
    QList<PartnerSharedStatus> statuses;
    // The key is the full logged name, so "updateTask t1" matches and "updateTask" alone doesn't.
    // The pointer must not be null, because rethrowing a null exception_ptr is undefined.
    QMap<QString, std::exception_ptr> failures; // by call name; used once
    // The test keeps its own copy of the future and completes it when the held call may go on.
    QMap<QString, SharedFuture<void>> gates;    // by call name; used once
    // The arguments of the last getEvents and setHabitDayCompletion.
    std::optional<std::pair<DateTime, DateTime>> eventRange;
    std::optional<bool> lastCompletion;
    // Duration in minutes, kind and note of the last setStatus.
    std::optional<std::tuple<int, PartnerSharedStatusKind, QString>> lastStatus;
    std::optional<std::tuple<bool, PartnerSharedReaction, QString>> lastReaction;
    std::optional<int> lastProgress;
    // Set by createHabit and updateHabit alike, as is lastMode, so the call log tells which of
    // them it was.
    std::optional<QList<int>> lastDays;
    std::optional<PartnerSharedHabitMode> lastMode;
    // Start, end and the all-day flag of the last createEvent or updateEvent.
    std::optional<std::tuple<DateTime, DateTime, bool>> lastEvent;
    // Empty either because no goal was created or updated, or because the last such call had no
    // due date; check the log to tell the two apart.
    std::optional<DateTime> lastDueAt;
    std::optional<PartnerSharedTaskAssignment> lastAssignment;

    // The common entrance of every call: log, then wait, then fail. The name is taken by value
    // because the coroutine may still be suspended after the caller's string is gone.
    QCoro::Task<void> enter(QString name)
    {
        calls << name;
        // The gate leaves the map before the wait, so a second call of the same name passes freely
        // while the first is held. The local copy keeps the future available for the co_await.
        const std::optional<SharedFuture<void>> gate =
            gates.contains(name) ? std::optional(gates.take(name)) : std::nullopt;
        if (gate)
            co_await *gate;
        // Looked up after the gate, so a test can still add a failure while the call is held.
        // Taking it out before the throw makes the next call of that name succeed.
        if (failures.contains(name))
            std::rethrow_exception(failures.take(name));
    }
    // Matches whole names only: count("deleteTask") doesn't find "deleteTask t1".
    int count(const QString &name) const { return int(calls.count(name)); }
};

// A thin layer over the script with no state of its own, so several instances can share one script
// and see each other's creates.
class ScriptedSharedLife final : public PartnerSharedLifeRepository {
public:
    explicit ScriptedSharedLife(SharedLifeScript *script) : _s(script) {}

    QCoro::Task<QList<PartnerSharedTask>> getTasks() override
    {
        co_await _s->enter(QStringLiteral("tasks"));
        // Copied after enter(), so a held read returns the list as it is when the gate opens,
        // including changes made in the meantime.
        QList<PartnerSharedTask> copy = _s->tasks;
        co_return copy;
    }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                              std::optional<DateTime> scheduledAt, QString title) override
    {
        // Recorded before enter(), as in the other writes that keep arguments, so a test can check
        // them even when the call is held or fails.
        _s->lastAssignment = assignment;
        co_await _s->enter(QStringLiteral("createTask"));
        // The id comes from the list size before the append: with one task present the new one is
        // "new-1". The append comes after enter(), so a failed create adds nothing.
        PartnerSharedTask task{.id = QStringLiteral("new-%1").arg(_s->tasks.size()),
                               .title = title,
                               .description = description,
                               .assignment = assignment,
                               .createdByMe = true,
                               .scheduledAt = scheduledAt};
        _s->tasks << task;
        co_return task;
    }
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment, QString,
                                              std::optional<DateTime>, QString title) override
    {
        _s->lastAssignment = assignment;
        co_await _s->enter(QStringLiteral("updateTask ") + task.id);
        // Only the returned task gets the new title. The script's list keeps the old one, and that
        // is what a reload shows.
        task.title = title;
        co_return task;
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask task) override
    {
        // Logs the delete but leaves the task in the list.
        co_await _s->enter(QStringLiteral("deleteTask ") + task.id);
    }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("acceptTask ") + task.id);
        co_return task;
    }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("declineTask ") + task.id);
        co_return task;
    }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("completeTask ") + task.id);
        co_return task;
    }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override
    {
        co_await _s->enter(QStringLiteral("habits"));
        QList<PartnerSharedHabit> copy = _s->habits;
        co_return copy;
    }
    QCoro::Task<PartnerSharedHabit> createHabit(QString title, QString, PartnerSharedHabitMode mode,
                                                QList<int> daysOfWeek) override
    {
        _s->lastDays = daysOfWeek;
        _s->lastMode = mode;
        co_await _s->enter(QStringLiteral("createHabit"));
        // The id is fixed, as for created events and goals, so two creates in one test give two
        // records with the same id.
        PartnerSharedHabit habit{
            .id = QStringLiteral("habit-new"), .title = title, .mode = mode, .daysOfWeek = daysOfWeek};
        _s->habits << habit;
        co_return habit;
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString, QString, PartnerSharedHabitMode mode,
                                                QList<int> daysOfWeek) override
    {
        _s->lastDays = daysOfWeek;
        _s->lastMode = mode;
        co_await _s->enter(QStringLiteral("updateHabit ") + habit.id);
        // Returns the habit just as it came in; the requested days and mode can be seen only in
        // lastDays and lastMode.
        co_return habit;
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime) override
    {
        // Logged under its own name, apart from setHabitDayCompletion, so a test can tell which of
        // the two was called.
        co_await _s->enter(QStringLiteral("toggleHabitDay ") + habit.id);
        co_return habit;
    }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit habit) override
    {
        co_await _s->enter(QStringLiteral("deleteHabit ") + habit.id);
    }
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) override
    {
        // The range is only recorded. It doesn't filter the answer, so the events come back
        // whatever their dates.
        _s->eventRange = std::pair(from, to);
        co_await _s->enter(QStringLiteral("events"));
        QList<PartnerSharedEvent> copy = _s->events;
        co_return copy;
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString, DateTime startsAt, DateTime endsAt,
                                                bool isAllDay, std::optional<QString> location) override
    {
        _s->lastEvent = std::tuple(startsAt, endsAt, isAllDay);
        co_await _s->enter(QStringLiteral("createEvent"));
        PartnerSharedEvent event{.id = QStringLiteral("event-new"),
                                 .title = title,
                                 .startsAt = startsAt,
                                 .endsAt = endsAt,
                                 .isAllDay = isAllDay,
                                 .location = location};
        _s->events << event;
        co_return event;
    }
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString, QString, DateTime startsAt,
                                                DateTime endsAt, bool isAllDay, std::optional<QString>) override
    {
        _s->lastEvent = std::tuple(startsAt, endsAt, isAllDay);
        co_await _s->enter(QStringLiteral("updateEvent ") + event.id);
        co_return event;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent event) override
    {
        co_await _s->enter(QStringLiteral("deleteEvent ") + event.id);
    }
    QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime) override
    {
        co_await _s->enter(QStringLiteral("today"));
        std::optional<PartnerSharedToday> copy = _s->today;
        co_return copy;
    }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override
    {
        co_await _s->enter(QStringLiteral("goals"));
        QList<PartnerSharedGoal> copy = _s->goals;
        co_return copy;
    }
    QCoro::Task<PartnerSharedGoal> createGoal(QString title, QString, std::optional<DateTime> dueAt) override
    {
        _s->lastDueAt = dueAt;
        co_await _s->enter(QStringLiteral("createGoal"));
        PartnerSharedGoal goal{.id = QStringLiteral("goal-new"), .title = title, .dueAt = dueAt};
        _s->goals << goal;
        co_return goal;
    }
    QCoro::Task<PartnerSharedGoal> updateGoal(PartnerSharedGoal goal, QString, QString,
                                              std::optional<DateTime> dueAt) override
    {
        _s->lastDueAt = dueAt;
        co_await _s->enter(QStringLiteral("updateGoal ") + goal.id);
        co_return goal;
    }
    QCoro::Task<PartnerSharedGoal> setGoalProgress(PartnerSharedGoal goal, int progress) override
    {
        // Stored as given, with no range check, and not applied to the returned goal.
        _s->lastProgress = progress;
        co_await _s->enter(QStringLiteral("setGoalProgress ") + goal.id);
        co_return goal;
    }
    QCoro::Task<void> deleteGoal(PartnerSharedGoal goal) override
    {
        co_await _s->enter(QStringLiteral("deleteGoal ") + goal.id);
    }
    QCoro::Task<PartnerSharedHabit> setHabitDayCompletion(PartnerSharedHabit habit, DateTime, bool completed) override
    {
        // Only the wanted completion is kept; the day is dropped, so a test can't check it here.
        _s->lastCompletion = completed;
        co_await _s->enter(QStringLiteral("setHabitDayCompletion ") + habit.id);
        co_return habit;
    }
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override
    {
        co_await _s->enter(QStringLiteral("statuses"));
        QList<PartnerSharedStatus> copy = _s->statuses;
        co_return copy;
    }
    QCoro::Task<PartnerSharedStatus> setStatus(int durationMinutes, PartnerSharedStatusKind kind, QString note) override
    {
        _s->lastStatus = std::tuple(durationMinutes, kind, note);
        co_await _s->enter(QStringLiteral("setStatus"));
        // The new status goes only to the caller and is not added to the list, so a later
        // getStatuses doesn't show it.
        co_return PartnerSharedStatus{.id = QStringLiteral("status-new"), .kind = kind, .note = note, .isMine = true};
    }
    QCoro::Task<void> clearStatus(PartnerSharedStatus status) override
    {
        co_await _s->enter(QStringLiteral("clearStatus ") + status.id);
    }
    QCoro::Task<QList<PartnerSharedReactionCount>> setReaction(bool active, PartnerSharedReaction reaction,
                                                               QString targetId) override
    {
        _s->lastReaction = std::tuple(active, reaction, targetId);
        co_await _s->enter(QStringLiteral("setReaction ") + targetId);
        // The counts are empty for any reaction; what was sent can be read from lastReaction.
        co_return QList<PartnerSharedReactionCount>{};
    }

private:
    // Not owned: the script must outlive this object and any call still in progress.
    SharedLifeScript *_s;
};

} // namespace vevuvi::testing
