/*
 * Builds the JSON answers of the account routes and reads their request bodies. The functions keep
 * no state: the map builders give plain maps, which a route may extend before ok() wraps them as
 * an answer, while error() and the two avatar functions give finished answers.
 */
#include "support/network/fake_account_wire.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing::account_wire {

FakeServerAnswer error(int status, const QString &code)
{
    return FakeServerAnswer::json(status, Value(ValueMap{{u"code"_s, code}, {u"message"_s, code}}));
}

FakeServerAnswer ok(const ValueMap &body)
{
    return FakeServerAnswer::json(200, Value(body));
}

// Lets no parse failure out: valid JSON that is not an object falls back to the empty map, and a
// throw from json() is caught here. Callers then meet missing members, and their own checks pick
// the error.
ValueMap bodyOf(const FakeServerRequest &request)
{
    try {
        return request.json().asMap().value_or(ValueMap());
    } catch (...) {
        return {};
    }
}

// Text of spaces alone comes back empty, the same as an absent member.
QString trimmedText(const ValueMap &body, const QString &key)
{
    return body.value(key).asString().value_or(QString()).trimmed();
}

ValueMap challenge(const QString &id, qint64 expiresIn, qint64 resendAfter)
{
    return ValueMap{{u"challengeId"_s, id}, {u"expiresIn"_s, expiresIn}, {u"resendAfter"_s, resendAfter}};
}

ValueMap tokenBundle(const FakeAuthRoutes::IssuedPair &pair, const QString &userId, bool isNewUser,
                     bool profileCompleted, bool emailVerified)
{
    return ValueMap{{u"userId"_s, userId},
                    {u"isNewUser"_s, isNewUser},
                    {u"profileCompleted"_s, profileCompleted},
                    {u"emailVerified"_s, emailVerified},
                    {u"accessToken"_s, pair.accessToken},
                    {u"refreshToken"_s, pair.refreshToken},
                    {u"tokenType"_s, u"bearer"_s},
                    {u"accessTokenExpiresIn"_s, pair.accessTokenExpiresIn},
                    {u"refreshTokenExpiresIn"_s, pair.refreshTokenExpiresIn}};
}

ValueMap phoneCodeCheck(int attemptsRemaining, bool verified, const QString &challengeId)
{
    return ValueMap{
        {u"attemptsRemaining"_s, attemptsRemaining}, {u"verified"_s, verified}, {u"challengeId"_s, challengeId}};
}

// The two account members come as Value, so whatever type the record holds is passed on unchanged.
ValueMap session(const QString &userId, const QString &sessionKey, const Value &profileCompleted,
                 const Value &accountStatus, const QString &expiresAt)
{
    return ValueMap{{u"userId"_s, userId},
                    {u"sessionKey"_s, sessionKey},
                    {u"profileCompleted"_s, profileCompleted},
                    {u"accountStatus"_s, accountStatus},
                    {u"sessionExpiresAt"_s, expiresAt}};
}

FakeServerAnswer avatarStored(const QString &fileId, const QString &contentType, qint64 sizeBytes, bool replaced)
{
    return ok(ValueMap{{u"avatarPresent"_s, true},
                       {u"avatarFileId"_s, fileId},
                       {u"contentType"_s, contentType},
                       {u"sizeBytes"_s, sizeBytes},
                       {u"replaced"_s, replaced}});
}

// avatarPresent is false either way; removed tells whether there was one to delete.
FakeServerAnswer avatarRemoved(bool removed)
{
    return ok(ValueMap{{u"avatarPresent"_s, false}, {u"removed"_s, removed}});
}

} // namespace vevuvi::testing::account_wire
