/*
 * Connects storage, repository and state machine through the container. Each factory asks for its
 * dependencies only when it runs, so nothing is built here and AppDatabase may be registered
 * later.
 */
#include "features/feature_manager/feature_manager_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/feature_manager/data/datasources/feature_local_data_source.h"
#include "features/feature_manager/data/repositories/feature_repository_impl.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"

#include <memory>

namespace vevuvi {

void registerFeatureManagerFeature(ServiceLocator &container)
{
    // Both hooks send the same event, so an account start and a finished sync each lead to a fresh
    // read of the stored features.
    ScopedMachines::of(container)->add<FeatureManagerBloc>({
        .start = [](FeatureManagerBloc &bloc, const AccountScope &) { bloc.add(FeatureManagerStarted{}); },
        .synced = [](FeatureManagerBloc &bloc, const QString &) { bloc.add(FeatureManagerStarted{}); },
    });
    // The factories below capture this pointer, so the container has to outlive them.
    ServiceLocator *c = &container;
    // An earlier registration stays in force, which lets a caller put in its own implementation
    // first.
    if (!c->isRegistered<FeatureLocalDataSource>()) {
        c->registerLazySingleton<FeatureLocalDataSource>(
            [c] { return std::make_shared<FeatureLocalDataSource>(c->get<AppDatabase>()); });
    }
    if (!c->isRegistered<FeatureRepository>()) {
        c->registerLazySingleton<FeatureRepository>(
            [c] { return std::make_shared<FeatureRepositoryImpl>(c->get<FeatureLocalDataSource>()); });
    }
    if (!c->isRegistered<FeatureManagerBloc>()) {
        c->registerFactory<FeatureManagerBloc>([c] {
            // Looked up when a machine is built, not at registration. Without a scheduler the
            // machine still works and skips cancelling reminders.
            std::shared_ptr<NotificationScheduler> scheduler =
                c->isRegistered<NotificationScheduler>() ? c->get<NotificationScheduler>() : nullptr;
            return std::make_shared<FeatureManagerBloc>(c->get<FeatureRepository>(), std::move(scheduler));
        });
    }
}

} // namespace vevuvi
