/*
 * Runs the alarm bridge against a real store and checks what it keeps, what it announces and how
 * it behaves when the account changes. The fixture supplies the store, the scope switching and the
 * clock, and `wait` runs each task to its end. Feature events go over the shared bus and plain
 * notices over the bridge's own `changes()`, and both are collected by listeners. They may arrive
 * after the call that caused them has finished, so tests pump the event loop before counting. Some
 * tests go around the bridge and read or write its record directly, to tell what is stored from
 * what is reported.
 */
#include "features/alarms/domain/alarm_platform_bridge.h"

#include "core/errors/app_database_exception.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/feature_data_changed_event.h"
#include "features/alarms/domain/alarm_account_coordinator.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::wait;

const QString box = QString::fromUtf16(DatabaseBoxes::preferences);

// The bridge over a real store in a temporary folder, signed in as "user-1" unless a test
// goes back to the guest.
class AlarmBridgeTest : public testing::StoreScopeFixture {
protected:
    // The store has to be initialized and the account scope open before the bridge is built on
    // them. Both listeners are attached before a test body runs, so its first save is already
    // counted.
    void SetUp() override
    {
        initialize();
        signIn();
        bridge = std::make_shared<AlarmPlatformBridge>(bus, database, clock);
        events = bus->on<FeatureDataChangedEvent>().listen(
            [this](std::shared_ptr<const FeatureDataChangedEvent> event) { published.push_back(event); });
        notices = bridge->changes().listen([this](const std::monostate &) { ++noticeCount; });
    }

    void signIn() { wait(initializer->switchScope(DatabaseScopeDescriptor::forAccount(u"user-1"_s))); }
    void signOut() { wait(initializer->switchScope(DatabaseScopeDescriptor::guest())); }

    static AlarmEntry alarm(const QString &id, int hour = 7)
    {
        AlarmEntry a;
        a.id = id;
        a.label = id;
        a.enabled = true;
        a.repeatMode = AlarmRepeatMode::daily;
        a.hour = hour;
        return a;
    }

    // Keeps the order of the list, which the tests compare as well as the ids.
    QStringList storedIds()
    {
        QStringList ids;
        for (const AlarmEntry &a : wait(bridge->loadAlarms()))
            ids << a.id;
        return ids;
    }

    // Empty when the open scope has no record at all, which differs from a record with an empty
    // list.
    std::optional<Value> record() const { return database->get<Value>(box, AlarmPlatformBridge::recordKey()); }
    // Bypasses the bridge, so a test can store shapes that a save would not produce.
    void storeRecord(const Value &value) { database->put(box, AlarmPlatformBridge::recordKey(), value); }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<AlarmPlatformBridge> bridge;
    std::vector<std::shared_ptr<const FeatureDataChangedEvent>> published;
    int noticeCount = 0;
    // Declared last and so destroyed first: the listeners write to `published` and `noticeCount`
    // and must be gone before those are.
    Subscription events;
    Subscription notices;
};

TEST_F(AlarmBridgeTest, TheGuestHasNoListAndCannotSave)
{
    wait(bridge->saveAlarm(alarm(u"a"_s)));
    signOut();
    EXPECT_TRUE(wait(bridge->loadAlarms()).isEmpty());
    const StateError error = expectThrows<StateError>([&] { wait(bridge->saveAlarm(alarm(u"b"_s))); });
    EXPECT_EQ(error.message(), u"An account is required to save an alarm on this platform."_s);
    EXPECT_FALSE(record());
    // Lets the event of the first save arrive before the list is cleared; otherwise it could be
    // counted with the delete below.
    testing::pumpTurns();
    published.clear();
    // A guest's delete is announced although there is nothing to delete, and it must not create a
    // record either.
    wait(bridge->deleteAlarm(u"a"_s));
    testing::pumpUntil([&] { return !published.empty(); });
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0]->changeType(), u"deleted"_s);
    EXPECT_EQ(published[0]->entityId(), u"a"_s);
    EXPECT_FALSE(published[0]->effectiveAt());
    EXPECT_FALSE(record());
    // The account's list is still there.
    signIn();
    EXPECT_EQ(storedIds(), QStringList{u"a"_s});
}

