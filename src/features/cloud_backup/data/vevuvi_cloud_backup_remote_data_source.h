/*
 * Declares the network side of cloud backup: a data source that calls the server and a
 * CloudBackupRepository built on top of it. Each holds the layer beneath it through a shared
 * pointer, which keeps that layer alive as long as its holder.
 */
#pragma once

#include "features/cloud_backup/domain/cloud_backup.h"

#include <memory>

namespace vevuvi {

class ApiClient;

// The backup calls: GET/POST "/api/v1/backups", DELETE …/{id}, POST …/{id}/restore.
class VevuviCloudBackupRemoteDataSource {
public:
    explicit VevuviCloudBackupRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<CloudBackupList> list(int limit);
    QCoro::Task<CloudBackup> create();
    // Taken by value, so the coroutine owns its id and the caller's string may go away during the
    // wait.
    QCoro::Task<CloudBackup> remove(QString backupId);
    QCoro::Task<CloudBackup> restore(QString backupId);

private:
    std::shared_ptr<ApiClient> _client;
};

// Lists at most 20 snapshots; forwards the rest.
class CloudBackupRepositoryImpl final : public CloudBackupRepository {
public:
    explicit CloudBackupRepositoryImpl(std::shared_ptr<VevuviCloudBackupRemoteDataSource> remote);

    QCoro::Task<CloudBackupList> list() override;
    QCoro::Task<CloudBackup> create() override;
    QCoro::Task<CloudBackup> remove(QString backupId) override;
    QCoro::Task<CloudBackup> restore(QString backupId) override;

private:
    std::shared_ptr<VevuviCloudBackupRemoteDataSource> _remote;
};

} // namespace vevuvi
