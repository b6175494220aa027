/*
 * Answers with a finished task holding no profile and an empty subscription; the listeners are
 * dropped uncalled.
 */
#include "features/onboarding/data/empty_onboarding_repository.h"

namespace vevuvi {

QCoro::Task<std::optional<OnboardingProfile>> EmptyOnboardingRepository::getProfile(QString)
{
    co_return std::nullopt;
}

Subscription EmptyOnboardingRepository::watchProfile(QString, ProfileListener, ErrorListener)
{
    return {};
}

} // namespace vevuvi
