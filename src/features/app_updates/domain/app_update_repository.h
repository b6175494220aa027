#pragma once

#include "features/app_updates/domain/app_update_info.h"

#include <QCoroTask>
#include <QString>

namespace vevuvi {

// Asks the server whether this build is current.
class AppUpdateRemoteDataSource {
public:
    virtual ~AppUpdateRemoteDataSource() = default;
    virtual QCoro::Task<AppUpdateInfo> check(QString platform, int buildNumber, QString versionName,
                                             QString channel) = 0;
};

class AppUpdateRepository {
public:
    virtual ~AppUpdateRepository() = default;
    // The client's failures pass through unmapped.
    virtual QCoro::Task<AppUpdateInfo> check(QString platform, int buildNumber, QString versionName) = 0;
};

} // namespace vevuvi
