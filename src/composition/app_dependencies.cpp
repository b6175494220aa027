/*
 * Puts the outermost layer of the program into the container. The navigation service and the
 * guards are built at once and shared with the router, while the router and the state machine are
 * built when first resolved, so the services they fetch have to be registered by then.
 */
#include "composition/app_dependencies.h"

#include "app/router/app_router.h"
#include "app/router/route_guards.h"
#include "app/state/app_bloc.h"
#include "core/di/service_locator.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "features/auth/domain/auth_repository.h"
#include "features/onboarding/domain/onboarding_repository.h"

namespace vevuvi {

void registerAppDependencies(ServiceLocator &container)
{
    if (container.isRegistered<AppRouter>())
        return;
    auto navigation = std::make_shared<NavigationService>(std::make_shared<NavigatorKey>());
    container.registerSingleton<NavigationService>(navigation);
    auto guards = std::make_shared<RouteGuards>();
    container.registerSingleton<RouteGuards>(guards);
    // The factories below run after this function has returned, so they capture this pointer and
    // not the local reference.
    ServiceLocator *c = &container;
    container.registerLazySingleton<AppRouter>(
        [c, guards, navigation] { return std::make_shared<AppRouter>(*c, guards, navigation); });
    container.registerLazySingleton<AppBloc>(
        [c] {
            // The timer source is optional here and becomes null when none is registered; the
            // other four are fetched without a check.
            return std::make_shared<AppBloc>(c->get<AuthRepository>(), c->get<BiometricLockService>(),
                                             c->get<ClockService>(), c->get<OnboardingRepository>(),
                                             c->isRegistered<TimerSource>() ? c->get<TimerSource>() : nullptr);
        },
        [](AppBloc &bloc) { bloc.close(); });
}

} // namespace vevuvi
