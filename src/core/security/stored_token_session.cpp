#include "core/security/stored_token_session.h"

#include "core/shared/json_fields.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr auto refreshLeadTime = std::chrono::seconds(120);

// A stored value as text: text as it is, numbers and booleans in their plain form; absent,
// null, lists and maps give none.
std::optional<QString> textOf(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (value == nullptr)
        return std::nullopt;
    switch (value->kind()) {
    case ValueKind::string:
        return value->toString();
    case ValueKind::int64:
        return QString::number(value->toInt());
    case ValueKind::float64:
        return QString::number(value->toDouble(), 'g', 17);
    case ValueKind::boolean:
        return value->toBool() ? u"true"_s : u"false"_s;
    case ValueKind::bigInt:
        return value->toBigInt();
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return value->toDateTime().toIso8601String();
    default:
        return std::nullopt;
    }
}

} // namespace

bool StoredTokenSession::isAccessExpired(const DateTime &now) const
{
    return !accessExpiresAt.isAfter(now);
}

bool StoredTokenSession::isRefreshExpired(const DateTime &now, Duration clockSkew) const
{
    return !refreshExpiresAt.isAfter(now.add(clockSkew));
}

bool StoredTokenSession::shouldRefreshAccess(const DateTime &now) const
{
    return !accessExpiresAt.isAfter(now.add(refreshLeadTime));
}

ValueMap StoredTokenSession::toJson() const
{
    ValueMap json;
    json.insert(u"accessToken"_s, accessToken);
    json.insert(u"refreshToken"_s, refreshToken);
    json.insert(u"accessExpiresAt"_s, accessExpiresAt.toUtc().toIso8601String());
    json.insert(u"refreshExpiresAt"_s, refreshExpiresAt.toUtc().toIso8601String());
    json.insert(u"tokenType"_s, tokenType);
    if (userId && !userId->trimmed().isEmpty())
        json.insert(u"userId"_s, *userId);
    return json;
}

std::optional<StoredTokenSession> StoredTokenSession::fromJson(const ValueMap &json)
{
    const std::optional<QString> access = textOf(json, u"accessToken"_s);
    const std::optional<QString> refresh = textOf(json, u"refreshToken"_s);
    if (!access || access->trimmed().isEmpty() || !refresh || refresh->trimmed().isEmpty())
        return std::nullopt;
    const std::optional<DateTime> accessEnd = utcTimeOf(json.value(u"accessExpiresAt"_s));
    const std::optional<DateTime> refreshEnd = utcTimeOf(json.value(u"refreshExpiresAt"_s));
    if (!accessEnd || !refreshEnd)
        return std::nullopt;

    StoredTokenSession session;
    session.accessToken = *access;
    session.refreshToken = *refresh;
    session.accessExpiresAt = *accessEnd;
    session.refreshExpiresAt = *refreshEnd;
    session.tokenType = textOf(json, u"tokenType"_s).value_or(u"bearer"_s);
    session.userId = textOf(json, u"userId"_s);
    return session;
}

} // namespace vevuvi
