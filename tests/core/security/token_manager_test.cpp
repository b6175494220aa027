/*
 * Tests saving, reading, rotating and clearing the token session, which lives in a single storage
 * entry. With the plain fake, tests check the result, the stored text and the published changes of
 * single operations. With the slow storage, which suspends inside its reads, writes and deletes,
 * they start several operations at once and use the event log to show that these run one after
 * another in call order. Tests also plant entries directly in storage to set up states that the
 * manager itself would not save.
 */
#include "core/security/token_manager.h"
#include "core/shared/json.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace vevuvi;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using vevuvi::testing::FakeClockService;
using vevuvi::testing::FakeSecureStorage;
using vevuvi::testing::wait;

namespace {

// Tests plant and inspect the entry under this key directly, so it must equal the key the manager
// uses.
const QString bundleKey = u"auth_token_bundle_v1"_s;

// A zero timer fires when the event loop next runs, so awaiting this lets other pending coroutines
// proceed first. The timer lives in the coroutine frame and so survives the suspension.
QCoro::Task<void> nextTurn()
{
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
}

// Secure storage whose every call takes a turn of the event loop, as the platform's does, so
// operations that are not ordered would interleave. Logs each call's start ("+") and end ("-").
class SlowSecureStorage : public FakeSecureStorage {
public:
    QStringList events;
    // Number of coming writes to refuse. A refused write uses up one, so a value of 1 fails the
    // first write and lets the second through.
    int failingWrites = 0;

protected:
    QCoro::Task<std::optional<QString>> readEntry(QString key) override
    {
        // Logged before the first suspension, so the position of a "+" event shows when the call
        // was made and not when it finished.
        events.append(u"+read "_s + key);
        co_await nextTurn();
        // The qualified name calls the base version directly; an unqualified call would come back
        // to this override without end.
        std::optional<QString> value = co_await FakeSecureStorage::readEntry(key);
        events.append(u"-read "_s + key);
        co_return value;
    }
    QCoro::Task<void> writeEntry(QString key, QString value) override
    {
        events.append(u"+write "_s + key);
        // Writes take longer than reads.
        co_await nextTurn();
        // With two turns against one for a read, a read that did not wait for an earlier write
        // would overtake it and return old data.
        co_await nextTurn();
        // Logged ahead of the possible throw, so a refused write also closes its "+" and the count
        // of open calls stays balanced.
        events.append(u"-write "_s + key);
        if (failingWrites > 0) {
            --failingWrites;
            throw SecureStorageError(SecureStorageError::Kind::failed, u"write refused"_s);
        }
        co_await FakeSecureStorage::writeEntry(key, value);
    }
    QCoro::Task<void> deleteEntry(QString key) override
    {
        events.append(u"+delete "_s + key);
        co_await nextTurn();
        co_await FakeSecureStorage::deleteEntry(key);
        events.append(u"-delete "_s + key);
    }
};

// Shares the helpers between the plain and the slow storage. Storage must be default constructible
// and offer the fake's entries and calls.
template <typename Storage>
class TokenManagerFixture : public ::testing::Test {
protected:
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2024, 3, 20, 8, 30));
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    TokenManager manager{clock, storage};
    QList<std::optional<StoredTokenSession>> published;
    // Declared after manager and published, which it uses. Members are destroyed in reverse order,
    // so the subscription goes before the list its callback writes to.
    Subscription subscription = manager.listenToChanges(
        [this](const std::optional<StoredTokenSession> &session) { published.append(session); });

    // The suffix makes the tokens recognisable: "1" gives access-1 and refresh-1. Ends are counted
    // from the fake clock's present time, so a session made after advancing the clock ends later.
    StoredTokenSession session(const QString &suffix, Duration accessIn = 15min, Duration refreshIn = 30h) const
    {
        StoredTokenSession s;
        s.accessToken = u"access-"_s + suffix;
        s.refreshToken = u"refresh-"_s + suffix;
        s.accessExpiresAt = clock->peek() + accessIn;
        s.refreshExpiresAt = clock->peek() + refreshIn;
        return s;
    }

    // Goes around the manager: nothing is queued or published, and writes() does not count it.
    void store(const StoredTokenSession &s) { storage->entries.insert(bundleKey, toJson(Value(s.toJson()))); }

    void putLegacyKeys()
    {
        for (const QString &key : TokenManager::legacyKeys)
            storage->entries.insert(key, u"old"_s);
    }

    bool anyLegacyKey() const
    {
        for (const QString &key : TokenManager::legacyKeys) {
            if (storage->entries.contains(key))
                return true;
        }
        return false;
    }

    // Counts from the storage's call log, so a rewrite with identical content is noticed too.
    int writes() const { return int(storage->calls.count(u"write "_s + bundleKey)); }
};

