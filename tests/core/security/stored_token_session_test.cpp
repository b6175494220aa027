/*
 * Fixes the expiry limits and the JSON form of a stored token session. Sessions are built with end
 * times relative to one constant instant, which is also passed to the expiry checks, so results do
 * not depend on when the tests run. The JSON tests write a session out, alter single keys and read
 * it back, expecting either a complete session or an empty result.
 */
#include "core/security/stored_token_session.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The expected time strings below are worked out from this instant, so changing it means changing
// them as well.
const DateTime now = DateTime::utc(2024, 3, 20, 8, 30);

// Offsets count from now and may be negative for a time already past. The token type and user id
// keep their defaults.
StoredTokenSession sessionEnding(Duration accessIn, Duration refreshIn)
{
    StoredTokenSession session;
    session.accessToken = u"access-1"_s;
    session.refreshToken = u"refresh-1"_s;
    session.accessExpiresAt = now + accessIn;
    session.refreshExpiresAt = now + refreshIn;
    return session;
}

struct ExpiryCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    Duration accessIn;
    bool accessExpired;
    bool shouldRefresh;
};

class StoredTokenSessionAccessExpiry : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(StoredTokenSessionAccessExpiry, Boundaries)
{
    const ExpiryCase &c = GetParam();
    // The refresh token ends a fixed 10 h ahead, so the outcome varies with the access token
    // alone.
    const StoredTokenSession session = sessionEnding(c.accessIn, 10h);
    EXPECT_EQ(session.isAccessExpired(now), c.accessExpired);
    EXPECT_EQ(session.shouldRefreshAccess(now), c.shouldRefresh);
}

// Two inclusive limits are probed. An access token is expired once its end is no later than now,
// so 0 s left is expired and 1 us is not. A refresh is due with 120 s or less left, so 120 s gives
// true and 120 s + 1 us gives false.
INSTANTIATE_TEST_SUITE_P(Table, StoredTokenSessionAccessExpiry,
                         ::testing::Values(ExpiryCase{"past", -1s, true, true}, ExpiryCase{"endsNow", 0s, true, true},
                                           ExpiryCase{"oneMicrosecondLeft", 1us, false, true},
                                           ExpiryCase{"endsIn120s", 120s, false, true},
                                           ExpiryCase{"endsJustAfter120s", 120s + 1us, false, false},
                                           ExpiryCase{"endsInAnHour", 1h, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StoredTokenSession, RefreshExpiry_CountsTheSkew)
{
    EXPECT_TRUE(sessionEnding(-1h, 0s).isRefreshExpired(now));
    EXPECT_FALSE(sessionEnding(-1h, 1us).isRefreshExpired(now));
    // The skew moves the limit forward: with 30 s of it, a token ending in exactly 30 s is already
    // expired, and one microsecond more keeps it valid.
    EXPECT_TRUE(sessionEnding(-1h, 30s).isRefreshExpired(now, 30s));
    EXPECT_FALSE(sessionEnding(-1h, 30s + 1us).isRefreshExpired(now, 30s));
}

TEST(StoredTokenSession, ToJson_KeysInOrderTimesInUtc)
{
    StoredTokenSession session = sessionEnding(15min, 30h);
    // Held in local time so that the "Z" time expected below has to come from a conversion to UTC.
    session.accessExpiresAt = session.accessExpiresAt.toLocal();
    session.userId = u"user-7"_s;
    const ValueMap json = session.toJson();
    EXPECT_EQ(json.keys(), (ValueList{u"accessToken"_s, u"refreshToken"_s, u"accessExpiresAt"_s, u"refreshExpiresAt"_s,
                                      u"tokenType"_s, u"userId"_s}));
    EXPECT_EQ(json.value(u"accessExpiresAt"_s), Value(u"2024-03-20T08:45:00.000Z"_s));
    // 08:30 plus 30 h is 14:30 on the next day.
    EXPECT_EQ(json.value(u"refreshExpiresAt"_s), Value(u"2024-03-21T14:30:00.000Z"_s));
    EXPECT_EQ(json.value(u"tokenType"_s), Value(u"bearer"_s));

    // A missing and a blank id are treated alike: the key is left out and not written as null or
    // blank.
    for (const std::optional<QString> &id : {std::optional<QString>(), std::optional<QString>(u"  "_s)}) {
        session.userId = id;
        EXPECT_FALSE(session.toJson().contains(u"userId"_s));
    }
}

TEST(StoredTokenSession, FromJson_RoundTripsAndFillsDefaults)
{
    StoredTokenSession session = sessionEnding(15min, 30h);
    session.userId = u"user-7"_s;
    EXPECT_EQ(StoredTokenSession::fromJson(session.toJson()), session);

    ValueMap bare = session.toJson();
    bare.remove(u"tokenType"_s);
    bare.remove(u"userId"_s);
    const std::optional<StoredTokenSession> read = StoredTokenSession::fromJson(bare);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tokenType, u"bearer"_s);
    EXPECT_FALSE(read->userId);

    // A time with an offset is taken to UTC.
    ValueMap offset = session.toJson();
    // 12:15 at +03:30 is 08:45 UTC, the same instant the session started with.
    offset.insert(u"accessExpiresAt"_s, u"2024-03-20T12:15:00+03:30"_s);
    const std::optional<StoredTokenSession> shifted = StoredTokenSession::fromJson(offset);
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->accessExpiresAt, DateTime::utc(2024, 3, 20, 8, 45));
}

TEST(StoredTokenSession, FromJson_RefusesIncompleteEntries)
{
    // The previous test shows that such a map is accepted. As a case changes one key of a fresh
    // copy, a refusal is due to that key.
    const ValueMap good = sessionEnding(15min, 30h).toJson();
    const struct {
        const char *what;
        QString key;
        Value value; // null removes the key
    } cases[] = {
        {"no access token", u"accessToken"_s, {}},
        {"blank access token", u"accessToken"_s, u" \t"_s},
        {"no refresh token", u"refreshToken"_s, {}},
        {"blank refresh token", u"refreshToken"_s, u""_s},
        {"access token as a map", u"accessToken"_s, ValueMap{{u"a"_s, 1}}},
        {"no access expiry", u"accessExpiresAt"_s, {}},
        {"unparsable access expiry", u"accessExpiresAt"_s, u"tomorrow"_s},
        {"impossible refresh expiry", u"refreshExpiresAt"_s, u"2024-02-30T00:00:00Z"_s},
    };
    for (const auto &c : cases) {
        ValueMap json = good;
        if (c.value.isNull())
            json.remove(c.key);
        else
            json.insert(c.key, c.value);
        // Refusal is an empty result, not an exception. That includes 30 February, which must not
        // roll over into March.
        EXPECT_FALSE(StoredTokenSession::fromJson(json)) << c.what;
    }
}

} // namespace
