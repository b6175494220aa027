#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ServiceLocator;
class SyncManager;

// The sync engine as the root view drives it: account activation and one pass.
class RootSyncServices {
public:
    virtual ~RootSyncServices() = default;
    virtual QCoro::Task<bool> activateAccount(QString userId) = 0;
    virtual QCoro::Task<void> deactivateAccount() = 0;
    virtual QCoro::Task<void> synchronize() = 0;

    static std::shared_ptr<RootSyncServices> over(std::shared_ptr<SyncManager> manager);
    // The registered services, else the registered engine, else null.
    static std::shared_ptr<RootSyncServices> resolve(ServiceLocator &container);
};

} // namespace vevuvi
