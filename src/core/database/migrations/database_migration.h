#pragma once

namespace vevuvi {

class DatabaseMigrationContext;

// One step of the schema chain: upgrades the records of a scope from one version to the
// next. Steps hold no state of their own and only fill fields that older records lack.
class DatabaseMigration {
public:
    virtual ~DatabaseMigration() = default;

    virtual int fromVersion() const = 0;
    virtual int toVersion() const = 0;
    // Throws on failure; changes made before the failure stay.
    virtual void migrate(const DatabaseMigrationContext &context) const = 0;
};

} // namespace vevuvi
