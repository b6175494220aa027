// The energy records through their maps, the three boxes and the repository, on a real store.
#include "features/energy_map/data/repositories/energy_repository_impl.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/events/energy_events.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"

#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::PersianTextEq;

// Tests the energy records in three layers: the rules of the entities, their conversion from
// stored maps and back, and the repository that writes them to a store and announces events. The
// record tests convert maps directly and pass kNow as the time that fills in missing dates. The
// repository tests share a fixture that sets the clock to kNow and records the events the
// dispatcher delivers. Some of them write raw values straight into the database, past the
// repository. The last test compares range reads with a plain scan of the box after each change.
const DateTime kNow = DateTime::utc(2024, 3, 20, 8, 30);

ValueMap mapOf(std::initializer_list<std::pair<QString, Value>> fields)
{
    ValueMap map;
    for (const auto &[key, value] : fields)
        map.insert(key, value);
    return map;
}

// The defaults form a valid profile, so a test names just what it varies. The default block runs
// from minute 360 to 720, which is 06:00 to 12:00.
EnergyProfile profile(const QString &id, int baseline = 6, QList<EnergyTimeBlock> blocks = {{360, 720, 8, u"صبح"_s}},
                      Chronotype chronotype = Chronotype::earlyBird, int revision = 1)
{
    return EnergyProfile(
        {id, u"u1"_s, chronotype, baseline, std::move(blocks), kNow.toLocal(), kNow.toLocal(), revision});
}

TEST(EnergyRecordsTest, ProfilesRefuseValuesOutOfBoundsAndFindTheirBlock)
{
    // A baseline of 11 and a revision of 0 are both refused by the constructor, with the same
    // message, so the bounds hold before an entity exists.
    EXPECT_EQ(expectThrows<ArgumentError>([] { profile(u"p"_s, 11); }).message(), u"Invalid energy profile values."_s);
    EXPECT_EQ(expectThrows<ArgumentError>([] { profile(u"p"_s, 6, {}, Chronotype::balanced, 0); }).message(),
              u"Invalid energy profile values."_s);
    const EnergyProfile p =
        profile(u"p"_s, 6, {{360, 720, 8, u"a"_s}, {720, 1080, 5, u"b"_s}, {1080, 1440, 3, u"c"_s}});
    // 12:00 is minute 720, the end of "a" and the start of "b": a block includes its start and
    // excludes its end. 23:59 is minute 1439, still inside "c", while 03:00 is minute 180, before
    // the first block.
    EXPECT_EQ(p.blockAt(DateTime::local(2024, 3, 20, 12, 0))->label, u"b"_s);
    EXPECT_EQ(p.blockAt(DateTime::local(2024, 3, 20, 23, 59))->label, u"c"_s);
    EXPECT_FALSE(p.blockAt(DateTime::local(2024, 3, 20, 3, 0)));
    EXPECT_FALSE(profile(u"q"_s, 6, {}).blockAt(DateTime::local(2024, 3, 20, 12, 0)));
}

TEST(EnergyRecordsTest, SleepIsValidUpToADayAndNotForNoTime)
{
    SleepRecord r;
    r.sleepStart = kNow;
    // Exactly 24 hours is the longest valid sleep; one second more fails, and so does waking at
    // the moment of falling asleep.
    r.wakeTime = kNow + 24h;
    EXPECT_TRUE(r.isValid());
    r.wakeTime = kNow + 24h + 1s;
    EXPECT_FALSE(r.isValid());
    r.wakeTime = kNow;
    EXPECT_FALSE(r.isValid());
}

TEST(EnergyRecordsTest, ProfileRecordsReadLeniently)
{
    // Unknown, missing and wrongly typed fields fall back to defaults, so an old or damaged record
    // can still be read. The time given to toEntity stands in for the missing creation date.
    const EnergyProfileModel model(
        mapOf({{u"id"_s, u"p"_s},
               {u"userId"_s, u"u1"_s},
               {u"chronotype"_s, u"vampire"_s},
               {u"timeBlocks"_s, ValueList{Value(3), Value(mapOf({{u"energyScore"_s, u"7"_s}})),
                                           Value(mapOf({{u"energyScore"_s, 7.9}, {u"startMinute"_s, 60}}))}}}));
    const EnergyProfile p = model.toEntity(kNow);
    EXPECT_EQ(p.chronotype(), Chronotype::balanced);
    EXPECT_EQ(p.baselineEnergy(), 6);
    EXPECT_EQ(p.revision(), 1);
    EXPECT_TRUE(p.createdAt().isAtSameMomentAs(kNow));
    // The bare 3 is no map and is dropped. A missing start reads as 0 and a missing end as 60
    // whatever the start is, so the second block begins and ends at minute 60.
    EXPECT_EQ(p.timeBlocks(), (QList<EnergyTimeBlock>{{0, 60, 7, u""_s}, {60, 60, 7, u""_s}}));
    EXPECT_TRUE(EnergyProfileModel(mapOf({{u"timeBlocks"_s, u"x"_s}})).toEntity(kNow).timeBlocks().isEmpty());
    // Leniency stops at a readable number that is out of range: 0 reaches the entity's constructor
    // and is refused there.
    EXPECT_THROW(EnergyProfileModel(mapOf({{u"baselineEnergy"_s, 0}})).toEntity(kNow), ArgumentError);

    const EnergyProfile written = profile(u"p"_s, 7);
    EXPECT_EQ(EnergyProfileModel(EnergyProfileModel::fromEntity(written).toMap()).toEntity(kNow), written);
}

