/*
 * Declares the sync endpoints as a data source that can be paused during a change of account.
 * Suspending cancels the active requests and blocks new ones until they are resumed, and the bound
 * account is attached to requests built after it.
 */
#pragma once

#include "core/network/api_client.h"
#include "core/sync/sync_remote_data_source.h"

#include <memory>
#include <vector>

namespace vevuvi {

class ApiClient;
class CancelToken;

// The sync endpoints over ApiClient, each request with its own cancel token.
class VevuviSyncRemoteDataSource final : public SyncRemoteDataSource {
public:
    static constexpr const char16_t *statePath = u"/api/v1/sync/state";
    static constexpr const char16_t *pullPath = u"/api/v1/sync/pull";
    static constexpr const char16_t *pushPath = u"/api/v1/sync/push";
    static constexpr const char16_t *accountSwitchCode = u"sync_account_switch";

    explicit VevuviSyncRemoteDataSource(std::shared_ptr<ApiClient> api);
    ~VevuviSyncRemoteDataSource() override;

    QCoro::Task<RemoteSyncState> getState() override;
    QCoro::Task<RemoteSyncPullResponse> pull(qint64 cursor, qint64 limit) override;
    QCoro::Task<RemoteSyncPushResponse> push(QList<RemoteSyncMutation> mutations) override;
    void suspendAndCancelActiveRequests() override;
    void resumeRequests() override;
    void bindAccount(std::optional<QString> userId) override;
    const std::optional<QString> &boundAccount() const noexcept { return _account; }

    // Stays true after the cancelled requests have ended; resumeRequests() is what clears it.
    bool isSuspended() const noexcept { return _suspended; }
    int activeRequestCount() const noexcept { return int(_active.size()); }

private:
    struct ActiveRequest;
    std::shared_ptr<CancelToken> begin();
    ApiRequestOptions options() const;
    void end(const std::shared_ptr<CancelToken> &token);

    // Shared, so the client lives at least as long as this source.
    std::shared_ptr<ApiClient> _api;
    bool _suspended = false;
    std::optional<QString> _account;
    // The tokens of requests still under way: begin() adds one and the end of its ActiveRequest
    // removes it.
    std::vector<std::shared_ptr<CancelToken>> _active;
};

} // namespace vevuvi
