// The cycle repository over a temporary encrypted store: the user's records, ranges, fallbacks,
// the announcements and what another writer puts into the boxes.
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"

#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/models/cycle_record_models.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// The hour defaults to midnight, so june(10) is the first instant of the 10th and june(10, 23)
// still belongs to the same day. Tests pass an hour only where the time of day must not matter.
DateTime june(int day, int hour = 0)
{
    return DateTime::local(2025, 6, day, hour);
}

MenstrualCycle cycle(const QString &id, const DateTime &start, const QString &user = u"u1"_s)
{
    return MenstrualCycle({.id = id, .userId = user, .startDate = start, .createdAt = start, .updatedAt = start});
}

// A log needs some content, and light bleeding is the default for tests that care only about ids,
// dates and owners. The date is passed on with its hour, so a test can hand in june(3, 18) and
// check what becomes of the time.
CycleDayLog dayLog(const QString &id, const DateTime &date, const QString &user = u"u1"_s,
                   CycleDayObservations observations = {.bleeding = BleedingIntensity::light})
{
    return CycleDayLog({.id = id,
                        .userId = user,
                        .date = date,
                        .observations = std::move(observations),
                        .createdAt = date,
                        .updatedAt = date});
}

// Keeps the order of the logs, so comparing the result with a QStringList checks the order as well
// as the content.
QStringList idsOf(const QList<CycleDayLog> &logs)
{
    QStringList ids;
    for (const CycleDayLog &log : logs)
        ids << log.id();
    return ids;
}

// Each test starts with an empty store, a dispatcher of its own and a handler that records the
// announcements. Reopening within a test takes three calls in this order: restart(), initialize(),
// then open(), because the data source is built on the database that initialize() provides.
class CycleRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Registered before the first repository exists, so no announcement of a test is missed.
        // The key pairs this fixture with a name; a test that adds a second handler for the same
        // event uses another name, as "reader" does further down.
        dispatcher->registerHandler<WellnessDataChangedEvent>(
            EventHandlerKey{this, u"record"_s}, [this](const WellnessDataChangedEvent &event) {
                announced.append({event.changeType(), event.entityId(), event.kind(), event.effectiveAt()});
            });
        open();
    }

    // Builds a new data source and repository over the current database, so nothing the previous
    // pair kept in memory can answer a read after a restart. The dispatcher is the same one as
    // before, so the handlers stay registered and `announced` keeps growing across a reopening.
    void open()
    {
        local = std::make_shared<VorrelCycleLocalDataSource>(database);
        repository = std::make_shared<CycleRepositoryImpl>(local, dispatcher);
    }

    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<VorrelCycleLocalDataSource> local;
    std::shared_ptr<CycleRepositoryImpl> repository;
    // The event's fields copied out, so that they can be compared after the handler has returned.
    // `effectiveAt` is empty when the change carries no date, as when a day log is deleted.
    struct Announced {
        QString changeType;
        QString entityId;
        WellnessDataKind kind;
        std::optional<DateTime> effectiveAt;
    };
    QList<Announced> announced;
};

TEST_F(CycleRepositoryImplTest, ARangeTakesWholeDays_AnEndBeforeItsStartFails)
{
    for (const CycleDayLog &log : {dayLog(u"9"_s, june(9, 20)), dayLog(u"10"_s, june(10, 23)),
                                   dayLog(u"10b"_s, june(10)), dayLog(u"11"_s, june(11))})
        wait(repository->saveDayLog(log));
    // The end, 09:00, lies before the start, 14:00, yet both fall on the 10th, so the range is
    // valid and covers that whole day. It must return the log of 23:00 and the one of midnight,
    // and neither the 9th at 20:00 nor midnight of the 11th.
    const QList<CycleDayLog> tenth = wait(repository->getDayLogs(u"u1"_s, june(10, 14), june(10, 9)));
    EXPECT_EQ(idsOf(tenth).size(), 2);
    EXPECT_TRUE(idsOf(tenth).contains(u"10"_s) && idsOf(tenth).contains(u"10b"_s));
    // Without bounds all logs come back, oldest first. The two logs of the 10th are checked by
    // membership only, since nothing here fixes which of them comes first.
    EXPECT_EQ(idsOf(wait(repository->getDayLogs(u"u1"_s))).first(), u"9"_s);
    EXPECT_EQ(idsOf(wait(repository->getDayLogs(u"u1"_s))).last(), u"11"_s);

    // Only one hour separates june(9, 23) from june(10), but it crosses into the previous day, so
    // here the end does count as before the start. The error reaches the caller through wait().
    const auto error =
        testing::expectThrows<ArgumentError>([&] { wait(repository->getDayLogs(u"u1"_s, june(10), june(9, 23))); });
    EXPECT_EQ(error.message(), u"Cycle log range end cannot be before start."_s);
}

