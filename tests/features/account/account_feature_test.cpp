/*
 * Checks the registration of the account feature against a real container and the API stack of the
 * auth fixture. SetUp supplies the core services and the auth feature first; the test then adds
 * the account feature and loads an account through it.
 */
#include "core/di/service_locator.h"
#include "core/network/session_refresh_coordinator.h"
#include "features/account/account_feature.h"
#include "features/account/data/account_avatar_remote_data_source.h"
#include "features/account/domain/account_repository.h"
#include "features/auth/auth_api_fixture.h"
#include "features/auth/auth_fakes.h"
#include "features/auth/auth_feature.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

class AccountFeatureTest : public AuthApiFixture {
protected:
    void SetUp() override
    {
        AuthApiFixture::SetUp();
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<SecureStorageService>(storage);
        container.registerSingleton<ApiClient>(stack.apiClient);
        container.registerSingleton<TokenManager>(stack.tokenManager);
        container.registerSingleton<SessionRefreshCoordinator>(stack.sessionRefreshCoordinator);
        container.registerSingleton<TimerSource>(timers);
        registerAuthFeature(container);
    }
    // Empties the container while the fixture's clock, storage and stack still exist.
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(AccountFeatureTest, SecondCallChangesNothing_OneRepositoryForEveryone)
{
    registerAccountFeature(container);
    const int count = container.registrationCount();
    // Registering again must neither throw nor add an entry.
    registerAccountFeature(container);
    EXPECT_EQ(container.registrationCount(), count);
    // The same pointer twice shows a shared instance, not one built for each request.
    EXPECT_EQ(container.get<AccountRepository>(), container.get<AccountRepository>());
    EXPECT_EQ(container.get<AccountAvatarRemoteDataSource>(), container.get<AccountAvatarRemoteDataSource>());
    // The account request needs a signed-in session, and the id proves that the resolved
    // repository reaches the fixture's server.
    signIn();
    EXPECT_EQ(wait(container.get<AccountRepository>()->getAccount()).id, auth.userId());
}

} // namespace
} // namespace vevuvi::testing
