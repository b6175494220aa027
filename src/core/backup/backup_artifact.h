#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>

namespace vevuvi {

enum class BackupProtection { none, deviceKey };

constexpr auto enumNameTable(BackupProtection)
{
    return enumNames(u"none", u"deviceKey");
}

// One backup: the container text and the facts kept beside it.
struct BackupArtifact {
    static constexpr const char16_t *storageKind = u"backupArtifact";
    static constexpr const char16_t *storageKeyPrefix = u"artifact:";

    QString id;
    // UTC.
    DateTime createdAt;
    // The container JSON.
    QString content;
    QString checksum;
    BackupProtection protection = BackupProtection::none;
    QString fileName;

    // The UTF-8 length of the content.
    qint64 sizeBytes() const;

    // "vevuvi-backup-" + the UTC ISO-8601 text with ":" and "." as "-" + ".vevuvibackup".
    static QString fileNameFor(const DateTime &createdAt);

    // The record kept in the version-history box under storageKey().
    QString storageKey() const;
    ValueMap toStorageMap() const;
    // Requires "id", "createdAt", "content", "checksum" and "fileName" as texts (TypeError
    // otherwise, FormatError for a createdAt that does not parse). A missing or unknown
    // protection reads as none; the size is always recomputed from the content.
    static BackupArtifact fromStorageMap(const ValueMap &map);

    bool operator==(const BackupArtifact &other) const = default;
};

} // namespace vevuvi