TEST(EnergyRecordsTest, CheckInAndSleepRecordsFallBackToTheirDefaults)
{
    const MorningCheckIn c =
        MorningCheckInModel(mapOf({{u"sleepMinutes"_s, 420}, {u"moodScore"_s, u"x"_s}})).toEntity(kNow);
    // Sleep minutes and quality count as a pair. The record has 420 minutes but no quality, so
    // both come back empty.
    EXPECT_FALSE(c.sleepMinutes);
    EXPECT_FALSE(c.sleepQuality);
    EXPECT_EQ(c.moodScore, 5);
    EXPECT_EQ(c.date, kNow.toLocal());
    EXPECT_TRUE(c.submittedAt.isAtSameMomentAs(kNow));

    const SleepRecord s = SleepRecordModel(ValueMap{}).toEntity(kNow);
    // Without any times the record ends at the given now and starts seven hours earlier, which
    // keeps it a valid sleep.
    EXPECT_EQ(s.wakeTime, kNow.toLocal());
    EXPECT_EQ(s.sleepStart, kNow.toLocal() - 7h);
    EXPECT_EQ(s.quality, 5);
    EXPECT_EQ(s.interruptions, 0);

    // Times read back as local times.
    MorningCheckIn full{u"c"_s, u"u1"_s, kNow.toLocal(), 420, 6, 7, 8, 3, 4, u"خوب"_s, kNow.toLocal()};
    const ValueMap map = MorningCheckInModel::fromEntity(full).toMap();
    // The stored map keeps its keys in a fixed order, so this fails if a field is renamed, moved,
    // added or dropped.
    QStringList keys;
    for (const auto &entry : map)
        keys << entry.key.toString();
    EXPECT_EQ(keys.join(u','), u"id,userId,date,sleepMinutes,sleepQuality,moodScore,energyScore,stressScore,"
                               "focusScore,note,submittedAt"_s);
    MorningCheckIn read = MorningCheckInModel(map).toEntity(kNow);
    EXPECT_EQ(read, full);
}

class EnergyRepositoryTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // With a clock that stands still, the now used by the repository and the now a test
        // computes are the same instant. Fallback times could not be compared exactly otherwise.
        clock->setAutoAdvance(Duration::zero());
        clock->setNow(kNow);
        local = std::make_shared<VorrelEnergyLocalDataSource>(database);
        repository = std::make_shared<EnergyRepositoryImpl>(local, std::make_shared<DisabledEnergyRemoteDataSource>(),
                                                            dispatcher, clock);
        // Registered for the base type DomainEvent, so profile, check-in and wellness events land
        // in one list, in the order they are delivered.
        dispatcher->registerHandler<DomainEvent>(
            {this, QStringLiteral("record")},
            [this](std::shared_ptr<const DomainEvent> event) { events.push_back(std::move(event)); });
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const auto &event : events)
            names << event->name();
        return names;
    }

    MorningCheckIn checkIn(const QString &id, const DateTime &date)
    {
        return {id, u"u1"_s, date, std::nullopt, std::nullopt, 5, 6, 4, 7, QString(), date.toUtc()};
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // Built from bus, which must stay declared above it, since members are initialised in the
    // order of their declaration.
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(bus);
    std::shared_ptr<VorrelEnergyLocalDataSource> local;
    std::shared_ptr<EnergyRepositoryImpl> repository;
    std::vector<std::shared_ptr<const DomainEvent>> events;
};