using TokenManagerTest = TokenManagerFixture<FakeSecureStorage>;
using TokenManagerOrderTest = TokenManagerFixture<SlowSecureStorage>;

TEST_F(TokenManagerTest, Save_WritesKeysInOrderDeletesLegacyKeysThenPublishes)
{
    putLegacyKeys();
    StoredTokenSession s = session(u"1"_s);
    s.userId = u"user-1"_s;
    wait(manager.saveSession(s));

    const Value stored = parseJson(storage->entries.value(bundleKey));
    // Compared as lists, so the order of the keys matters as well as their presence.
    EXPECT_EQ(stored.toMap().keys(), (ValueList{u"accessToken"_s, u"refreshToken"_s, u"accessExpiresAt"_s,
                                                u"refreshExpiresAt"_s, u"tokenType"_s, u"userId"_s}));
    EXPECT_EQ(stored.get(u"accessExpiresAt"_s), Value(u"2024-03-20T08:45:00.000Z"_s));
    EXPECT_FALSE(anyLegacyKey());
    // The new entry is written before any old key is deleted, so a failing write cannot leave the
    // store with neither.
    EXPECT_EQ(storage->calls.first(), u"write "_s + bundleKey);
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published.first(), s);
    EXPECT_EQ(wait(manager.readSession()), s);
}

