#include "app/lifecycle/runtime_coordinators.h"

namespace vevuvi {

HealthRuntimeCoordinator::HealthRuntimeCoordinator(std::shared_ptr<ClockService> clock) : _clock(std::move(clock)) {}

QCoro::Task<void> HealthRuntimeCoordinator::reconcile(std::optional<QString>)
{
    co_return;
}

GrowthRuntimeCoordinator::GrowthRuntimeCoordinator() = default;

QCoro::Task<void> GrowthRuntimeCoordinator::reconcile()
{
    co_return;
}

QCoro::Task<void> GrowthRuntimeCoordinator::deactivate()
{
    co_return;
}

PersonalManagementRuntimeCoordinator::PersonalManagementRuntimeCoordinator(std::shared_ptr<ClockService> clock)
    : _clock(std::move(clock))
{
}

QCoro::Task<void> PersonalManagementRuntimeCoordinator::reconcile()
{
    co_return;
}

QCoro::Task<void> PersonalManagementRuntimeCoordinator::deactivate()
{
    co_return;
}

} // namespace vevuvi
