#pragma once

#include <QString>

#include <optional>

namespace vevuvi::testing {

// The one user the local test server starts with: the test build's account (address and
// six-digit password come from the build's settings), a phone and a display name. Its profile
// is not completed, so the first sign-in leads to the profile completion page.
struct VevuviTestAccount {
    QString email;
    QString password;
    QString phone = QStringLiteral("+989120000000");
    QString displayName = QStringLiteral("Test User");

    // The account of this build; none outside a test-environment build.
    static std::optional<VevuviTestAccount> ofThisBuild();
};

} // namespace vevuvi::testing