TEST_F(TokenManagerTest, InvalidSession_ThrowsInTheCallAndQueuesNothing)
{
    // A case spoils one property of an otherwise valid session and names the argument and message
    // expected for it.
    const struct {
        const char *what;
        std::function<void(StoredTokenSession &)> spoil;
        QString name;
        QString message;
    } cases[] = {
        {"blank access token", [](StoredTokenSession &s) { s.accessToken = u"  "_s; }, u"accessToken"_s,
         u"Must not be blank."_s},
        {"blank refresh token", [](StoredTokenSession &s) { s.refreshToken = u""_s; }, u"refreshToken"_s,
         u"Must not be blank."_s},
        {"refresh ends with access", [](StoredTokenSession &s) { s.refreshExpiresAt = s.accessExpiresAt; },
         u"refreshExpiresAt"_s, u"Refresh-token expiry must be after access-token expiry."_s},
        {"refresh ends first", [](StoredTokenSession &s) { s.refreshExpiresAt = s.accessExpiresAt - 1s; },
         u"refreshExpiresAt"_s, u"Refresh-token expiry must be after access-token expiry."_s},
    };
    for (const auto &c : cases) {
        StoredTokenSession bad = session(u"bad"_s);
        c.spoil(bad);
        // Runs the case through both ways of saving: 0 is saveSession() and 1 is
        // saveRotatedSession().
        for (int rotated = 0; rotated < 2; ++rotated) {
            try {
                // Thrown by the call itself, before any task exists.
                if (rotated) {
                    // The store is empty, so a rotation would be turned down anyway; only the
                    // exception shows that the session itself was checked.
                    auto task = manager.saveRotatedSession(u"refresh-0"_s, bad);
                    // Reached as soon as the call returns a task, so an error that came only on
                    // awaiting would also be reported as a failure.
                    ADD_FAILURE() << c.what << ": accepted";
                    wait(std::move(task));
                } else {
                    auto task = manager.saveSession(bad);
                    ADD_FAILURE() << c.what << ": accepted";
                    wait(std::move(task));
                }
            } catch (const ArgumentError &error) {
                EXPECT_EQ(error.name(), c.name) << c.what;
                EXPECT_EQ(error.message(), c.message) << c.what;
                // The error text must not reveal the token, which is access-bad here.
                EXPECT_FALSE(error.toString().contains(u"access-bad"_s)) << c.what;
            }
        }
    }
    EXPECT_TRUE(storage->calls.isEmpty());
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(TokenManagerTest, Read_EmptyStoreDeletesLegacyKeysAndPublishesNothing)
{
    putLegacyKeys();
    // Reading alone is enough to remove the old keys. There was no session before and there is
    // none after, so no change is published.
    EXPECT_FALSE(wait(manager.readSession()));
    EXPECT_FALSE(anyLegacyKey());
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(TokenManagerTest, Read_ObjectThatIsNoSessionIsClearedAndNonePublished)
{
    putLegacyKeys();
    ValueMap json = session(u"1"_s).toJson();
    // Still a JSON object but no longer a session. In that case the read deletes the entry and
    // publishes that there is none.
    json.insert(u"accessToken"_s, u" "_s);
    storage->entries.insert(bundleKey, toJson(Value(json)));

    EXPECT_FALSE(wait(manager.readSession()));
    EXPECT_FALSE(storage->entries.contains(bundleKey));
    EXPECT_FALSE(anyLegacyKey());
    ASSERT_EQ(published.size(), 1);
    EXPECT_FALSE(published.first());
}

TEST_F(TokenManagerTest, Read_TextThatIsNoObjectFailsEveryReadAndStays)
{
    // The first text is valid JSON but not an object, the second does not parse. Both make reads
    // throw and leave the entry as it was, unlike an object with unusable fields, which is
    // deleted.
    for (const QString &text : {u"[1, 2]"_s, u"not json"_s}) {
        storage->entries.insert(bundleKey, text);
        EXPECT_THROW(wait(manager.readSession()), FormatError) << qPrintable(text);
        EXPECT_THROW(wait(manager.accessToken()), FormatError) << qPrintable(text);
        EXPECT_EQ(storage->entries.value(bundleKey), text);
    }
    // Replacing the entry heals it.
    const StoredTokenSession s = session(u"2"_s);
    // Works because saving does not depend on the old entry being readable.
    wait(manager.saveSession(s));
    EXPECT_EQ(wait(manager.readSession()), s);
}

TEST_F(TokenManagerTest, Read_MissingTokenTypeIsBearer)
{
    ValueMap json = session(u"1"_s).toJson();
    json.remove(u"tokenType"_s);
    storage->entries.insert(bundleKey, toJson(Value(json)));
    const std::optional<StoredTokenSession> read = wait(manager.readSession());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tokenType, u"bearer"_s);
}

TEST_F(TokenManagerTest, SaveRotated_StoresOnlyOverTheSameRefreshToken)
{
    store(session(u"1"_s));
    const StoredTokenSession second = session(u"2"_s);
    // The token given must equal the stored refresh token. It does here, and from now on the store
    // holds refresh-2.
    EXPECT_TRUE(wait(manager.saveRotatedSession(u"refresh-1"_s, second)));
    EXPECT_EQ(wait(manager.readSession()), second);

    // Someone already rotated past refresh-1: nothing is written.
    const int before = writes();
    EXPECT_FALSE(wait(manager.saveRotatedSession(u"refresh-1"_s, session(u"3"_s))));
    EXPECT_EQ(writes(), before);
    EXPECT_EQ(wait(manager.readSession()), second);

    wait(manager.clear());
    // Even the last valid refresh token matches nothing after a clear, so a late rotation cannot
    // bring a session back.
    EXPECT_FALSE(wait(manager.saveRotatedSession(u"refresh-2"_s, session(u"4"_s))));
    EXPECT_FALSE(storage->entries.contains(bundleKey));
    EXPECT_EQ(writes(), before);
}

TEST_F(TokenManagerTest, ConditionalClear_OnlyTheMatchingSession)
{
    // The third case passes the right refresh token to the access-token check: a method compares
    // its own field only and must not accept the other.
    const struct {
        const char *what;
        bool byAccess;
        QString token;
        bool clears;
    } cases[] = {
        {"access token matches", true, u"access-1"_s, true},
        {"access token differs", true, u"access-0"_s, false},
        {"refresh token given as access token", true, u"refresh-1"_s, false},
        {"refresh token matches", false, u"refresh-1"_s, true},
        {"refresh token differs", false, u"refresh-0"_s, false},
    };
    for (const auto &c : cases) {
        // Stored anew for each case, because a matching case removes it.
        store(session(u"1"_s));
        published.clear();
        const bool cleared =
            wait(c.byAccess ? manager.clearIfAccessTokenMatches(c.token) : manager.clearIfRefreshTokenMatches(c.token));
        EXPECT_EQ(cleared, c.clears) << c.what;
        EXPECT_EQ(storage->entries.contains(bundleKey), !c.clears) << c.what;
        // A clear publishes one empty session; a mismatch publishes nothing at all.
        EXPECT_EQ(published, c.clears ? QList<std::optional<StoredTokenSession>>{std::nullopt}
                                      : QList<std::optional<StoredTokenSession>>{})
            << c.what;
    }
    storage->entries.clear();
    // With nothing stored there is nothing to match, so the answer is false and not an error.
    EXPECT_FALSE(wait(manager.clearIfAccessTokenMatches(u"access-1"_s)));
    EXPECT_FALSE(wait(manager.clearIfRefreshTokenMatches(u"refresh-1"_s)));
}

TEST_F(TokenManagerTest, Clear_DeletesBundleAndLegacyKeysThenPublishesNone)
{
    store(session(u"1"_s));
    putLegacyKeys();
    wait(manager.clear());
    EXPECT_TRUE(storage->entries.isEmpty());
    EXPECT_EQ(published, (QList<std::optional<StoredTokenSession>>{std::nullopt}));
}

TEST_F(TokenManagerTest, UpdateUserId_WritesOnlyAChange)
{
    // No session is stored, so there is nothing to attach the id to and no entry may be created.
    wait(manager.updateUserId(u"user-1"_s));
    EXPECT_EQ(writes(), 0);

    StoredTokenSession s = session(u"1"_s);
    s.userId = u"user-1"_s;
    store(s);
    // The same id again causes neither a write nor a notification.
    wait(manager.updateUserId(u"user-1"_s));
    EXPECT_EQ(writes(), 0);
    EXPECT_TRUE(published.isEmpty());

    wait(manager.updateUserId(u"user-2"_s));
    EXPECT_EQ(writes(), 1);
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published.first()->userId, u"user-2"_s);
    // The session is rewritten as a whole, so the tokens must come through an id change unaltered.
    EXPECT_EQ(published.first()->accessToken, u"access-1"_s);

    // A blank id counts as none.
    s.userId.reset();
    store(s);
    // The stored session has no id and the blank one counts as none, so nothing changes and the
    // count stays at 1.
    wait(manager.updateUserId(u"  "_s));
    EXPECT_EQ(writes(), 1);
}

