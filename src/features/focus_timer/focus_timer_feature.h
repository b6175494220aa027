#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the focus timer feature's services; does nothing when they are registered already.
void registerFocusTimerFeature(ServiceLocator &container);

} // namespace vevuvi
