#include "features/budget/budget_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_reminder_reconciliation.h"
#include "features/budget/presentation/budget_machine_ports.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct BudgetFeatureRegistered {};
} // namespace

void registerBudgetFeature(ServiceLocator &container)
{
    if (container.isRegistered<BudgetFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<BudgetFeatureRegistered>());
    ServiceLocator *c = &container;
    container.registerLazySingleton<VorrelBudgetLocalDataSource>(
        [c] { return std::make_shared<VorrelBudgetLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<BudgetRepository>(
        [c] { return std::make_shared<BudgetRepositoryImpl>(c->get<VorrelBudgetLocalDataSource>()); });
    container.registerLazySingleton<BudgetCommitmentReminderCoordinator>(
        [c] { return std::make_shared<LocalBudgetCommitmentReminderCoordinator>(c->get<NotificationService>()); });
    // The commitment reminders are an account's: planned for it, suspended for the guest.
    const auto reconcile = [c] {
        return reconcileBudgetReminders(c->get<BudgetRepository>(), c->get<BudgetCommitmentReminderCoordinator>(),
                                        c->get<ClockService>());
    };
    const auto suspend = [c] { return c->get<BudgetCommitmentReminderCoordinator>()->suspendAll(); };
    AccountHooks::of(container)->add({
        .featureId = u"budget"_s,
        .activate = [reconcile](QString) { return reconcile(); },
        .deactivate = suspend,
        .shellStarted = [reconcile,
                         suspend](std::optional<QString> userId) { return userId ? reconcile() : suspend(); },
        .resumed = [reconcile](QString) { return reconcile(); },
    });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<BudgetBlocPort>([] { return std::make_shared<SilentMachine<BudgetBlocPort>>(); });
    container.registerFactory<BudgetReportBlocPort>(
        [] { return std::make_shared<SilentMachine<BudgetReportBlocPort>>(); });
    container.registerFactory<FinancialGoalBlocPort>(
        [] { return std::make_shared<SilentMachine<FinancialGoalBlocPort>>(); });
}

} // namespace vevuvi
