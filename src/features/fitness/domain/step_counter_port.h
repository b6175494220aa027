#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "core/shared/enum_names.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

enum class StepCounterAvailability {
    available,
    permissionRequired,
    permissionDenied,
    sensorUnavailable,
    unavailable,
    unsupportedPlatform
};
constexpr auto enumNameTable(StepCounterAvailability)
{
    return enumNames(u"available", u"permissionRequired", u"permissionDenied", u"sensorUnavailable", u"unavailable",
                     u"unsupportedPlatform");
}

// One reading of the platform counter. `sensorTotal` counts since the device booted; `steps` is
// the platform's own count of the day when it keeps one; no `date` means the current day.
struct StepCounterReading {
    qint64 sensorTotal = 0;
    std::optional<qint64> steps;
    std::optional<DateTime> date;
    DateTime recordedAt;
    std::optional<QString> bootSessionId;
    friend bool operator==(const StepCounterReading &, const StepCounterReading &) = default;
};

// One day of the platform's own history.
struct StepCounterDailySnapshot {
    DateTime date;
    qint64 steps = 0;
    std::optional<qint64> sensorTotal;
    DateTime updatedAt;
    std::optional<QString> bootSessionId;
    friend bool operator==(const StepCounterDailySnapshot &, const StepCounterDailySnapshot &) = default;
};

// The steps of one hour (0..23) of one day.
struct StepCounterHourlySnapshot {
    DateTime date;
    int hour = 0;
    qint64 steps = 0;
    friend bool operator==(const StepCounterHourlySnapshot &, const StepCounterHourlySnapshot &) = default;
};

// The platform step sensor. Histories cover the last `days` days up to today; `watch` gives live
// readings while counting runs, to any number of listeners.
class StepCounterPort {
public:
    virtual ~StepCounterPort() = default;

    virtual QCoro::Task<StepCounterAvailability> availability() = 0;
    virtual QCoro::Task<std::optional<StepCounterReading>> readCurrent() = 0;
    virtual QCoro::Task<QList<StepCounterDailySnapshot>> readHistory(int days) = 0;
    virtual QCoro::Task<QList<StepCounterHourlySnapshot>> readHourlyHistory(int days) = 0;
    [[nodiscard]] virtual Subscription watch(std::function<void(const StepCounterReading &)> onReading,
                                             std::function<void()> onDone = {}) = 0;
    virtual QCoro::Task<bool> startTracking() = 0;
    virtual QCoro::Task<void> stopTracking() = 0;
    // The goal of the platform's ongoing step notification; none removes it.
    virtual QCoro::Task<void> setStepNotificationGoal(std::optional<int> goal) = 0;
    // Whether the ongoing step notification is shown.
    virtual QCoro::Task<void> setStepCountNotificationEnabled(bool enabled) = 0;
    // Ties background counting to the user; none unties it.
    virtual QCoro::Task<void> bindUser(std::optional<QString> userId) = 0;
    virtual QCoro::Task<bool> isTracking() = 0;
};

// No step sensor on this platform: no readings, empty histories, counting never starts. Its
// `watch` ends on the next loop turn without a reading.
class UnsupportedStepCounterAdapter final : public StepCounterPort {
public:
    UnsupportedStepCounterAdapter();

    QCoro::Task<StepCounterAvailability> availability() override;
    QCoro::Task<std::optional<StepCounterReading>> readCurrent() override;
    QCoro::Task<QList<StepCounterDailySnapshot>> readHistory(int days) override;
    QCoro::Task<QList<StepCounterHourlySnapshot>> readHourlyHistory(int days) override;
    Subscription watch(std::function<void(const StepCounterReading &)> onReading,
                       std::function<void()> onDone = {}) override;
    QCoro::Task<bool> startTracking() override;
    QCoro::Task<void> stopTracking() override;
    QCoro::Task<void> setStepNotificationGoal(std::optional<int> goal) override;
    QCoro::Task<void> setStepCountNotificationEnabled(bool enabled) override;
    QCoro::Task<void> bindUser(std::optional<QString> userId) override;
    QCoro::Task<bool> isTracking() override;

private:
    Broadcast<StepCounterReading> _closed;
};
using UnsupportedStepCounter = UnsupportedStepCounterAdapter;

// The port of the running platform: on this desktop the one unsupported adapter.
class StepCounterPlatformFactory {
public:
    static std::shared_ptr<StepCounterPort> create();
};

} // namespace vevuvi