TEST_F(TokenManagerTest, AccessToken_ExpiredFromItsEndInstantOn)
{
    store(session(u"1"_s, 15min));
    EXPECT_EQ(wait(manager.accessToken()), u"access-1"_s);
    // At one microsecond before the end the token is still given out. The next step makes the
    // clock equal to the end, and from there on it is withheld.
    clock->advance(15min - 1us);
    EXPECT_EQ(wait(manager.accessToken()), u"access-1"_s);
    clock->advance(1us);
    EXPECT_FALSE(wait(manager.accessToken()));
    // Expiry never removes the session.
    EXPECT_TRUE(wait(manager.readSession()));
}

TEST_F(TokenManagerTest, HasValidRefreshToken_MustOutliveTheNext30Seconds)
{
    EXPECT_FALSE(wait(manager.hasValidRefreshToken()));
    // Exactly 30 s left is not enough; the next case adds one microsecond and passes.
    store(session(u"1"_s, 1s, 30s));
    EXPECT_FALSE(wait(manager.hasValidRefreshToken()));
    store(session(u"1"_s, 1s, 30s + 1us));
    EXPECT_TRUE(wait(manager.hasValidRefreshToken()));
}

TEST_F(TokenManagerOrderTest, StepsRunOneAfterAnotherInCallOrder)
{
    const StoredTokenSession first = session(u"1"_s);
    const StoredTokenSession second = session(u"2"_s);
    // All started before any is awaited.
    auto save1 = manager.saveSession(first);
    auto readAfterSave = manager.readSession();
    auto clear = manager.clear();
    auto readAfterClear = manager.accessToken();
    auto save2 = manager.saveSession(second);
    auto readLast = manager.readSession();

    wait(std::move(save1));
    // The expected results depend on call order: this read must see the first save but not the
    // clear that was requested before the read was awaited.
    EXPECT_EQ(wait(std::move(readAfterSave)), first);
    wait(std::move(clear));
    EXPECT_FALSE(wait(std::move(readAfterClear)));
    wait(std::move(save2));
    EXPECT_EQ(wait(std::move(readLast)), second);
    EXPECT_EQ(published, (QList<std::optional<StoredTokenSession>>{first, std::nullopt, second}));

    // No call of one step starts before the calls of the step before it have ended.
    const QStringList &events = storage->events;
    // Gives the first position of an event or -1 if it is absent, hence the checks before a
    // position is used as an index.
    const auto phase = [&](const QString &marker) { return events.indexOf(marker); };
    const qsizetype firstWriteEnd = phase(u"-write "_s + bundleKey);
    const qsizetype firstRead = phase(u"+read "_s + bundleKey);
    ASSERT_GE(firstWriteEnd, 0);
    EXPECT_GT(firstRead, firstWriteEnd);
    // The save's four legacy deletes run together, after its write.
    for (qsizetype i = firstWriteEnd + 1; i <= firstWriteEnd + 4; ++i) {
        EXPECT_TRUE(events.at(i).startsWith(u"+delete auth_"_s) || events.at(i).startsWith(u"+delete current_"_s))
            << qPrintable(events.at(i));
    }
    // The clear's five deletes start together.
    const qsizetype clearStart = events.indexOf(u"+delete "_s + bundleKey);
    ASSERT_GE(clearStart, 0);
    for (qsizetype i = clearStart; i < clearStart + 5; ++i) {
        EXPECT_TRUE(events.at(i).startsWith(u"+delete"_s)) << qPrintable(events.at(i));
    }
    // Number of calls started but not ended. The clear's deletes may raise it to 5, but it has to
    // be back at 0 before the next read or write starts.
    int open = 0;
    for (const QString &event : events) {
        // Calls of different steps never overlap: a read or write starts only with nothing open.
        if (event.startsWith(u"+read"_s) || event.startsWith(u"+write"_s)) {
            EXPECT_EQ(open, 0) << qPrintable(events.join(u'\n'));
        }
        open += event.startsWith(u'+') ? 1 : -1;
    }
}