TEST_F(CycleRepositoryImplTest, OnlyTheUsersReadableRecordsAreRead)
{
    wait(repository->saveDayLog(dayLog(u"mine"_s, june(3))));
    wait(repository->saveDayLog(dayLog(u"hers"_s, june(3), u"u2"_s)));
    const QString box = VorrelCycleLocalDataSource::dayLogsBox;
    // Starts from a valid map and removes one field, so the missing owner is the only reason this
    // record can be left out.
    ValueMap noUser = CycleDayLogModel::toMap(dayLog(u"nouser"_s, june(3)));
    noUser.remove(u"userId"_s);
    // This one names u1 as its owner, so it is not the user filter that drops it: a temperature of
    // 51.0 keeps the record from decoding. One bad record must not make the whole read fail, and
    // "mine" still has to come back beside it.
    ValueMap hot = CycleDayLogModel::toMap(dayLog(u"hot"_s, june(4)));
    hot.insert(u"basalTemperatureCelsius"_s, 51.0);
    database->put(box, Value(u"nouser"_s), Value(noUser), true);
    database->put(box, Value(u"hot"_s), Value(hot), true);
    database->put(box, Value(u"text"_s), Value(u"not a record"_s), true);

    EXPECT_EQ(idsOf(wait(repository->getDayLogs(u"u1"_s))), QStringList{u"mine"_s});
    EXPECT_EQ(idsOf(wait(repository->getDayLogs(u"u2"_s))), QStringList{u"hers"_s});
    // The user is matched exactly.
    EXPECT_TRUE(wait(repository->getDayLogs(u"U1"_s)).isEmpty());
}

TEST_F(CycleRepositoryImplTest, ARecordByIdIsTheUsersOwnUnderItsOwnKey)
{
    wait(repository->saveCycle(cycle(u"c1"_s, june(1))));
    wait(repository->saveDayLog(dayLog(u"l1"_s, june(2))));
    // Stored under a key that is not its id, as a damaged sync could leave it.
    database->put(VorrelCycleLocalDataSource::cyclesBox, Value(u"elsewhere"_s),
                  Value(MenstrualCycleModel::toMap(cycle(u"c2"_s, june(3)))), true);
    database->put(VorrelCycleLocalDataSource::dayLogsBox, Value(u"elsewhere"_s),
                  Value(CycleDayLogModel::toMap(dayLog(u"l2"_s, june(3)))), true);
    // Each row is tried on a cycle and on a day log. "elsewhere" is an existing key whose record
    // carries another id, and c2 is an id that exists inside a record but is no key; both must
    // give nothing. The row with u2 asks for a record that exists but belongs to u1.
    struct Case {
        QString user;
        QString id;
        bool found;
    };
    const Case cases[] = {
        {u"u1"_s, u"c1"_s, true},         {u"u2"_s, u"c1"_s, false}, {u"u1"_s, u"gone"_s, false},
        {u"u1"_s, u"elsewhere"_s, false}, {u"u1"_s, u"c2"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " of " + c.user.toStdString());
        const std::optional<MenstrualCycle> cycleRead = wait(repository->getCycle(c.user, c.id));
        EXPECT_EQ(cycleRead.has_value(), c.found);
        // Turns the cycle id into the matching log id: c1 becomes l1 and c2 becomes l2. "gone" and
        // "elsewhere" contain no c and stay as they are, which is why the misplaced log is stored
        // under the same key as the misplaced cycle.
        const QString logId = QString(c.id).replace(u'c', u'l');
        const std::optional<CycleDayLog> logRead = wait(repository->getDayLog(c.user, logId));
        EXPECT_EQ(logRead.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(cycleRead->id(), c.id);
            EXPECT_EQ(logRead->id(), logId);
        }
    }
}

