#pragma once

#include "core/errors/failure.h"
#include "core/shared/enum_names.h"
#include "features/account/domain/account_avatar_picker.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vevuvi {

enum class AccountAvatarStatus { idle, absent, loading, ready, unavailable, preview, uploading, deleting };

constexpr auto enumNameTable(AccountAvatarStatus)
{
    return enumNames(u"idle", u"absent", u"loading", u"ready", u"unavailable", u"preview", u"uploading", u"deleting");
}

// "AccountAvatarStatus." and the value's name.
QString toString(AccountAvatarStatus status);

// No other avatar operation starts while one of these is current.
constexpr bool isBusy(AccountAvatarStatus status) noexcept
{
    return status == AccountAvatarStatus::loading || status == AccountAvatarStatus::uploading
           || status == AccountAvatarStatus::deleting;
}

// The fields of a copy: a field left out keeps its value; the clear flags win over given values.
struct AccountAvatarStatePatch {
    std::optional<bool> accountAvatarPresent;
    std::optional<QByteArray> imageBytes;
    std::optional<AccountAvatarCandidate> pendingCandidate;
    std::optional<double> uploadProgress;
    std::optional<Failure> failure;
    std::optional<QString> message;
    std::optional<int> accountRefreshRevision;
    bool clearImageBytes = false;
    bool clearPendingCandidate = false;
    bool clearFailure = false;
    bool clearMessage = false;
};

// The avatar of the bound account as the views draw it. No value equality: every emitted state
// reaches every listener.
struct AccountAvatarState {
    AccountAvatarStatus status = AccountAvatarStatus::idle;
    // Set only when a new account is bound.
    std::optional<QString> accountId;
    // The account's avatar flag as last known.
    bool accountAvatarPresent = false;
    std::optional<QByteArray> imageBytes;
    // The cropped picture under preview or being sent.
    std::optional<AccountAvatarCandidate> pendingCandidate;
    // Share of the upload sent, 0 to 1.
    double uploadProgress = 0.0;
    std::optional<Failure> failure;
    // A Persian message for the user, shown once.
    std::optional<QString> message;
    // Raised whenever a server answer changed the account's avatar.
    int accountRefreshRevision = 0;

    bool isBusy() const noexcept { return vevuvi::isBusy(status); }
    bool canDelete() const noexcept { return accountAvatarPresent && !isBusy(); }

    // Never changes the account id.
    AccountAvatarState copyWith(AccountAvatarStatus nextStatus, const AccountAvatarStatePatch &patch = {}) const;

    // No account bound.
    static const AccountAvatarState &idleState();
};

} // namespace vevuvi
