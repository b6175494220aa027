/*
 * Defines the record of one backup outcome, with the text names of its enums and the prefix of its
 * storage key.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class VersionHistoryAction { backupCreated };

constexpr auto enumNameTable(VersionHistoryAction)
{
    return enumNames(u"backupCreated");
}

enum class VersionHistoryStatus { succeeded, failed };

// The names stand in the order of the enumerators; keep both lists in step when adding one.
constexpr auto enumNameTable(VersionHistoryStatus)
{
    return enumNames(u"succeeded", u"failed");
}

// One logged backup outcome.
struct BackupVersionRecord {
    static constexpr const char16_t *storageKind = u"backupVersionRecord";
    static constexpr const char16_t *storageKeyPrefix = u"history:";

    QString id;
    VersionHistoryAction action = VersionHistoryAction::backupCreated;
    VersionHistoryStatus status = VersionHistoryStatus::succeeded;
    // UTC.
    DateTime recordedAt;
    // The scheduler supplies no artifact details for a failed run, only a message.
    std::optional<QString> artifactId;
    std::optional<QString> checksum;
    qint64 sizeBytes = 0;
    qint64 entryCount = 0;
    qint64 boxCount = 0;
    std::optional<QString> message;
    ValueMap metadata;

    QString storageKey() const;
    // "kind", "id", "action", "status", "recordedAt", "artifactId", "checksum", "sizeBytes",
    // "entryCount", "boxCount", "message", "metadata"; absent values as null.
    ValueMap toMap() const;

    // Compares each field, id and time included, so two records of like outcomes with different
    // ids are unequal.
    bool operator==(const BackupVersionRecord &other) const = default;
};

} // namespace vevuvi
