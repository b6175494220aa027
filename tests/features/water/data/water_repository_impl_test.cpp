// The water repository over a temporary encrypted store: order and day limits, the settings
// under their fixed and older keys, announcements, and records it cannot read.
#include "features/water/data/repositories/water_repository_impl.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Source = VorrelWaterLocalDataSource;

// The 250 ml default serves tests that look at ids and times alone; fields not named here keep the
// defaults of WaterIntake.
WaterIntake intake(const QString &id, const DateTime &at, double ml = 250)
{
    return WaterIntake{.id = id, .amountMl = ml, .consumedAt = at};
}

// Keeps the order of the list, so comparing its result checks sorting as well as membership, and
// an intake listed twice would fail too.
QStringList idsOf(const QList<WaterIntake> &intakes)
{
    QStringList ids;
    for (const WaterIntake &i : intakes)
        ids << i.id;
    return ids;
}

// Records what the repository announces next to what it stores. Tests compare the whole announced
// list, so an extra announcement fails them just as a missing one does.
class WaterRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        dispatcher->registerHandler<WellnessDataChangedEvent>(
            EventHandlerKey{this, u"record"_s}, [this](const WellnessDataChangedEvent &event) {
                EXPECT_EQ(event.kind(), WellnessDataKind::hydration);
                // Folds an event into one string: the change type, a colon and the id, then an @
                // if the event carries a time. A saved w1 reads "intake_saved:w1@", while a delete
                // without a time ends at the id.
                announced.append(event.changeType() + u':' + event.entityId()
                                 + (event.effectiveAt() ? u"@"_s : QString()));
            });
        local = std::make_shared<Source>(database);
        repository = std::make_shared<WaterRepositoryImpl>(local, dispatcher);
    }

    // Reads the settings box without going through the repository, so a test can see which key
    // holds a value. An empty result means nothing is stored under the key.
    std::optional<Value> stored(const QString &key) const { return database->get(Source::settingsBox, Value(key)); }

    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<Source> local;
    std::shared_ptr<WaterRepositoryImpl> repository;
    QStringList announced;
};

