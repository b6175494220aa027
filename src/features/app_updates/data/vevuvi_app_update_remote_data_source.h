/*
 * Declares the two layers below the controller: a repository that holds a remote source, which in
 * turn holds the API client. Both links are shared pointers, so each layer keeps the next one
 * alive.
 */
#pragma once

#include "features/app_updates/domain/app_update_repository.h"

#include <memory>

namespace vevuvi {

class ApiClient;

// GET "/api/v1/app-updates/check" with platform, buildNumber, versionName and channel.
class VevuviAppUpdateRemoteDataSource final : public AppUpdateRemoteDataSource {
public:
    explicit VevuviAppUpdateRemoteDataSource(std::shared_ptr<ApiClient> client);
    QCoro::Task<AppUpdateInfo> check(QString platform, int buildNumber, QString versionName, QString channel) override;

private:
    std::shared_ptr<ApiClient> _client;
};

// Forwards the check on the "stable" channel.
class AppUpdateRepositoryImpl final : public AppUpdateRepository {
public:
    explicit AppUpdateRepositoryImpl(std::shared_ptr<AppUpdateRemoteDataSource> remote);
    QCoro::Task<AppUpdateInfo> check(QString platform, int buildNumber, QString versionName) override;

private:
    // Held through the interface, so another source can stand in without changes here.
    std::shared_ptr<AppUpdateRemoteDataSource> _remote;
};

} // namespace vevuvi