TEST_F(CycleRepositoryImplTest, AWriteFromAnotherWriterIsReadNextTime)
{
    wait(repository->saveCycle(cycle(u"april"_s, DateTime::local(2025, 4, 1))));
    // This read matters for more than its count: it gives the data source the chance to keep the
    // list in memory, so the next read shows whether a kept list notices the foreign write.
    ASSERT_EQ(wait(repository->getCycles(u"u1"_s)).size(), 1);
    // As the sync engine does: straight into the box, past the data source.
    database->put(VorrelCycleLocalDataSource::cyclesBox, Value(u"may"_s),
                  Value(MenstrualCycleModel::toMap(cycle(u"may"_s, DateTime::local(2025, 5, 1)))), true);
    const QList<MenstrualCycle> cycles = wait(repository->getCycles(u"u1"_s));
    ASSERT_EQ(cycles.size(), 2);
    EXPECT_EQ(cycles[0].id(), u"may"_s) << "newest first";
    EXPECT_EQ(cycles[1].id(), u"april"_s);

    // A deletion past the data source must show in the very next read as well. No event turns are
    // pumped between the two calls.
    database->deleteKey(VorrelCycleLocalDataSource::cyclesBox, Value(u"april"_s), true);
    EXPECT_EQ(wait(repository->getCycles(u"u1"_s)).size(), 1);
}

