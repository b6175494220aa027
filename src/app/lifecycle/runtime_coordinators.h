#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;

// Reconciles the local medication and cycle reminders with the active account's data.
class HealthRuntimeCoordinator {
public:
    explicit HealthRuntimeCoordinator(std::shared_ptr<ClockService> clock);
    virtual ~HealthRuntimeCoordinator() = default;
    virtual QCoro::Task<void> reconcile(std::optional<QString> userId);

private:
    std::shared_ptr<ClockService> _clock;
};

// Reconciles the study reminders.
class GrowthRuntimeCoordinator {
public:
    GrowthRuntimeCoordinator();
    virtual ~GrowthRuntimeCoordinator() = default;
    virtual QCoro::Task<void> reconcile();
    virtual QCoro::Task<void> deactivate();
};

// Reconciles the budget commitment reminders.
class PersonalManagementRuntimeCoordinator {
public:
    explicit PersonalManagementRuntimeCoordinator(std::shared_ptr<ClockService> clock);
    virtual ~PersonalManagementRuntimeCoordinator() = default;
    virtual QCoro::Task<void> reconcile();
    virtual QCoro::Task<void> deactivate();

private:
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
