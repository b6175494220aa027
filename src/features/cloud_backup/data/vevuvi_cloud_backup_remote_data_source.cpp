/*
 * Sends the backup calls through the shared ApiClient and offers them as a CloudBackupRepository.
 * Each call in the data source pairs a path with a decoder from the backup models and awaits the
 * decoded answer; exceptions are not caught here, so they travel on to whoever awaits the task.
 * The repository forwards to the data source and adds the fixed list limit.
 */
#include "features/cloud_backup/data/vevuvi_cloud_backup_remote_data_source.h"

#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/cloud_backup/data/cloud_backup_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Trims the id before it becomes part of a path, so " 42 " addresses backup 42. A text of spaces
// alone ends up empty and is rejected like an empty one.
QString requiredId(const QString &backupId)
{
    const QString trimmed = backupId.trimmed();
    if (trimmed.isEmpty())
        throw ValidationException(u"A backup id is required."_s, u"backup_id_required"_s);
    return trimmed;
}

} // namespace

VevuviCloudBackupRemoteDataSource::VevuviCloudBackupRemoteDataSource(std::shared_ptr<ApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<CloudBackupList> VevuviCloudBackupRemoteDataSource::list(int limit)
{
    ApiDecoder<CloudBackupList> decode = &decodeCloudBackupList;
    QueryParameters query;
    query.append({u"limit"_s, Value(qint64(limit))});
    auto request = _client->get<CloudBackupList>(u"/api/v1/backups"_s, std::move(decode), std::move(query));
    CloudBackupList list = co_await std::move(request);
    co_return list;
}

QCoro::Task<CloudBackup> VevuviCloudBackupRemoteDataSource::create()
{
    ApiDecoder<CloudBackup> decode = &decodeCloudBackup;
    auto request = _client->post<CloudBackup>(u"/api/v1/backups"_s, std::move(decode));
    CloudBackup backup = co_await std::move(request);
    co_return backup;
}

// The id check runs inside the coroutine, so its exception is stored in the task and surfaces at
// co_await, not at the call itself.
QCoro::Task<CloudBackup> VevuviCloudBackupRemoteDataSource::remove(QString backupId)
{
    const QString path = ApiEndpoints::backup(requiredId(backupId));
    ApiDecoder<CloudBackup> decode = &decodeCloudBackup;
    auto request = _client->delete_<CloudBackup>(path, std::move(decode));
    CloudBackup backup = co_await std::move(request);
    co_return backup;
}

QCoro::Task<CloudBackup> VevuviCloudBackupRemoteDataSource::restore(QString backupId)
{
    // requiredId has to come first: the path is built from the trimmed id, and a blank one must
    // stop the call before the POST.
    const QString path = ApiEndpoints::restoreBackup(requiredId(backupId));
    ApiDecoder<CloudBackup> decode = &decodeCloudBackup;
    auto request = _client->post<CloudBackup>(path, std::move(decode));
    CloudBackup backup = co_await std::move(request);
    co_return backup;
}

CloudBackupRepositoryImpl::CloudBackupRepositoryImpl(std::shared_ptr<VevuviCloudBackupRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

// Not a coroutine itself: it hands the data source's task straight to the caller, as do the
// forwarding methods below.
QCoro::Task<CloudBackupList> CloudBackupRepositoryImpl::list()
{
    return _remote->list(listLimit);
}

QCoro::Task<CloudBackup> CloudBackupRepositoryImpl::create()
{
    return _remote->create();
}

QCoro::Task<CloudBackup> CloudBackupRepositoryImpl::remove(QString backupId)
{
    return _remote->remove(std::move(backupId));
}

QCoro::Task<CloudBackup> CloudBackupRepositoryImpl::restore(QString backupId)
{
    return _remote->restore(std::move(backupId));
}

} // namespace vevuvi
