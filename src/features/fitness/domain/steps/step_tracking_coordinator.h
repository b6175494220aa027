#pragma once

#include "core/permissions/app_permission.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/steps/step_daily_accumulator.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class FitnessRepository;

// The one way from the steps screen to the platform counter and the stored step records. Holds no
// state; errors of the port, the permission and the store reach the caller.
class StepTrackingCoordinator {
public:
    struct Dependencies {
        std::shared_ptr<StepCounterPort> port;
        std::shared_ptr<FitnessRepository> repository;
        std::shared_ptr<ClockService> clock;
        // The activity-recognition permission: asked when the flag is on, else only checked.
        std::function<QCoro::Task<AppPermissionStatus>(bool request)> permission;
        // Opens this application's page of the system settings; true when it opened.
        std::function<QCoro::Task<bool>()> openPermissionSettings;
    };

    explicit StepTrackingCoordinator(Dependencies dependencies);

    QCoro::Task<StepCounterAvailability> availability(bool requestPermission = false);
    QCoro::Task<void> setNotificationGoal(std::optional<int> goal);
    QCoro::Task<void> setStepCountNotificationEnabled(bool enabled);
    // Folds the reading into its day's stored record and saves it; the record made.
    QCoro::Task<StepDailyRecord> applyReading(QString userId, StepCounterReading reading);
    QCoro::Task<void> disableTracking();
    QCoro::Task<bool> enableTracking();
    // As enableTracking, but never asks for the permission.
    QCoro::Task<bool> resumeTracking();
    QCoro::Task<bool> isTracking();
    // The records of the 370 calendar days up to today, newest first.
    QCoro::Task<QList<StepDailyRecord>> history(QString userId);
    [[nodiscard]] Subscription watch(std::function<void(const StepCounterReading &)> onReading,
                                     std::function<void()> onDone = {});
    QCoro::Task<std::optional<StepDailyRecord>> syncToday(QString userId);
    // Writes the platform's day history into the records, one day after another.
    QCoro::Task<void> syncNativeHistory(QString userId);
    QCoro::Task<bool> openPermissionSettings();
    QCoro::Task<void> activateAccount(QString userId);
    QCoro::Task<QList<StepCounterHourlySnapshot>> hourlyHistory(int days);

private:
    QCoro::Task<bool> start(bool requestPermission);

    Dependencies _d;
};

} // namespace vevuvi
