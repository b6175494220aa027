#pragma once

#include "features/partner/shared/domain/partner_shared_goal.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/shared/domain/partner_shared_status.h"
#include "features/partner/shared/domain/partner_shared_task.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// What the two partners share on one day.
struct PartnerSharedToday {
    std::optional<QString> partnerDisplayName;
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;

    bool operator==(const PartnerSharedToday &) const = default;
};

// The tasks, habits and events the two partners share, on the server.
class PartnerSharedLifeRepository {
public:
    virtual ~PartnerSharedLifeRepository() = default;

    // Completed ones included.
    virtual QCoro::Task<QList<PartnerSharedTask>> getTasks() = 0;
    virtual QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                                      std::optional<DateTime> scheduledAt, QString title) = 0;
    virtual QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                                      QString description, std::optional<DateTime> scheduledAt,
                                                      QString title) = 0;
    // A task the server no longer knows counts as deleted.
    virtual QCoro::Task<void> deleteTask(PartnerSharedTask task) = 0;
    virtual QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) = 0;
    virtual QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) = 0;
    virtual QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) = 0;

    virtual QCoro::Task<QList<PartnerSharedHabit>> getHabits() = 0;
    virtual QCoro::Task<PartnerSharedHabit> createHabit(QString title, QString description, PartnerSharedHabitMode mode,
                                                        QList<int> daysOfWeek) = 0;
    virtual QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString title, QString description,
                                                        PartnerSharedHabitMode mode, QList<int> daysOfWeek) = 0;
    // Sets the user's own check-in of the date to the opposite of what it is.
    virtual QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime date) = 0;
    // A habit the server no longer knows counts as deleted.
    virtual QCoro::Task<void> deleteHabit(PartnerSharedHabit habit) = 0;
    virtual QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) = 0;
    virtual QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString description, DateTime startsAt,
                                                        DateTime endsAt, bool isAllDay,
                                                        std::optional<QString> location) = 0;
    virtual QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString title, QString description,
                                                        DateTime startsAt, DateTime endsAt, bool isAllDay,
                                                        std::optional<QString> location) = 0;
    // An event that is already gone counts as deleted.
    virtual QCoro::Task<void> deleteEvent(PartnerSharedEvent event) = 0;

    // The shared tasks and events of the local day of `day` (from its midnight for 24 hours);
    // none without an active partner space. Without a server behind it there is none.
    virtual QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime day);

    // The shared goals. Without a server behind them these list none and refuse writes
    // (StateError); a delete has nothing to remove.
    virtual QCoro::Task<QList<PartnerSharedGoal>> getGoals();
    // The title and description trimmed, the due date sent in UTC.
    virtual QCoro::Task<PartnerSharedGoal> createGoal(QString title, QString description,
                                                      std::optional<DateTime> dueAt);
    virtual QCoro::Task<PartnerSharedGoal> updateGoal(PartnerSharedGoal goal, QString title, QString description,
                                                      std::optional<DateTime> dueAt);
    // A whole percentage.
    virtual QCoro::Task<PartnerSharedGoal> setGoalProgress(PartnerSharedGoal goal, int progress);
    // A goal the server no longer knows counts as deleted.
    virtual QCoro::Task<void> deleteGoal(PartnerSharedGoal goal);

    // Sets the user's own check-in of the day.
    virtual QCoro::Task<PartnerSharedHabit> setHabitDayCompletion(PartnerSharedHabit habit, DateTime day,
                                                                  bool completed);
    // The statuses of both partners; none without a server behind them.
    virtual QCoro::Task<QList<PartnerSharedStatus>> getStatuses();
    // A status shown for `durationMinutes`; the note trimmed (it may be empty).
    virtual QCoro::Task<PartnerSharedStatus> setStatus(int durationMinutes, PartnerSharedStatusKind kind, QString note);
    // A status that is already gone counts as cleared.
    virtual QCoro::Task<void> clearStatus(PartnerSharedStatus status);
    // Gives (active) or takes back a reaction; the target's counts after the change.
    virtual QCoro::Task<QList<PartnerSharedReactionCount>> setReaction(bool active, PartnerSharedReaction reaction,
                                                                       QString targetId);
};

// While the partner space is not part of the program: nothing is shared; changes cannot be
// sent (StateError), and a delete has nothing to remove.
class NoPartnerSharedLifeRepository : public PartnerSharedLifeRepository {
public:
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override;
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                              std::optional<DateTime> scheduledAt, QString title) override;
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                              QString description, std::optional<DateTime> scheduledAt,
                                              QString title) override;
    QCoro::Task<void> deleteTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override;

    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override;
    QCoro::Task<PartnerSharedHabit> createHabit(QString title, QString description, PartnerSharedHabitMode mode,
                                                QList<int> daysOfWeek) override;
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString title, QString description,
                                                PartnerSharedHabitMode mode, QList<int> daysOfWeek) override;
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime date) override;
    QCoro::Task<void> deleteHabit(PartnerSharedHabit habit) override;
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) override;
    QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString description, DateTime startsAt, DateTime endsAt,
                                                bool isAllDay, std::optional<QString> location) override;
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString title, QString description,
                                                DateTime startsAt, DateTime endsAt, bool isAllDay,
                                                std::optional<QString> location) override;
    QCoro::Task<void> deleteEvent(PartnerSharedEvent event) override;
};

} // namespace vevuvi
