#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the budget feature's services; does nothing when they are registered already.
void registerBudgetFeature(ServiceLocator &container);

} // namespace vevuvi
