/*
 * Checks how users, sessions and stored account records are read from maps and written back. Two
 * builders supply a complete user and a session around it, and the tests then change single keys
 * through helpers that work on copies, so one case cannot affect another. A parameterised table
 * sends its user maps through both the user reader and the session reader, because a session
 * embeds its user. The remaining tests cover expiry limits, round trips through JSON text, key
 * order, initials, equality and the shape of the account record.
 */
#include "core/shared/json.h"
#include "features/auth/data/auth_model.h"
#include "features/auth/domain/auth_session.h"
#include "features/auth/domain/user.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Leaves out linked providers, account status and the flags, so a case that adds one of them shows
// the effect of that key alone.
ValueMap userMap()
{
    return ValueMap{{u"id"_s, u"u-1"_s},
                    {u"email"_s, u"a@b.test"_s},
                    {u"displayName"_s, u"Ana Lee"_s},
                    {u"createdAt"_s, u"2024-03-20T08:30:00.000Z"_s}};
}

// Taking the user as a parameter lets a changed user sit inside an otherwise complete session, so
// a failed read is down to the user.
ValueMap sessionMap(ValueMap user = userMap())
{
    return ValueMap{{u"id"_s, u"s-1"_s},
                    {u"user"_s, user},
                    {u"createdAt"_s, u"2024-03-20T08:30:00.000Z"_s},
                    {u"expiresAt"_s, u"2024-03-21T08:30:00.000Z"_s},
                    {u"provider"_s, u"phone"_s},
                    {u"isCurrent"_s, true}};
}

// The map is taken by value, so the caller's copy stays as it was and calls can be nested.
// Inserting under a key that is already there replaces its value.
ValueMap with(ValueMap map, const QString &key, Value value)
{
    map.insert(key, std::move(value));
    return map;
}

ValueMap without(ValueMap map, const QString &key)
{
    map.remove(key);
    return map;
}

// The name becomes part of the generated test name, so it must be unique in the table and made of
// characters gtest accepts there.
struct UserCase {
    const char *name;
    ValueMap json;
    // Checks the read user; null means the map must not read.
    std::function<void(const User &)> check;
};

class UserReading : public ::testing::TestWithParam<UserCase> {};

TEST_P(UserReading, ReadsAsTheRecordsSay)
{
    const UserCase &c = GetParam();
    const std::optional<User> user = User::fromJson(c.json);
    const std::optional<AuthSession> session = AuthSession::fromJson(sessionMap(c.json));
    // A row with `{}` as its check holds an empty std::function, which converts to false. The
    // return below matters, since calling an empty function would throw.
    if (!c.check) {
        EXPECT_FALSE(user);
        EXPECT_FALSE(session) << "the session around an unreadable user reads";
        return;
    }
    // Both asserts stop the test before the optional is dereferenced.
    ASSERT_TRUE(user);
    ASSERT_TRUE(session);
    c.check(*user);
}

// The rows show two kinds of bad input. An empty id, or a createdAt that is absent or not ISO
// text, makes the whole user unreadable. Other keys fall back: an absent email reads as empty, a
// bad birth date is dropped, and providers that are not a list give an empty list. The list
// google, google, fax, 5 ends as a single google.
INSTANTIATE_TEST_SUITE_P(
    Records, UserReading,
    ::testing::Values(
        UserCase{"NoEmail", without(userMap(), u"email"_s), [](const User &u) { EXPECT_EQ(u.email, u""_s); }},
        UserCase{"NoCreatedAt", without(userMap(), u"createdAt"_s), {}},
        UserCase{"CreatedAtNotIso", with(userMap(), u"createdAt"_s, u"yesterday"_s), {}},
        UserCase{"EmptyId", with(userMap(), u"id"_s, u""_s), {}},
        UserCase{"NumericIdBecomesText", with(userMap(), u"id"_s, 42), [](const User &u) { EXPECT_EQ(u.id, u"42"_s); }},
        UserCase{
            "ProvidersDeduplicatedUnknownSkipped",
            with(userMap(), u"linkedProviders"_s, ValueList{u"google"_s, u"google"_s, u"fax"_s, 5}),
            [](const User &u) { EXPECT_EQ(u.linkedProviders, QList<LinkedAuthProvider>{LinkedAuthProvider::google}); }},
        UserCase{"ProvidersNotAList", with(userMap(), u"linkedProviders"_s, u"google"_s),
                 [](const User &u) { EXPECT_TRUE(u.linkedProviders.isEmpty()); }},
        UserCase{"StatusWithCapitalIsUnknown", with(userMap(), u"accountStatus"_s, u"Active"_s),
                 [](const User &u) {
                     // The match is case-sensitive, so the capital makes the status unknown.
                     // Writing the user back then stores "unknown", and the text that was read is
                     // lost.
                     EXPECT_EQ(u.accountStatus, AccountStatus::unknown);
                     EXPECT_EQ(u.toJson().value(u"accountStatus"_s), Value(u"unknown"_s));
                 }},
        UserCase{"StatusExact", with(userMap(), u"accountStatus"_s, u"pending_profile"_s),
                 [](const User &u) { EXPECT_EQ(u.accountStatus, AccountStatus::pendingProfile); }},
        UserCase{"FlagsOnlyForBooleanTrue",
                 with(with(with(userMap(), u"isEmailVerified"_s, u"true"_s), u"avatarPresent"_s, 1),
                      u"profileCompleted"_s, true),
                 [](const User &u) {
                     // The text "true" and the number 1 do not set a flag; the boolean does.
                     EXPECT_FALSE(u.isEmailVerified);
                     EXPECT_FALSE(u.avatarPresent);
                     EXPECT_TRUE(u.profileCompleted);
                 }},
        UserCase{"BadBirthDateLeftOut", with(userMap(), u"birthDate"_s, u"soon"_s),
                 [](const User &u) { EXPECT_FALSE(u.birthDate); }}),
    [](const ::testing::TestParamInfo<UserCase> &info) { return std::string(info.param.name); });

