#pragma once

#include "core/errors/network_exception.h"
#include "core/shared/broadcast.h"
#include "core/shared/shared_future.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <QMap>
#include <QStringList>

#include <exception>

namespace vevuvi::testing {

// What a shared-task create or update was sent.
struct SentSharedTask {
    QString title;
    QString description;
    PartnerSharedTaskAssignment assignment = PartnerSharedTaskAssignment::anyone;
    std::optional<DateTime> scheduledAt;
};

// What a shared-goal create, update or progress call was sent.
struct SentSharedGoal {
    // Holds the short word create, update or progress, not the longer name written to the call
    // log.
    QString call;
    QString title;
    QString description;
    std::optional<DateTime> dueAt;
    // Stays 0 for create and update, which don't pass a value.
    int progress = 0;
};

// Everything the four partner services answer, scripted; each call is logged, and a call
// may fail once or be held on a gate until the test releases it.
struct PartnerServer {
    // Names in the order the calls began, including calls that are still held or that failed
    // later. Many names end with an id, for example "delete goal " followed by the goal's id.
    QStringList calls;
    // A space exists by default; reset it to script a user without one.
    std::optional<PartnerSpace> space = PartnerSpace{.id = QStringLiteral("space")};
    QList<PartnerSharedTask> sharedTasks;
    QList<PartnerSharedHabit> sharedHabits;
    QList<PartnerSharedGoal> sharedGoals;
    PartnerSharingOverview overview;
    QList<PartnerShareItem> items;
    QList<PartnerShareItem> feed;
    // The key must equal the full call name, id included: a failure under "delete" would not hit
    // "delete 7".
    QMap<QString, std::exception_ptr> failures; // by call name; used once
    QMap<QString, SharedFuture<void>> gates;    // by call name; used once
    QList<SentSharedTask> sent;
    QList<SentSharedGoal> sentGoals;
    QList<PartnerShareDecision> decisions;

    // Logs, then waits, then fails, in that order. The name is taken by value because the
    // coroutine needs it again after the wait. A failure is thrown at the caller's co_await, so
    // whatever a fake does after that line is skipped.
    QCoro::Task<void> enter(QString name)
    {
        calls << name;
        // Taken out of the map before the wait, so a second call with the same name passes
        // straight through while the first is still held.
        const std::optional<SharedFuture<void>> gate =
            gates.contains(name) ? std::optional(gates.take(name)) : std::nullopt;
        if (gate)
            co_await *gate;
        // Looked up after the gate opens, so a test can decide on the failure while the call is
        // already waiting. Taking it out lets a retry of the same call succeed.
        if (failures.contains(name))
            std::rethrow_exception(failures.take(name));
    }
};

class FakePartners final : public PartnerRepository {
public:
    explicit FakePartners(PartnerServer *server) : _s(server) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        // The space is read after this step, so a held call answers with the value at release
        // time, not the one at the time of the call.
        co_await _s->enter(QStringLiteral("space"));
        std::optional<PartnerSpace> copy = _s->space; // co_return would move the member out
        co_return copy;
    }

private:
    PartnerServer *_s;
};

