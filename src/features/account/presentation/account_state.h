#pragma once

#include "core/errors/failure.h"
#include "core/shared/enum_names.h"
#include "features/account/domain/account_session.h"
#include "features/auth/domain/otp_challenge.h"
#include "features/auth/domain/user.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

enum class AccountStatusView { initial, loading, ready, submitting, failure, loggedOut };

constexpr auto enumNameTable(AccountStatusView)
{
    return enumNames(u"initial", u"loading", u"ready", u"submitting", u"failure", u"loggedOut");
}

// What a pending code verifies.
enum class AccountVerificationKind { email, phone };

constexpr auto enumNameTable(AccountVerificationKind)
{
    return enumNames(u"email", u"phone");
}

// The fields of a copy: a field left out keeps its value; the clear flags win over given values.
struct AccountStatePatch {
    std::optional<AccountStatusView> status;
    std::optional<User> user;
    std::optional<AccountAuthMethods> authMethods;
    std::optional<QList<AccountSession>> sessions;
    std::shared_ptr<const OtpChallenge> pendingChallenge;
    std::optional<AccountVerificationKind> verificationKind;
    std::optional<Failure> failure;
    std::optional<QString> message;
    bool clearPendingVerification = false;
    bool clearFailure = false;
    bool clearMessage = false;
};

// What the account screens draw. No value equality: every emitted state reaches the page.
struct AccountState {
    AccountStatusView status = AccountStatusView::initial;
    std::optional<User> user;
    std::optional<AccountAuthMethods> authMethods;
    QList<AccountSession> sessions;
    // For an e-mail check a PendingEmailVerification.
    std::shared_ptr<const OtpChallenge> pendingChallenge;
    std::optional<AccountVerificationKind> verificationKind;
    std::optional<Failure> failure;
    // A success or notice text, shown once.
    std::optional<QString> message;
    // Grows with each message or failure given; the screens tell each number once.
    quint64 messageNumber = 0;

    bool isBusy() const { return status == AccountStatusView::loading || status == AccountStatusView::submitting; }

    AccountState copyWith(const AccountStatePatch &patch) const;
    // For logs: no codes, no challenge ids.
    QString toString() const;
};

} // namespace vevuvi
