#pragma once

#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The account's state at the server.
enum class AccountStatus { pendingPhoneVerification, pendingProfile, active, suspended, deleted, unknown };

constexpr auto enumNameTable(AccountStatus)
{
    return enumNames(u"pending_phone_verification", u"pending_profile", u"active", u"suspended", u"deleted",
                     u"unknown");
}

// The server's text of a status, compared exactly; anything else (none included) is unknown.
AccountStatus accountStatusFromApi(const std::optional<QString> &text);

// How the user signed in.
enum class AuthProvider { phone, password, google, local, unknown };

constexpr auto enumNameTable(AuthProvider)
{
    return enumNames(u"phone", u"password", u"google", u"local", u"unknown");
}

// A sign-in method linked to an account.
enum class LinkedAuthProvider { phone, password, google };

constexpr auto enumNameTable(LinkedAuthProvider)
{
    return enumNames(u"phone", u"password", u"google");
}

// phone, password and google onto their namesakes; local and unknown onto nothing.
std::optional<LinkedAuthProvider> linkedProviderOf(AuthProvider provider);

} // namespace vevuvi