// The kept, ordered lists against a fresh read of the same boxes after each change: own writes,
// moves in the order, a record changing hands, deletions and writes straight into the store.
TEST_F(CycleRepositoryImplTest, TheKeptOrderFollowsEveryChange)
{
    const QString logs = VorrelCycleLocalDataSource::dayLogsBox;
    const QString cycles = VorrelCycleLocalDataSource::cyclesBox;
    // The steps run in order on one store and build on each other, so removing or reordering one
    // changes what the later ones act on. For example, l4 is put on the 4th by a batch write and
    // later moved to the 20th straight in the store.
    struct Step {
        const char *name;
        std::function<void()> change;
        // A value changed past the data source is seen once the store's event arrives.
        bool seenAtOnce = true;
    };
    const Step steps[] = {
        {"logs saved out of order",
         [&] {
             // Day 3 appears twice, so l3 is saved a second time under the same id. The list must
             // hold four logs afterwards, not five, in the order 1, 3, 6, 9.
             for (int day : {9, 3, 6, 3, 1})
                 wait(repository->saveDayLog(dayLog(u"l%1"_s.arg(day), june(day))));
         }},
        {"one log, same day, new content",
         [&] { wait(repository->saveDayLog(dayLog(u"l6"_s, june(6), u"u1"_s, {.note = u"x"_s}))); }},
        {"a log moved later", [&] { wait(repository->saveDayLog(dayLog(u"l1"_s, june(12)))); }},
        {"two logs on one day", [&] { wait(repository->saveDayLog(dayLog(u"l0"_s, june(9)))); }},
        {"a log handed to another user", [&] { wait(repository->saveDayLog(dayLog(u"l3"_s, june(3), u"u2"_s))); }},
        {"a log deleted", [&] { wait(repository->deleteDayLog(u"l9"_s)); }},
        {"logs put and removed at once",
         [&] {
             // One call adds l4, moves the existing l0 from the 9th to the 2nd and removes l6, so
             // the kept list has to take an insertion, a move and a removal together.
             wait(repository->writeDayLogs({dayLog(u"l4"_s, june(4)), dayLog(u"l0"_s, june(2))}, {u"l6"_s}));
         }},
        {"a log written straight into the store",
         [&] { database->put(logs, Value(u"l5"_s), Value(CycleDayLogModel::toMap(dayLog(u"l5"_s, june(5)))), true); }},
        {"a log moved straight in the store",
         [&] { database->put(logs, Value(u"l4"_s), Value(CycleDayLogModel::toMap(dayLog(u"l4"_s, june(20)))), true); },
         false},
        {"a log deleted straight in the store", [&] { database->deleteKey(logs, Value(u"l1"_s), true); }},
        {"cycles saved and moved",
         [&] {
             for (int day : {1, 20, 10})
                 wait(repository->saveCycle(cycle(u"c%1"_s.arg(day), june(day))));
             // Moves c1 from the oldest place to the newest. The batch write after it sends c20
             // the other way, to the 2nd, and drops c10, leaving c1 before c20, newest first.
             wait(repository->saveCycle(cycle(u"c1"_s, june(25))));
             wait(repository->writeCycles({cycle(u"c20"_s, june(2))}, {u"c10"_s}));
         }},
        {"a cycle written straight into the store",
         [&] {
             database->put(cycles, Value(u"c15"_s), Value(MenstrualCycleModel::toMap(cycle(u"c15"_s, june(15)))), true);
         }},
    };
    // A new data source for each call holds nothing from earlier steps, so its lists come from the
    // boxes as they are now. Comparing whole lists also covers ties: two logs on one day must
    // stand in the same order in the kept list as in a fresh read.
    const auto fresh = [&](const QString &user) {
        const VorrelCycleLocalDataSource reread(database);
        return std::pair(reread.getCycles(user), reread.getDayLogs(user));
    };
    const auto kept = [&](const QString &user) {
        return std::pair(wait(repository->getCycles(user)), wait(repository->getDayLogs(user)));
    };
    // Both users are compared after each step, because a record that changes hands must leave one
    // list and appear in the other. The second comparison, after the event turns, also runs for
    // steps already seen at once: the store's late event about a change that is already in the
    // list must not add it twice or drop it.
    for (const Step &step : steps) {
        step.change();
        for (const QString &user : {u"u1"_s, u"u2"_s}) {
            if (step.seenAtOnce) {
                EXPECT_EQ(kept(user), fresh(user)) << step.name << ", at once, " << user.toStdString();
            }
        }
        testing::pumpTurns();
        for (const QString &user : {u"u1"_s, u"u2"_s})
            EXPECT_EQ(kept(user), fresh(user)) << step.name << ", after the store's events, " << user.toStdString();
    }
    // Agreement with a fresh read would not notice if both were sorted the wrong way, so the order
    // is checked on its own. After the last step u1 has l0 on the 2nd, l5 on the 5th and l4 on the
    // 20th. Equal days would pass, since only a step backwards fails.
    const QList<CycleDayLog> mine = kept(u"u1"_s).second;
    for (qsizetype i = 1; i < mine.size(); ++i)
        EXPECT_FALSE(mine[i].date().isBefore(mine[i - 1].date())) << "oldest first";
}

TEST_F(CycleRepositoryImplTest, WritesSurviveReopening_TheSameIdKeepsTheLaterOne)
{
    wait(repository->saveDayLog(dayLog(u"d"_s, june(3), u"u1"_s, {.note = u"first"_s})));
    wait(repository->saveDayLog(dayLog(u"d"_s, june(3), u"u1"_s, {.note = u"second"_s})));
    wait(repository->saveSettings(CycleSettings({.userId = u"u1"_s, .dailyLogReminderEnabled = true})));
    // From here on the answers can only come from what was written to disk, as the data source and
    // repository are rebuilt on the reopened store.
    restart();
    initialize();
    open();
    const QList<CycleDayLog> logs = wait(repository->getDayLogs(u"u1"_s));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.first().note(), u"second"_s);
    EXPECT_TRUE(wait(repository->getSettings(u"u1"_s)).dailyLogReminderEnabled());
}

