#pragma once

#include <QCoroTask>

namespace vevuvi {

class AppConfig;
class ServiceLocator;
struct ShellPlatform;

// Fills the container once: the configuration, the core services, every feature and the
// shell. Configuring again with the same environment and server address does nothing; another
// one fails with StateError. When a step fails the container is reset (every instance made
// is disposed in reverse order) and the error is rethrown.
QCoro::Task<void> configureDependencies(AppConfig config, ServiceLocator &container, ShellPlatform platform);

} // namespace vevuvi
