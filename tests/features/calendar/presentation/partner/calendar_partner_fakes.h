/*
 * Provides in-memory partner services for calendar tests, all driven by one scripted server object
 * that the test owns. Each supported repository call passes through the server's enter step, which
 * logs its name, waits if a gate is set and throws if a failure is set, and only then is the
 * answer read. Gates and failures are found by that exact name, so a test must spell it as the
 * fake builds it. The fakes hold a plain pointer to the server, which therefore has to outlive
 * them and any call still waiting.
 */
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
#include <stdexcept>

namespace vevuvi::testing {

// What the partner services answer for the calendar, scripted; each call is logged, and a call
// may fail once or wait on a gate until the test opens it.
struct CalendarPartnerServer {
    // Holds names in the order the calls entered, including calls that are still waiting or went
    // on to fail.
    QStringList calls;
    std::optional<PartnerSpace> space = PartnerSpace{.id = QStringLiteral("space")};
    QList<PartnerSharedEvent> events;
    PartnerSharingOverview overview;
    QList<PartnerShareItem> items;
    QList<PartnerShareItem> feed;
    QMap<QString, std::exception_ptr> failures; // by call name; used once
    QMap<QString, SharedFuture<void>> gates;    // by call name; used once
    // The ranges the events were asked for.
    QList<std::pair<DateTime, DateTime>> ranges;
    // Holds what create and update were given, recorded before the call can wait or fail, so an
    // entry here is no proof of success.
    QList<PartnerSharedEvent> sent;

    // The name is taken by value because a coroutine keeps its parameters in its frame. A
    // reference to the caller's temporary string could dangle after the wait.
    QCoro::Task<void> enter(QString name)
    {
        calls << name;
        // The gate leaves the map before the wait begins, so a second call with the same name
        // passes straight through while the first is still held.
        const std::optional<SharedFuture<void>> gate =
            gates.contains(name) ? std::optional(gates.take(name)) : std::nullopt;
        if (gate)
            co_await *gate;
        // Looked up after the gate, so a test can hold a call, add a failure for it and then
        // release it.
        if (failures.contains(name))
            std::rethrow_exception(failures.take(name));
    }
};

class CalendarFakePartners final : public PartnerRepository {
public:
    explicit CalendarFakePartners(CalendarPartnerServer *server) : _s(server) {}
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override
    {
        co_await _s->enter(QStringLiteral("space"));
        // Read after enter, so a change the test makes to the space while the call is held is part
        // of the answer.
        std::optional<PartnerSpace> copy = _s->space;
        co_return copy;
    }

private:
    CalendarPartnerServer *_s;
};

// Shared events only; the task and habit calls are not the calendar's.
class CalendarFakeSharedLife final : public PartnerSharedLifeRepository {
public:
    explicit CalendarFakeSharedLife(CalendarPartnerServer *server) : _s(server) {}

    QCoro::Task<QList<PartnerSharedEvent>> getEvents(DateTime from, DateTime to) override
    {
        // Logged ahead of enter, so a request that waits at a gate or fails is counted too.
        _s->ranges.append({from, to});
        co_await _s->enter(QStringLiteral("events"));
        QList<PartnerSharedEvent> copy = _s->events;
        co_return copy;
    }
    QCoro::Task<PartnerSharedEvent> createEvent(QString title, QString description, DateTime startsAt, DateTime endsAt,
                                                bool isAllDay, std::optional<QString> location) override
    {
        PartnerSharedEvent event{.id = QStringLiteral("new"),
                                 .title = title,
                                 .description = description,
                                 .startsAt = startsAt,
                                 .endsAt = endsAt,
                                 .isAllDay = isAllDay,
                                 .location = location};
        _s->sent << event;
        co_await _s->enter(QStringLiteral("create event"));
        // Reached only if enter did not throw: a failed create leaves the list as it was, and
        // later getEvents calls do not return the event.
        _s->events << event;
        co_return event;
    }
    // Changes its own copy and returns it. The server's list keeps the old event, so a test that
    // expects the new values from a reload must edit the list itself.
    QCoro::Task<PartnerSharedEvent> updateEvent(PartnerSharedEvent event, QString title, QString description,
                                                DateTime startsAt, DateTime endsAt, bool isAllDay,
                                                std::optional<QString> location) override
    {
        event.title = title;
        event.description = description;
        event.startsAt = startsAt;
        event.endsAt = endsAt;
        event.isAllDay = isAllDay;
        event.location = location;
        _s->sent << event;
        // The id is part of the name, so a failure or gate for s1 is set under \"update event s1\"
        // and leaves other events alone.
        co_await _s->enter(QStringLiteral("update event ") + event.id);
        co_return event;
    }
    // Only logs the call; the event stays in the server's list and a reload still returns it.
    QCoro::Task<void> deleteEvent(PartnerSharedEvent event) override
    {
        co_await _s->enter(QStringLiteral("delete event ") + event.id);
    }

