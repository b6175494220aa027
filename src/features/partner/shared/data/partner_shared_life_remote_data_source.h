/*
 * Declares the network boundary of the shared-life feature: an abstract interface and the
 * implementation that talks to the server through ApiClient. The repository depends on the
 * interface alone, so another implementation can stand behind it. Methods return QCoro tasks and
 * take their arguments by value. Writes to an existing entry carry the revision the caller last
 * saw, as an argument for deletes and task actions and inside the body for the others.
 */
#pragma once

#include "core/shared/value.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace vevuvi {

// A forward declaration is enough because this header merely holds a shared_ptr to the client; the
// source file includes the full type.
class ApiClient;

// The shared-life family of the server ("/api/v1/partner/shared/"). Bodies are built by the
// repository; answers are read strictly.
class PartnerSharedLifeRemoteDataSource {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~PartnerSharedLifeRemoteDataSource() = default;

    // The bounds may be in any zone, since the implementation converts them to UTC. The repository
    // passes a local midnight and the moment 24 hours after it.
    virtual QCoro::Task<PartnerSharedToday> getToday(DateTime from, DateTime to) = 0;
    virtual QCoro::Task<QList<PartnerSharedTask>> getTasks() = 0;
    // May be called twice with an identical body: the repository repeats a create once after a
    // retryable network failure, with the same clientMutationId. The same holds for the other
    // creates and for setStatus.
    virtual QCoro::Task<PartnerSharedTask> createTask(Value body) = 0;
    // There is no revision parameter, so the body itself must contain expectedRevision; the
    // repository adds it through withRevision.
    virtual QCoro::Task<PartnerSharedTask> updateTask(QString id, Value body) = 0;
    // `action` is "accept", "decline" or "complete".
    virtual QCoro::Task<PartnerSharedTask> taskAction(QString id, QString action, qint64 expectedRevision) = 0;
    virtual QCoro::Task<void> deleteTask(QString id, qint64 expectedRevision) = 0;
    virtual QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) = 0;
    virtual QCoro::Task<PartnerSharedEvent> createEvent(Value body) = 0;
    virtual QCoro::Task<PartnerSharedEvent> updateEvent(QString id, Value body) = 0;
    virtual QCoro::Task<void> deleteEvent(QString id, qint64 expectedRevision) = 0;
    virtual QCoro::Task<QList<PartnerSharedHabit>> getHabits() = 0;
    virtual QCoro::Task<PartnerSharedHabit> createHabit(Value body) = 0;
    virtual QCoro::Task<PartnerSharedHabit> updateHabit(QString id, Value body) = 0;
    // The body holds expectedRevision, day and completed. The result is the full habit.
    virtual QCoro::Task<PartnerSharedHabit> setHabitDayCompletion(QString id, Value body) = 0;
    virtual QCoro::Task<void> deleteHabit(QString id, qint64 expectedRevision) = 0;
    virtual QCoro::Task<QList<PartnerSharedGoal>> getGoals() = 0;
    virtual QCoro::Task<PartnerSharedGoal> createGoal(Value body) = 0;
    virtual QCoro::Task<PartnerSharedGoal> updateGoal(QString id, Value body) = 0;
    // The body holds expectedRevision and progress.
    virtual QCoro::Task<PartnerSharedGoal> setGoalProgress(QString id, Value body) = 0;
    virtual QCoro::Task<void> deleteGoal(QString id, qint64 expectedRevision) = 0;
    virtual QCoro::Task<QList<PartnerSharedStatus>> getStatuses() = 0;
    virtual QCoro::Task<PartnerSharedStatus> setStatus(Value body) = 0;
    virtual QCoro::Task<void> clearStatus(QString id, qint64 expectedRevision) = 0;
    // Unlike the updates above, the repository's body for this call has no expectedRevision; it
    // names the target, the reaction and whether it is active.
    virtual QCoro::Task<QList<PartnerSharedReactionCount>> setReaction(Value body) = 0;
};

// Keeps no state besides the client, so calls do not depend on one another or on any order.
class VevuviPartnerSharedLifeRemoteDataSource final : public PartnerSharedLifeRemoteDataSource {
public:
    explicit VevuviPartnerSharedLifeRemoteDataSource(std::shared_ptr<ApiClient> client);

    // UTC ISO-8601 text with milliseconds (and microseconds when there are any) and "Z".
    static QString utcText(const DateTime &time);

    QCoro::Task<PartnerSharedToday> getToday(DateTime from, DateTime to) override;
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override;
    QCoro::Task<PartnerSharedTask> createTask(Value body) override;
    QCoro::Task<PartnerSharedTask> updateTask(QString id, Value body) override;
    QCoro::Task<PartnerSharedTask> taskAction(QString id, QString action, qint64 expectedRevision) override;
    QCoro::Task<void> deleteTask(QString id, qint64 expectedRevision) override;
    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) override;
    QCoro::Task<PartnerSharedEvent> createEvent(Value body) override;
    QCoro::Task<PartnerSharedEvent> updateEvent(QString id, Value body) override;
    QCoro::Task<void> deleteEvent(QString id, qint64 expectedRevision) override;
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override;
    QCoro::Task<PartnerSharedHabit> createHabit(Value body) override;
    QCoro::Task<PartnerSharedHabit> updateHabit(QString id, Value body) override;
    QCoro::Task<PartnerSharedHabit> setHabitDayCompletion(QString id, Value body) override;
    QCoro::Task<void> deleteHabit(QString id, qint64 expectedRevision) override;
    QCoro::Task<QList<PartnerSharedGoal>> getGoals() override;
    QCoro::Task<PartnerSharedGoal> createGoal(Value body) override;
    QCoro::Task<PartnerSharedGoal> updateGoal(QString id, Value body) override;
    QCoro::Task<PartnerSharedGoal> setGoalProgress(QString id, Value body) override;
    QCoro::Task<void> deleteGoal(QString id, qint64 expectedRevision) override;
    QCoro::Task<QList<PartnerSharedStatus>> getStatuses() override;
    QCoro::Task<PartnerSharedStatus> setStatus(Value body) override;
    QCoro::Task<void> clearStatus(QString id, qint64 expectedRevision) override;
    QCoro::Task<QList<PartnerSharedReactionCount>> setReaction(Value body) override;

private:
    // The delete methods and clearStatus all end here and differ just in the path they pass.
    QCoro::Task<void> remove(QString path, qint64 expectedRevision);

    // Shared rather than owned alone, so that a suspended remove can hold its own reference.
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
