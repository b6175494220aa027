/*
 * Fills the service locator with what the settings screens need, from storage up to the state
 * machine. The repository sits on the local data source, most use cases sit on the repository, and
 * SettingsBloc receives them all in one Dependencies struct. Each service is registered as a
 * lambda, so construction waits until something asks for it and the order of the lines need not
 * follow the dependencies. Services that may be absent are handed over as null pointers.
 */
#include "features/settings/settings_feature.h"

#include "core/backup/backup_scheduler.h"
#include "core/backup/restore_service.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/privacy_manager.h"
#include "core/security/secure_storage_service.h"
#include "core/shared/clock_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/scoped_machines.h"
#include "core/theme/theme_cubit.h"
#include "features/account/domain/account_avatar_cache.h"
#include "features/settings/data/datasources/settings_remote_data_source.h"
#include "features/settings/data/datasources/vorrel_settings_local_data_source.h"
#include "features/settings/data/repositories/settings_repository_impl.h"
#include "features/settings/data/services/local_data_reset_service.h"
#include "features/settings/domain/usecases/enable_auto_backup.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/domain/usecases/manage_api_access.h"
#include "features/settings/domain/usecases/restore_backup.h"
#include "features/settings/domain/usecases/update_energy_profile.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/domain/usecases/update_theme.h"
#include "features/settings/presentation/settings_bloc.h"

#include <memory>

namespace vevuvi {

namespace {

// A lazy singleton unless the interface is registered already.
template <typename T, typename F>
void registerUnlessPresent(ServiceLocator &c, F factory)
{
    // The factory is moved only when it is registered. An implementation the caller registered
    // earlier for the same interface stays in place.
    if (!c.isRegistered<T>())
        c.registerLazySingleton<T>(std::move(factory));
}

// The registered service, or null.
template <typename T>
std::shared_ptr<T> optional(ServiceLocator &c)
{
    return c.isRegistered<T>() ? c.get<T>() : nullptr;
}

} // namespace

void registerSettingsFeature(ServiceLocator &container)
{
    // Stands before the guard below, so the hooks are added even when SettingsBloc was registered
    // beforehand. Both send the same SettingsStarted event and ignore their second argument, so
    // the bloc needs one loading path for either case.
    ScopedMachines::of(container)->add<SettingsBloc>({
        .start = [](SettingsBloc &bloc, const AccountScope &) { bloc.add(SettingsStarted{}); },
        .synced = [](SettingsBloc &bloc, const QString &) { bloc.add(SettingsStarted{}); },
    });
    // SettingsBloc is registered last and marks the whole group as done: the plain
    // registerLazySingleton calls below have no check of their own and rely on this return.
    if (container.isRegistered<SettingsBloc>())
        return;
    // The lambdas run after this function has returned and hold copies of this pointer, so the
    // container must stay alive and in place for as long as they can be called.
    ServiceLocator *c = &container;

    registerUnlessPresent<SettingsLocalDataSource>(
        *c, [c] { return std::make_shared<VorrelSettingsLocalDataSource>(c->get<AppDatabase>()); });
    registerUnlessPresent<SettingsRemoteDataSource>(
        *c, [] { return std::make_shared<DisabledSettingsRemoteDataSource>(); });
    registerUnlessPresent<SettingsRepository>(*c, [c] {
        return std::make_shared<SettingsRepositoryImpl>(c->get<SettingsLocalDataSource>(), c->get<ClockService>());
    });
    c->registerLazySingleton<GetSettings>([c] { return std::make_shared<GetSettings>(c->get<SettingsRepository>()); });
    c->registerLazySingleton<UpdateTheme>([c] { return std::make_shared<UpdateTheme>(c->get<SettingsRepository>()); });
    c->registerLazySingleton<UpdateNotifications>([c] {
        return std::make_shared<UpdateNotifications>(c->get<SettingsRepository>(), c->get<NotificationPermission>(),
                                                     c->get<NotificationScheduler>(), AccountHooks::of(*c),
                                                     c->get<ClockService>());
    });
    c->registerLazySingleton<ManageApiAccess>(
        [c] { return std::make_shared<ManageApiAccess>(c->get<SettingsRepository>()); });
    // The lookup of the scheduler happens when the use case is built, not here. A BackupScheduler
    // registered later, but before that moment, is still found; otherwise the use case gets null.
    c->registerLazySingleton<EnableAutoBackup>([c] {
        return std::make_shared<EnableAutoBackup>(c->get<SettingsRepository>(), optional<BackupScheduler>(*c));
    });
    c->registerLazySingleton<RestoreBackup>(
        [c] { return std::make_shared<RestoreBackup>(optional<RestoreService>(*c)); });
    c->registerLazySingleton<UpdateEnergyProfile>([] { return std::make_shared<UpdateEnergyProfile>(); });
    c->registerLazySingleton<LocalDataResetService>([c] {
        return std::make_shared<LocalDataResetService>(c->get<AppDatabase>(), c->get<SecureStorageService>(),
                                                       optional<NotificationService>(*c),
                                                       optional<AccountAvatarCache>(*c));
    });

    // Each run fills a new Dependencies and makes a new bloc, while the use cases and the
    // repository come from the registrations above. The last three entries may be null; the others
    // are fetched without a check.
    c->registerFactory<SettingsBloc>([c] {
        SettingsBloc::Dependencies d;
        d.getSettings = c->get<GetSettings>();
        d.updateTheme = c->get<UpdateTheme>();
        d.updateNotifications = c->get<UpdateNotifications>();
        d.manageApiAccess = c->get<ManageApiAccess>();
        d.enableAutoBackup = c->get<EnableAutoBackup>();
        d.restoreBackup = c->get<RestoreBackup>();
        d.repository = c->get<SettingsRepository>();
        d.themeCubit = optional<ThemeCubit>(*c);
        d.privacyManager = optional<PrivacyManager>(*c);
        d.biometricLock = optional<BiometricLockService>(*c);
        return std::make_shared<SettingsBloc>(std::move(d));
    });
}

} // namespace vevuvi