TEST_F(AlarmBridgeTest, SavesStoreNoSoundOwnTheAlarmAndMoveItToTheEnd)
{
    AlarmEntry a = alarm(u"a"_s);
    a.soundUri = u"content://bell"_s;
    a.soundLabel = u"زنگ"_s;
    wait(bridge->saveAlarm(a));
    wait(bridge->saveAlarm(alarm(u"b"_s)));
    // Saving a again with a new hour must replace the first copy, not add a second, and leaves the
    // order b, a.
    a.hour = 9;
    wait(bridge->saveAlarm(a));

    EXPECT_EQ(storedIds(), (QStringList{u"b"_s, u"a"_s}));
    // Looks at the raw record, because reading through the bridge could hide what was really
    // written. Index 1 is a, now last.
    const ValueMap stored = record()->toMap().value(u"items"_s).toList().at(1).toMap();
    EXPECT_TRUE(stored.value(u"soundUri"_s).isNull());
    EXPECT_PERSIAN_EQ(stored.value(u"soundLabel"_s).toString(), u"صدای پیشفرض دستگاه"_s);
    const AlarmEntry reloaded = wait(bridge->loadAlarms()).at(1);
    EXPECT_EQ(reloaded.hour, 9);
    EXPECT_EQ(reloaded.ownerUserId, u"user-1"_s);

    // A linked alarm keeps its owner.
    AlarmEntry linked = alarm(u"t"_s);
    linked.sourceType = AlarmSourceType::task;
    linked.ownerUserId = u"someone"_s;
    wait(bridge->saveAlarm(linked));
    EXPECT_EQ(wait(bridge->loadAlarms()).last().ownerUserId, u"someone"_s);

    // Four saves were made: a, b, a again and t. The assertion after the wait guards the indexing
    // if the wait ends without them.
    testing::pumpUntil([&] { return published.size() == 4; });
    ASSERT_EQ(published.size(), 4u);
    EXPECT_EQ(published[0]->changeType(), u"saved"_s);
    EXPECT_EQ(published[0]->kind(), FeatureDataKind::alarm);
    // The first event belongs to a at 7 o'clock, before it was moved to 9, so a fresh alarm with
    // the default hour gives the expected moment.
    EXPECT_EQ(published[0]->effectiveAt(), alarm(u"a"_s).nextOccurrence(clock->now()));
}

TEST_F(AlarmBridgeTest, TheListOutlivesARestart)
{
    wait(bridge->saveAlarm(alarm(u"a"_s)));
    database->flush();
    // The old bridge holds the database it was built with, so it is let go before the restart and
    // a new one is built once the account scope is open again.
    bridge.reset();
    restart();
    initialize();
    signIn();
    bridge = std::make_shared<AlarmPlatformBridge>(bus, database, clock);
    EXPECT_EQ(storedIds(), QStringList{u"a"_s});
    signOut();
    EXPECT_TRUE(storedIds().isEmpty());
}

TEST_F(AlarmBridgeTest, AnUndatedOneShotIsPinnedToItsDay)
{
    // A clock that stands still keeps the day worked out by the save predictable.
    clock->setAutoAdvance(Duration(0));
    clock->setNow(DateTime::local(2024, 5, 8, 9, 0));
    AlarmEntry a = alarm(u"a"_s, 6);
    a.repeatMode = AlarmRepeatMode::once;
    wait(bridge->saveAlarm(a));
    // At 09:00 on 8 May the 06:00 alarm has already passed, so the day stored is 9 May.
    EXPECT_EQ(wait(bridge->loadAlarms()).at(0).date, DateTime::local(2024, 5, 9));
}

TEST_F(AlarmBridgeTest, RecordsOfOtherShapesHoldNoAlarms)
{
    // The number between the two maps is skipped without losing the alarm after it.
    storeRecord(
        Value(ValueMap{{u"items"_s, Value(ValueList{Value(alarm(u"a"_s).toMap()), 3, Value(alarm(u"b"_s).toMap())})}}));
    EXPECT_EQ(storedIds(), (QStringList{u"a"_s, u"b"_s}));

    // A list where a map with `items` is expected reads as no alarms, and a delete leaves it
    // exactly as it was.
    storeRecord(Value(ValueList{Value(alarm(u"a"_s).toMap())}));
    EXPECT_TRUE(storedIds().isEmpty());
    wait(bridge->deleteAlarm(u"a"_s));
    EXPECT_EQ(record(), Value(ValueList{Value(alarm(u"a"_s).toMap())}));
    // A save starts a new list.
    wait(bridge->saveAlarm(alarm(u"c"_s)));
    EXPECT_EQ(storedIds(), QStringList{u"c"_s});
}

