/*
 * Lists the requests the account screens can send to AccountBloc. Each request is a plain struct
 * holding just its input, and the AccountEvent variant joins them, so a handler can tell them
 * apart by type alone. A new request has to be added to the variant too, or it cannot be passed to
 * onEvent().
 */
#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct AccountStarted {
    // Only the account record, without the sign-in methods and devices.
    bool accountOnly = false;
};

// The values of the profile form.
struct AccountProfileValues {
    QString displayName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<DateTime> birthDate;
    // "female", "male" or "prefer_not_to_say".
    std::optional<QString> gender;
};

// Both carry the same form values and differ only in type, which is how the variant tells
// completing a profile from updating it.
struct AccountProfileCompleted : AccountProfileValues {};
struct AccountProfileUpdated : AccountProfileValues {};
struct AccountPasswordLinkRequested {
    QString password;
    std::optional<QString> email;
    std::optional<QString> username;
};
struct AccountEmailVerificationRequested {};
struct AccountEmailVerificationSubmitted {
    QString challengeId;
    QString code;
};
struct AccountPhoneLinkOtpRequested {
    QString phone;
};
struct AccountPhoneLinkOtpSubmitted {
    QString challengeId;
    QString code;
};
struct AccountVerificationDismissed {};
struct AccountSessionRevoked {
    QString id;
};
struct AccountLogoutAllRequested {};
struct AccountLogoutOtherSessionsRequested {};

using AccountEvent =
    std::variant<AccountStarted, AccountProfileCompleted, AccountProfileUpdated, AccountPasswordLinkRequested,
                 AccountEmailVerificationRequested, AccountEmailVerificationSubmitted, AccountPhoneLinkOtpRequested,
                 AccountPhoneLinkOtpSubmitted, AccountVerificationDismissed, AccountSessionRevoked,
                 AccountLogoutAllRequested, AccountLogoutOtherSessionsRequested>;

} // namespace vevuvi
