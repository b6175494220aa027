/*
 * Sends the file requests through the shared client and offers them to the app as a repository. A
 * call enters the repository, which hands it to the data source; there the path, query and decoder
 * are put together, the client's request is awaited and the decoded answer returned. Restoring and
 * removing first check the id, so a blank one never reaches the network. Errors are not caught at
 * either level and arrive where the returned task is awaited.
 */
#include "features/files/data/vevuvi_file_remote_data_source.h"

#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "features/files/data/remote_file_models.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Returns the id without outer whitespace, so " 42 " goes into the path as "42". An id that is
// empty or only whitespace throws, which keeps a path with no id from being built.
QString requiredFileId(const QString &fileId)
{
    const QString trimmed = fileId.trimmed();
    if (trimmed.isEmpty())
        throw ValidationException(u"A file id is required."_s, u"file_id_required"_s);
    return trimmed;
}

} // namespace

VevuviFileRemoteDataSource::VevuviFileRemoteDataSource(std::shared_ptr<ApiClient> client) : _client(std::move(client))
{
}

QCoro::Task<QList<RemoteFile>> VevuviFileRemoteDataSource::list(bool includeDeleted, int limit)
{
    ApiDecoder<QList<RemoteFile>> decode = &decodeRemoteFileList;
    QueryParameters query;
    query.append({u"includeDeleted"_s, Value(includeDeleted ? u"true"_s : u"false"_s)});
    query.append({u"limit"_s, Value(qint64(limit))});
    auto request = _client->get<QList<RemoteFile>>(u"/api/v1/files"_s, std::move(decode), std::move(query));
    QList<RemoteFile> files = co_await std::move(request);
    co_return files;
}

QCoro::Task<FileStorageState> VevuviFileRemoteDataSource::getState()
{
    ApiDecoder<FileStorageState> decode = &decodeFileStorageState;
    auto request = _client->get<FileStorageState>(u"/api/v1/files/state"_s, std::move(decode));
    FileStorageState state = co_await std::move(request);
    co_return state;
}

QCoro::Task<RemoteFile> VevuviFileRemoteDataSource::restore(QString fileId)
{
    // The check runs inside the coroutine, so its ValidationException is kept in the task and
    // thrown at the caller's co_await, before any request is made.
    const QString path = ApiEndpoints::restoreFile(requiredFileId(fileId));
    ApiDecoder<RemoteFile> decode = &decodeRemoteFile;
    auto request = _client->post<RemoteFile>(path, std::move(decode));
    RemoteFile file = co_await std::move(request);
    co_return file;
}

QCoro::Task<RemoteFile> VevuviFileRemoteDataSource::remove(QString fileId)
{
    const QString path = ApiEndpoints::file(requiredFileId(fileId));
    ApiDecoder<RemoteFile> decode = &decodeRemoteFile;
    auto request = _client->delete_<RemoteFile>(path, std::move(decode));
    RemoteFile file = co_await std::move(request);
    co_return file;
}

RemoteFileRepositoryImpl::RemoteFileRepositoryImpl(std::shared_ptr<VevuviFileRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<QList<RemoteFile>> RemoteFileRepositoryImpl::list(bool includeDeleted)
{
    // Passes the inherited limit of 100 and returns the data source's task as it is; being no
    // coroutine, it adds no suspension of its own.
    return _remote->list(includeDeleted, listLimit);
}

QCoro::Task<FileStorageState> RemoteFileRepositoryImpl::getState()
{
    return _remote->getState();
}

QCoro::Task<RemoteFile> RemoteFileRepositoryImpl::restore(QString fileId)
{
    return _remote->restore(std::move(fileId));
}

QCoro::Task<RemoteFile> RemoteFileRepositoryImpl::remove(QString fileId)
{
    return _remote->remove(std::move(fileId));
}

} // namespace vevuvi