TEST(AuthSessionRecord, MissingIsCurrentReadsCurrent_UnknownProviderReadsUnknown)
{
    const std::optional<AuthSession> session =
        AuthSession::fromJson(with(without(sessionMap(), u"isCurrent"_s), u"provider"_s, u"carrier-pigeon"_s));
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->isCurrent);
    EXPECT_EQ(session->provider, AuthProvider::unknown);
    // An explicit false is kept, so the default of true fills in for an absent key and does not
    // override a stored answer.
    EXPECT_FALSE(AuthSession::fromJson(with(sessionMap(), u"isCurrent"_s, false))->isCurrent);
    // A user given as plain text instead of a map makes the session unreadable.
    EXPECT_FALSE(AuthSession::fromJson(with(sessionMap(), u"user"_s, u"u-1"_s)));
}

TEST(AuthSessionRecord, ExpiryCountsTheEndAsExpired_ExtensionOnlyWhenLater)
{
    AuthSession session = *AuthSession::fromJson(sessionMap());
    const DateTime end = session.expiresAt;
    // The end instant is already outside the valid span; one millisecond earlier is still inside.
    EXPECT_TRUE(session.isExpiredAt(end));
    EXPECT_FALSE(session.isExpiredAt(end - 1ms));

    // The session ends at 08:30, so the extension moves the limit to 09:30. One microsecond before
    // that is valid, and 09:30 itself is expired.
    const AuthSession extended = session.withLocalRouteExtendedUntil(end + 1h);
    EXPECT_FALSE(extended.isExpiredAt(end));
    EXPECT_FALSE(extended.isExpiredAt(end + 1h - 1us));
    EXPECT_TRUE(extended.isExpiredAt(end + 1h));

    // An extension to 07:30 lies before the session's own end, so the later instant, 08:30, still
    // decides.
    const AuthSession earlier = session.withLocalRouteExtendedUntil(end - 1h);
    EXPECT_EQ(earlier.localRouteExpiresAt(), end);
    EXPECT_TRUE(earlier.isExpiredAt(end));
    // Passing nullopt removes an extension that was set before.
    EXPECT_FALSE(extended.withLocalRouteExtendedUntil(std::nullopt).localRouteExtendedUntil);
}