// Answers for shared tasks, goals, habits and events. Creating a task, goal or habit adds to the
// server's lists and deleting a goal removes from them; the other calls leave the lists as they
// are, so a test that needs a later read to differ must edit them itself.
class FakeSharedLife final : public PartnerSharedLifeRepository {
public:
    explicit FakeSharedLife(PartnerServer *server) : _s(server) {}
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override
    {
        co_await _s->enter(QStringLiteral("tasks"));
        QList<PartnerSharedTask> copy = _s->sharedTasks; // co_return would move the member out
        co_return copy;
    }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                              std::optional<DateTime> scheduledAt, QString title) override
    {
        // Recorded before the enter step, so a create that is held or fails still shows what was
        // sent. The goal calls record after it instead.
        _s->sent << SentSharedTask{title, description, assignment, scheduledAt};
        co_await _s->enter(QStringLiteral("create"));
        // The id is the same for each created task, so two creates give two list entries that
        // can't be told apart by id.
        PartnerSharedTask task{.id = QStringLiteral("new"),
                               .title = title,
                               .description = description,
                               .assignment = assignment,
                               .createdByMe = true,
                               .scheduledAt = scheduledAt};
        _s->sharedTasks << task;
        co_return task;
    }
    // Returns the given task with just its title replaced; the other arguments can be checked
    // through the sent log. The server's list keeps its old entry.
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                              QString description, std::optional<DateTime> scheduledAt,
                                              QString title) override
    {
        _s->sent << SentSharedTask{title, description, assignment, scheduledAt};
        co_await _s->enter(QStringLiteral("update ") + task.id);
        task.title = title;
        co_return task;
    }
    // Logs the call and leaves the list alone, so a following getTasks still returns the task.
    QCoro::Task<void> deleteTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("delete ") + task.id);
    }
    // Accept, decline and complete hand the task back unchanged; a test sees which one ran by its
    // call name.
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("accept ") + task.id);
        co_return task;
    }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("decline ") + task.id);
        co_return task;
    }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override
    {
        co_await _s->enter(QStringLiteral("complete ") + task.id);
        co_return task;
    }
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override
    {
        co_await _s->enter(QStringLiteral("goals"));
        QList<PartnerSharedGoal> copy = _s->sharedGoals;
        co_return copy;
    }
    // The sent record and the new list entry both come after the enter step, so a failed create
    // leaves neither.
    QCoro::Task<PartnerSharedGoal> createGoal(QString title, QString description,
                                              std::optional<DateTime> dueAt) override
    {
        co_await _s->enter(QStringLiteral("create goal"));
        _s->sentGoals << SentSharedGoal{QStringLiteral("create"), title, description, dueAt};
        // The id contains a space, so a later update of this goal is logged as "update goal new
        // goal".
        PartnerSharedGoal goal{
            .id = QStringLiteral("new goal"), .title = title, .description = description, .dueAt = dueAt};
        _s->sharedGoals.append(goal);
        co_return goal;
    }
    // Changes its own copy and returns it. The server's list still holds the old goal, so a reload
    // brings the old values back unless the test changes the list.
    QCoro::Task<PartnerSharedGoal> updateGoal(PartnerSharedGoal goal, QString title, QString description,
                                              std::optional<DateTime> dueAt) override
    {
        co_await _s->enter(QStringLiteral("update goal ") + goal.id);
        _s->sentGoals << SentSharedGoal{QStringLiteral("update"), title, description, dueAt};
        goal.title = title;
        goal.description = description;
        goal.dueAt = dueAt;
        co_return goal;
    }
    QCoro::Task<PartnerSharedGoal> setGoalProgress(PartnerSharedGoal goal, int progress) override
    {
        co_await _s->enter(QStringLiteral("progress goal ") + goal.id);
        // Description and due time are left empty because this call doesn't send them. The
        // progress value is passed on as given, with no range check.
        _s->sentGoals << SentSharedGoal{QStringLiteral("progress"), goal.title, {}, std::nullopt, progress};
        goal.progress = progress;
        co_return goal;
    }
    QCoro::Task<void> deleteGoal(PartnerSharedGoal goal) override
    {
        co_await _s->enter(QStringLiteral("delete goal ") + goal.id);
        // Runs after the enter step, so a failed delete keeps the goal. It removes all goals with
        // a matching id, and an unknown id removes nothing.
        _s->sharedGoals.removeIf([&goal](const PartnerSharedGoal &g) { return g.id == goal.id; });
    }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override
    {
        co_await _s->enter(QStringLiteral("habits"));
        QList<PartnerSharedHabit> copy = _s->sharedHabits; // co_return would move the member out
        co_return copy;
    }
    // The new habit is added to the list under the fixed id "new", but the arguments are not
    // logged separately; check them on the stored habit.
    QCoro::Task<PartnerSharedHabit> createHabit(QString title, QString description, PartnerSharedHabitMode mode,
                                                QList<int> daysOfWeek) override
    {
        co_await _s->enter(QStringLiteral("create habit"));
        PartnerSharedHabit habit{.id = QStringLiteral("new"),
                                 .title = title,
                                 .description = description,
                                 .mode = mode,
                                 .daysOfWeek = daysOfWeek};
        _s->sharedHabits << habit;
        co_return habit;
    }
    // The edited copy goes back to the caller and the server's list is not updated.
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString title, QString description,
                                                PartnerSharedHabitMode mode, QList<int> daysOfWeek) override
    {
        co_await _s->enter(QStringLiteral("update habit ") + habit.id);
        habit.title = title;
        habit.description = description;
        habit.mode = mode;
        habit.daysOfWeek = daysOfWeek;
        co_return habit;
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime date) override
    {
        co_await _s->enter(QStringLiteral("toggle habit ") + habit.id);
        // The right side is evaluated first, so the old state is read before operator[] may add an
        // entry for the day. A day with me false becomes true. The flip happens on the passed
        // copy: toggling the same unchanged habit twice gives the same result both times.
        habit.completionDays[PartnerSharedHabit::dayKey(date)].me = !habit.completionFor(date).me;
        co_return habit;
    }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit habit) override
    {
        co_await _s->enter(QStringLiteral("delete habit ") + habit.id);
    }
    // Ignores the range and returns an empty list, even after createEvent, because the server
    // keeps no events.
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override
    {
        co_await _s->enter(QStringLiteral("events"));
        co_return QList<PartnerSharedEvent>{};
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString description, DateTime startsAt, DateTime endsAt,
                                                bool isAllDay, std::optional<QString> location) override
    {
        co_await _s->enter(QStringLiteral("create event"));
        co_return PartnerSharedEvent{.id = QStringLiteral("new"),
                                     .title = title,
                                     .description = description,
                                     .startsAt = startsAt,
                                     .endsAt = endsAt,
                                     .isAllDay = isAllDay,
                                     .location = location};
    }
    // The returned event carries all the new values but keeps its id, and nothing is stored.
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString title, QString description,
                                                DateTime startsAt, DateTime endsAt, bool isAllDay,
                                                std::optional<QString> location) override
    {
        co_await _s->enter(QStringLiteral("update event ") + event.id);
        event.title = title;
        event.description = description;
        event.startsAt = startsAt;
        event.endsAt = endsAt;
        event.isAllDay = isAllDay;
        event.location = location;
        co_return event;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent event) override
    {
        co_await _s->enter(QStringLiteral("delete event ") + event.id);
    }

