#pragma once

#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The optional parts of a NotificationPayload, for designated initialisers:
// NotificationPayload(u"/tasks/1"_s, {.entityType = u"task"_s, .entityId = u"1"_s}).
struct NotificationPayloadOptions {
    qint64 version = 1;
    QString action = QStringLiteral("open");
    std::optional<QString> entityType;
    std::optional<QString> entityId;
    ValueMap data;
};

// Where a tapped notification leads (a local path or a destination name), what to do
// there and which record it concerns, plus free data. Immutable.
class NotificationPayload {
public:
    explicit NotificationPayload(QString route, NotificationPayloadOptions options = {});

    qint64 version() const noexcept { return _version; }
    const QString &route() const noexcept { return _route; }
    const QString &action() const noexcept { return _action; }
    const std::optional<QString> &entityType() const noexcept { return _entityType; }
    const std::optional<QString> &entityId() const noexcept { return _entityId; }
    // Text keys only (other keys are turned into text at construction).
    const ValueMap &data() const noexcept { return _data; }

    // {"version", "route", "action"[, "entityType"][, "entityId"][, "data"]} in that
    // order; the optional keys only when set and, for data, not empty.
    ValueMap toJson() const;
    // The JSON text of toJson(). Throws ArgumentError when data holds a value JSON
    // cannot carry (bytes and the like).
    QString encode() const;

    // Lenient reading of the keys of toJson(); never validates the route.
    static NotificationPayload fromJson(const ValueMap &json);
    // The payload of a JSON object text; nullopt for a missing or blank text and for
    // anything that is not a readable JSON object. Never throws.
    static std::optional<NotificationPayload> tryDecode(const std::optional<QString> &text);
    // A payload from the data of a push message, through an allow-list of destinations
    // and a strict id check; anything unexpected leads to "today". Never throws.
    static NotificationPayload fromUntrustedRemoteData(const ValueMap &data);

    // Field by field; data compared key by key in order.
    bool operator==(const NotificationPayload &other) const;

private:
    qint64 _version;
    QString _route;
    QString _action;
    std::optional<QString> _entityType;
    std::optional<QString> _entityId;
    ValueMap _data;
};

} // namespace vevuvi
