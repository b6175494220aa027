#pragma once

#include "core/sync/remote_sync_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The sync endpoints of the server.
class SyncRemoteDataSource {
public:
    virtual ~SyncRemoteDataSource() = default;
    virtual QCoro::Task<RemoteSyncState> getState() = 0;
    virtual QCoro::Task<RemoteSyncPullResponse> pull(qint64 cursor, qint64 limit) = 0;
    virtual QCoro::Task<RemoteSyncPushResponse> push(QList<RemoteSyncMutation> mutations) = 0;
    // Refuses new requests and cancels the running ones until resumeRequests().
    virtual void suspendAndCancelActiveRequests() = 0;
    virtual void resumeRequests() = 0;
    // The account later requests belong to: they are sent only while the stored session is
    // that account's. None sends them unbound.
    virtual void bindAccount(std::optional<QString> userId) = 0;
};

} // namespace vevuvi
