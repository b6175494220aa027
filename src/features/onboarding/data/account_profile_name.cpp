/*
 * Compares the wanted name with the account's and writes only on a difference; the awaits run in
 * sequence, so a failed step stops the later ones.
 */
#include "features/onboarding/data/account_profile_name.h"

#include "features/account/domain/account_repository.h"
#include "features/auth/domain/auth_repository.h"

namespace vevuvi {

AccountProfileName::AccountProfileName(std::shared_ptr<AccountRepository> account, std::shared_ptr<AuthRepository> auth)
    : _account(std::move(account)), _auth(std::move(auth))
{
}

QCoro::Task<void> AccountProfileName::adopt(QString displayName)
{
    // Local copies keep both repositories alive while the coroutine is suspended, even if this
    // object is destroyed meanwhile.
    const std::shared_ptr<AccountRepository> account = _account;
    const std::shared_ptr<AuthRepository> auth = _auth;
    const QString name = displayName.trimmed();
    if (!account || name.isEmpty())
        co_return;
    const User user = co_await account->getAccount();
    if (user.displayName.trimmed() == name)
        co_return;
    // The update takes a whole profile, so the other fields are copied from the account just read.
    ProfileInput profile;
    profile.birthDate = user.birthDate;
    profile.displayName = name;
    profile.firstName = user.firstName;
    profile.gender = user.gender;
    profile.lastName = user.lastName;
    co_await account->updateProfile(profile);
    if (auth)
        co_await auth->refreshCurrentSession();
}

} // namespace vevuvi
