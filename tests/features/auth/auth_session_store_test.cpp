/*
 * Tests the store that keeps the session snapshot and a pending phone code in secure storage, and
 * the local account data source. The store tests inspect the fake storage's entries and call log
 * directly, while a listener collects the announced session ids. They show that unreadable entries
 * are deleted on reading and that operations run in the order they were called. The account tests
 * use the database of the scope fixture to check seeding, password hashing and look-up by email.
 */
#include "core/errors/app_exception.h"
#include "core/shared/json.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/secure_auth_session_store.h"
#include "features/auth/data/test_account_seed.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeSecureStorage;
using testing::wait;

// Both keys are spelled out here so that tests can plant broken text in the storage directly, and
// so that a renamed key in the store makes them fail.
const QString kSnapshot = u"auth_session_snapshot_v1"_s;
const QString kPending = u"pending_phone_otp_v1"_s;

// The instants are fixed, so two calls with the same id give equal sessions; the test of repeated
// writes depends on this.
AuthSession makeSession(const QString &id = u"s-1"_s)
{
    AuthSession session;
    session.id = id;
    session.user.id = u"u-1"_s;
    session.user.createdAt = DateTime::utc(2024, 1, 1);
    session.createdAt = DateTime::utc(2024, 3, 20, 8);
    session.expiresAt = DateTime::utc(2024, 3, 21, 8);
    session.provider = AuthProvider::phone;
    return session;
}

class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        subscription = store.listenToChanges([this](const std::optional<AuthSession> &session) {
            announced.append(session ? session->id : u"<none>"_s);
        });
    }

    // Declared before the store, because members are initialised in declaration order and the
    // store takes this pointer.
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    SecureAuthSessionStore store{storage};
    Subscription subscription;
    QStringList announced;
};

TEST_F(SessionStoreTest, SameSessionTwice_DifferingOnlyInExtension_StoresAndAnnouncesOnce)
{
    wait(store.write(makeSession()));
    // The extension is not part of the written record, so this session equals the stored one and
    // is neither saved nor announced again.
    wait(store.write(makeSession().withLocalRouteExtendedUntil(DateTime::utc(2030, 1, 1))));
    EXPECT_EQ(announced, QStringList{u"s-1"_s});
    EXPECT_EQ(storage->calls.count(u"write "_s + kSnapshot), 1);
    EXPECT_EQ(wait(store.read())->id, u"s-1"_s);

    // A different id goes through, which shows that the skipped write came from a comparison and
    // not from a limit on writes.
    wait(store.write(makeSession(u"s-2"_s)));
    EXPECT_EQ(announced, (QStringList{u"s-1"_s, u"s-2"_s}));
}

TEST_F(SessionStoreTest, ClearAnnouncesNoneEvenWhenNothingStored)
{
    // Clearing announces none even with nothing stored, unlike a repeated write, which stays
    // silent.
    wait(store.clear());
    EXPECT_EQ(announced, QStringList{u"<none>"_s});
    EXPECT_FALSE(wait(store.read()));
}

TEST_F(SessionStoreTest, UndecodableOrNonObjectSnapshotIsDeletedAndNoneAnnounced)
{
    // Covers three ways to be unreadable: an object without the required fields, JSON that is not
    // an object, and text that is not JSON.
    for (const QString &text : {u"{\"id\": \"s\"}"_s, u"[1, 2]"_s, u"not json"_s}) {
        SCOPED_TRACE(text.toStdString());
        // The list carries over between rounds, so it is emptied to count this round's
        // announcement alone.
        announced.clear();
        storage->entries.insert(kSnapshot, text);
        EXPECT_FALSE(wait(store.read()));
        EXPECT_FALSE(storage->entries.contains(kSnapshot));
        EXPECT_EQ(announced, QStringList{u"<none>"_s});
    }
}

TEST_F(SessionStoreTest, OperationsRunInCallOrder)
{
    // The three operations are started without waiting in between. The read must see the session
    // although a clear is already requested; if they overlapped, it could come back empty.
    QCoro::Task<void> first = store.write(makeSession());
    QCoro::Task<std::optional<AuthSession>> read = store.read();
    QCoro::Task<void> cleared = store.clear();
    wait(first);
    EXPECT_EQ(wait(read)->id, u"s-1"_s);
    wait(cleared);
    EXPECT_FALSE(wait(store.read()));
}

