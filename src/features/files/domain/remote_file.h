#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace vevuvi {

// One file of the account's secure file space.
struct RemoteFile {
    QString fileId;
    // The decoded display name.
    QString originalName;
    QString contentType;
    qint64 sizeBytes = 0;
    // As the server sends it.
    QString status;
    // Local time.
    DateTime createdAt;
    std::optional<DateTime> deletedAt;

    // "deleted" exactly, or a deletion time.
    bool isDeleted() const { return status == u"deleted" || deletedAt.has_value(); }

    friend bool operator==(const RemoteFile &, const RemoteFile &) = default;
};

// The account's quota.
struct FileStorageState {
    qint64 storedBytes = 0;
    qint64 maxStoredBytes = 0;
    qint64 activeFiles = 0;
    qint64 deletionRetentionDays = 0;

    // 0 without a limit, else stored over the limit, within 0..1.
    double usedFraction() const
    {
        if (maxStoredBytes <= 0)
            return 0.0;
        return std::clamp(double(storedBytes) / double(maxStoredBytes), 0.0, 1.0);
    }

    friend bool operator==(const FileStorageState &, const FileStorageState &) = default;
};

// The account's files on the server. The client's failures pass through; a blank id is a
// ValidationException before any request.
class RemoteFileRepository {
public:
    // No paging: the first this many the server returns.
    static constexpr int listLimit = 100;

    virtual ~RemoteFileRepository() = default;
    virtual QCoro::Task<QList<RemoteFile>> list(bool includeDeleted) = 0;
    virtual QCoro::Task<FileStorageState> getState() = 0;
    virtual QCoro::Task<RemoteFile> restore(QString fileId) = 0;
    virtual QCoro::Task<RemoteFile> remove(QString fileId) = 0;
};

} // namespace vevuvi