TEST(AuthSessionRecord, RoundTripDropsTheExtensionAndKeepsInstantsInLocalTime)
{
    AuthSession session = *AuthSession::fromJson(sessionMap());
    session.deviceName = u"Desk"_s;
    // The last argument is five microseconds. They must appear as .000005 in the text below, which
    // would fail if instants were cut to milliseconds.
    session.user.lastSignedInAt = DateTime::utc(2024, 3, 20, 9, 0, 0, 0, 5);
    // The extension is set on a returned copy, so the result has to be assigned back.
    session = session.withLocalRouteExtendedUntil(session.expiresAt + 1h);

    const ValueMap json = session.toJson();
    EXPECT_FALSE(json.contains(u"localRouteExtendedUntil"_s));
    // Keys are compared as a list, so their order counts as well as their presence.
    EXPECT_EQ(json.keys(), (ValueList{u"id"_s, u"user"_s, u"createdAt"_s, u"expiresAt"_s, u"provider"_s, u"isCurrent"_s,
                                      u"deviceName"_s}));
    EXPECT_EQ(json.value(u"user"_s).get(u"lastSignedInAt"_s), Value(u"2024-03-20T09:00:00.000005Z"_s));

    // Going through JSON text, and not handing the map straight over, makes the test cover what
    // storage would really hold.
    const AuthSession back = *AuthSession::fromJson(parseJson(toJson(Value(json))).toMap());
    EXPECT_FALSE(back.localRouteExtendedUntil);
    // Instants come back in local time although the text is UTC, so the checks below compare
    // moments and not calendar fields.
    EXPECT_FALSE(back.createdAt.isUtc());
    EXPECT_TRUE(back.createdAt.isAtSameMomentAs(session.createdAt));
    EXPECT_TRUE(back.user.lastSignedInAt->isAtSameMomentAs(*session.user.lastSignedInAt));
    // Writing the reread session gives identical text, so repeated saving and loading does not
    // change the record.
    EXPECT_EQ(toJson(Value(back.toJson())), toJson(Value(json)));
}

TEST(UserRecord, WritesKeysInOrder_OptionalOnesOnlyWhenSet)
{
    User user = *User::fromJson(userMap());
    // Four keys were read but eleven are written: flags, status and providers appear with their
    // defaults, while unset optional fields such as phone are left out.
    EXPECT_EQ(user.toJson().keys(),
              (ValueList{u"id"_s, u"email"_s, u"displayName"_s, u"createdAt"_s, u"avatarPresent"_s,
                         u"isEmailVerified"_s, u"isPhoneVerified"_s, u"isLocalAccount"_s, u"profileCompleted"_s,
                         u"accountStatus"_s, u"linkedProviders"_s}));
    user.phone = u"+989121234567"_s;
    user.gender = u"female"_s;
    // Index 4 is the place right after createdAt, so the two optional keys are inserted there and
    // avatarPresent moves back.
    EXPECT_EQ(user.toJson().keys().mid(4, 2), (ValueList{u"phone"_s, u"gender"_s}));
}

// Blanking one source after another exposes the next: display name, username, email, then "?".
// Names of spaces count as blank, and the double space inside the username adds no empty initial.
TEST(UserRecord, InitialsFallBackToUserNameThenEmail)
{
    User user = *User::fromJson(userMap());
    EXPECT_EQ(user.initials(), u"AL"_s);
    user.displayName = u"   "_s;
    user.username = u"sara  jamali"_s;
    EXPECT_EQ(user.initials(), u"SJ"_s);
    user.username = u"  "_s;
    user.email = u"solo@x"_s;
    EXPECT_EQ(user.initials(), u"S"_s);
    user.email = u""_s;
    EXPECT_EQ(user.initials(), u"?"_s);
}

TEST(UserRecord, EqualityByIdAlone_CopyReplacesThreeFields)
{
    User a = *User::fromJson(userMap());
    User b = a;
    b.email = u"other@x"_s;
    // The emails differ and the users still compare equal, so a test that cares about contents
    // must compare fields.
    EXPECT_EQ(a, b);
    const User copy = a.copyWith(AccountStatus::active, DateTime::utc(2025, 1, 1), true);
    EXPECT_EQ(copy.accountStatus, AccountStatus::active);
    EXPECT_TRUE(copy.profileCompleted);
    EXPECT_EQ(copy.email, a.email);
}

TEST(AuthModelRecord, UserRecordHasExactlyTheStoredKeys)
{
    // The stored account has a different shape from the user's JSON: it adds kind and the password
    // keys and has no avatar flag, status or providers.
    const ValueMap map = AuthModel::user(*User::fromJson(userMap())).toMap();
    EXPECT_EQ(map.keys(), (ValueList{u"kind"_s, u"id"_s, u"email"_s, u"displayName"_s, u"createdAt"_s,
                                     u"lastSignedInAt"_s, u"avatarUrl"_s, u"isEmailVerified"_s, u"isLocalAccount"_s,
                                     u"passwordHash"_s, u"passwordSalt"_s, u"passwordIterations"_s}));
    EXPECT_EQ(map.value(u"kind"_s), Value(u"user"_s));
    // An unset sign-in time is stored as a null under its key, where the user's JSON omits the
    // key.
    EXPECT_TRUE(map.value(u"lastSignedInAt"_s).isNull());
    // The iteration count is filled in even though this user was given no password.
    EXPECT_EQ(map.value(u"passwordIterations"_s), Value(120000));
}

} // namespace
} // namespace vevuvi
