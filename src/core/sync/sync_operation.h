#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class SyncOperationType { create, update, delete_ };

constexpr auto enumNameTable(SyncOperationType)
{
    return enumNames(u"create", u"update", u"delete");
}

enum class SyncOperationState { pending, running, retryScheduled, failed };

constexpr auto enumNameTable(SyncOperationState)
{
    return enumNames(u"pending", u"running", u"retryScheduled", u"failed");
}

// One queued local change of a synced record. Build it with designated initialisers and
// call checked() (the queue checks every operation it stores, fromMap checks what it reads).
struct SyncOperation {
    QString id;
    QString entityType;
    QString entityId;
    SyncOperationType type = SyncOperationType::create;
    ValueMap payload;
    DateTime createdAt;
    DateTime updatedAt;
    qint64 baseVersion = 0;
    qint64 schemaVersion = 1;
    SyncOperationState state = SyncOperationState::pending;
    qint64 attempts = 0;
    std::optional<DateTime> nextAttemptAt;
    std::optional<QString> lastError;
    qint64 priority = 0;

    // Throws ArgumentError naming the first field that is out of bounds.
    void validate() const;
    SyncOperation checked() const
    {
        validate();
        return *this;
    }

    // entityType "::" entityId.
    QString deduplicationKey() const;
    bool isReady(const DateTime &now) const;
    bool isDelete() const noexcept { return type == SyncOperationType::delete_; }

    ValueMap toMap() const;
    // FormatError for a record without its required fields or with an unknown type;
    // ArgumentError when the values fail the checks.
    static SyncOperation fromMap(const ValueMap &map);

    bool operator==(const SyncOperation &other) const;
};

QString syncRecordKey(const QString &entityType, const QString &entityId);

} // namespace vevuvi
