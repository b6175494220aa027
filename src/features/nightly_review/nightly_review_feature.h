#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the nightly review feature's services; does nothing when they are registered already.
void registerNightlyReviewFeature(ServiceLocator &container);

} // namespace vevuvi
