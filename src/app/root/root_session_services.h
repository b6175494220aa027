#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ServiceLocator;
struct AuthSession;

// The notification session and the analytics services as the root view drives them along the
// signed-in account. The container's services stand behind the default one; a service that is
// not registered is skipped.
class RootSessionServices {
public:
    virtual ~RootSessionServices() = default;

    virtual QCoro::Task<void> initializeNotifications() = 0;
    virtual QCoro::Task<void> reconcileNotifications(AuthSession session) = 0;
    virtual QCoro::Task<void> markNotificationsSignedOut() = 0;

    // Initialises local analytics when it is not yet, then the upload.
    virtual QCoro::Task<void> initializeAnalytics() = 0;
    virtual void reloadAnalyticsScope() = 0;
    virtual QCoro::Task<void> reconcileAnalyticsUpload() = 0;
    virtual void markAnalyticsSignedOut() = 0;

    // Over the container's NotificationSessionCoordinator, AnalyticsService and
    // AnalyticsUploadCoordinator, each resolved when first used.
    static std::shared_ptr<RootSessionServices> fromContainer(ServiceLocator &container);
};

} // namespace vevuvi
