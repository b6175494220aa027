#pragma once

#include "features/analytics/domain/daily_metric.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class AnalyticsRepository;
class EventDispatcher;
class FocusSessionCompletedEvent;
class HabitCompletedEvent;
class MorningCheckInSubmittedEvent;
class TaskCompletedEvent;
class TaskCreatedEvent;

// The local calendar day an event happened on: the time seen in local time, at midnight.
DateTime analyticsDayOf(const DateTime &time);

// Keeps one feature's events in the daily metrics: each handled event updates the metric of
// its local day, and the dispatcher awaits that update before its next handler. register()
// adds the handlers once; they are never removed and do nothing once the consumer is gone.
class AnalyticsConsumer : public std::enable_shared_from_this<AnalyticsConsumer> {
public:
    virtual ~AnalyticsConsumer();
    AnalyticsConsumer(const AnalyticsConsumer &) = delete;
    AnalyticsConsumer &operator=(const AnalyticsConsumer &) = delete;

    void registerHandlers();
    bool isRegistered() const noexcept { return _registered; }

protected:
    AnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<AnalyticsRepository> repository);

    virtual void addHandlers() = 0;

    // Registers `handle` for events of type E under this consumer and `operation`.
    template <typename E, typename Self>
    void listen(const char *operation, QCoro::Task<DailyMetric> (Self::*handle)(const E &));

    EventDispatcher &dispatcher() const { return *_dispatcher; }
    AnalyticsRepository &repository() const { return *_repository; }

private:
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<AnalyticsRepository> _repository;
    bool _registered = false;
};

// Tasks created and completed.
class TaskAnalyticsConsumer final : public AnalyticsConsumer {
public:
    TaskAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<AnalyticsRepository> repository);

    QCoro::Task<DailyMetric> _onCreated(const TaskCreatedEvent &event);
    QCoro::Task<DailyMetric> _onCompleted(const TaskCompletedEvent &event);

private:
    void addHandlers() override;
};

// Habit completions, on the day they count for.
class HabitAnalyticsConsumer final : public AnalyticsConsumer {
public:
    HabitAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                           std::shared_ptr<AnalyticsRepository> repository);

    QCoro::Task<DailyMetric> _onCompleted(const HabitCompletedEvent &event);

private:
    void addHandlers() override;
};

// Completed focus sessions: their whole minutes (cut) and one session each.
class FocusAnalyticsConsumer final : public AnalyticsConsumer {
public:
    FocusAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                           std::shared_ptr<AnalyticsRepository> repository);

    QCoro::Task<DailyMetric> _onCompleted(const FocusSessionCompletedEvent &event);

private:
    void addHandlers() override;
};

// The morning check-in's sleep (cleared when the check-in has none), mood and energy.
class EnergyAnalyticsConsumer final : public AnalyticsConsumer {
public:
    EnergyAnalyticsConsumer(std::shared_ptr<EventDispatcher> dispatcher,
                            std::shared_ptr<AnalyticsRepository> repository);

    QCoro::Task<DailyMetric> _onCheckIn(const MorningCheckInSubmittedEvent &event);

private:
    void addHandlers() override;
};

} // namespace vevuvi
