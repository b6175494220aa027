#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the onboarding feature's services (the profile store, the use cases and the
// onboarding machine); does nothing when they are registered already.
void registerOnboardingFeature(ServiceLocator &container);

} // namespace vevuvi
