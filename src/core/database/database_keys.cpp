/*
 * Builds the text keys under which records and per-scope migration state are stored. The two parts
 * of a composite key are trimmed and checked before they are joined. The scope keys take their
 * arguments as given, so a value is found again only under exactly the scope id it was written
 * with.
 */
#include "core/database/database_keys.h"

#include "core/errors/argument_value_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString checkedPart(const QString &value, const QString &part)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentValueError(value, part, part + u" cannot be empty."_s);
    // With the separator inside a part, "a::b" with "c" and "a" with "b::c" would both give
    // "a::b::c".
    if (trimmed.contains(u"::"_s))
        throw ArgumentValueError(value, part, part + u" cannot contain \"::\"."_s);
    return trimmed;
}

} // namespace

QString DatabaseKeys::namespaced(const QString &ns, const QString &identifier)
{
    // The namespace is checked first, so when both parts are bad the error names the namespace.
    // For example, " notes " and "7 " give "notes::7".
    const QString first = checkedPart(ns, u"namespace"_s);
    const QString second = checkedPart(identifier, u"identifier"_s);
    return first + u"::"_s + second;
}

QString DatabaseKeys::scopeKey(const QString &scopeId, const QString &suffix)
{
    return u"database.scope."_s + scopeId + u'.' + suffix;
}

QString DatabaseKeys::scopeSchemaVersion(const QString &scopeId)
{
    return scopeKey(scopeId, u"schema_version"_s);
}

QString DatabaseKeys::scopeMigrationStatus(const QString &scopeId)
{
    return scopeKey(scopeId, u"migration_status"_s);
}

QString DatabaseKeys::scopeMigrationError(const QString &scopeId)
{
    return scopeKey(scopeId, u"migration_error"_s);
}

QString DatabaseKeys::scopeLastMigrationFrom(const QString &scopeId)
{
    return scopeKey(scopeId, u"last_migration_from"_s);
}

QString DatabaseKeys::scopeLastMigrationTo(const QString &scopeId)
{
    return scopeKey(scopeId, u"last_migration_to"_s);
}

QString DatabaseKeys::scopeLastMigrationAt(const QString &scopeId)
{
    return scopeKey(scopeId, u"last_migration_at"_s);
}

QString DatabaseKeys::scopeMigratedMark(const QString &scopeId)
{
    // This mark has its own prefix and does not go through scopeKey(), so a search by
    // "database.scope." does not find it.
    return u"account_scope.migrated_v1."_s + scopeId;
}

} // namespace vevuvi
