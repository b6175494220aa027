/*
 * Resolves a logical box name to an open box of one scope: catalogue check, then the scope's name
 * function, then the engine. Both failures report the logical name, not the physical one.
 */
#include "core/database/migrations/database_migration_context.h"

#include "boxstore/box.h"
#include "boxstore/vorrel_interface.h"
#include "core/database/database_boxes.h"
#include "core/errors/app_database_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// Keeps a bare pointer, so the engine must outlive the context.
DatabaseMigrationContext::DatabaseMigrationContext(boxstore::VorrelInterface &vorrel,
                                                   PhysicalBoxNameFunction physicalBoxName)
    : _vorrel(&vorrel), _physicalBoxName(std::move(physicalBoxName))
{
}

std::shared_ptr<boxstore::Box> DatabaseMigrationContext::box(const QString &logicalName) const
{
    static const QString operation = u"migration box lookup"_s;
    if (!DatabaseBoxes::isKnown(logicalName)) {
        throw AppDatabaseException(DatabaseFailureType::invalidBox, u"Unknown migration box \"%1\"."_s.arg(logicalName),
                                   operation, logicalName);
    }
    const QString physical = _physicalBoxName(logicalName);
    // Tested before the engine is asked for the box, so a closed one ends in `boxNotOpen` here.
    if (!_vorrel->isBoxOpen(physical)) {
        throw AppDatabaseException(DatabaseFailureType::boxNotOpen,
                                   u"Migration box \"%1\" is not open."_s.arg(logicalName), operation, logicalName);
    }
    return _vorrel->box(physical);
}

} // namespace vevuvi