    // These bodies contain no co_await or co_return, so they are ordinary functions and not
    // coroutines: the exception leaves the call itself, before there is a task to await.
    QCoro::Task<QList<PartnerSharedTask>> getTasks() override { throw notHere(); }
    QCoro::Task<PartnerSharedTask> createTask(PartnerSharedTaskAssignment, QString, std::optional<DateTime>,
                                              QString) override
    {
        throw notHere();
    }
    QCoro::Task<PartnerSharedTask> updateTask(PartnerSharedTask, PartnerSharedTaskAssignment, QString,
                                              std::optional<DateTime>, QString) override
    {
        throw notHere();
    }
    QCoro::Task<void> deleteTask(PartnerSharedTask) override { throw notHere(); }
    QCoro::Task<PartnerSharedTask> acceptTask(PartnerSharedTask) override { throw notHere(); }
    QCoro::Task<PartnerSharedTask> declineTask(PartnerSharedTask) override { throw notHere(); }
    QCoro::Task<PartnerSharedTask> completeTask(PartnerSharedTask) override { throw notHere(); }
    QCoro::Task<QList<PartnerSharedHabit>> getHabits() override { throw notHere(); }
    QCoro::Task<PartnerSharedHabit> createHabit(QString, QString, PartnerSharedHabitMode, QList<int>) override
    {
        throw notHere();
    }
    QCoro::Task<PartnerSharedHabit> updateHabit(PartnerSharedHabit, QString, QString, PartnerSharedHabitMode,
                                                QList<int>) override
    {
        throw notHere();
    }
    QCoro::Task<PartnerSharedHabit> toggleHabitDay(PartnerSharedHabit, DateTime) override { throw notHere(); }
    QCoro::Task<void> deleteHabit(PartnerSharedHabit) override { throw notHere(); }

private:
    static std::logic_error notHere() { return std::logic_error("not a calendar call"); }
    CalendarPartnerServer *_s;
};

class CalendarFakeSharing final : public PartnerSharingRepository {
public:
    explicit CalendarFakeSharing(CalendarPartnerServer *server) : _s(server) {}
    QCoro::Task<PartnerSharingOverview> getOverview() override
    {
        co_await _s->enter(QStringLiteral("overview"));
        PartnerSharingOverview copy = _s->overview;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getItems(QString featureId, bool fetchAll) override
    {
        // The flag becomes 1 or 0 in the name, so a full fetch for the calendar is logged as
        // \"items calendar 1\".
        co_await _s->enter(QStringLiteral("items %1 %2").arg(featureId).arg(fetchAll));
        QList<PartnerShareItem> copy = _s->items;
        co_return copy;
    }
    QCoro::Task<QList<PartnerShareItem>> getFeed(QString featureId, bool fetchAll) override
    {
        co_await _s->enter(QStringLiteral("feed %1 %2").arg(featureId).arg(fetchAll));
        QList<PartnerShareItem> copy = _s->feed;
        co_return copy;
    }
    QCoro::Task<void> setItemDecision(PartnerShareItem, PartnerShareDecision) override
    {
        // The name carries neither the item nor the decision, so one gate or failure entry fits
        // whichever item is decided next.
        co_await _s->enter(QStringLiteral("decision"));
    }

private:
    CalendarPartnerServer *_s;
};

class CalendarFakeInvalidations final : public PartnerInvalidationSource {
public:
    // The error handler is dropped, so this fake can deliver changes but cannot report a broken
    // stream.
    Subscription listen(OnChange onChange, OnError) override { return stream.listen(std::move(onChange)); }
    // Public so that a test can push an invalidation by calling add on it.
    Broadcast<PartnerInvalidation> stream{BroadcastDelivery::sync};
};

// Wraps the exception in a pointer so that it can be put straight into the server's failures map.
inline std::exception_ptr calendarPartnerError(const QString &message = QStringLiteral("server said no"))
{
    return std::make_exception_ptr(
        NetworkException(message, QStringLiteral("server_error"), NetworkFailureKind::server, 404, false));
}

} // namespace vevuvi::testing
