/*
 * Wires the onboarding feature into the service locator, from the local data source through the
 * repository and the three use cases to the bloc. Each registration passes a builder that fetches
 * its own dependencies from the container when it runs, so the services of other features need not
 * exist yet at the time of this call. Two dependencies are looked up conditionally and may end up
 * null: the account name adopter and the permission service.
 */
#include "features/onboarding/onboarding_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/notifications/notification_scheduler.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/account/domain/account_repository.h"
#include "features/auth/domain/auth_repository.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/onboarding/data/account_profile_name.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source.h"
#include "features/onboarding/data/repositories/onboarding_repository_impl.h"
#include "features/onboarding/domain/usecases/complete_onboarding.h"
#include "features/onboarding/domain/usecases/get_onboarding_status.h"
#include "features/onboarding/domain/usecases/save_onboarding_profile.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/settings/domain/repositories/settings_repository.h"

namespace vevuvi {

void registerOnboardingFeature(ServiceLocator &container)
{
    // Comes before the early return, so it is carried out on every call, even when the services
    // are registered already.
    ScopedMachines::of(container)->add<OnboardingBloc>();
    // The bloc is registered last, so finding it means the registrations before it have been made
    // too.
    if (container.isRegistered<OnboardingBloc>())
        return;
    // The builders capture this plain pointer, so the container must outlive them.
    ServiceLocator *c = &container;
    c->registerLazySingleton<OnboardingLocalDataSource>(
        [c] { return std::make_shared<VorrelOnboardingLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<OnboardingRemoteDataSource>(
        [] { return std::make_shared<DisabledOnboardingRemoteDataSource>(); });
    c->registerLazySingleton<OnboardingRepository>([c] {
        return std::make_shared<OnboardingRepositoryImpl>(c->get<OnboardingLocalDataSource>(), c->get<ClockService>());
    });
    c->registerLazySingleton<GetOnboardingStatus>(
        [c] { return std::make_shared<GetOnboardingStatus>(c->get<OnboardingRepository>()); });
    c->registerLazySingleton<SaveOnboardingProfile>(
        [c] { return std::make_shared<SaveOnboardingProfile>(c->get<OnboardingRepository>()); });
    c->registerLazySingleton<CompleteOnboarding>([c] {
        // The account takes the chosen name where there is an account to give it to.
        std::shared_ptr<OnboardingAccountName> accountName;
        // Checked when the builder runs, not at registration. Without an account repository the
        // name adopter stays null, and completing skips that step; without an auth repository the
        // adopter is still made, with null in its place.
        if (c->isRegistered<AccountRepository>())
            accountName = std::make_shared<AccountProfileName>(
                c->get<AccountRepository>(), c->isRegistered<AuthRepository>() ? c->get<AuthRepository>() : nullptr);
        return std::make_shared<CompleteOnboarding>(c->get<OnboardingRepository>(), c->get<SaveEnergyProfile>(),
                                                    c->get<NotificationScheduler>(), c->get<ClockService>(),
                                                    c->get<SettingsRepository>(), std::move(accountName));
    });
    // Registered as a factory rather than a lazy singleton, unlike the use cases it fetches, which
    // are shared.
    c->registerFactory<OnboardingBloc>([c] {
        OnboardingBloc::Dependencies d;
        d.getOnboardingStatus = c->get<GetOnboardingStatus>();
        d.saveOnboardingProfile = c->get<SaveOnboardingProfile>();
        d.completeOnboarding = c->get<CompleteOnboarding>();
        d.notificationPermission = c->get<NotificationPermission>();
        // Null is allowed here: the bloc then ignores a request to open the system settings.
        d.permissionService = c->isRegistered<PermissionService>() ? c->get<PermissionService>() : nullptr;
        d.uuids = c->get<UuidService>();
        d.clock = c->get<ClockService>();
        return std::make_shared<OnboardingBloc>(std::move(d));
    });
}

} // namespace vevuvi
