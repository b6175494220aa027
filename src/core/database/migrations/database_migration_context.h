#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

namespace boxstore {
class Box;
class VorrelInterface;
} // namespace boxstore

// Logical box name → physical box name of one scope.
using PhysicalBoxNameFunction = std::function<QString(const QString &logicalName)>;

// The boxes of the scope being migrated.
class DatabaseMigrationContext {
public:
    DatabaseMigrationContext(boxstore::VorrelInterface &vorrel, PhysicalBoxNameFunction physicalBoxName);

    // The open box of a catalogued logical name in this scope. AppDatabaseException
    // `invalidBox` for a name outside the catalogue, `boxNotOpen` when the box is closed.
    std::shared_ptr<boxstore::Box> box(const QString &logicalName) const;

private:
    boxstore::VorrelInterface *_vorrel;
    PhysicalBoxNameFunction _physicalBoxName;
};

} // namespace vevuvi