TEST_F(EnergyRepositoryTest, ProfileSavesListTheChangedFieldsAgainstThePreviousOne)
{
    // Three saves under one id: a first profile, the same content with a higher revision, then a
    // new baseline and block label. One event is expected for each save.
    testing::waitFor(repository->saveProfile(profile(u"p1"_s)));
    testing::waitFor(repository->saveProfile(profile(u"p1"_s, 6, {{360, 720, 8, u"صبح"_s}}, Chronotype::earlyBird, 2)));
    testing::waitFor(repository->saveProfile(profile(u"p1"_s, 7, {{360, 720, 8, u"ظهر"_s}}, Chronotype::earlyBird, 3)));
    ASSERT_EQ(events.size(), 3u);
    const auto first = std::dynamic_pointer_cast<const EnergyProfileUpdatedEvent>(events[0]);
    const auto same = std::dynamic_pointer_cast<const EnergyProfileUpdatedEvent>(events[1]);
    const auto changed = std::dynamic_pointer_cast<const EnergyProfileUpdatedEvent>(events[2]);
    ASSERT_TRUE(first && same && changed);
    // With no earlier profile to compare with, the three fields are all listed and the previous
    // revision is 0.
    EXPECT_EQ(first->changedFields(), (QStringList{u"baselineEnergy"_s, u"chronotype"_s, u"timeBlocks"_s}));
    EXPECT_EQ(first->previousRevision(), 0);
    // A higher revision alone is not a changed field.
    EXPECT_TRUE(same->changedFields().isEmpty());
    // The new block label is enough to list timeBlocks, while the unchanged chronotype stays out.
    EXPECT_EQ(changed->changedFields(), (QStringList{u"baselineEnergy"_s, u"timeBlocks"_s}));
    EXPECT_EQ(changed->previousRevision(), 2);
    EXPECT_EQ(repository->getProfile(u"u1"_s)->revision(), 3);
    EXPECT_FALSE(repository->getProfile(u"u2"_s));
}

TEST_F(EnergyRepositoryTest, TheFirstProfileOfAUserInStoreOrderWinsAndABadOneFailsTheRead)
{
    // Written past the repository, because saveProfile takes an entity and could not store these
    // values. Key "a" holds no map and is skipped; "b" comes before "c", so it is the profile of
    // u1.
    database->put(u"vevuvi_energy_profiles"_s, Value(u"a"_s), Value(u"not a record"_s));
    database->put(u"vevuvi_energy_profiles"_s, Value(u"b"_s),
                  Value(mapOf({{u"id"_s, u"b"_s}, {u"userId"_s, u"u1"_s}, {u"baselineEnergy"_s, 4}})));
    database->put(u"vevuvi_energy_profiles"_s, Value(u"c"_s),
                  Value(mapOf({{u"id"_s, u"c"_s}, {u"userId"_s, u"u1"_s}, {u"baselineEnergy"_s, 9}})));
    // A baseline of 40 is refused when the record becomes an entity. That fails the read for u2
    // and leaves the read for u1 untouched.
    database->put(u"vevuvi_energy_profiles"_s, Value(u"d"_s),
                  Value(mapOf({{u"id"_s, u"d"_s}, {u"userId"_s, u"u2"_s}, {u"baselineEnergy"_s, 40}})));
    EXPECT_EQ(repository->getProfile(u"u1"_s)->id(), u"b"_s);
    EXPECT_THROW(repository->getProfile(u"u2"_s), ArgumentError);
}

