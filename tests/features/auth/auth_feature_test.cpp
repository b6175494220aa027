/*
 * Checks how the sign-in feature registers itself in a service container. The fixture first fills
 * the container with the core services, taken from the network stack and the fakes, and each test
 * then calls registerAuthFeature() and resolves types from it. Registering must be repeatable, and
 * the repository it yields has to work with the client supplied here.
 */
#include "auth_api_fixture.h"
#include "auth_fakes.h"
#include "core/di/service_locator.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/shared/clock_service.h"
#include "core/validators/email_validator.h"
#include "core/validators/password_validator.h"
#include "features/auth/auth_feature.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/google_identity_provider.h"
#include "features/auth/presentation/auth_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// The core services the sign-in feature resolves, over the fake server.
class FeatureRegistrationFixture : public AuthApiFixture {
protected:
    void SetUp() override
    {
        // Has to run first: it fills the stack whose client, token manager and refresh coordinator
        // are registered below.
        AuthApiFixture::SetUp();
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<SecureStorageService>(storage);
        container.registerSingleton<ApiClient>(stack.apiClient);
        container.registerSingleton<TokenManager>(stack.tokenManager);
        container.registerSingleton<SessionRefreshCoordinator>(stack.sessionRefreshCoordinator);
        container.registerSingleton<TimerSource>(timers);
        container.registerSingleton<SessionScopeSwitcher>(std::make_shared<FakeScopeSwitcher>(events));
        container.registerSingleton<SignOutNotificationCleanup>(std::make_shared<FakeSignOutCleanup>());
    }
    // Drops the registrations while the fixture's server, stack and fakes are still alive.
    void TearDown() override { container.reset(); }

    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    ServiceLocator container;
};

namespace {

using AuthFeatureTest = FeatureRegistrationFixture;

TEST_F(AuthFeatureTest, SecondCallChangesNothing_ValidatorsRegisteredBeforeAreKept)
{
    auto email = std::make_shared<EmailValidator>();
    // Registered ahead of the feature, so finding the same instance afterwards shows that the
    // feature fills gaps and does not replace what is there.
    container.registerSingleton<EmailValidator>(email);
    registerAuthFeature(container);
    // Counted after the first call; an equal count after the second means that nothing was added
    // twice.
    const int count = container.registrationCount();
    registerAuthFeature(container);
    EXPECT_EQ(container.registrationCount(), count);
    EXPECT_EQ(container.get<EmailValidator>(), email);
    EXPECT_TRUE(container.isRegistered<PasswordValidator>());
    EXPECT_TRUE(container.isRegistered<GoogleIdentityProvider>());
}

TEST_F(AuthFeatureTest, EachStateMachineIsNew_TheRepositoryIsShared)
{
    registerAuthFeature(container);
    const auto first = container.get<AuthBloc>();
    const auto second = container.get<AuthBloc>();
    // Two resolutions must give separate state machines, while the repository below is one shared
    // instance behind both.
    EXPECT_NE(first, second);
    EXPECT_EQ(container.get<AuthRepository>(), container.get<AuthRepository>());
    // The resolved repository works against the server client it was given.
    EXPECT_FALSE(wait(container.get<AuthRepository>()->getCurrentSession()));
    // Both were created by this test, so it closes them itself before the container is reset.
    first->close();
    second->close();
}

} // namespace
} // namespace vevuvi::testing
