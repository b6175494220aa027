#pragma once

#include <QCoroTask>
#include <QString>

namespace vevuvi {

// Where the name chosen in onboarding goes besides the settings record: the account's own
// profile, so that the account shows one name, also on a device that signs in later.
class OnboardingAccountName {
public:
    virtual ~OnboardingAccountName() = default;

    // Gives the account this display name when it has another one.
    virtual QCoro::Task<void> adopt(QString displayName) = 0;
};

} // namespace vevuvi
