#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the home widgets feature with its snapshot: the desktop bridge, the snapshot builder
// over the container's repositories, the gallery's stars and the widgets' device settings. Does
// nothing for what is registered already.
void registerHomeWidgetsWithSnapshot(ServiceLocator &container);

} // namespace vevuvi
