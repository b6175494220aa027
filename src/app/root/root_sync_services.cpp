/*
 * Puts a sync manager's account and synchronisation calls behind the small interface the root view
 * uses. resolve() decides what stands behind that interface, and over() wraps a given manager,
 * which the wrapper then keeps alive through shared ownership.
 */
#include "app/root/root_sync_services.h"

#include "core/di/service_locator.h"
#include "core/sync/sync_manager.h"

namespace vevuvi {
namespace {

class EngineSyncServices final : public RootSyncServices {
public:
    explicit EngineSyncServices(std::shared_ptr<SyncManager> manager) : _manager(std::move(manager)) {}

    QCoro::Task<bool> activateAccount(QString userId) override
    {
        QCoro::Task<bool> activation = _manager->activateAccount(std::move(userId));
        const bool activated = co_await std::move(activation);
        co_return activated;
    }
    QCoro::Task<void> deactivateAccount() override
    {
        QCoro::Task<void> deactivation = _manager->deactivateAccount();
        co_await std::move(deactivation);
    }
    QCoro::Task<void> synchronize() override
    {
        // The progress the pass returns is dropped: callers learn only that it ended.
        QCoro::Task<SyncProgress> pass = _manager->synchronize();
        co_await std::move(pass);
    }

private:
    std::shared_ptr<SyncManager> _manager;
};

} // namespace

std::shared_ptr<RootSyncServices> RootSyncServices::over(std::shared_ptr<SyncManager> manager)
{
    return std::make_shared<EngineSyncServices>(std::move(manager));
}

std::shared_ptr<RootSyncServices> RootSyncServices::resolve(ServiceLocator &container)
{
    // A directly registered implementation wins over the manager, so the wrapper can be replaced
    // without touching the engine.
    if (container.isRegistered<RootSyncServices>())
        return container.get<RootSyncServices>();
    // Each call that gets here builds a new wrapper around the registered manager.
    if (container.isRegistered<SyncManager>())
        return over(container.get<SyncManager>());
    // Callers must expect null when neither service is registered.
    return nullptr;
}

} // namespace vevuvi
