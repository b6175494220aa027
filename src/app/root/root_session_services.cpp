/*
 * Forwards the root view's notification and analytics steps to services looked up in the
 * container. Each method resolves its service at the moment of the call and finishes without
 * effect when it isn't registered, so callers need no checks of their own. No state is kept here
 * besides the pointer to the container.
 */
#include "app/root/root_session_services.h"

#include "core/analytics/analytics_upload_coordinator.h"
#include "core/analytics/local_analytics_service.h"
#include "core/di/service_locator.h"
#include "core/notification_session/notification_session_coordinator.h"
#include "features/auth/domain/auth_session.h"

namespace vevuvi {

namespace {

class ContainerSessionServices final : public RootSessionServices {
public:
    explicit ContainerSessionServices(ServiceLocator &container) : _container(&container) {}

    QCoro::Task<void> initializeNotifications() override
    {
        // The shared pointer lives in the coroutine's frame across the wait, so the service stays
        // alive until initialisation ends.
        if (auto notifications = tryGet<NotificationSessionCoordinator>())
            co_await notifications->initialize();
    }

    QCoro::Task<void> reconcileNotifications(AuthSession session) override
    {
        if (auto notifications = tryGet<NotificationSessionCoordinator>()) {
            // The session arrives by value because a reference could dangle once the coroutine is
            // suspended. Only the session id and user id are passed on, in that order.
            const NotificationAccountSession account{session.id, session.user.id};
            QCoro::Task<void> reconciling = notifications->reconcile(account);
            co_await std::move(reconciling);
        }
    }

    QCoro::Task<void> markNotificationsSignedOut() override
    {
        if (auto notifications = tryGet<NotificationSessionCoordinator>())
            co_await notifications->markSignedOut();
    }

    QCoro::Task<void> initializeAnalytics() override
    {
        if (auto analytics = tryGet<AnalyticsService>()) {
            // Only the local implementation is asked whether it is already initialised. Any other
            // implementation gets initialize() on each call and has to cope with repeats.
            auto *local = dynamic_cast<LocalAnalyticsService *>(analytics.get());
            if (!local || !local->isInitialized())
                analytics->initialize();
        }
        if (auto upload = tryGet<AnalyticsUploadCoordinator>())
            upload->initialize();
        // Nothing above is awaited; this statement makes the method a coroutine, as the
        // interface's return type needs.
        co_return;
    }

    void reloadAnalyticsScope() override
    {
        if (auto analytics = tryGet<AnalyticsService>())
            analytics->reloadActiveScope();
    }

    QCoro::Task<void> reconcileAnalyticsUpload() override
    {
        if (auto upload = tryGet<AnalyticsUploadCoordinator>())
            co_await upload->reconcileAuthenticated();
    }

    void markAnalyticsSignedOut() override
    {
        if (auto upload = tryGet<AnalyticsUploadCoordinator>())
            upload->markSignedOut();
    }

private:
    template <typename T>
    std::shared_ptr<T> tryGet() const
    {
        // Asking first turns a missing registration into null instead of a failed lookup.
        return _container->isRegistered<T>() ? _container->get<T>() : nullptr;
    }

    // Not owned: the container must outlive this object and any of its tasks still running.
    ServiceLocator *_container;
};

} // namespace

std::shared_ptr<RootSessionServices> RootSessionServices::fromContainer(ServiceLocator &container)
{
    return std::make_shared<ContainerSessionServices>(container);
}

} // namespace vevuvi