TEST_F(TokenManagerOrderTest, ReadDuringASave_ReturnsTheSavedSession)
{
    const StoredTokenSession s = session(u"1"_s);
    auto save = manager.saveSession(s);
    // The write is still pending when the read is requested. Without queueing, the read would find
    // an empty store.
    EXPECT_EQ(wait(manager.readSession()), s);
    wait(std::move(save));
}

TEST_F(TokenManagerOrderTest, RotateQueuedBehindAReplacement_StoresNothing)
{
    store(session(u"1"_s));
    const StoredTokenSession replacement = session(u"other"_s);
    auto replace = manager.saveSession(replacement);
    // At this moment the store still holds refresh-1, which would match. The comparison must be
    // made when the rotation's turn comes, by which time the store holds refresh-other.
    auto rotate = manager.saveRotatedSession(u"refresh-1"_s, session(u"2"_s));
    wait(std::move(replace));
    EXPECT_FALSE(wait(std::move(rotate)));
    EXPECT_EQ(wait(manager.readSession()), replacement);
}

TEST_F(TokenManagerOrderTest, AFailedStep_ReachesOnlyItsCallerAndTheChainGoesOn)
{
    // Only the first save is refused; the second save and the read queued behind it must run
    // normally.
    storage->failingWrites = 1;
    const StoredTokenSession s = session(u"2"_s);
    auto failing = manager.saveSession(session(u"1"_s));
    auto next = manager.saveSession(s);
    auto read = manager.readSession();
    EXPECT_THROW(wait(std::move(failing)), SecureStorageError);
    wait(std::move(next));
    EXPECT_EQ(wait(std::move(read)), s);
    // The failed save publishes nothing, so the second session is the only one seen.
    EXPECT_EQ(published, (QList<std::optional<StoredTokenSession>>{s}));
}

TEST_F(TokenManagerOrderTest, Dispose_AwaitsPendingWorkThenClosesTheStream)
{
    bool done = false;
    // The first callback, for values, is left empty; the second runs when the stream closes.
    Subscription watcher = manager.listenToChanges({}, [&] { done = true; });
    const StoredTokenSession s = session(u"1"_s);
    auto save = manager.saveSession(s);
    auto dispose = manager.dispose();
    // The save is still pending, so dispose() must not have closed the stream yet.
    EXPECT_FALSE(done);
    wait(std::move(dispose));
    EXPECT_TRUE(done);
    // Only dispose() has been awaited so far, yet the save is stored and published, which shows
    // that dispose() waited for it.
    EXPECT_EQ(storage->entries.contains(bundleKey), true);
    EXPECT_EQ(published, (QList<std::optional<StoredTokenSession>>{s}));
    wait(std::move(save));

    // Afterwards operations still reach storage but publish nothing, and do not fail.
    wait(manager.clear());
    EXPECT_FALSE(storage->entries.contains(bundleKey));
    // Still the one session from before: the clear removed the entry, but its change went to a
    // closed stream.
    EXPECT_EQ(published.size(), 1);
}

} // namespace
