#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

// A local change the server's copy clashed with, kept for the user to decide.
struct StoredSyncConflict {
    QString id;
    QString entityType;
    QString entityId;
    ValueMap localPayload;
    std::optional<ValueMap> remotePayload;
    qint64 serverVersion = 0;
    qint64 serverRevision = 0;
    bool remoteDeleted = false;
    bool localDeleted = false;
    DateTime createdAt;
    std::optional<QString> message;

    // entityType "::" entityId: one conflict per record.
    QString storageKey() const;
    ValueMap toMap() const;
    static StoredSyncConflict fromMap(const ValueMap &map);
};

} // namespace vevuvi
