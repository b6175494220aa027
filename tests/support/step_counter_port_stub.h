#pragma once

#include "features/fitness/domain/step_counter_port.h"

namespace vevuvi::testing {

// A step counter with no sensor behind it: available, no readings, empty histories, counting off.
// Fakes override what their test reads.
class StepCounterPortStub : public StepCounterPort {
public:
    QCoro::Task<StepCounterAvailability> availability() override { co_return StepCounterAvailability::available; }
    QCoro::Task<std::optional<StepCounterReading>> readCurrent() override { co_return std::nullopt; }
    QCoro::Task<QList<StepCounterDailySnapshot>> readHistory(int) override
    {
        co_return QList<StepCounterDailySnapshot>{};
    }
    QCoro::Task<QList<StepCounterHourlySnapshot>> readHourlyHistory(int) override
    {
        co_return QList<StepCounterHourlySnapshot>{};
    }
    Subscription watch(std::function<void(const StepCounterReading &)> onReading, std::function<void()> onDone) override
    {
        return live.listen(std::move(onReading), std::move(onDone));
    }
    QCoro::Task<bool> startTracking() override { co_return false; }
    QCoro::Task<void> stopTracking() override { co_return; }
    QCoro::Task<void> setStepNotificationGoal(std::optional<int>) override { co_return; }
    QCoro::Task<void> setStepCountNotificationEnabled(bool) override { co_return; }
    QCoro::Task<void> bindUser(std::optional<QString>) override { co_return; }
    QCoro::Task<bool> isTracking() override { co_return false; }

    // The live readings a test adds.
    Broadcast<StepCounterReading> live;
};

} // namespace vevuvi::testing
