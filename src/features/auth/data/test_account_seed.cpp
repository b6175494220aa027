/*
 * Supplies the test account named by the build constants and creates its user in the local data
 * source.
 */
#include "features/auth/data/test_account_seed.h"

#include "core/build_constants/build_constants.h"
#include "core/shared/clock_service.h"
#include "features/auth/data/auth_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<TestAccountSettings> builtInTestAccountSettings()
{
    // Outside a test environment, or without an email, there is no account to seed.
    if (!build_constants::isTestEnvironment() || build_constants::testAccountEmail().isEmpty())
        return std::nullopt;
    return TestAccountSettings{build_constants::testAccountEmail(), build_constants::testAccountPassword()};
}

// Both references must outlive the task, which may suspend before it saves.
QCoro::Task<void> seedTestUser(AuthLocalDataSource &users, const ClockService &clock, TestAccountSettings settings)
{
    // An existing user is left untouched, password included, so seeding again changes nothing.
    if (users.findUserByEmail(settings.email))
        co_return;
    User user;
    user.id = u"test-user-001"_s;
    user.email = settings.email;
    user.displayName = u"Test User"_s;
    user.createdAt = clock.now();
    user.isEmailVerified = true;
    user.isLocalAccount = true;
    user.accountStatus = AccountStatus::unknown;
    const AuthModel model = co_await users.withPassword(AuthModel::user(user), settings.password);
    users.saveUser(model);
}

} // namespace vevuvi
