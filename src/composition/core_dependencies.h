#pragma once

#include <QCoroTask>

namespace vevuvi {

class AppConfig;
class ServiceLocator;
struct ShellPlatform;

// Registers and opens the core services in their fixed order: clock, identifiers, secure
// storage, the store (opened and migrated in the guest scope), security, error reporting,
// events, time zones, preferences, permissions, notifications, analytics, backup, the server
// client, remote notifications and analytics, sync and validators. Returns at once when done
// before. A failing step propagates; a failing notification or push start does not.
QCoro::Task<void> registerCoreDependencies(ServiceLocator &container, AppConfig config, ShellPlatform platform);

} // namespace vevuvi