TEST_F(EnergyRepositoryTest, WritesWithoutIdAreRefusedAndAnnounceNothing)
{
    // Returns the message of a ValidationException, or an empty string if the call goes through,
    // which then fails the comparison. Other exceptions are not caught and end the test.
    const auto refused = [](auto &&call) {
        try {
            call();
        } catch (const ValidationException &error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_THAT(refused([&] { testing::waitFor(repository->saveProfile(profile(QString()))); }),
                PersianTextEq(u"شناسهٔ پروفایل انرژی معتبر نیست."_s));
    EXPECT_THAT(refused([&] { testing::waitFor(repository->saveCheckIn(checkIn(QString(), kNow))); }),
                PersianTextEq(u"شناسهٔ چک‌این معتبر نیست."_s));
    EXPECT_THAT(refused([&] { testing::waitFor(repository->saveSleepRecord(SleepRecord{})); }),
                PersianTextEq(u"شناسهٔ خواب معتبر نیست."_s));
    // The id is checked before the events go out, so a refused write leaves listeners with nothing
    // to react to.
    EXPECT_TRUE(events.empty());
}

TEST_F(EnergyRepositoryTest, CheckInsOfADayAndSleepRecordsByWakeTime)
{
    testing::waitFor(repository->saveCheckIn(checkIn(u"late"_s, DateTime::local(2024, 3, 20, 9, 0))));
    testing::waitFor(repository->saveCheckIn(checkIn(u"midnight"_s, DateTime::local(2024, 3, 20, 0, 0))));
    testing::waitFor(repository->saveCheckIn(checkIn(u"next"_s, DateTime::local(2024, 3, 21, 0, 0))));
    // One saved check-in announces two events, the specific one first and the general change after
    // it.
    EXPECT_EQ(eventNames().mid(0, 2), (QStringList{u"morning_check_in.submitted"_s, u"wellness.data_changed"_s}));
    // Both ends of the range are included, so one microsecond is taken off the next midnight.
    // Without that, "next" at 00:00 on the 21st would be counted in as well.
    const QList<MorningCheckIn> day =
        repository->getCheckIns(u"u1"_s, DateTime::local(2024, 3, 20), DateTime::local(2024, 3, 21) - 1us);
    ASSERT_EQ(day.size(), 2);
    // Sorted by time, not by the order of saving: "midnight" was saved second.
    EXPECT_EQ(day[0].id, u"midnight"_s);
    // The time of day in the argument does not matter, and of the day's two check-ins the later
    // one is returned.
    EXPECT_EQ(repository->getCheckInForDate(u"u1"_s, DateTime::local(2024, 3, 20, 14, 0))->id, u"late"_s);
    EXPECT_FALSE(repository->getCheckInForDate(u"u2"_s, DateTime::local(2024, 3, 20, 14, 0)));

    SleepRecord early{u"s1"_s, u"u1"_s, kNow - 8h, kNow - 1h, 6, 0, kNow};
    SleepRecord later{u"s2"_s, u"u1"_s, kNow - 7h, kNow, 7, 1, kNow};
    testing::waitFor(repository->saveSleepRecord(later));
    testing::waitFor(repository->saveSleepRecord(early));
    EXPECT_EQ(eventNames().last(), u"wellness.data_changed"_s);
    // Records are chosen by wake time. "s1" wakes exactly at the lower bound and is included
    // although its sleep began long before it; half an hour later as lower bound leaves it out.
    const QList<SleepRecord> sleep = repository->getSleepRecords(u"u1"_s, kNow - 1h, kNow);
    ASSERT_EQ(sleep.size(), 2);
    EXPECT_EQ(sleep[0].id, u"s1"_s);
    EXPECT_EQ(repository->getSleepRecords(u"u1"_s, kNow - 30min, kNow).size(), 1);
}

// Every stored record read at the clock's now, the user's in [from, to], by time and then by
// key: what a range read must give, however the records were written.
template <typename Entity, typename Model, typename TimeOf>
QList<Entity> readWhole(const AppDatabase &database, const QString &box, const QString &userId, const DateTime &from,
                        const DateTime &to, const DateTime &now, TimeOf timeOf)
{
    QList<std::pair<QString, Entity>> found;
    for (const Value &key : database.keys(box)) {
        const std::optional<Value> stored = database.get(box, key);
        // Values that are not maps are passed over, which is how the number stored under "junk"
        // drops out of the expected list.
        if (!stored || !stored->isMap())
            continue;
        // Converting with now gives a record without a readable time the current moment, so its
        // place in a range depends on the clock.
        Entity entity = Model(stored->toMap()).toEntity(now);
        if (entity.userId == userId && !timeOf(entity).isBefore(from) && !timeOf(entity).isAfter(to))
            found.append({key.toString(), entity});
    }
    std::sort(found.begin(), found.end(), [&](const auto &a, const auto &b) {
        // The key breaks ties between equal instants. std::sort does not keep the order of equal
        // elements, so without it the expected list could vary.
        return timeOf(a.second).isAtSameMomentAs(timeOf(b.second)) ? a.first < b.first
                                                                   : timeOf(a.second).isBefore(timeOf(b.second));
    });
    QList<Entity> entities;
    for (const auto &[key, entity] : found)
        entities.append(entity);
    return entities;
}

TEST_F(EnergyRepositoryTest, RangeReadsEqualAWholeReadAfterEachChange)
{
    const QString checkIns = u"vevuvi_morning_check_ins"_s;
    const QString sleepBox = u"vevuvi_sleep_records"_s;
    const DateTime day = DateTime::local(2024, 3, 19);
    const auto sleepOf = [](const QString &id, const DateTime &wake, const QString &userId = u"u1"_s) {
        return SleepRecord{id, userId, wake - 8h, wake, 4, 0, wake.toUtc()};
    };
    const auto saveCheckIn = [&](const MorningCheckIn &c) { testing::waitFor(repository->saveCheckIn(c)); };
    const auto saveSleep = [&](const SleepRecord &r) { testing::waitFor(repository->saveSleepRecord(r)); };
    struct Step {
        const char *what;
        std::function<void()> change;
    };
    // The steps build on one another and run in this order: a later one overwrites, repairs or
    // removes what an earlier one stored.
    const Step steps[] = {
        {"records of two users, two of one instant",
         [&] {
             // c2 is saved before c1 at the same instant, so reading them as c1, c2 shows that the
             // key decides and not the order of writing. The same holds for s2 and s1.
             saveCheckIn(checkIn(u"c2"_s, day + 7h));
             saveCheckIn(checkIn(u"c1"_s, day + 7h));
             saveCheckIn(checkIn(u"c3"_s, day + 31h));
             MorningCheckIn theirs = checkIn(u"c4"_s, day + 7h);
             theirs.userId = u"u2"_s;
             saveCheckIn(theirs);
             saveSleep(sleepOf(u"s2"_s, day + 7h));
             saveSleep(sleepOf(u"s1"_s, day + 7h));
             saveSleep(sleepOf(u"s3"_s, day + 30h, u"u2"_s));
         }},
        {"an overwrite that moves a record later",
         [&] {
             // c1 moves from 07:00 on the first day to 08:00 on the next. It must leave the
             // windows of its old time and appear in those of the new one.
             saveCheckIn(checkIn(u"c1"_s, day + 32h));
             saveSleep(sleepOf(u"s2"_s, day + 31h));
         }},
        {"records without a readable time, written elsewhere",
         [&] {
             // Neither record has a usable time, so both count as happening now.
             database->put(checkIns, Value(u"c5"_s),
                           Value(mapOf({{u"id"_s, u"c5"_s}, {u"userId"_s, u"u1"_s}, {u"date"_s, u"x"_s}})));
             database->put(sleepBox, Value(u"s5"_s), Value(mapOf({{u"id"_s, u"s5"_s}, {u"userId"_s, u"u1"_s}})));
         }},
        {"the clock moves on", [&] { clock->setNow(kNow + 20h); }},
        {"a time made readable",
         [&] {
             // c5 now has a date of its own, 02:00 on the first day, and must stop following the
             // clock.
             database->put(checkIns, Value(u"c5"_s),
                           Value(MorningCheckInModel::fromEntity(checkIn(u"c5"_s, day + 2h)).toMap()));
         }},
        {"removals and a value that is no record",
         [&] {
             database->deleteKey(checkIns, Value(u"c2"_s));
             database->deleteKey(sleepBox, Value(u"s1"_s));
             database->put(sleepBox, Value(u"junk"_s), Value(7));
         }},
        {"a clear and a record after it",
         [&] {
             // The clear removes the check-ins of both users, so c6 is the one record left to
             // find, and the sleep box stays as it was.
             database->clear(checkIns);
             saveCheckIn(checkIn(u"c6"_s, day + 8h));
         }},
    };
    struct Window {
        DateTime from;
        DateTime to;
    };
    // The windows cover a single instant, one whole day, a start just after the 07:00 records, and
    // ten days either way, which also takes in the records dated by the clock.
    const Window windows[] = {
        {day + 7h, day + 7h},
        {day, day + 24h - 1us},
        {day + 7h + 1us, day + 48h},
        {day - 240h, day + 240h},
    };
    for (const Step &step : steps) {
        step.change();
        testing::pumpTurns();
        const DateTime now = clock->utcNow();
        for (const QString &user : {u"u1"_s, u"u2"_s}) {
            for (const Window &w : windows) {
                // A lambda, because the text streamed after an expectation is evaluated when that
                // expectation fails, so passing rounds build no strings.
                const auto label = [&] {
                    return std::string(step.what) + " " + qPrintable(user) + " " + qPrintable(w.from.toString());
                };
                // The extra parentheses around readWhole keep the commas of its template arguments
                // from splitting the macro's arguments.
                EXPECT_EQ(repository->getCheckIns(user, w.from, w.to),
                          (readWhole<MorningCheckIn, MorningCheckInModel>(
                              *database, checkIns, user, w.from, w.to, now,
                              [](const MorningCheckIn &c) -> const DateTime & { return c.date; })))
                    << label();
                EXPECT_EQ(repository->getSleepRecords(user, w.from, w.to),
                          (readWhole<SleepRecord, SleepRecordModel>(
                              *database, sleepBox, user, w.from, w.to, now,
                              [](const SleepRecord &r) -> const DateTime & { return r.wakeTime; })))
                    << label();
            }
        }
    }
}

} // namespace
} // namespace vevuvi
