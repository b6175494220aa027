#pragma once

#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_repository.h"

namespace vevuvi {

// Default settings, no profile, no cycles or logs for anyone.
class EmptyCycleRepository final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override;
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override;
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override;
    // Overriding one getDayLogs would hide the base class's other overloads; the using declaration
    // above keeps them callable.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) override;
};

// Plans and cancels nothing.
class IdleCycleNotificationCoordinator final : public CycleNotificationCoordinator {
public:
    QCoro::Task<void> sync(std::optional<MenstrualCycle> ongoingPeriod, CyclePrediction prediction,
                           CycleSettings settings, DateTime now, QString userId) override;
    QCoro::Task<void> suspendAll() override;
};

} // namespace vevuvi