TEST_F(AlarmBridgeTest, AFailingReadFailsTheSaveAndKeepsTheRecord)
{
    wait(bridge->saveAlarm(alarm(u"a"_s)));
    wait(bridge->saveAlarm(alarm(u"b"_s)));
    // Between `beginSwitch` and `activate` the store can't be read. Loading answers with an empty
    // list, but a save must throw: if it built on that empty list, it would replace a and b with c
    // alone.
    scopes->beginSwitch();
    expectThrows<AppDatabaseException>([&] { wait(bridge->saveAlarm(alarm(u"c"_s))); });
    EXPECT_TRUE(wait(bridge->loadAlarms()).isEmpty());
    scopes->activate(DatabaseScopeDescriptor::forAccount(u"user-1"_s));
    EXPECT_EQ(storedIds(), (QStringList{u"a"_s, u"b"_s}));
}

TEST_F(AlarmBridgeTest, WatchingTellsOnceNowAndOncePerWrite)
{
    // One notice comes from starting to watch, then one each from the save and the delete, which
    // makes three.
    wait(bridge->watchAccount());
    testing::pumpTurns();
    EXPECT_EQ(noticeCount, 1);
    wait(bridge->saveAlarm(alarm(u"a"_s)));
    wait(bridge->deleteAlarm(u"a"_s));
    testing::pumpUntil([&] { return noticeCount == 3; });
    // Further turns after the third notice would bring out a fourth if a write were told twice.
    testing::pumpTurns();
    EXPECT_EQ(noticeCount, 3);

    // Signed out: the old subscription goes, nothing is told.
    signOut();
    noticeCount = 0;
    // Watching as a guest drops the earlier subscription without starting another, so the save
    // after the next sign-in stays silent until someone watches again.
    wait(bridge->watchAccount());
    signIn();
    wait(bridge->saveAlarm(alarm(u"b"_s)));
    testing::pumpTurns();
    EXPECT_EQ(noticeCount, 0);
}

TEST_F(AlarmBridgeTest, TheEngineOperationsKeepThePlatformsAnswers)
{
    EXPECT_EQ(wait(bridge->capabilities()), (AlarmPlatformCapabilities{false, false, false, true}));
    EXPECT_EQ(wait(bridge->defaultLinkedPrivacy()), AlarmPrivacyMode::discreet);
    // Accepted without an error but without effect: the answer stays discreet.
    wait(bridge->setDefaultLinkedPrivacy(AlarmPrivacyMode::full));
    EXPECT_EQ(wait(bridge->defaultLinkedPrivacy()), AlarmPrivacyMode::discreet);
    EXPECT_FALSE(wait(bridge->consumePendingSourceOpen()));
    EXPECT_FALSE(wait(bridge->pickAlarmSound()));
    const UnsupportedError error =
        expectThrows<UnsupportedError>([&] { wait(bridge->testAlarm(alarm(u"a"_s), u"a"_s)); });
    EXPECT_EQ(error.message(), u"Alarm engine is available on Android."_s);
}

TEST_F(AlarmBridgeTest, TheAccountCoordinatorFollowsTheAccountAndNeverFails)
{
    AlarmAccountCoordinator coordinator(bridge);
    // The spaces around the id don't keep it from matching the signed-in account, as the notice
    // shows.
    wait(coordinator.activate(u"  user-1 "_s));
    testing::pumpUntil([&] { return noticeCount == 1; });
    EXPECT_EQ(noticeCount, 1);
    scopes->beginSwitch();
    // The store is in the middle of a switch here, the state in which a save throws; the
    // coordinator must not pass a failure on.
    EXPECT_NO_THROW(wait(coordinator.activate(u"user-1"_s)));
    scopes->activate(DatabaseScopeDescriptor::forAccount(u"user-1"_s));
    EXPECT_NO_THROW(wait(coordinator.activate(std::nullopt)));
}

} // namespace
} // namespace vevuvi
