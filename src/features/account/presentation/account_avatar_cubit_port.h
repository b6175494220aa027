#pragma once

#include "core/shared/state_machine.h"
#include "features/auth/domain/user.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The signed-in account's avatar as the shell keeps it: bound to one account at a time,
// remembering whether that account had an avatar when it was bound.
class AccountAvatarCubitPort : public StateMachineBase {
public:
    // Binds the cubit to `user` (none: no account), loading its avatar when it has one.
    virtual void bindAccount(std::optional<User> user) = 0;
    // Loads the bound account's avatar again.
    virtual void retryLoad() = 0;

    // The id of the bound account, none when unbound.
    virtual std::optional<QString> boundAccountId() const = 0;
    // The avatar flag of the account when it was bound.
    virtual bool boundAvatarPresent() const = 0;
    // Forgets the bound account and what was shown of its avatar (a sign-out or a reset).
    virtual void clearForSession() {}
};

// Remembers the binding and loads nothing.
class EmptyAccountAvatarCubit final : public AccountAvatarCubitPort {
public:
    void bindAccount(std::optional<User> user) override
    {
        _accountId = user ? std::optional<QString>(user->id) : std::nullopt;
        _avatarPresent = user && user->avatarPresent;
    }
    void retryLoad() override {}
    std::optional<QString> boundAccountId() const override { return _accountId; }
    bool boundAvatarPresent() const override { return _avatarPresent; }
    void clearForSession() override
    {
        _accountId.reset();
        _avatarPresent = false;
    }

private:
    std::optional<QString> _accountId;
    bool _avatarPresent = false;
};

} // namespace vevuvi