private:
    PartnerServer *_s;
};

// Serves the sharing overview, the shared items and the feed from the same server, and records
// decisions.
class FakeSharing final : public PartnerSharingRepository {
public:
    explicit FakeSharing(PartnerServer *server) : _s(server) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override
    {
        co_await _s->enter(QStringLiteral("overview"));
        PartnerSharingOverview copy = _s->overview; // co_return would move the member out
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll) override
    {
        // The flag is formatted as a number, so feature x with fetchAll set is logged as "items x
        // 1" and otherwise as "items x 0". Gates and failures need that exact text. The feature
        // doesn't filter the answer: the same list is returned for each one.
        co_await _s->enter(QStringLiteral("items %1 %2").arg(featureId).arg(fetchAll));
        QList<PartnerShareItem> copy = _s->items; // co_return would move the member out
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll) override
    {
        co_await _s->enter(QStringLiteral("feed %1 %2").arg(featureId).arg(fetchAll));
        QList<PartnerShareItem> copy = _s->feed; // co_return would move the member out
        co_return copy;
    }
    // The item is not recorded, and one call name covers all items, so a gate or failure can't
    // single one out. A decision is logged once the enter step has passed; a failed call leaves no
    // trace in decisions.
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision decision) override
    {
        co_await _s->enter(QStringLiteral("decision"));
        _s->decisions << decision;
    }

private:
    PartnerServer *_s;
};

class FakeInvalidations final : public PartnerInvalidationSource {
public:
    // The error callback is dropped, so this source never reports an error to its listener.
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    // Public so that a test can send invalidations through it directly; listeners registered by
    // listen are attached to this stream.
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

// Builds a ready-made failure for the server's failures map, for example under "tasks" to make the
// next getTasks throw. Only the message can be varied; the code, kind and status are fixed. It is
// inline because a header function may be included by several test sources.
inline std::exception_ptr partnerNetworkError(const QString &message = QStringLiteral("server said no"))
{
    return std::make_exception_ptr(
        NetworkException(message, QStringLiteral("server_error"), NetworkFailureKind::server, 404, false));
}

} // namespace vevuvi::testing
