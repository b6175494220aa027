/*
 * Turns logical box names into the physical names of the active scope and refuses to do so during
 * a switch. beginSwitch() starts the refusal and activate() ends it with the new scope in place.
 * Both advance the generation, which outdates names resolved earlier.
 */
#include "core/database/database_scope_controller.h"

#include "core/database/database_boxes.h"
#include "core/errors/app_database_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DatabaseScopeController::DatabaseScopeController() : _active(DatabaseScopeDescriptor::guest()) {}

const AppDatabaseException &DatabaseScopeController::switchingFailure()
{
    static const AppDatabaseException failure(DatabaseFailureType::notInitialized,
                                              u"Account data is switching and is temporarily unavailable."_s,
                                              u"resolve account database scope"_s, std::nullopt, Value(), true);
    return failure;
}

QString DatabaseScopeController::resolve(const QString &logicalName) const
{
    // Tested before the switching flag, so metadata stays reachable in the middle of a switch.
    if (logicalName == DatabaseBoxes::metadata)
        return logicalName;
    if (_switching)
        throw switchingFailure();
    return _active.physicalBoxName(logicalName);
}

void DatabaseScopeController::beginSwitch()
{
    // The old scope stays in _active, so activeScope() still reports it until activate() runs.
    _switching = true;
    ++_generation;
}

void DatabaseScopeController::activate(DatabaseScopeDescriptor scope)
{
    _active = std::move(scope);
    _switching = false;
    ++_generation;
    // Published last because delivery is synchronous: a listener that calls resolve() at once
    // already gets the new scope's names. After dispose() the scope still changes, but nothing is
    // published.
    if (!_activations.isClosed())
        _activations.add(_active);
}

void DatabaseScopeController::dispose()
{
    _activations.close();
}

} // namespace vevuvi