TEST_F(WaterRepositoryImplTest, IntakesComeOldestFirst_DaysAndRangesAreCivilDays)
{
    // Keys in one order, times in another; a plain text value and a record without a time
    // sit beside them.
    wait(repository->saveIntake(intake(u"a"_s, DateTime::local(2025, 6, 15, 23, 59))));
    // The first instant of the 15th, which belongs to that day; c below is the first instant of
    // the 16th and must not.
    wait(repository->saveIntake(intake(u"b"_s, DateTime::local(2025, 6, 15, 0, 0))));
    wait(repository->saveIntake(intake(u"c"_s, DateTime::local(2025, 6, 16, 0, 0))));
    wait(repository->saveIntake(intake(u"d"_s, DateTime::local(2025, 6, 14, 23, 59, 59))));
    // Put straight into the box, because saveIntake takes a typed intake. The ids e and f are in
    // none of the expected lists, so a read has to pass over such values instead of failing.
    database->put(Source::intakesBox, Value(u"e"_s), Value(u"not a record"_s), true);
    database->put(Source::intakesBox, Value(u"f"_s), Value(ValueMap({{u"id"_s, u"f"_s}})), true);

    // By time this is d (14th, 23:59:59), b (15th, 00:00), a (15th, 23:59), c (16th, 00:00). Key
    // order would have given a, b, c, d.
    EXPECT_EQ(idsOf(wait(repository->getIntakes())), (QStringList{u"d"_s, u"b"_s, u"a"_s, u"c"_s}));
    struct Case {
        const char *name;
        DateTime from, to;
        QStringList expected;
    };
    // Both ends of a range widen to whole days. From the 14th at 23:00 to the 15th at 01:00 covers
    // everything up to midnight on the 16th, so a at 23:59 is found although it lies after the
    // given end.
    const Case cases[] = {
        {"one day at 15:00", DateTime::local(2025, 6, 15, 15), DateTime::local(2025, 6, 15, 15), {u"b"_s, u"a"_s}},
        {"two days", DateTime::local(2025, 6, 14, 23), DateTime::local(2025, 6, 15, 1), {u"d"_s, u"b"_s, u"a"_s}},
        {"next midnight starts the next day",
         DateTime::local(2025, 6, 16, 12),
         DateTime::local(2025, 6, 16, 12),
         {u"c"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(wait(repository->getIntakesForRange(c.from, c.to))), c.expected) << c.name;
    // The day form must agree with a range whose two ends are the same moment.
    EXPECT_EQ(idsOf(wait(repository->getIntakesForDay(DateTime::local(2025, 6, 15, 15)))),
              (QStringList{u"b"_s, u"a"_s}));
}

TEST_F(WaterRepositoryImplTest, WritesAnnounceOnceStored_AnEditReplacesByIdAndAnotherWriterIsSeen)
{
    const DateTime at = DateTime::local(2025, 6, 15, 9, 15);
    wait(repository->saveIntake(intake(u"w1"_s, at, 250)));
    wait(repository->saveIntake(intake(u"w1"_s, at, 500)));
    // Deleting an id that is not stored is no error and is still announced, without a time.
    wait(repository->deleteIntake(u"absent"_s));
    EXPECT_EQ(announced, (QStringList{u"intake_saved:w1@"_s, u"intake_saved:w1@"_s, u"intake_deleted:absent"_s}));
    const QList<WaterIntake> all = wait(repository->getIntakes());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().amountMl, 500);

    // A record written by the sync engine straight into the box.
    database->put(Source::intakesBox, Value(u"w2"_s),
                  Value(WaterIntakeModel::toMap(intake(u"w2"_s, at.add(std::chrono::hours(1))))), true);
    // w2 entered the store behind the repository's back, so a list remembered from the read above
    // would miss it.
    EXPECT_EQ(idsOf(wait(repository->getIntakesForDay(at))), (QStringList{u"w1"_s, u"w2"_s}));
    wait(repository->deleteIntake(u"w1"_s));
    EXPECT_EQ(idsOf(wait(repository->getIntakes())), QStringList{u"w2"_s});
}

TEST_F(WaterRepositoryImplTest, SettingsUnderTheFixedKeyWithTheOlderKeyMirrored)
{
    // An empty store gives the defaults and writes nothing.
    EXPECT_EQ(wait(repository->getSettings()).dailyGoalMl, 2500);
    EXPECT_FALSE(stored(Source::settingsKey));
    EXPECT_FALSE(stored(Source::olderSettingsKey));

    // Only the older key: read and moved to the fixed key.
    database->put(Source::settingsBox, Value(Source::olderSettingsKey), Value(ValueMap({{u"dailyGoalMl"_s, 3000.0}})));
    EXPECT_EQ(wait(repository->getSettings()).dailyGoalMl, 3000);
    ASSERT_TRUE(stored(Source::settingsKey));

    // Both differ: the fixed key wins and overwrites the older one.
    database->put(Source::settingsBox, Value(Source::settingsKey), Value(ValueMap({{u"dailyGoalMl"_s, 1800.0}})));
    EXPECT_EQ(wait(repository->getSettings()).dailyGoalMl, 1800);
    // Compares the whole stored value, so the mirror has to match in more than the goal.
    EXPECT_EQ(stored(Source::olderSettingsKey), stored(Source::settingsKey));

    // An unreadable record gives the defaults and is left as it is.
    database->put(Source::settingsBox, Value(Source::settingsKey),
                  Value(ValueMap({{u"dailyGoalMl"_s, 1800.0}, {u"remindersEnabled"_s, u"yes"_s}})));
    // One field of the wrong type rejects the whole record: the readable goal of 1800 is not used,
    // and the answer is the default 2500.
    EXPECT_EQ(wait(repository->getSettings()).dailyGoalMl, 2500);
    // The text is still there, so the read did not write the defaults over a record it could not
    // understand.
    EXPECT_TRUE(stored(Source::settingsKey)->toMap().find(Value(u"remindersEnabled"_s))->isString());

    wait(repository->saveSettings(HydrationSettings{}.copyWith({.dailyGoalMl = 2200})));
    // The list holds this one entry, which also shows that the reads above, including those that
    // moved or mirrored a key, announced nothing.
    EXPECT_EQ(announced, QStringList{u"settings_updated:hydration_settings"_s});
    EXPECT_EQ(HydrationSettingsModel::fromMap(stored(Source::settingsKey)->toMap()).dailyGoalMl, 2200);
    EXPECT_EQ(stored(Source::olderSettingsKey), stored(Source::settingsKey));
    // The weight settings beside them are not touched.
    EXPECT_FALSE(database->get(Source::settingsBox, Value(u"weight_settings_v1"_s)));
}

} // namespace
} // namespace vevuvi
