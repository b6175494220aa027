/*
 * Works out when a session ends and converts it to and from JSON. An extension affects the expiry
 * checks but is left out of the JSON, so a session that is stored and read back falls back to
 * expiresAt.
 */
#include "features/auth/domain/auth_session.h"

#include "features/auth/domain/json_text.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DateTime AuthSession::localRouteExpiresAt() const
{
    if (localRouteExtendedUntil && localRouteExtendedUntil->isAfter(expiresAt))
        return *localRouteExtendedUntil;
    return expiresAt;
}

bool AuthSession::isExpiredAt(const DateTime &time) const
{
    // The end itself already counts as expired: a session ending at 12:00 is valid at 11:59 and
    // expired at 12:00.
    return !localRouteExpiresAt().isAfter(time);
}

AuthSession AuthSession::withLocalRouteExtendedUntil(std::optional<DateTime> until) const
{
    AuthSession copy = *this;
    copy.localRouteExtendedUntil = std::move(until);
    return copy;
}

ValueMap AuthSession::toJson() const
{
    ValueMap json;
    json.insert(u"id"_s, id);
    json.insert(u"user"_s, user.toJson());
    json.insert(u"createdAt"_s, auth_json::utcIso(createdAt));
    json.insert(u"expiresAt"_s, auth_json::utcIso(expiresAt));
    json.insert(u"provider"_s, enumName(provider));
    json.insert(u"isCurrent"_s, isCurrent);
    if (deviceName)
        json.insert(u"deviceName"_s, *deviceName);
    if (devicePlatform)
        json.insert(u"devicePlatform"_s, *devicePlatform);
    return json;
}

std::optional<AuthSession> AuthSession::fromJson(const ValueMap &json)
{
    const std::optional<QString> id = auth_json::textOf(json.value(u"id"_s));
    const std::optional<DateTime> createdAt = auth_json::localDateTimeOf(json.value(u"createdAt"_s));
    const std::optional<DateTime> expiresAt = auth_json::localDateTimeOf(json.value(u"expiresAt"_s));
    const std::optional<ValueMap> userMap = json.value(u"user"_s).asMap();
    // Id, both times and user are required; if one is missing or unreadable, there is no session
    // at all instead of a partly filled one.
    if (!id || id->isEmpty() || !createdAt || !expiresAt || !userMap)
        return std::nullopt;
    std::optional<User> user = User::fromJson(*userMap);
    if (!user)
        return std::nullopt;
    AuthSession session;
    session.id = *id;
    session.user = std::move(*user);
    session.createdAt = *createdAt;
    session.expiresAt = *expiresAt;
    const std::optional<QString> provider = auth_json::textOf(json.value(u"provider"_s));
    // A missing or unrecognised provider doesn't reject the session; it becomes unknown.
    session.provider = provider ? enumFromName<AuthProvider>(*provider, AuthProvider::unknown) : AuthProvider::unknown;
    const Value current = json.value(u"isCurrent"_s);
    // Only a real boolean false makes the session not current. A missing key, or the text "false",
    // leaves it current.
    session.isCurrent = !(current.isBool() && !current.toBool());
    session.deviceName = auth_json::textOf(json.value(u"deviceName"_s));
    session.devicePlatform = auth_json::textOf(json.value(u"devicePlatform"_s));
    return session;
}

} // namespace vevuvi
