/*
 * Turns the server's JSON for one backup, or for a list of them, into the domain structs. The list
 * reader passes its items one by one to decodeCloudBackup, and both lean on small field helpers
 * that throw FormatError when a value does not fit. Nothing half filled comes back: one bad field
 * ends the whole decode.
 */
#include "features/cloud_backup/data/cloud_backup_models.h"

#include "core/errors/core_error.h"
#include "core/shared/value.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

ValueMap asMap(const Value &value)
{
    if (!value.isMap())
        throw FormatError(u"Expected a JSON object."_s);
    return value.toMap();
}

// A number truncated to a whole one, or a text holding one; at least 0.
qint64 integerField(const ValueMap &map, const QString &key)
{
    const Value value = map.value(Value(key));
    std::optional<qint64> number;
    if (value.isInt()) {
        number = value.toInt();
    } else if (value.isDouble()) {
        // Cuts toward zero, so 12.9 becomes 12 and -0.5 becomes 0, while -1.2 is turned away. The
        // upper bound lies just under the largest qint64 (about 9.22e18), because casting a double
        // beyond it is undefined behaviour.
        const double truncated = std::trunc(value.toDouble());
        if (std::isfinite(truncated) && truncated >= 0 && truncated < 9.2e18)
            number = qint64(truncated);
    } else if (value.isString()) {
        bool ok = false;
        // Whole numbers alone parse here: " 7 " gives 7, while "7.5" leaves `number` empty and so
        // throws below.
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            number = parsed;
    }
    if (!number || *number < 0)
        throw FormatError(u"Invalid backup integer field: "_s + key);
    return *number;
}

DateTime timestamp(const Value &value)
{
    const std::optional<DateTime> parsed =
        value.isString() ? DateTime::tryParse(value.toString().trimmed()) : std::nullopt;
    if (!parsed)
        throw FormatError(u"Invalid cloud backup timestamp."_s);
    return *parsed;
}

// Accepts a text or an integer, so 42 and " 42 " both give "42". A blank text counts as missing.
QString backupId(const ValueMap &map)
{
    const Value value = map.value(Value(u"backupId"_s));
    QString text;
    if (value.isString())
        text = value.toString().trimmed();
    else if (value.isInt())
        text = QString::number(value.toInt());
    if (text.isEmpty())
        throw FormatError(u"Missing backup field: backupId"_s);
    return text;
}

} // namespace

CloudBackup decodeCloudBackup(const Value &json)
{
    const ValueMap map = asMap(json);
    const DateTime createdAt = timestamp(map.value(Value(u"createdAt"_s)));
    CloudBackup backup;
    backup.id = backupId(map);
    // This field and the next are read for the check alone; their numbers are not kept.
    integerField(map, u"schemaVersion"_s);
    integerField(map, u"sourceRevision"_s);
    backup.syncRecordCount = integerField(map, u"syncRecordCount"_s);
    backup.fileCount = integerField(map, u"fileCount"_s);
    backup.structuredBytes = integerField(map, u"structuredBytes"_s);
    backup.createdAt = createdAt.toLocal();
    // May be absent or null, but a value that is there must parse, even though CloudBackup does
    // not store it.
    if (map.contains(Value(u"lastRestoredAt"_s)) && !map.value(Value(u"lastRestoredAt"_s)).isNull())
        timestamp(map.value(Value(u"lastRestoredAt"_s)));
    return backup;
}

CloudBackupList decodeCloudBackupList(const Value &json)
{
    const ValueMap map = asMap(json);
    const std::optional<ValueList> items = map.value(Value(u"backups"_s)).asList();
    if (!items)
        throw FormatError(u"Backup list response has no backups list."_s);
    CloudBackupList list;
    list.backups.reserve(items->size());
    for (const Value &item : *items) {
        // A bad item fails the whole list instead of being skipped, so the caller never gets a
        // shortened one.
        if (!item.isMap())
            throw FormatError(u"Invalid backup list item."_s);
        list.backups.append(decodeCloudBackup(item));
    }
    list.maxReadyBackups = integerField(map, u"maxReadyBackups"_s);
    return list;
}

} // namespace vevuvi
