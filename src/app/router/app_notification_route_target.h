#pragma once

#include "core/notifications/notification_navigation_handler.h"

#include <memory>

namespace vevuvi {

class NavigationService;

// The notification navigation handler's view of the route table and the navigation service.
// A reminder's link whose screen lives under another path leads to that path.
class AppNotificationRouteTarget final : public NotificationRouteTarget {
public:
    explicit AppNotificationRouteTarget(std::shared_ptr<NavigationService> navigation);

    QString entityPath(Entity entity, const QString &id) const override;
    std::optional<QString> knownPath(const QString &location) const override;
    QCoro::Task<std::any> pushNamed(QString path) override;

private:
    std::shared_ptr<NavigationService> _navigation;
};

} // namespace vevuvi
