// The weight repository over a temporary encrypted store: order and range limits, the settings
// under their fixed and older keys, announcements, and records it cannot read.
#include "features/weight/data/repositories/weight_repository_impl.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/water_weight/data/models/water_weight_models.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Source = VorrelWeightLocalDataSource;

// The default weight lets the ordering checks name only an id and a time.
WeightEntry entry(const QString &id, const DateTime &at, double kg = 70)
{
    return WeightEntry{.id = id, .weightKg = kg, .recordedAt = at};
}

// Keeps the order of the list, so one comparison checks both which entries came back and how they
// are sorted.
QStringList idsOf(const QList<WeightEntry> &entries)
{
    QStringList ids;
    for (const WeightEntry &e : entries)
        ids << e.id;
    return ids;
}

// Each test gets a repository over the fixture's database and a log of its announcements, written
// as "changeType:entityId". The handler also checks that every event is of the weight kind.
class WeightRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Registered before the repository exists, so the log holds its announcements from the
        // first write on.
        dispatcher->registerHandler<WellnessDataChangedEvent>(
            EventHandlerKey{this, u"record"_s}, [this](const WellnessDataChangedEvent &event) {
                EXPECT_EQ(event.kind(), WellnessDataKind::weight);
                announced.append(event.changeType() + u':' + event.entityId());
            });
        repository = std::make_shared<WeightRepositoryImpl>(std::make_shared<Source>(database), dispatcher);
    }

    // Reads the settings box directly, going round the repository, to show what is really stored
    // under a key.
    std::optional<Value> stored(const QString &key) const { return database->get(Source::settingsBox, Value(key)); }

    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
    std::shared_ptr<WeightRepositoryImpl> repository;
    QStringList announced;
};

TEST_F(WeightRepositoryImplTest, EntriesOldestFirst_RangeFromMidnightToTheNextMidnight)
{
    // Saved out of time order on purpose: by time they run d, c, a, b, with c on the first
    // midnight of 15 June and b on the midnight that ends it.
    wait(repository->saveEntry(entry(u"a"_s, DateTime::local(2025, 6, 15, 7))));
    wait(repository->saveEntry(entry(u"b"_s, DateTime::local(2025, 6, 16, 0, 0))));
    wait(repository->saveEntry(entry(u"c"_s, DateTime::local(2025, 6, 15, 0, 0))));
    wait(repository->saveEntry(entry(u"d"_s, DateTime::local(2025, 6, 1, 8))));
    // A string where an entry belongs: the lists below must leave it out and still return the
    // others.
    database->put(Source::entriesBox, Value(u"e"_s), Value(u"plain text"_s), true);

    EXPECT_EQ(idsOf(wait(repository->getEntries())), (QStringList{u"d"_s, u"c"_s, u"a"_s, u"b"_s}));
    // The same afternoon serves as both ends, and only its date counts: c at 00:00 and a at 07:00
    // are in, b at 00:00 the next day is out.
    const DateTime today = DateTime::local(2025, 6, 15, 15);
    EXPECT_EQ(idsOf(wait(repository->getEntriesForRange(today, today))), (QStringList{u"c"_s, u"a"_s}));
    // A start of 23:00 still takes in d from 08:00 that day, since the range opens at midnight.
    EXPECT_EQ(idsOf(wait(repository->getEntriesForRange(DateTime::local(2025, 6, 1, 23), today))),
              (QStringList{u"d"_s, u"c"_s, u"a"_s}));

    // Saving under a known id replaces the entry: the list keeps one "a", now 71 kg.
    wait(repository->saveEntry(entry(u"a"_s, DateTime::local(2025, 6, 15, 7), 71)));
    wait(repository->deleteEntry(u"d"_s));
    EXPECT_EQ(idsOf(wait(repository->getEntries())), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(wait(repository->getEntriesForRange(today, today)).last().weightKg, 71);
    // The first four announcements belong to the four saves above; the record put straight into
    // the store made none.
    EXPECT_EQ(announced.mid(4), (QStringList{u"entry_saved:a"_s, u"entry_deleted:d"_s}));
}

TEST_F(WeightRepositoryImplTest, SettingsUnderTheFixedKeyWithTheOlderKeyMirrored)
{
    // With nothing stored, a read answers with defaults and writes nothing back.
    EXPECT_EQ(wait(repository->getSettings()).unit, WeightUnit::kilogram);
    EXPECT_FALSE(stored(Source::settingsKey));

    // Only the older key is filled here. The read uses it and also stores the settings under the
    // fixed key.
    database->put(Source::settingsBox, Value(Source::olderSettingsKey), Value(ValueMap({{u"unit"_s, u"pound"_s}})));
    EXPECT_EQ(wait(repository->getSettings()).unit, WeightUnit::pound);
    ASSERT_TRUE(stored(Source::settingsKey));

    // Now the two keys disagree. The fixed one wins: its map has no unit, so the unit falls back
    // to kilogram and not to the older key's pound, and the read rewrites the older key to match.
    database->put(Source::settingsBox, Value(Source::settingsKey), Value(ValueMap({{u"heightCm"_s, 180.0}})));
    const WeightSettings read = wait(repository->getSettings());
    EXPECT_EQ(read.unit, WeightUnit::kilogram);
    EXPECT_EQ(read.heightCm, 180);
    EXPECT_EQ(stored(Source::olderSettingsKey), stored(Source::settingsKey));

    wait(repository->saveSettings(WeightSettings{}.copyWith({.goalMode = WeightGoalMode::gain})));
    // This is the whole log, so the reads above that copied settings between keys announced
    // nothing.
    EXPECT_EQ(announced, QStringList{u"settings_updated:weight_settings"_s});
    // A save reaches the older key as well, not just the fixed one.
    EXPECT_EQ(WeightSettingsModel::fromMap(stored(Source::olderSettingsKey)->toMap()).goalMode, WeightGoalMode::gain);
    EXPECT_FALSE(database->get(Source::settingsBox, Value(u"hydration_settings_v1"_s)));
}

} // namespace
} // namespace vevuvi
