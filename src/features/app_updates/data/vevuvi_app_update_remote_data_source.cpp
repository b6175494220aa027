/*
 * Carries one update check from the repository to the HTTP client and the decoded answer back. The
 * repository adds the channel, the remote source builds the query and passes decodeAppUpdate as
 * the decoder. Neither catches anything, so a failure reaches whoever awaits the task.
 */
#include "features/app_updates/data/vevuvi_app_update_remote_data_source.h"

#include "core/network/api_client.h"
#include "features/app_updates/data/app_update_decoder.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

VevuviAppUpdateRemoteDataSource::VevuviAppUpdateRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<AppUpdateInfo> VevuviAppUpdateRemoteDataSource::check(QString platform, int buildNumber,
                                                                  QString versionName, QString channel)
{
    // The int is widened to qint64 for the query value; the names must match what the endpoint
    // reads.
    QueryParameters query{{u"platform"_s, Value(platform)},
                          {u"buildNumber"_s, Value(qint64(buildNumber))},
                          {u"versionName"_s, Value(versionName)},
                          {u"channel"_s, Value(channel)}};
    ApiDecoder<AppUpdateInfo> decode = &decodeAppUpdate;
    auto request = _client->get<AppUpdateInfo>(u"/api/v1/app-updates/check"_s, std::move(decode), std::move(query));
    AppUpdateInfo info = co_await std::move(request);
    co_return info;
}

AppUpdateRepositoryImpl::AppUpdateRepositoryImpl(std::shared_ptr<AppUpdateRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<AppUpdateInfo> AppUpdateRepositoryImpl::check(QString platform, int buildNumber, QString versionName)
{
    // The channel is fixed here, so callers of the repository cannot choose another.
    AppUpdateInfo info = co_await _remote->check(std::move(platform), buildNumber, std::move(versionName), u"stable"_s);
    co_return info;
}

} // namespace vevuvi
