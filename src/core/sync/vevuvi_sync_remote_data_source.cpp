/*
 * Sends the sync requests for state, pull and push through the API client, and can stop them as a
 * group. begin() gives a request its cancel token and lists it as active; an ActiveRequest in the
 * coroutine takes it out again. While suspended, begin() throws, so no new request starts until
 * resumeRequests(). The bound account travels with a request through options().
 */
#include "core/sync/vevuvi_sync_remote_data_source.h"

#include "core/errors/network_exception.h"
#include "core/network/api_client.h"
#include "core/network/auth_interceptor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Takes the request's token out of the active set when the request ends, however it ends.
struct VevuviSyncRemoteDataSource::ActiveRequest {
    // A plain pointer: the source must outlive its running requests, because the destructor calls
    // back into it.
    VevuviSyncRemoteDataSource *source;
    std::shared_ptr<CancelToken> token;
    ~ActiveRequest() { source->end(token); }
};

VevuviSyncRemoteDataSource::VevuviSyncRemoteDataSource(std::shared_ptr<ApiClient> api) : _api(std::move(api)) {}

VevuviSyncRemoteDataSource::~VevuviSyncRemoteDataSource() = default;

// Throws a cancelled NetworkException while suspended. The throw comes before the ActiveRequest
// exists, so there is nothing to take back out of the active set.
std::shared_ptr<CancelToken> VevuviSyncRemoteDataSource::begin()
{
    if (_suspended)
        throw NetworkException(u"Synchronization is paused while the account is changing."_s,
                               QString::fromUtf16(accountSwitchCode), NetworkFailureKind::cancelled, std::nullopt,
                               true);
    auto token = std::make_shared<CancelToken>();
    _active.push_back(token);
    return token;
}

void VevuviSyncRemoteDataSource::end(const std::shared_ptr<CancelToken> &token)
{
    std::erase(_active, token);
}

QCoro::Task<RemoteSyncState> VevuviSyncRemoteDataSource::getState()
{
    // Lives in the coroutine frame until the response has been awaited, so the token can be
    // cancelled for the whole length of the call and is released on success, error and
    // cancellation alike.
    ActiveRequest request{this, begin()};
    ApiDecoder<RemoteSyncState> decode = &RemoteSyncState::fromJson;
    QCoro::Task<RemoteSyncState> call =
        _api->get<RemoteSyncState>(QString::fromUtf16(statePath), std::move(decode), {}, options(), request.token);
    co_return co_await std::move(call);
}

QCoro::Task<RemoteSyncPullResponse> VevuviSyncRemoteDataSource::pull(qint64 cursor, qint64 limit)
{
    ActiveRequest request{this, begin()};
    ApiDecoder<RemoteSyncPullResponse> decode = &RemoteSyncPullResponse::fromJson;
    QueryParameters query{{u"cursor"_s, Value(cursor)}, {u"limit"_s, Value(limit)}};
    QCoro::Task<RemoteSyncPullResponse> call = _api->get<RemoteSyncPullResponse>(
        QString::fromUtf16(pullPath), std::move(decode), std::move(query), options(), request.token);
    co_return co_await std::move(call);
}

QCoro::Task<RemoteSyncPushResponse> VevuviSyncRemoteDataSource::push(QList<RemoteSyncMutation> mutations)
{
    ActiveRequest request{this, begin()};
    // An empty list of mutations is still sent, as an empty "mutations" array.
    ValueList list;
    for (const RemoteSyncMutation &mutation : mutations)
        list.append(mutation.toJson());
    Value body(ValueMap{{u"mutations"_s, list}});
    ApiDecoder<RemoteSyncPushResponse> decode = &RemoteSyncPushResponse::fromJson;
    QCoro::Task<RemoteSyncPushResponse> call = _api->post<RemoteSyncPushResponse>(
        QString::fromUtf16(pushPath), std::move(decode), std::move(body), {}, options(), request.token);
    co_return co_await std::move(call);
}

void VevuviSyncRemoteDataSource::suspendAndCancelActiveRequests()
{
    // Set before the cancelling, so that code which runs in answer to a cancelled token cannot
    // start a new request. The method does not wait for the cancelled requests to finish.
    _suspended = true;
    // A copy: requests that end while being cancelled leave the set.
    const std::vector<std::shared_ptr<CancelToken>> running = _active;
    for (const std::shared_ptr<CancelToken> &token : running) {
        if (!token->isCancelled())
            token->cancel();
    }
}

void VevuviSyncRemoteDataSource::resumeRequests()
{
    _suspended = false;
}

// Surrounding blanks are cut and a blank id counts as no account: " u1 " binds "u1", while "  "
// unbinds.
void VevuviSyncRemoteDataSource::bindAccount(std::optional<QString> userId)
{
    if (userId)
        userId = userId->trimmed();
    _account = userId && !userId->isEmpty() ? userId : std::nullopt;
}

// Read when a request is built, so a later bindAccount() changes later requests but not one
// already under way. Without a bound account the extra entry is left out.
ApiRequestOptions VevuviSyncRemoteDataSource::options() const
{
    ApiRequestOptions options;
    if (_account)
        options.extra.insert(QString::fromUtf16(AuthInterceptor::boundAccountKey), *_account);
    return options;
}

} // namespace vevuvi
