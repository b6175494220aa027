/*
 * Registers the budget feature in the service container, from the data source up to the machines
 * that screens use, and ties commitment reminders to account events. Services and use cases are
 * lazy singletons, while blocs and their ports are factories. Builders look up what they need only
 * when they run, so the order of registration among them is free. The database, clock and id
 * services are not registered here and must be in the container before something that needs them
 * is first resolved.
 */
#include "features/budget/budget_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_commitment_reminder_coordinator.h"
#include "features/budget/domain/budget_reminder_reconciliation.h"
#include "features/budget/domain/budget_use_cases.h"
#include "features/budget/domain/budget_validator.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/presentation/budget_machine_ports.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// Holds nothing; its presence in the container is the sign that the feature has been registered.
struct BudgetFeatureRegistered {};
} // namespace

void registerBudgetFeature(ServiceLocator &container)
{
    // Makes a second call do nothing. Without it the account hooks below would be added again and
    // each event would handle the reminders twice.
    if (container.isRegistered<BudgetFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<BudgetFeatureRegistered>());
    // The builders and hooks keep this raw pointer and use it long after this function returns, so
    // the container must stay alive at the same address for as long as they can run.
    ServiceLocator *c = &container;
    container.registerLazySingleton<VorrelBudgetLocalDataSource>(
        [c] { return std::make_shared<VorrelBudgetLocalDataSource>(c->get<AppDatabase>()); });
    container.registerLazySingleton<BudgetRepository>(
        [c] { return std::make_shared<BudgetRepositoryImpl>(c->get<VorrelBudgetLocalDataSource>()); });
    // Notifications are the one optional dependency here, hence tryGet where the other lookups use
    // get.
    container.registerLazySingleton<BudgetCommitmentReminderCoordinator>(
        [c] { return std::make_shared<LocalBudgetCommitmentReminderCoordinator>(c->tryGet<NotificationService>()); });
    container.registerLazySingleton<BudgetValidator>([] { return std::make_shared<BudgetValidator>(); });
    container.registerLazySingleton<BudgetCalculator>([] { return std::make_shared<BudgetCalculator>(); });
    container.registerLazySingleton<BudgetReportCalculator>([] { return std::make_shared<BudgetReportCalculator>(); });
    // Collects what the use cases share, at the moment one of them is first built. The values are
    // given by position, so they must follow the member order of BudgetUseCaseServices.
    const auto services = [c] {
        return BudgetUseCaseServices{c->get<BudgetRepository>(), c->get<BudgetValidator>(), c->get<UuidService>(),
                                     c->get<ClockService>(), c->get<BudgetCommitmentReminderCoordinator>()};
    };
    // The overview and the report take a calculator and not the shared bundle, so each has its own
    // builder.
    container.registerLazySingleton<GetBudgetOverview>([c] {
        return std::make_shared<GetBudgetOverview>(c->get<BudgetRepository>(), c->get<BudgetCalculator>(),
                                                   c->get<ClockService>());
    });
    container.registerLazySingleton<GetBudgetReport>([c] {
        return std::make_shared<GetBudgetReport>(c->get<BudgetRepository>(), c->get<BudgetReportCalculator>(),
                                                 c->get<ClockService>());
    });
    // Registers a use case whose constructor takes only the shared bundle. The inner builder
    // copies services because it outlives this function; the reference to container is used only
    // while the function runs.
    const auto single = [&container, services]<typename UseCase>() {
        container.registerLazySingleton<UseCase>([services] { return std::make_shared<UseCase>(services()); });
    };
    // The type cannot be deduced from an argument, so the call operator is named with its template
    // argument. A new use case that needs just the bundle gets a line here; one that needs more
    // gets its own registration.
    single.template operator()<InitializeBudget>();
    single.template operator()<CreateBudgetTransaction>();
    single.template operator()<UpdateBudgetTransaction>();
    single.template operator()<DeleteBudgetTransaction>();
    single.template operator()<SaveBudgetAccount>();
    single.template operator()<DeleteBudgetAccount>();
    single.template operator()<SaveBudgetCategory>();
    single.template operator()<DeleteBudgetCategory>();
    single.template operator()<SetMonthlyBudget>();
    single.template operator()<DeleteMonthlyBudget>();
    single.template operator()<SetCategoryBudgetLimit>();
    single.template operator()<SaveBudgetCommitment>();
    single.template operator()<DeleteBudgetCommitment>();
    single.template operator()<GetFinancialGoals>();
    single.template operator()<SaveFinancialGoal>();
    single.template operator()<DeleteFinancialGoal>();
    single.template operator()<SetFinancialGoalProgress>();
    // Needs CreateBudgetTransaction besides the bundle, and gets the same shared instance that
    // BudgetBloc uses.
    container.registerLazySingleton<PayBudgetCommitment>(
        [c, services] { return std::make_shared<PayBudgetCommitment>(services(), c->get<CreateBudgetTransaction>()); });
    // The commitment reminders are an account's: planned for it, suspended for the guest.
    const auto reconcile = [c] {
        return reconcileBudgetReminders(c->get<BudgetRepository>(), c->get<BudgetCommitmentReminderCoordinator>(),
                                        c->get<ClockService>());
    };
    const auto suspend = [c] { return c->get<BudgetCommitmentReminderCoordinator>()->suspendAll(); };
    // Signing out, or starting the shell without a user id, suspends the reminders; the other
    // events reconcile them. The ids passed in are not used beyond telling a user from a guest,
    // because reconcile works on whatever the budget repository holds. The hooks object itself is
    // fetched right now, not lazily.
    AccountHooks::of(container)->add({
        .featureId = u"budget"_s,
        .activate = [reconcile](QString) { return reconcile(); },
        .deactivate = suspend,
        .shellStarted = [reconcile,
                         suspend](std::optional<QString> userId) { return userId ? reconcile() : suspend(); },
        .resumed = [reconcile](QString) { return reconcile(); },
        .dayChanged = [reconcile](QString) { return reconcile(); },
    });
    // Every screen gets fresh machines; the ports drive the same machines for screens that know only them.
    container.registerFactory<BudgetBloc>([c] {
        // Only the bloc is new on each request; the use cases inside are the shared singletons.
        // Designated initializers must keep the order in which Dependencies declares its members,
        // or this does not compile.
        return std::make_shared<BudgetBloc>(BudgetBloc::Dependencies{
            .initialize = c->get<InitializeBudget>(),
            .getOverview = c->get<GetBudgetOverview>(),
            .createTransaction = c->get<CreateBudgetTransaction>(),
            .updateTransaction = c->get<UpdateBudgetTransaction>(),
            .deleteTransaction = c->get<DeleteBudgetTransaction>(),
            .saveAccount = c->get<SaveBudgetAccount>(),
            .deleteAccount = c->get<DeleteBudgetAccount>(),
            .saveCategory = c->get<SaveBudgetCategory>(),
            .deleteCategory = c->get<DeleteBudgetCategory>(),
            .setMonthlyBudget = c->get<SetMonthlyBudget>(),
            .deleteMonthlyBudget = c->get<DeleteMonthlyBudget>(),
            .setCategoryLimit = c->get<SetCategoryBudgetLimit>(),
            .saveCommitment = c->get<SaveBudgetCommitment>(),
            .deleteCommitment = c->get<DeleteBudgetCommitment>(),
            .payCommitment = c->get<PayBudgetCommitment>(),
            .clock = c->get<ClockService>(),
        });
    });
    container.registerFactory<FinancialGoalBloc>([c] {
        return std::make_shared<FinancialGoalBloc>(FinancialGoalBloc::Dependencies{
            .getGoals = c->get<GetFinancialGoals>(),
            .saveGoal = c->get<SaveFinancialGoal>(),
            .deleteGoal = c->get<DeleteFinancialGoal>(),
            .setProgress = c->get<SetFinancialGoalProgress>(),
        });
    });
    container.registerFactory<BudgetReportBloc>(
        [c] { return std::make_shared<BudgetReportBloc>(c->get<GetBudgetReport>(), c->get<ClockService>()); });
    // BudgetBloc is a factory too, so each port wraps a bloc of its own. A screen that asks for a
    // port and then for a bloc gets two machines with separate state; the same holds for the
    // report and goal ports below.
    container.registerFactory<BudgetBlocPort>(
        [c] { return std::make_shared<BudgetPortOver<BudgetBlocPort, BudgetBloc>>(c->get<BudgetBloc>()); });
    container.registerFactory<BudgetReportBlocPort>([c] {
        return std::make_shared<BudgetPortOver<BudgetReportBlocPort, BudgetReportBloc>>(c->get<BudgetReportBloc>());
    });
    container.registerFactory<FinancialGoalBlocPort>([c] {
        return std::make_shared<BudgetPortOver<FinancialGoalBlocPort, FinancialGoalBloc>>(c->get<FinancialGoalBloc>());
    });
}

} // namespace vevuvi
