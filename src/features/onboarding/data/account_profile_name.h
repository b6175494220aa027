#pragma once

#include "features/onboarding/domain/onboarding_account_name.h"

#include <memory>

namespace vevuvi {

class AccountRepository;
class AuthRepository;

// The account's display name at the server: the profile is changed with its other fields as
// they are, and the stored session is refreshed so it carries the new name.
class AccountProfileName final : public OnboardingAccountName {
public:
    AccountProfileName(std::shared_ptr<AccountRepository> account, std::shared_ptr<AuthRepository> auth);

    QCoro::Task<void> adopt(QString displayName) override;

private:
    std::shared_ptr<AccountRepository> _account;
    std::shared_ptr<AuthRepository> _auth;
};

} // namespace vevuvi
