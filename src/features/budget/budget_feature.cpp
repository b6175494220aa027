#include "features/budget/budget_feature.h"

#include "core/di/service_locator.h"
#include "features/budget/data/empty_budget_repository.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/presentation/budget_machine_ports.h"

#include <memory>

namespace vevuvi {

namespace {
struct BudgetFeatureRegistered {};
} // namespace

void registerBudgetFeature(ServiceLocator &container)
{
    if (container.isRegistered<BudgetFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<BudgetFeatureRegistered>());
    container.registerLazySingleton<BudgetRepository>([] { return std::make_shared<EmptyBudgetRepository>(); });
    container.registerLazySingleton<BudgetCommitmentReminderCoordinator>(
        [] { return std::make_shared<IdleBudgetCommitmentReminderCoordinator>(); });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<BudgetBlocPort>([] { return std::make_shared<SilentMachine<BudgetBlocPort>>(); });
    container.registerFactory<BudgetReportBlocPort>(
        [] { return std::make_shared<SilentMachine<BudgetReportBlocPort>>(); });
    container.registerFactory<FinancialGoalBlocPort>(
        [] { return std::make_shared<SilentMachine<FinancialGoalBlocPort>>(); });
}

} // namespace vevuvi
