#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the onboarding feature's services (the onboarding repository); does nothing when
// they are registered already.
void registerOnboardingFeature(ServiceLocator &container);

} // namespace vevuvi
