/*
 * Fills the service container with the recipes for the sign-in feature. Nothing is built during
 * registration: each lambda fetches what it needs from the container when its own object is first
 * asked for, so the order of the registrations below does not matter. Where a replaceable part is
 * already registered it is used, otherwise a default is built in its place. The lambdas keep a
 * plain pointer to the container, which must therefore outlive them. A separate coroutine seeds
 * the test account through the same registered services.
 */
#include "features/auth/auth_feature.h"

#include "core/build_constants/build_constants.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/notification_session/notification_session_coordinator.h"
#include "core/security/secure_storage_service.h"
#include "core/security/token_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/validators/email_validator.h"
#include "core/validators/password_validator.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_repository_impl.h"
#include "features/auth/data/google/google_identity_providers.h"
#include "features/auth/data/google/loopback_google_oauth_client.h"
#include "features/auth/data/secure_auth_session_store.h"
#include "features/auth/data/session_port_adapters.h"
#include "features/auth/data/test_account_seed.h"
#include "features/auth/data/vevuvi_auth_remote_data_source.h"
#include "features/auth/domain/auth_use_cases.h"
#include "features/auth/presentation/auth_bloc.h"

namespace vevuvi {

namespace {

// Gives the registered timer source or else one shared Qt source, created at the first call that
// needs it. The container is asked at every call, so the Google client, the repository and each
// bloc use whatever is registered when they are built.
std::shared_ptr<TimerSource> timersOf(ServiceLocator &c)
{
    if (c.isRegistered<TimerSource>())
        return c.get<TimerSource>();
    static const std::shared_ptr<TimerSource> qtTimers = std::make_shared<QtTimerSource>();
    return qtTimers;
}

// A test-environment build: the registered endpoints when there are any, else the local
// server's stand-in for Google at the build's server address. Every other build: Google's.
GoogleOAuthEndpoints googleEndpoints(ServiceLocator &c)
{
    // Tested first, so endpoints registered in the container have no effect in any other build.
    if (!build_constants::isTestEnvironment())
        return GoogleOAuthEndpoints::published();
    if (c.isRegistered<GoogleOAuthEndpoints>())
        return *c.get<GoogleOAuthEndpoints>();
    return GoogleOAuthEndpoints::localTestServer(QUrl(build_constants::apiBaseUrl()),
                                                 build_constants::testGoogleIssuer(),
                                                 build_constants::testGoogleClientIdSuffix());
}

} // namespace

void registerAuthFeature(ServiceLocator &container)
{
    // The repository stands for the whole feature. A caller that registers its own AuthRepository
    // beforehand gets none of the registrations below, neither the validators nor the use cases.
    if (container.isRegistered<AuthRepository>())
        return;
    // The lambdas outlive this call, so they copy a pointer instead of capturing the reference
    // parameter.
    ServiceLocator *c = &container;

    c->registerLazySingleton<AuthLocalDataSource>(
        [c] { return std::make_shared<VorrelAuthLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<AuthSessionStore>(
        [c] { return std::make_shared<SecureAuthSessionStore>(c->get<SecureStorageService>()); },
        [](AuthSessionStore &store) {
            // The cleanup is reached through the concrete store, so a store of another type is
            // passed over. dispose() is asynchronous while this callback is not, hence it is
            // spawned and not waited for.
            if (auto *secure = dynamic_cast<SecureAuthSessionStore *>(&store))
                spawnBestEffort(secure->dispose());
        });
    c->registerLazySingleton<AuthRemoteDataSource>(
        [c] { return std::make_shared<VevuviAuthRemoteDataSource>(c->get<ApiClient>()); });
    c->registerLazySingleton<GoogleIdentityProvider>([c] {
        std::shared_ptr<BrowserLauncher> browser = c->isRegistered<BrowserLauncher>()
                                                       ? c->get<BrowserLauncher>()
                                                       : std::make_shared<UnavailableBrowserLauncher>();
        // Resolved once and used twice: the client receives the endpoints and the loader their
        // client id suffix, so both work from the same set.
        const GoogleOAuthEndpoints endpoints = googleEndpoints(*c);
        auto client =
            std::make_shared<LoopbackGoogleOAuthClient>(browser, c->get<ClockService>(), timersOf(*c), endpoints);
        auto loader = std::make_shared<AssetGoogleOAuthConfigurationLoader>(std::make_shared<QtResourceAssetBundle>(),
                                                                            build_constants::googleDesktopClientId(),
                                                                            endpoints.clientIdSuffix);
        return std::make_shared<AdaptiveGoogleIdentityProvider>(
            std::make_shared<DesktopGoogleIdentityProvider>(client, loader));
    });
    // The isolation manager and the notification coordinator are fetched only when no replacement
    // is registered for the part that wraps them. A container that supplies both replacements does
    // not need those two services for this recipe.
    c->registerLazySingleton<AuthRepository>([c] {
        std::shared_ptr<SessionScopeSwitcher> scopes =
            c->isRegistered<SessionScopeSwitcher>()
                ? c->get<SessionScopeSwitcher>()
                : std::make_shared<IsolationManagerScopeSwitcher>(c->get<AccountDataIsolationManager>());
        std::shared_ptr<SignOutNotificationCleanup> notifications =
            c->isRegistered<SignOutNotificationCleanup>()
                ? c->get<SignOutNotificationCleanup>()
                : std::make_shared<CoordinatorSignOutCleanup>(c->get<NotificationSessionCoordinator>());
        // Designated initializers must follow the order in which the struct declares its fields,
        // so a new dependency has to be inserted at its matching place.
        return std::make_shared<AuthRepositoryImpl>(
            AuthRepositoryDependencies{.remote = c->get<AuthRemoteDataSource>(),
                                       .store = c->get<AuthSessionStore>(),
                                       .tokens = c->get<TokenManager>(),
                                       .refresher = c->get<SessionRefreshCoordinator>(),
                                       .clock = c->get<ClockService>(),
                                       .scopes = scopes,
                                       .notifications = notifications,
                                       .google = c->get<GoogleIdentityProvider>(),
                                       .timers = timersOf(*c),
                                       // No offline extension is granted on this platform.
                                       .offlineVerifier = {}});
    });
    // The two validators are checked one by one, so a caller can replace either and still get the
    // rest of the feature. The other registrations rely on the repository check at the top.
    if (!c->isRegistered<EmailValidator>())
        c->registerLazySingleton<EmailValidator>([] { return std::make_shared<EmailValidator>(); });
    if (!c->isRegistered<PasswordValidator>())
        c->registerLazySingleton<PasswordValidator>([] { return std::make_shared<PasswordValidator>(); });
    c->registerLazySingleton<GetCurrentUser>(
        [c] { return std::make_shared<GetCurrentUser>(c->get<AuthRepository>()); });
    // SignIn gets no password validator, unlike SignUp and ResetPassword, so a change to the
    // password rules does not reach it through this wiring.
    c->registerLazySingleton<SignIn>(
        [c] { return std::make_shared<SignIn>(c->get<AuthRepository>(), c->get<EmailValidator>()); });
    c->registerLazySingleton<SignUp>([c] {
        return std::make_shared<SignUp>(c->get<AuthRepository>(), c->get<EmailValidator>(),
                                        c->get<PasswordValidator>());
    });
    c->registerLazySingleton<SignOut>([c] { return std::make_shared<SignOut>(c->get<AuthRepository>()); });
    c->registerLazySingleton<SignInWithGoogle>(
        [c] { return std::make_shared<SignInWithGoogle>(c->get<AuthRepository>()); });
    c->registerLazySingleton<ResetPassword>([c] {
        return std::make_shared<ResetPassword>(c->get<AuthRepository>(), c->get<EmailValidator>(),
                                               c->get<PasswordValidator>());
    });
    // A factory, unlike the singletons above: each request builds a new bloc with its own state,
    // while the repository and the use cases behind the blocs are shared.
    c->registerFactory<AuthBloc>([c] {
        return std::make_shared<AuthBloc>(AuthBlocDependencies{.authRepository = c->get<AuthRepository>(),
                                                               .signIn = c->get<SignIn>(),
                                                               .signUp = c->get<SignUp>(),
                                                               .signOut = c->get<SignOut>(),
                                                               .signInWithGoogle = c->get<SignInWithGoogle>(),
                                                               .resetPassword = c->get<ResetPassword>(),
                                                               .clock = c->get<ClockService>(),
                                                               .timers = timersOf(*c)});
    });
}

QCoro::Task<void> seedTestAccountIfConfigured(ServiceLocator &container)
{
    // Without settings the coroutine ends before it touches the container, so the services below
    // need not be registered in that case.
    const std::optional<TestAccountSettings> settings = builtInTestAccountSettings();
    if (!settings)
        co_return;
    // seedTestUser receives plain objects, not shared pointers. These locals live in the
    // coroutine's frame and keep both services alive until the seeding is done.
    std::shared_ptr<AuthLocalDataSource> users = container.get<AuthLocalDataSource>();
    std::shared_ptr<ClockService> clock = container.get<ClockService>();
    co_await seedTestUser(*users, *clock, *settings);
}

} // namespace vevuvi