// A null stored value means that the key is left out of the JSON altogether.
struct AttemptsCase {
    Value stored;
    int expected;
};

TEST_F(SessionStoreTest, PendingCodeAttemptsAreClampedAndDefaulted)
{
    // Counts are held between 0 and 5: 9 becomes 5 and -2 becomes 0. The text "3" is read as a
    // number, while an absent count or the text "many" gives the default of 5.
    const QList<AttemptsCase> cases{{9, 5}, {-2, 0}, {u"3"_s, 3}, {Value(), 5}, {u"many"_s, 5}};
    for (const AttemptsCase &c : cases) {
        SCOPED_TRACE(c.stored.debugString().toStdString());
        ValueMap map{{u"phone"_s, u" +989121234567 "_s},
                     {u"challengeId"_s, u"c-1"_s},
                     {u"expiresAt"_s, u"2024-03-20T08:35:00.000Z"_s},
                     {u"resendAvailableAt"_s, u"2024-03-20T08:31:00.000Z"_s}};
        if (!c.stored.isNull())
            map.insert(u"attemptsRemaining"_s, c.stored);
        storage->entries.insert(kPending, toJson(Value(map)));
        const std::optional<PendingPhoneOtp> otp = wait(store.readPendingPhoneOtp());
        ASSERT_TRUE(otp);
        EXPECT_EQ(otp->attemptsRemaining, c.expected);
        EXPECT_EQ(otp->phone, u"+989121234567"_s);
        // A pending code keeps its instants in UTC, whereas a session read from JSON has them in
        // local time.
        EXPECT_TRUE(otp->expiresAt.isUtc());
    }
}

TEST_F(SessionStoreTest, PendingCodeWithBlankPhoneOrNonObjectIsDeleted)
{
    // The first text is complete except for a phone made of spaces, so a blank phone alone is
    // enough to discard the entry.
    for (const QString &text :
         {u"{\"phone\": \"   \", \"challengeId\": \"c\", \"expiresAt\": \"2024-03-20T08:35:00Z\", "
          u"\"resendAvailableAt\": \"2024-03-20T08:35:00Z\"}"_s,
          u"\"text\""_s, u"{{"_s}) {
        storage->entries.insert(kPending, text);
        EXPECT_FALSE(wait(store.readPendingPhoneOtp()));
        EXPECT_FALSE(storage->entries.contains(kPending));
    }
}

TEST_F(SessionStoreTest, PendingCodeRoundTripsAndCountsSecondsUp)
{
    PendingPhoneOtp otp{u"+989121234567"_s, u"c-1"_s, DateTime::utc(2024, 3, 20, 8, 35),
                        DateTime::utc(2024, 3, 20, 8, 31), 4};
    wait(store.writePendingPhoneOtp(otp));
    EXPECT_EQ(
        parseJson(storage->entries.value(kPending)).toMap().keys(),
        (ValueList{u"phone"_s, u"challengeId"_s, u"expiresAt"_s, u"resendAvailableAt"_s, u"attemptsRemaining"_s}));
    const PendingPhoneOtp back = *wait(store.readPendingPhoneOtp());
    EXPECT_EQ(back.expiresAt, otp.expiresAt);
    EXPECT_EQ(back.attemptsRemaining, 4);

    const DateTime end = otp.expiresAt;
    // Remaining time is rounded up to whole seconds: 1 ms and 1000 ms both give 1, and 1001 ms
    // gives 2. After the end it stays at 0 and does not go negative.
    EXPECT_EQ(otp.expiresInSecondsAt(end - 1ms), 1);
    EXPECT_EQ(otp.expiresInSecondsAt(end - 1000ms), 1);
    EXPECT_EQ(otp.expiresInSecondsAt(end - 1001ms), 2);
    EXPECT_EQ(otp.expiresInSecondsAt(end + 5s), 0);
    EXPECT_TRUE(otp.isExpiredAt(end));
    // Resending opens at 08:31. Sixty seconds before the end is 08:34, so nothing is left to wait;
    // 300 seconds before it is 08:30, which leaves 60.
    EXPECT_EQ(otp.toChallengeAt(end - 60s).resendAfter, 0);
    EXPECT_EQ(otp.toChallengeAt(end - 300s).resendAfter, 60);

    wait(store.clearPendingPhoneOtp());
    EXPECT_FALSE(wait(store.readPendingPhoneOtp()));
}

class LocalAccountsTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override { initialize(); }

    // Built by a member initialiser, so the data source exists before SetUp calls initialize().
    std::shared_ptr<VorrelAuthLocalDataSource> users = std::make_shared<VorrelAuthLocalDataSource>(database);
    const TestAccountSettings settings{u"test@vevuvi.test"_s, u"246810"_s};
};

TEST_F(LocalAccountsTest, SeedTwiceLeavesOneAccountWithTheFirstSaltAndHash)
{
    wait(seedTestUser(*users, *clock, settings));
    const ValueMap first = users->findUserByEmail(settings.email)->map();
    EXPECT_EQ(first.value(u"id"_s), Value(u"test-user-001"_s));
    // A 32-byte hash takes 44 characters in padded Base64, and 32 characters is the length that 24
    // salt bytes take.
    EXPECT_EQ(first.value(u"passwordHash"_s).toString().size(), 44);
    EXPECT_EQ(first.value(u"passwordSalt"_s).toString().size(), 32);
    EXPECT_EQ(first.value(u"isLocalAccount"_s), Value(true));

    // Seeding again must leave the account alone; a rewrite would draw a new salt and change both
    // values compared below.
    wait(seedTestUser(*users, *clock, settings));
    EXPECT_EQ(database->values(u"vevuvi_users"_s).size(), 1);
    const ValueMap second = users->findUserByEmail(settings.email)->map();
    EXPECT_EQ(second.value(u"passwordHash"_s), first.value(u"passwordHash"_s));
    EXPECT_EQ(second.value(u"passwordSalt"_s), first.value(u"passwordSalt"_s));

    // The hash is PBKDF2-SHA-256 over the password and the stored salt.
    const QByteArray salt =
        QByteArray::fromBase64(first.value(u"passwordSalt"_s).toString().toLatin1(), QByteArray::Base64UrlEncoding);
    // The salt is decoded first, since the key is derived from its bytes and not from its text.
    // The iteration count, the length and the URL-safe alphabet must match those used for storing,
    // or the texts differ.
    EXPECT_EQ(QString::fromLatin1(
                  derivePasswordKey(settings.password, salt, 120000, 32).toBase64(QByteArray::Base64UrlEncoding)),
              first.value(u"passwordHash"_s).toString());
}

// The users differ in id alone and share a password, so different hashes come from a salt drawn
// anew on each call.
TEST_F(LocalAccountsTest, SamePasswordGetsDifferentSaltsAndHashes)
{
    User a;
    a.id = u"a"_s;
    a.email = u"a@x"_s;
    User b = a;
    b.id = u"b"_s;
    const AuthModel ma = wait(users->withPassword(AuthModel::user(a), u"secret"_s));
    const AuthModel mb = wait(users->withPassword(AuthModel::user(b), u"secret"_s));
    EXPECT_NE(ma.map().value(u"passwordSalt"_s), mb.map().value(u"passwordSalt"_s));
    EXPECT_NE(ma.map().value(u"passwordHash"_s), mb.map().value(u"passwordHash"_s));
}

TEST_F(LocalAccountsTest, FindNormalisesTheNeedleButNotTheStoredAddress)
{
    User spaced;
    spaced.id = u"spaced"_s;
    // Stored with a leading space, which saving does not remove.
    spaced.email = u" first@x.test"_s;
    User plain;
    plain.id = u"plain"_s;
    plain.email = u"second@x.test"_s;
    users->saveUser(AuthModel::user(spaced));
    users->saveUser(AuthModel::user(plain));
    // The search text is trimmed and lower-cased before it is compared, so it finds the plain
    // address.
    EXPECT_EQ(users->findUserByEmail(u"  SECOND@X.test "_s)->map().value(u"id"_s), Value(u"plain"_s));
    // The stored address still has its space, so even the tidy form of it does not match.
    EXPECT_FALSE(users->findUserByEmail(u"first@x.test"_s));
    // A record with an empty id is refused with an exception and not saved.
    EXPECT_THROW(users->saveUser(AuthModel(ValueMap{{u"id"_s, u""_s}})), ValidationException);
}

} // namespace
} // namespace vevuvi
