/*
 * Declares the two layers between the files domain and the network client: a data source that
 * makes the requests, and the repository implementation that wraps it. Each holds its dependency
 * by shared pointer, and results come back as tasks to be awaited.
 */
#pragma once

#include "features/files/domain/remote_file.h"

#include <memory>

namespace vevuvi {

class ApiClient;

// The file calls: GET "/api/v1/files" and …/state, POST …/{id}/restore, DELETE …/{id}.
class VevuviFileRemoteDataSource {
public:
    explicit VevuviFileRemoteDataSource(std::shared_ptr<ApiClient> client);

    // The limit is sent as given, with no range check here.
    QCoro::Task<QList<RemoteFile>> list(bool includeDeleted, int limit);
    QCoro::Task<FileStorageState> getState();
    QCoro::Task<RemoteFile> restore(QString fileId);
    QCoro::Task<RemoteFile> remove(QString fileId);

private:
    std::shared_ptr<ApiClient> _client;
};

// Lists the first 100 files; forwards the rest.
class RemoteFileRepositoryImpl final : public RemoteFileRepository {
public:
    explicit RemoteFileRepositoryImpl(std::shared_ptr<VevuviFileRemoteDataSource> remote);

    QCoro::Task<QList<RemoteFile>> list(bool includeDeleted) override;
    QCoro::Task<FileStorageState> getState() override;
    QCoro::Task<RemoteFile> restore(QString fileId) override;
    QCoro::Task<RemoteFile> remove(QString fileId) override;

private:
    // Used without a null check by every call.
    std::shared_ptr<VevuviFileRemoteDataSource> _remote;
};

} // namespace vevuvi