TEST_F(CycleRepositoryImplTest, SettingsDefaultAndProfileNoneWhenNothingReadable)
{
    EXPECT_EQ(wait(repository->getSettings(u"u1"_s)), CycleSettings(u"u1"_s));
    EXPECT_EQ(wait(repository->getProfile(u"u1"_s)), std::nullopt);

    // The date has no leading zeros and does not decode. The caller gets the plain defaults
    // instead of an error, the same answer as when nothing is stored.
    database->put(
        VorrelCycleLocalDataSource::settingsBox, Value(u"u1"_s),
        Value(ValueMap{{u"userId"_s, u"u1"_s}, {u"contraceptionStartedOn"_s, u"2025-1-5"_s}, {u"showInToday"_s, true}}),
        true);
    EXPECT_EQ(wait(repository->getSettings(u"u1"_s)), CycleSettings(u"u1"_s));
    // A valid profile with one value out of range. Unlike settings, a profile has no default to
    // offer, so an unreadable one reads as none.
    ValueMap profile = CycleProfileModel::toMap(CycleProfile({.id = u"p"_s, .userId = u"u1"_s}));
    profile.insert(u"typicalCycleLengthDays"_s, 400);
    database->put(VorrelCycleLocalDataSource::profilesBox, Value(u"u1"_s), Value(profile), true);
    EXPECT_EQ(wait(repository->getProfile(u"u1"_s)), std::nullopt);
    EXPECT_TRUE(announced.isEmpty()) << "settings and profile announce nothing";
}

