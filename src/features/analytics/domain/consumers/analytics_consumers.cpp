/*
 * Turns feature events into changes of the daily metrics. registerHandlers() calls the subclass's
 * addHandlers(), which passes member functions to listen(); the dispatcher then holds a lambda
 * that runs handleEvent(), and that calls the member with the event. The member picks the day with
 * analyticsDayOf() and gives the repository a transform, which copies the stored metric, changes
 * its own fields and returns the copy.
 */
#include "features/analytics/domain/consumers/analytics_consumers.h"

#include "core/events/energy_events.h"
#include "core/events/event_dispatcher.h"
#include "core/events/focus_session_completed_event.h"
#include "core/events/habit_events.h"
#include "core/events/task_events.h"
#include "features/analytics/domain/repositories/analytics_repository.h"

#include <chrono>

namespace vevuvi {

DateTime analyticsDayOf(const DateTime &time)
{
    // The conversion comes first because year, month and day must be read on the local clock:
    // 22:30 UTC on 1 May is already 2 May at UTC+3 and counts for that day.
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

namespace {

template <typename E, typename Self>
QCoro::Task<void> handleEvent(std::weak_ptr<AnalyticsConsumer> weak,
                              QCoro::Task<DailyMetric> (Self::*handle)(const E &), std::shared_ptr<const E> event)
{
    // The locked pointer lives in the coroutine frame, so the consumer stays alive until the
    // awaited update ends, even if its last other owner lets go meanwhile.
    const std::shared_ptr<AnalyticsConsumer> self = weak.lock();
    if (!self)
        co_return;
    // The downcast holds because listen() takes the weak pointer and the member function from the
    // same consumer. The event is a by-value shared_ptr parameter, so the frame owns it too and
    // the reference stays valid across the await.
    QCoro::Task<DailyMetric> update = (static_cast<Self *>(self.get())->*handle)(*event);
    co_await std::move(update);
}

} // namespace

AnalyticsConsumer::AnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                                     std::shared_ptr<AnalyticsRepository> repository)
    : _dispatcher(std::move(dispatcher)), _repository(std::move(repository))
{
}

AnalyticsConsumer::~AnalyticsConsumer() = default;

void AnalyticsConsumer::registerHandlers()
{
    if (_registered)
        return;
    addHandlers();
    // Set only after addHandlers() returns, so a call that throws leaves the consumer
    // unregistered.
    _registered = true;
}

// The body is visible only in this source file, so a subclass whose addHandlers() calls listen()
// has to be implemented here too.
template <typename E, typename Self>
void AnalyticsConsumer::listen(const char *operation, QCoro::Task<DailyMetric> (Self::*handle)(const E &))
{
    // The key pairs the consumer's address with the operation name, so several consumers can each
    // use "_onCompleted". weak_from_this() is empty until a shared_ptr owns the consumer, and
    // handlers registered before that would do nothing.
    _dispatcher->registerHandler<E>(EventHandlerKey{this, QString::fromLatin1(operation)},
                                    [weak = weak_from_this(), handle](std::shared_ptr<const E> event) {
                                        return handleEvent<E, Self>(weak, handle, std::move(event));
                                    });
}

TaskAnalyticsConsumer::TaskAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                                             std::shared_ptr<AnalyticsRepository> repository)
    : AnalyticsConsumer(std::move(dispatcher), std::move(repository))
{
}

void TaskAnalyticsConsumer::addHandlers()
{
    listen("_onCreated", &TaskAnalyticsConsumer::_onCreated);
    listen("_onCompleted", &TaskAnalyticsConsumer::_onCompleted);
}

QCoro::Task<DailyMetric> TaskAnalyticsConsumer::_onCreated(const TaskCreatedEvent &event)
{
    return repository().updateMetric(analyticsDayOf(event.createdAt()), [](const DailyMetric &metric) {
        DailyMetric next = metric;
        ++next.tasksCreated;
        return next;
    });
}

QCoro::Task<DailyMetric> TaskAnalyticsConsumer::_onCompleted(const TaskCompletedEvent &event)
{
    // Creation and completion are counted on their own days: a task created on Monday and
    // completed on Tuesday adds one to each day's metric.
    return repository().updateMetric(analyticsDayOf(event.completedAt()), [](const DailyMetric &metric) {
        DailyMetric next = metric;
        ++next.tasksCompleted;
        return next;
    });
}

HabitAnalyticsConsumer::HabitAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                                               std::shared_ptr<AnalyticsRepository> repository)
    : AnalyticsConsumer(std::move(dispatcher), std::move(repository))
{
}

void HabitAnalyticsConsumer::addHandlers()
{
    listen("_onCompleted", &HabitAnalyticsConsumer::_onCompleted);
}

QCoro::Task<DailyMetric> HabitAnalyticsConsumer::_onCompleted(const HabitCompletedEvent &event)
{
    return repository().updateMetric(analyticsDayOf(event.completedForDate()), [](const DailyMetric &metric) {
        DailyMetric next = metric;
        ++next.habitCompletions;
        return next;
    });
}

FocusAnalyticsConsumer::FocusAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                                               std::shared_ptr<AnalyticsRepository> repository)
    : AnalyticsConsumer(std::move(dispatcher), std::move(repository))
{
}

void FocusAnalyticsConsumer::addHandlers()
{
    listen("_onCompleted", &FocusAnalyticsConsumer::_onCompleted);
}

QCoro::Task<DailyMetric> FocusAnalyticsConsumer::_onCompleted(const FocusSessionCompletedEvent &event)
{
    // The cast cuts toward zero for each session: 24 min 59 s adds 24 minutes, and two sessions of
    // 90 s add 2, not 3. A session under a minute adds no minutes but still counts as a session.
    const int minutes = int(std::chrono::duration_cast<std::chrono::minutes>(event.actualDuration()).count());
    // A session that runs past midnight goes in full to the day it was completed on.
    return repository().updateMetric(analyticsDayOf(event.completedAt()), [minutes](const DailyMetric &metric) {
        DailyMetric next = metric;
        next.focusMinutes += minutes;
        ++next.focusSessions;
        return next;
    });
}

EnergyAnalyticsConsumer::EnergyAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                                                 std::shared_ptr<AnalyticsRepository> repository)
    : AnalyticsConsumer(std::move(dispatcher), std::move(repository))
{
}

void EnergyAnalyticsConsumer::addHandlers()
{
    listen("_onCheckIn", &EnergyAnalyticsConsumer::_onCheckIn);
}

QCoro::Task<DailyMetric> EnergyAnalyticsConsumer::_onCheckIn(const MorningCheckInSubmittedEvent &event)
{
    // Read out here and captured by value, so the transform does not depend on the event's
    // lifetime.
    const std::optional<int> sleepMinutes = event.sleepMinutes();
    const std::optional<int> sleepQuality = event.sleepQuality();
    const int mood = event.moodScore();
    const int energy = event.energyScore();
    return repository().updateMetric(analyticsDayOf(event.submittedAt()), [=](const DailyMetric &metric) {
        DailyMetric next = metric;
        // These values are assigned, not added up: a second check-in on the same day replaces the
        // first.
        next.sleepMinutes = sleepMinutes;
        next.sleepQuality = sleepQuality;
        next.moodScore = mood;
        next.energyScore = energy;
        return next;
    });
}

} // namespace vevuvi
