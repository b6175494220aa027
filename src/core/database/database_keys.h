#pragma once

#include <QString>

namespace vevuvi {

// Composite record keys and the keys of the metadata box.
class DatabaseKeys {
public:
    // "<namespace>::<identifier>", both trimmed. ArgumentValueError "<part> cannot be empty." or
    // '<part> cannot contain "::".' naming the part and carrying the untrimmed value.
    static QString namespaced(const QString &ns, const QString &identifier);

    // Device-wide metadata.
    static constexpr const char16_t *createdAt = u"database.created_at";
    static constexpr const char16_t *updatedAt = u"database.updated_at";
    static constexpr const char16_t *instanceId = u"database.instance_id";
    static constexpr const char16_t *schemaVersion = u"database.schema_version";
    static constexpr const char16_t *legacySchemaVersion = u"database.legacy_schema_version";
    static constexpr const char16_t *lastMigrationFrom = u"database.last_migration_from";
    static constexpr const char16_t *lastMigrationTo = u"database.last_migration_to";
    static constexpr const char16_t *lastMigrationAt = u"database.last_migration_at";
    // The scope id of the account that owns the data of the unscoped layout.
    static constexpr const char16_t *legacyOwnerFingerprint = u"account_scope.legacy_owner_fingerprint_v1";

    // "account_scope.migrated_v1.<scopeId>".
    static QString scopeMigratedMark(const QString &scopeId);

    // "database.scope.<scopeId>.<suffix>".
    static QString scopeKey(const QString &scopeId, const QString &suffix);
    static QString scopeSchemaVersion(const QString &scopeId);
    static QString scopeMigrationStatus(const QString &scopeId);
    static QString scopeMigrationError(const QString &scopeId);
    static QString scopeLastMigrationFrom(const QString &scopeId);
    static QString scopeLastMigrationTo(const QString &scopeId);
    static QString scopeLastMigrationAt(const QString &scopeId);
};

} // namespace vevuvi
