#pragma once

#include "core/database/database_scope_descriptor.h"
#include "core/shared/broadcast.h"

#include <QString>

namespace vevuvi {

class AppDatabaseException;

// Holds the active data scope and the switching flag. Only the initialiser's scope switch
// calls beginSwitch and activate.
class DatabaseScopeController {
public:
    // Starts in the guest scope, not switching.
    DatabaseScopeController();
    DatabaseScopeController(const DatabaseScopeController &) = delete;
    DatabaseScopeController &operator=(const DatabaseScopeController &) = delete;

    const DatabaseScopeDescriptor &activeScope() const noexcept { return _active; }
    bool isSwitching() const noexcept { return _switching; }
    // Changes at each beginSwitch() and activate(): a name resolved at one generation holds
    // while it lasts.
    quint64 generation() const noexcept { return _generation; }

    // The physical name of a logical box name in the active scope. The metadata box always
    // resolves; while switching every other name throws switchingFailure().
    QString resolve(const QString &logicalName) const;

    // From now on feature box lookups fail until a scope is activated.
    void beginSwitch();
    // Makes the scope active, clears the switching flag and publishes the scope.
    void activate(DatabaseScopeDescriptor scope);

    // Every activated scope, delivered synchronously.
    Broadcast<DatabaseScopeDescriptor> &activations() noexcept { return _activations; }
    // Closes the activation stream.
    void dispose();

    // notInitialized, "Account data is switching and is temporarily unavailable.",
    // "resolve account database scope", recoverable, no box name or key. One value.
    static const AppDatabaseException &switchingFailure();

private:
    DatabaseScopeDescriptor _active;
    bool _switching = false;
    quint64 _generation = 0;
    Broadcast<DatabaseScopeDescriptor> _activations{BroadcastDelivery::sync};
};

} // namespace vevuvi
