#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the account feature: the avatar's server calls and the account repository (after
// the sign-in feature). Does nothing when the repository is registered already.
void registerAccountFeature(ServiceLocator &container);

} // namespace vevuvi
