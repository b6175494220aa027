/*
 * Copies the build's address and password into an account, giving none if either is blank as well
 * as outside a test environment; phone and name keep their defaults.
 */
#include "support/local_server/vevuvi_test_account.h"

#include "core/build_constants/build_constants.h"

namespace vevuvi::testing {

std::optional<VevuviTestAccount> VevuviTestAccount::ofThisBuild()
{
    if (!build_constants::isTestEnvironment() || build_constants::testAccountEmail().isEmpty()
        || build_constants::testAccountPassword().isEmpty())
        return std::nullopt;
    VevuviTestAccount account;
    account.email = build_constants::testAccountEmail();
    account.password = build_constants::testAccountPassword();
    return account;
}

} // namespace vevuvi::testing
