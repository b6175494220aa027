/*
 * Registers the support feature's data sources, repository, unread tracker and screen machines in
 * the container. The registrations hold builders that look up their dependencies by type when they
 * run, so most of their order is free. The notification coordinator is the exception: it is built
 * and started during registration. The screen machines come from factories, while the data
 * sources, repository and tracker they work on are registered as singletons and so shared between
 * screens. An account switch first waits for local writes and then resets that shared tracker.
 */
#include "features/support/support_feature.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/notifications/notification_payload_observer_registry.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "features/support/data/support_remote_data_source.h"
#include "features/support/data/support_repository_impl.h"
#include "features/support/data/vorrel_support_local_data_source.h"
#include "features/support/domain/support_notification_coordinator.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/presentation/support_conversation_bloc.h"
#include "features/support/presentation/support_ticket_list_bloc.h"

#include <memory>

namespace vevuvi {
namespace {

// The pending cache and draft writes finish, then the old account's unread set goes and every
// support result still in flight is dropped by its generation.
QCoro::Task<void> prepareSupportForSwitch(std::shared_ptr<SupportLocalDataSource> local,
                                          std::shared_ptr<SupportUnreadTracker> tracker)
{
    // Both pointers are by-value parameters, so the coroutine frame owns them and they stay alive
    // while this wait is suspended.
    co_await local->prepareForAccountSwitch();
    tracker->reset();
}

} // namespace

void registerSupportFeature(ServiceLocator &container)
{
    // The repository stands for the whole feature here: once it is registered, a second call adds
    // no duplicate coordinator or switch hook.
    if (container.isRegistered<SupportRepository>())
        return;
    // The builders below keep this raw pointer, so the container must still exist wherever one of
    // them runs.
    ServiceLocator *c = &container;
    container.registerLazySingleton<SupportRemoteDataSource>(
        [c] { return std::make_shared<VevuviSupportRemoteDataSource>(c->get<ApiClient>()); });
    container.registerLazySingleton<SupportLocalDataSource>([c] {
        // The clock is looked up when the source is built, so one registered after this function
        // still counts; otherwise the shared system clock serves.
        std::shared_ptr<ClockService> clock = c->isRegistered<ClockService>()
                                                  ? c->get<ClockService>()
                                                  : std::shared_ptr<ClockService>(SystemClockService::shared());
        return std::make_shared<VorrelSupportLocalDataSource>(c->get<AppDatabase>(), clock);
    });
    container.registerLazySingleton<SupportUnreadTracker>([] { return std::make_shared<SupportUnreadTracker>(); },
                                                          [](SupportUnreadTracker &tracker) { tracker.disconnect(); });
    // This test runs during registration, so the observer registry must already be in the
    // container for a coordinator to exist. The tracker is fetched right here too, which is why
    // its registration has to stand above.
    if (container.isRegistered<NotificationPayloadObserverRegistry>()) {
        auto coordinator = std::make_shared<SupportNotificationCoordinator>(
            container.get<NotificationPayloadObserverRegistry>(), container.get<SupportUnreadTracker>());
        coordinator->start();
        container.registerSingleton<SupportNotificationCoordinator>(
            coordinator, [](SupportNotificationCoordinator &coordinator) { coordinator.dispose(); });
    }
    // As with the observer registry, the isolation manager must be registered before this call.
    // The hook itself looks up the data source and tracker only when a switch runs it.
    if (container.isRegistered<AccountDataIsolationManager>()) {
        container.get<AccountDataIsolationManager>()->registerBeforeSwitch(
            std::make_shared<const AccountDataIsolationManager::BeforeSwitch>([c] {
                return prepareSupportForSwitch(c->get<SupportLocalDataSource>(), c->get<SupportUnreadTracker>());
            }));
    }
    container.registerLazySingleton<SupportRepository>([c] {
        return std::make_shared<SupportRepositoryImpl>(c->get<SupportRemoteDataSource>(), c->get<UuidService>());
    });
    container.registerFactory<SupportTicketListBloc>([c] {
        return std::make_shared<SupportTicketListBloc>(c->get<SupportLocalDataSource>(), c->get<SupportRepository>(),
                                                       c->get<SupportUnreadTracker>());
    });
    container.registerFactory<CreateSupportTicketCubit>(
        [c] { return std::make_shared<CreateSupportTicketCubit>(c->get<SupportRepository>()); });
    container.registerFactory<SupportConversationBloc>([c] {
        SupportConversationBloc::Dependencies d;
        d.local = c->get<SupportLocalDataSource>();
        d.repository = c->get<SupportRepository>();
        d.tracker = c->get<SupportUnreadTracker>();
        d.uuids = c->get<UuidService>();
        // Timers and clock have fallbacks, while the other four dependencies are fetched without a
        // check.
        d.timers = c->isRegistered<TimerSource>() ? c->get<TimerSource>()
                                                  : std::shared_ptr<TimerSource>(std::make_shared<QtTimerSource>());
        d.clock = c->isRegistered<ClockService>() ? c->get<ClockService>()
                                                  : std::shared_ptr<ClockService>(SystemClockService::shared());
        return std::make_shared<SupportConversationBloc>(std::move(d));
    });
}

} // namespace vevuvi