// Deleting all of her cycle data leaves nothing of hers in the four boxes: the records that no
// longer decode go with the readable ones, wherever they are kept; another user's stay.
TEST_F(CycleRepositoryImplTest, ClearingTheUsersDataDeletesEveryRecordOfHersReadableOrNot)
{
    // Both users get the same readable set, one record in each box, so whatever differs after the
    // clearing comes from ownership alone.
    for (const QString &user : {u"u1"_s, u"u2"_s}) {
        wait(repository->saveCycle(cycle(u"c-"_s + user, june(1), user)));
        wait(repository->saveDayLog(dayLog(u"l-"_s + user, june(2), user)));
        wait(repository->saveSettings(CycleSettings({.userId = user, .dailyLogReminderEnabled = true})));
        wait(repository->saveProfile(CycleProfile({.id = u"p-"_s + user, .userId = user})));
    }
    // The damaging helpers spoil one value and leave `userId` intact. The record cannot be decoded
    // any more, but its owner can still be told from the raw map, and the clearing depends on
    // that.
    const auto damagedCycle = [](const QString &id, const QString &user) {
        ValueMap map = MenstrualCycleModel::toMap(cycle(id, june(5), user));
        map.insert(u"startDate"_s, u"not a day"_s);
        return map;
    };
    const auto damagedLog = [](const QString &id, const QString &user) {
        ValueMap map = CycleDayLogModel::toMap(dayLog(id, june(6), user));
        map.insert(u"basalTemperatureCelsius"_s, 51.0);
        return map;
    };
    const auto damagedSettings = [](const QString &user) {
        return ValueMap{{u"userId"_s, user}, {u"contraceptionStartedOn"_s, u"2025-1-5"_s}};
    };
    const auto damagedProfile = [](const QString &user) {
        ValueMap map = CycleProfileModel::toMap(CycleProfile({.id = u"p"_s, .userId = user}));
        map.insert(u"typicalCycleLengthDays"_s, 400);
        return map;
    };
    struct Stored {
        const char *name;
        QString box;
        QString key;
        Value value;
        // Whether it is one of hers and must go.
        bool hers;
    };
    const QString cycles = VorrelCycleLocalDataSource::cyclesBox;
    const QString logs = VorrelCycleLocalDataSource::dayLogsBox;
    const QString settings = VorrelCycleLocalDataSource::settingsBox;
    const QString profiles = VorrelCycleLocalDataSource::profilesBox;
    // The rows fix how an owner is recognised. A raw `userId` equal to hers is enough under
    // whatever key, as "elsewhere" and "u1-old" show, and the match is exact, so U1 stays. In the
    // profile box a value under her id goes even though it names no one, while the text in the
    // cycle box, tied to her by neither key nor content, stays.
    const Stored stored[] = {
        {"her damaged cycle", cycles, u"c-bad"_s, Value(damagedCycle(u"c-bad"_s, u"u1"_s)), true},
        {"her damaged cycle under another key", cycles, u"elsewhere"_s, Value(damagedCycle(u"x"_s, u"u1"_s)), true},
        {"another user's damaged cycle", cycles, u"c-bad2"_s, Value(damagedCycle(u"c-bad2"_s, u"u2"_s)), false},
        {"a cycle box value of no one", cycles, u"text"_s, Value(u"not a record"_s), false},
        {"her damaged day log", logs, u"l-bad"_s, Value(damagedLog(u"l-bad"_s, u"u1"_s)), true},
        {"another user's damaged day log", logs, u"l-bad2"_s, Value(damagedLog(u"l-bad2"_s, u"u2"_s)), false},
        {"a day log of a user written in another case", logs, u"l-U1"_s, Value(damagedLog(u"l-U1"_s, u"U1"_s)), false},
        {"her damaged settings under her id", settings, u"u1"_s, Value(damagedSettings(u"u1"_s)), true},
        {"her settings under an older key", settings, u"u1-old"_s,
         Value(CycleSettingsModel::toMap(CycleSettings(u"u1"_s))), true},
        {"another user's damaged settings", settings, u"u3"_s, Value(damagedSettings(u"u3"_s)), false},
        {"a value under her id that names no one", profiles, u"u1"_s, Value(ValueMap{{u"id"_s, 5}}), true},
        {"her damaged profile under another key", profiles, u"p-old"_s, Value(damagedProfile(u"u1"_s)), true},
        {"another user's damaged profile", profiles, u"u4"_s, Value(damagedProfile(u"u4"_s)), false},
        {"another user's readable profile", profiles, u"u2"_s,
         Value(CycleProfileModel::toMap(CycleProfile({.id = u"p-u2"_s, .userId = u"u2"_s}))), false},
    };
    // Runs after the saves on purpose: the rows with key u1 overwrite the settings and the profile
    // just saved for her, so those two boxes hold a damaged value at her own key.
    for (const Stored &s : stored)
        database->put(s.box, Value(s.key), s.value, true);
    // Written past the data source, as a damaged sync or an older version leaves them.
    testing::pumpTurns();
    // Proves the starting point. The damaged records are already invisible to normal reads, so
    // empty lists after the clearing would say nothing about them, and the keys have to be looked
    // up in the boxes directly.
    ASSERT_EQ(idsOf(wait(repository->getDayLogs(u"u1"_s))), QStringList{u"l-u1"_s});
    ASSERT_EQ(wait(repository->getProfile(u"u1"_s)), std::nullopt) << "her profile is unreadable";

    wait(repository->clearUserCycleData(u"u1"_s));

    for (const Stored &s : stored)
        EXPECT_EQ(database->containsKey(s.box, Value(s.key)), !s.hers) << s.name;
    // Her two readable records are not in the table above, so they are checked here; the first
    // letter of the key picks the box.
    for (const QString &key : {u"c-u1"_s, u"l-u1"_s})
        EXPECT_FALSE(database->containsKey(key.startsWith(u'c') ? cycles : logs, Value(key))) << key.toStdString();
    EXPECT_TRUE(wait(repository->getCycles(u"u1"_s)).isEmpty());
    EXPECT_TRUE(wait(repository->getDayLogs(u"u1"_s)).isEmpty());
    EXPECT_EQ(wait(repository->getSettings(u"u1"_s)), CycleSettings(u"u1"_s));
    // Stops the test before last() is called on an empty list. The saves above are announced too,
    // so only the last entry is looked at; it carries the user's id, not that of a single record.
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last().changeType, u"cycle_user_data_cleared"_s);
    EXPECT_EQ(announced.last().entityId, u"u1"_s);
    // Hers are gone for a fresh reader of the store too; the other user keeps all of hers.
    restart();
    initialize();
    open();
    EXPECT_TRUE(wait(repository->getCycles(u"u1"_s)).isEmpty());
    EXPECT_TRUE(wait(repository->getDayLogs(u"u1"_s)).isEmpty());
    EXPECT_EQ(wait(repository->getCycles(u"u2"_s)).size(), 1);
    EXPECT_EQ(idsOf(wait(repository->getDayLogs(u"u2"_s))), QStringList{u"l-u2"_s});
    // The reminder was switched on when it was saved, so this tells u2's stored settings from the
    // defaults, which a reader would also get if they had been deleted.
    EXPECT_TRUE(wait(repository->getSettings(u"u2"_s)).dailyLogReminderEnabled());
    EXPECT_TRUE(wait(repository->getProfile(u"u2"_s)).has_value());
}

