#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace vevuvi {

// One snapshot of the account's confirmed server data.
struct CloudBackup {
    QString id;
    qint64 syncRecordCount = 0;
    qint64 fileCount = 0;
    qint64 structuredBytes = 0;
    // Local time.
    DateTime createdAt;

    friend bool operator==(const CloudBackup &, const CloudBackup &) = default;
};

// The snapshots in the server's order and the server's limit of ready ones.
struct CloudBackupList {
    QList<CloudBackup> backups;
    qint64 maxReadyBackups = 0;

    friend bool operator==(const CloudBackupList &, const CloudBackupList &) = default;
};

// The server's snapshots of the account. The client's failures pass through unmapped; a blank
// id is a ValidationException before any request.
class CloudBackupRepository {
public:
    static constexpr int listLimit = 20;

    virtual ~CloudBackupRepository() = default;
    virtual QCoro::Task<CloudBackupList> list() = 0;
    virtual QCoro::Task<CloudBackup> create() = 0;
    virtual QCoro::Task<CloudBackup> remove(QString backupId) = 0;
    virtual QCoro::Task<CloudBackup> restore(QString backupId) = 0;
};

} // namespace vevuvi
