/*
 * Feeds the partner cubit of the gallery from memory through three repositories: one names the
 * space, one holds the shared life, one the partner's feed. `events` and `feed` are public and
 * have to be filled before the cubit reads them. Reads return copies of those lists or empty
 * results, whatever range is asked for. Changes echo their input or end at once without entering
 * the lists, and three of the calls that would have to make up a task or habit throw instead.
 */
#pragma once

// The partner services of the gallery: one active space with a shared event and a partner's
// item; changes are taken and forgotten.

#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <stdexcept>

namespace vevuvi::gallery {

class Partners final : public PartnerRepository {
public:
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        // Members not named here keep the defaults of PartnerSpace, so a screen that needs more
        // than an id and a name needs it added here.
        co_return PartnerSpace{.id = QStringLiteral("space"), .partnerDisplayName = QStringLiteral("سارا")};
    }
};

class SharedLife final : public PartnerSharedLifeRepository {
public:
    QList<PartnerSharedEvent> events;

    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime, DateTime) override
    {
        QList<PartnerSharedEvent> copy = events;
        co_return copy;
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString description, DateTime startsAt, DateTime endsAt,
                                                bool isAllDay, std::optional<QString> location) override
    {
        // Builds the answer from the arguments without appending it to `events`, so a getEvents
        // after a create still lists the old ones. The id is "new" on every call, so two created
        // events cannot be told apart by it.
        co_return PartnerSharedEvent{.id = QStringLiteral("new"),
                                     .title = title,
                                     .description = description,
                                     .startsAt = startsAt,
                                     .endsAt = endsAt,
                                     .isAllDay = isAllDay,
                                     .location = location};
    }
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString, QString, DateTime, DateTime, bool,
                                                std::optional<QString>) override
    {
        // Hands back the event as it came in; the new title, times and place are dropped.
        co_return event;
    }
    QCoro::Task<void> deleteEvent(PartnerSharedEvent) override { co_return; }

    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { co_return QList<PartnerSharedTask>{}; }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        // With no co_ keyword in its body this is a plain function, so the exception leaves at the
        // call itself and not when the task is awaited. The same holds for updateTask and
        // createHabit.
        throw std::logic_error("not shown");
    }
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        throw std::logic_error("not shown");
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { co_return; }
    // Accepting, declining and completing return the task with the state it came with, so no
    // status changes in the answer.
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask task) override { co_return task; }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { co_return QList<PartnerSharedHabit>{}; }
    QCoro::Task<PartnerSharedHabit> createHabit(QString, QString, PartnerSharedHabitMode, QList<int>) override
    {
        throw std::logic_error("not shown");
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit habit, QString, QString, PartnerSharedHabitMode,
                                                QList<int>) override
    {
        co_return habit;
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit habit, DateTime) override { co_return habit; }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override { co_return; }
};

class Sharing final : public PartnerSharingRepository {
public:
    QList<PartnerShareItem> feed;

    QCoro::Task<PartnerSharingOverview> getOverview() override { co_return PartnerSharingOverview{}; }
    // Stays empty even when `feed` is filled; the partner's records come through getFeed alone.
    QCoro::Task<QList<PartnerShareItem>> getItems(QString, bool) override { co_return QList<PartnerShareItem>{}; }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString, bool) override
    {
        // The feature id and the flag are not looked at, so a caller asking for one feature gets
        // the records of all of them.
        QList<PartnerShareItem> copy = feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override { co_return; }
};

} // namespace vevuvi::gallery
