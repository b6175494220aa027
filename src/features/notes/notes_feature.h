#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the notes feature's services; does nothing when they are registered already.
void registerNotesFeature(ServiceLocator &container);

} // namespace vevuvi
