/*
 * Declares the server-backed side of PartnerSharedLifeRepository as coroutines that return QCoro
 * tasks and work over a remote data source. The handling shared by creates and by deletes is
 * declared as two private helpers, createSafely and deleteAsDesired. The table of pending ids is
 * the state that calls have in common; the other two fields are the data source and the id
 * service. Both the pure virtual methods and those for which the base has its own no-server answer
 * are overridden.
 */
#pragma once

#include "core/shared/value.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QHash>

#include <functional>
#include <memory>

namespace vevuvi {

// Forward declarations are enough here because the class holds both only behind std::shared_ptr;
// code that calls into them needs their full headers.
class PartnerSharedLifeRemoteDataSource;
class UuidService;

// The shared objects on the server. Every create carries a client mutation id kept per kind
// and payload until the create finished well or failed for good, and is sent once more at once
// after a retryable network failure; every change sends the revision last seen. A delete of
// something already gone is done; a day the server cannot give is none.
class PartnerSharedLifeRepositoryImpl final : public PartnerSharedLifeRepository {
public:
    // The hash comes in by value, so the caller's own table is not touched by later creates.
    // _pending has to be non-null from here on, because pendingClientMutationIds dereferences it.
    PartnerSharedLifeRepositoryImpl(std::shared_ptr<PartnerSharedLifeRemoteDataSource> remote,
                                    std::shared_ptr<UuidService> uuids, QHash<QString, QString> pending = {});

    // URL-safe base64 (padded) of the payload's compact JSON.
    static QString payloadFingerprint(const ValueMap &payload);
    // The pending creates, by kind, "|" and fingerprint.
    const QHash<QString, QString> &pendingClientMutationIds() const noexcept { return *_pending; }

    // Parameters here and below are taken by value because a coroutine keeps them in its frame and
    // may resume after the caller's variables are gone; a const reference could dangle after the
    // first suspension.
    QCoro::Task<std::optional<PartnerSharedToday>> getToday(DateTime day) override;
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override;
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment assignment, QString description,
                                              std::optional<DateTime> scheduledAt, QString title) override;
    // The task passed in carries its revision, so a caller should go on with the returned task;
    // holding on to the old one means offering the old revision again.
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask task, PartnerSharedTaskAssignment assignment,
                                              QString description, std::optional<DateTime> scheduledAt,
                                              QString title) override;
    QCoro::Task<void> deleteTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override;
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override;
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) override;
    QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString description, DateTime startsAt, DateTime endsAt,
                                                bool isAllDay, std::optional<QString> location) override;
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString title, QString description,
                                                DateTime startsAt, DateTime endsAt, bool isAllDay,
                                                std::optional<QString> location) override;
    QCoro::Task<void> deleteEvent(PartnerSharedEvent event) override;
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override;
    QCoro::Task<PartnerSharedHabit> createHabit(QString title, QString description, PartnerSharedHabitMode mode,
                                                QList<int> daysOfWeek) override;
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString title, QString description,
                                                PartnerSharedHabitMode mode, QList<int> daysOfWeek) override;
    // Names the wanted state, so repeating a call asks for the same result, while toggleHabitDay
    // flips whatever is there.
    QCoro::Task<PartnerSharedHabit> setHabitDayCompletion(PartnerSharedHabit habit, DateTime day,
                                                          bool completed) override;
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime date) override;
    QCoro::Task<void> deleteHabit(PartnerSharedHabit habit) override;
    // The base answers this with an empty list instead of an error, so without the override the
    // class would still compile and simply show no goals.
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override;
    QCoro::Task<PartnerSharedGoal> createGoal(QString title, QString description,
                                              std::optional<DateTime> dueAt) override;
    QCoro::Task<PartnerSharedGoal> updateGoal(PartnerSharedGoal goal, QString title, QString description,
                                              std::optional<DateTime> dueAt) override;
    QCoro::Task<PartnerSharedGoal> setGoalProgress(PartnerSharedGoal goal, int progress) override;
    QCoro::Task<void> deleteGoal(PartnerSharedGoal goal) override;
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override;
    QCoro::Task<PartnerSharedStatus> setStatus(int durationMinutes, PartnerSharedStatusKind kind,
                                               QString note) override;
    QCoro::Task<void> clearStatus(PartnerSharedStatus status) override;
    // Hands back the counts alone, not the object they belong to, so the caller has to put them
    // into its own copy.
    QCoro::Task<QList<PartnerSharedReactionCount>> setReaction(bool active, PartnerSharedReaction reaction,
                                                               QString targetId) override;

private:
    // T is the created object's type. The callable is held by value in the coroutine frame, which
    // keeps a lambda's captures alive while the task it returned is awaited, even if it is called
    // a second time.
    template <typename T>
    QCoro::Task<T> createSafely(QString kind, ValueMap payload, std::function<QCoro::Task<T>(Value)> create);
    // Takes over a task that is already running, since QCoro tasks start when called; a failure of
    // the removal shows up only when that task is awaited in here.
    static QCoro::Task<void> deleteAsDesired(QCoro::Task<void> remove);

    std::shared_ptr<PartnerSharedLifeRemoteDataSource> _remote;
    std::shared_ptr<UuidService> _uuids;
    // Shared with running creates, which may outlive a call's caller.
    std::shared_ptr<QHash<QString, QString>> _pending;
};

} // namespace vevuvi
