#pragma once

#include <QCoroTask>
#include <QString>

#include <any>
#include <memory>
#include <optional>

namespace vevuvi {

class NotificationPayload;

// What the handler needs of the application's route table and navigator; the application
// shell implements it over its routes and navigation service.
class NotificationRouteTarget {
public:
    enum class Entity { task, habit, goal, supportTicket };

    virtual ~NotificationRouteTarget() = default;

    // The details path of one entity (the id is encoded as the route table does).
    virtual QString entityPath(Entity entity, const QString &id) const = 0;
    // The normalised path when the route table knows the location, else none.
    virtual std::optional<QString> knownPath(const QString &location) const = 0;
    // Pushes the route; the task completes when the pushed route is popped.
    virtual QCoro::Task<std::any> pushNamed(QString path) = 0;
};

// Turns a tapped notification's payload into one route of the application and opens it.
// Local notifications carry local paths ("/tasks/<id>"), push messages destination names
// ("task" with an entity id). Only paths the route table knows are ever opened; anything
// else leads to "/dashboard".
class NotificationNavigationHandler {
public:
    explicit NotificationNavigationHandler(std::shared_ptr<NotificationRouteTarget> target);

    // The route for a payload.
    QString resolve(const NotificationPayload &payload) const;
    // The route for a payload's route and entity id. Routes compare exactly (case-sensitive).
    QString resolve(const QString &route, const std::optional<QString> &entityId) const;

    // Pushes the resolved route; completes once the push is made. A failing push reaches
    // the caller.
    QCoro::Task<void> handle(NotificationPayload payload);

private:
    std::shared_ptr<NotificationRouteTarget> _target;
};

} // namespace vevuvi
