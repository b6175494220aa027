#pragma once

#include <QCoro/QCoroTask>

namespace vevuvi {

class ServiceLocator;

// Registers the sign-in feature: local accounts, session store, server API, Google sign-in,
// repository, validators, use cases and (as a factory) the state machine. Does nothing when
// the repository is registered already. The core services must be registered before the
// first of these is resolved; SessionScopeSwitcher, SignOutNotificationCleanup, BrowserLauncher
// and TimerSource are taken from the container when registered there; in a test-environment
// build, so are GoogleOAuthEndpoints (Google's published ones otherwise).
void registerAuthFeature(ServiceLocator &container);

// In a test-environment build: seeds the local test account through the registered local
// accounts. Does nothing in other builds.
QCoro::Task<void> seedTestAccountIfConfigured(ServiceLocator &container);

} // namespace vevuvi