TEST_F(CycleRepositoryImplTest, EachCycleOrLogWriteIsAnnouncedAfterIt)
{
    // Stays empty if the handler never runs, so the comparison below fails in that case too. The
    // handler holds it by reference, so it has to outlive the last write that is announced.
    std::optional<qsizetype> seenWhenTold;
    dispatcher->registerHandler<WellnessDataChangedEvent>(
        EventHandlerKey{this, u"reader"_s}, [&](const WellnessDataChangedEvent &event) -> QCoro::Task<void> {
            if (event.changeType() == u"cycle_day_log_saved"_s) {
                // Reads through the repository while the announcement is being handled. Finding
                // one log shows that the write was complete before anyone was told, so a listener
                // may reload at once.
                QCoro::Task<QList<CycleDayLog>> read = repository->getDayLogs(u"u1"_s);
                seenWhenTold = (co_await std::move(read)).size();
            }
        });
    wait(repository->saveDayLog(dayLog(u"d"_s, june(3, 18))));
    wait(repository->deleteDayLog(u"d"_s));
    // Nothing is stored under this id, yet the deletion is announced like a real one.
    wait(repository->deleteDayLog(u"never"_s));
    wait(repository->saveCycle(cycle(u"c"_s, june(1))));
    // The same deletion twice: the first finds the cycle and can give its start date, the second
    // finds nothing and is announced without a date.
    wait(repository->deleteCycle(u"c"_s));
    wait(repository->deleteCycle(u"c"_s));

    EXPECT_EQ(seenWhenTold, 1);
    // One row for each write above, in the same order. The log was saved with 18:00 and is
    // announced with midnight of that day, june(3). A deleted log carries no date even when it
    // existed, while a deleted cycle carries its start.
    struct Expected {
        QString change;
        QString id;
        std::optional<DateTime> at;
    };
    const Expected expected[] = {
        {u"cycle_day_log_saved"_s, u"d"_s, june(3)},
        {u"cycle_day_log_deleted"_s, u"d"_s, std::nullopt},
        {u"cycle_day_log_deleted"_s, u"never"_s, std::nullopt},
        {u"cycle_saved"_s, u"c"_s, june(1)},
        {u"cycle_deleted"_s, u"c"_s, june(1)},
        {u"cycle_deleted"_s, u"c"_s, std::nullopt},
    };
    // The sizes must agree before the loop indexes both lists by the same position.
    ASSERT_EQ(announced.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Announced &told = announced[qsizetype(i)];
        EXPECT_EQ(told.kind, WellnessDataKind::cycle);
        EXPECT_EQ(told.changeType, expected[i].change) << i;
        EXPECT_EQ(told.entityId, expected[i].id) << i;
        EXPECT_EQ(told.effectiveAt, expected[i].at) << i;
    }
}

TEST_F(CycleRepositoryImplTest, EnsuringAProfileWritesOnlyWhenNoneCanBeRead)
{
    EnsureCycleProfile ensure(repository, std::make_shared<testing::FakeUuidService>(), clock);
    const CycleProfile made = wait(ensure.call(u"u1"_s));
    EXPECT_EQ(made.mode(), CycleTrackingMode::cycleTracking);
    EXPECT_EQ(made.createdAt(), made.updatedAt());
    // What the call returned must be what was stored, not merely a similar profile.
    EXPECT_EQ(wait(repository->getProfile(u"u1"_s)), made);

    // With a readable profile in place the call has to hand that one back unchanged, including its
    // id and both timestamps.
    const CycleProfile again = wait(ensure.call(u"u1"_s));
    EXPECT_EQ(again, made);

    // An unreadable stored profile is replaced.
    database->put(VorrelCycleLocalDataSource::profilesBox, Value(u"u2"_s), Value(ValueMap{{u"id"_s, 5}}), true);
    const CycleProfile replaced = wait(ensure.call(u"u2"_s));
    EXPECT_EQ(wait(repository->getProfile(u"u2"_s)), replaced);
}

} // namespace
} // namespace vevuvi
