// The food log over a temporary store: the stored map, the older log taken over once, days and
// ranges, the goal record and the announcements.
#include "features/nutrition/data/repositories/nutrition_repository_impl.h"

#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/json.h"
#include "core/sync/sync_entity_registry.h"
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"
#include "features/nutrition/data/models/food_entry_model.h"
#include "support/event_pump.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Source = VorrelNutritionLocalDataSource;

const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);

// Sets just enough fields for a valid entry. The optional ones stay unset, which the model test
// below uses to see how missing amounts are written.
FoodEntry entry(const QString &id, const DateTime &at, double calories = 100)
{
    return FoodEntry{
        .id = id, .name = u"غذا "_s + id, .calories = calories, .mealType = MealType::lunch, .consumedAt = at};
}

// Keeps the order of the entries, so every comparison made with it checks sorting as well as
// membership.
QStringList idsOf(const QList<FoodEntry> &entries)
{
    QStringList ids;
    for (const FoodEntry &e : entries)
        ids << e.id;
    return ids;
}

// Builds a raw record as the older lists hold it, without a mealType. With no consumedAt the key
// is left out altogether, not stored as null.
ValueMap legacyRecord(const QString &id, const std::optional<QString> &consumedAt)
{
    ValueMap map;
    map.insert(u"id"_s, id);
    map.insert(u"name"_s, u"نان"_s);
    map.insert(u"calories"_s, 250);
    if (consumedAt)
        map.insert(u"consumedAt"_s, *consumedAt);
    return map;
}

// Joins a real data source and repository over the fixture's store and collects what they announce
// on the bus.
class NutritionRepositoryImplTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // Listening starts before the repository exists, so no announcement can be missed. Each
        // one is kept as changeType:entityId, for example entry_deleted: e1, with the id exactly
        // as sent.
        subscription = bus->on<WellnessDataChangedEvent>().listen([this](const WellnessDataChangedEvent &event) {
            EXPECT_EQ(event.kind(), WellnessDataKind::nutrition);
            announced.append(event.changeType() + u':' + event.entityId());
        });
        open();
    }

    // Builds a new source and repository over the same store and bus. Tests call it again to drop
    // whatever the old objects held in memory, so that only stored data can decide the outcome.
    void open()
    {
        local = std::make_shared<Source>(database);
        repository = std::make_shared<NutritionRepositoryImpl>(local, bus, nullptr);
    }

    // Members are destroyed in reverse order, so the subscription goes before this pointer to the
    // bus it listens on.
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    Subscription subscription;
    std::shared_ptr<Source> local;
    std::shared_ptr<NutritionRepositoryImpl> repository;
    QStringList announced;
};

TEST(FoodEntryModelTest, WritesFourteenKeysAndReadsBack)
{
    // The time is given in UTC with 250 microseconds and then turned local, so the test covers
    // both the conversion back to UTC and the digits below a millisecond.
    const FoodEntry full{.id = u"e1"_s,
                         .name = u"برنج"_s,
                         .calories = 195,
                         .mealType = MealType::afternoonSnack,
                         .consumedAt = DateTime::utc(2025, 6, 15, 9, 30, 0, 0, 250).toLocal(),
                         .foodId = u"pc_0001"_s,
                         .source = u"persian_curated"_s,
                         .amountDescription = u"۱ × یک کفگیر"_s,
                         .grams = 150,
                         .protein = 4.05,
                         .fat = 0.45,
                         .carbohydrate = 42.3,
                         .fiber = 0.6,
                         .sugar = 0.15};
    const ValueMap map = FoodEntryModel::toMap(full);
    // The keys are gathered in iteration order and compared as a list, which fixes their order in
    // the record as well as their names.
    QStringList keys;
    for (const auto &[key, value] : map)
        keys << key.toString();
    EXPECT_EQ(keys, (QStringList{u"id"_s, u"foodId"_s, u"source"_s, u"name"_s, u"calories"_s, u"mealType"_s,
                                 u"consumedAt"_s, u"amountDescription"_s, u"grams"_s, u"protein"_s, u"fat"_s,
                                 u"carbohydrate"_s, u"fiber"_s, u"sugar"_s}));
    // The fraction is written with six digits: 250 microseconds become .000250.
    EXPECT_EQ(map.find(Value(u"consumedAt"_s))->toString(), u"2025-06-15T09:30:00.000250Z"_s);
    EXPECT_EQ(map.find(Value(u"mealType"_s))->toString(), u"afternoonSnack"_s);
    EXPECT_EQ(FoodEntryModel::fromMap(map), full);
    // An unset value still gets its key, holding null, so a record has the same fourteen keys
    // whatever is known about the food.
    EXPECT_TRUE(FoodEntryModel::toMap(entry(u"m"_s, DateTime::local(2025, 1, 1))).find(Value(u"grams"_s))->isNull());
}

TEST(FoodEntryModelTest, ReadsLenientNumbersAndRefusesBrokenRecords)
{
    // Starts from a record that reads well and changes one key, so a failure can only come from
    // that key. A null value means the key is removed.
    const auto with = [](const QString &key, const Value &value) {
        ValueMap map = legacyRecord(u"x"_s, u"2025-06-15T09:30:00.000Z"_s);
        if (value.isNull())
            map = [&] {
                // Copies every pair but the named one. The inner lambda finishes before its result
                // is assigned, so it still reads the full map.
                ValueMap copy;
                for (const auto &[k, v] : map)
                    if (k.toString() != key)
                        copy.insert(k, v);
                return copy;
            }();
        else
            map.insert(key, value);
        return map;
    };
    // A number held as text in Persian digits is read as absent; it neither throws nor becomes 10.
    const FoodEntry lenient = FoodEntryModel::fromMap(with(u"protein"_s, Value(u"۱۰"_s)));
    EXPECT_EQ(lenient.protein, std::nullopt);
    // Missing calories and NaN both read as 0, so one bad number does not cost the user the whole
    // entry or spoil a sum.
    EXPECT_EQ(FoodEntryModel::fromMap(with(u"calories"_s, Value())).calories, 0);
    EXPECT_EQ(FoodEntryModel::fromMap(with(u"calories"_s, Value(std::numeric_limits<double>::quiet_NaN()))).calories,
              0);
    // An unknown meal name falls back to other.
    EXPECT_EQ(FoodEntryModel::fromMap(with(u"mealType"_s, Value(u"brunch"_s))).mealType, MealType::other);
    EXPECT_EQ(FoodEntryModel::fromMap(with(u"mealType"_s, Value(u"dinner"_s))).mealType, MealType::dinner);
    // Unlike numbers, these fields have no fallback: id, name and a parsable consumedAt are
    // required. foodId may be absent, as in the records above, but must be text when it is there.
    const struct {
        const char *name;
        ValueMap map;
    } broken[] = {
        {"no id", with(u"id"_s, Value())},
        {"id not text", with(u"id"_s, Value(5))},
        {"no name", with(u"name"_s, Value())},
        {"no consumedAt", with(u"consumedAt"_s, Value())},
        {"consumedAt unparsable", with(u"consumedAt"_s, Value(u"yesterday"_s))},
        {"foodId not text", with(u"foodId"_s, Value(12))},
    };
    // Any exception type will do here; callers are promised only that a broken record does not
    // turn into an entry.
    for (const auto &c : broken)
        EXPECT_ANY_THROW(FoodEntryModel::fromMap(c.map)) << c.name;
}

TEST_F(NutritionRepositoryImplTest, TakesTheOlderLogOverOnceAndNeverWritesIt)
{
    // This list is stored as JSON text, while the oldest one below is a plain list value. It holds
    // an id with spaces around it, dates out of order and a record without a date.
    const QString v2 = toJson(Value(ValueList{
        Value(legacyRecord(u" b "_s, u"2025-06-15T10:00:00.000Z"_s)),
        Value(legacyRecord(u"a"_s, u"2025-06-14T10:00:00.000Z"_s)),
        Value(legacyRecord(u"c"_s, std::nullopt)),
    }));
    // The lists are stored after SetUp has already built the source, so the takeover has to happen
    // on a read and not in the constructor.
    database->put(preferences, Source::legacyEntriesKey, Value(v2));
    database->put(preferences, Source::oldestLegacyEntriesKey,
                  Value(ValueList{Value(legacyRecord(u"old"_s, u"2025-01-01T10:00:00.000Z"_s))}));
    // The result is sorted by time, 14 June before 15 June. The undated record is dropped without
    // harming the others, and the entry from the oldest list is absent because the newer list
    // exists.
    EXPECT_EQ(idsOf(local->getEntries()), (QStringList{u"a"_s, u" b "_s}));
    // The box key is the trimmed id, while the entry itself keeps its spaces, as the ids above
    // show.
    EXPECT_TRUE(database->containsKey(VorrelNutritionLocalDataSource::entriesBox, Value(u"b"_s)));
    EXPECT_TRUE(database->containsKey(preferences, Source::takenOverKey));

    wait(repository->saveEntry(entry(u"new"_s, DateTime::local(2025, 6, 16, 12))));
    // Deleting by the id with spaces must reach the record stored under the trimmed key, or the
    // box would not end up empty.
    for (const QString &id : {u" b "_s, u"a"_s, u"new"_s})
        wait(repository->deleteEntry(id));
    EXPECT_TRUE(local->getEntries().isEmpty());
    // The older lists stay as they were; after a restart deleted entries stay deleted.
    EXPECT_EQ(database->get<QString>(preferences, Source::legacyEntriesKey), v2);
    // The box is empty at this point and the older lists are still full, so only the stored
    // takenOverKey keeps the deleted entries from coming back.
    restart();
    initialize();
    open();
    EXPECT_TRUE(local->getEntries().isEmpty());
}

TEST_F(NutritionRepositoryImplTest, OlderLogForms)
{
    // An empty optional means the key is not stored, which differs from an empty list. Once the v2
    // key exists it decides alone: unreadable text, a non-list or [] takes nothing and does not
    // fall back to v1. Within a list, an element that is not a map, such as 5, is skipped.
    const struct {
        const char *name;
        std::optional<Value> v2;
        std::optional<Value> v1;
        QStringList taken;
    } cases[] = {
        {"v1 as a list of maps",
         std::nullopt,
         Value(ValueList{Value(legacyRecord(u"x"_s, u"2025-06-14T10:00:00.000Z"_s)), Value(5)}),
         {u"x"_s}},
        {"v2 not JSON", Value(u"[{"_s), Value(ValueList{Value(legacyRecord(u"x"_s, u"2025-06-14T10:00:00Z"_s))}), {}},
        {"v2 not a list", Value(u"{\"id\": \"x\"}"_s), std::nullopt, {}},
        {"v2 empty wins over v1",
         Value(u"[]"_s),
         Value(ValueList{Value(legacyRecord(u"x"_s, u"2025-06-14T10:00:00Z"_s))}),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Entries in the box or a set marker would each stop a takeover, so both are removed along
        // with the lists of the previous case.
        database->clear(VorrelNutritionLocalDataSource::entriesBox);
        database->deleteKey(preferences, Source::takenOverKey);
        database->deleteKey(preferences, Source::legacyEntriesKey);
        database->deleteKey(preferences, Source::oldestLegacyEntriesKey);
        if (c.v2)
            database->put(preferences, Source::legacyEntriesKey, *c.v2);
        if (c.v1)
            database->put(preferences, Source::oldestLegacyEntriesKey, *c.v1);
        open();
        EXPECT_EQ(idsOf(local->getEntries()), c.taken);
    }
}

TEST_F(NutritionRepositoryImplTest, AStoreWithEntriesIgnoresTheOlderLog)
{
    wait(repository->saveEntry(entry(u"kept"_s, DateTime::local(2025, 6, 15, 8))));
    // With the marker gone, the entry already in the box is the only thing that can stop the
    // takeover.
    database->deleteKey(preferences, Source::takenOverKey);
    database->put(preferences, Source::legacyEntriesKey,
                  Value(toJson(Value(ValueList{Value(legacyRecord(u"x"_s, u"2025-06-14T10:00:00.000Z"_s))}))));
    open();
    EXPECT_EQ(idsOf(local->getEntries()), QStringList{u"kept"_s});
    // The box is empty again, yet the older log is still not taken. The takeover must therefore
    // count as done even though nothing was copied.
    wait(repository->deleteEntry(u"kept"_s));
    open();
    EXPECT_TRUE(local->getEntries().isEmpty());
}

TEST_F(NutritionRepositoryImplTest, DaysAndRangesFollowTheLocalCalendar)
{
    // The entries sit on both sides of two midnights: 23:59 belongs to 20 March, and 00:00 already
    // to the day it begins.
    for (const FoodEntry &e :
         {entry(u"late"_s, DateTime::local(2025, 3, 20, 23, 59)),
          entry(u"midnight"_s, DateTime::local(2025, 3, 21, 0, 0)),
          entry(u"noon"_s, DateTime::local(2025, 3, 21, 12, 0)), entry(u"next"_s, DateTime::local(2025, 3, 22, 0, 0))})
        wait(repository->saveEntry(e));
    // Only the local date of the argument matters, not its time. The last row passes local
    // midnight as UTC, which in zones ahead of UTC carries the date 20 March but must still give
    // the 21st.
    const struct {
        DateTime day;
        QStringList newestFirst;
    } days[] = {
        {DateTime::local(2025, 3, 20, 7), {u"late"_s}},
        {DateTime::local(2025, 3, 21, 23, 59), {u"noon"_s, u"midnight"_s}},
        {DateTime::local(2025, 3, 21).toUtc(), {u"noon"_s, u"midnight"_s}},
    };
    for (const auto &d : days)
        EXPECT_EQ(idsOf(wait(repository->getEntriesForDay(d.day))), d.newestFirst);
    // The bounds are given in reverse and within one day. They are put in order and widened to
    // whole days, so 18:00 to 06:00 covers all of 21 March. Ranges list the oldest first, days the
    // newest first.
    EXPECT_EQ(
        idsOf(wait(repository->getEntriesForRange(DateTime::local(2025, 3, 21, 18), DateTime::local(2025, 3, 21, 6)))),
        (QStringList{u"midnight"_s, u"noon"_s}));
    // The end day is included, so an entry at its very first moment is found.
    EXPECT_EQ(idsOf(wait(repository->getEntriesForRange(DateTime::local(2025, 3, 20), DateTime::local(2025, 3, 22)))),
              (QStringList{u"late"_s, u"midnight"_s, u"noon"_s, u"next"_s}));
}

TEST_F(NutritionRepositoryImplTest, TheGoalRecordWinsThenTheOlderNumberThenTheDefault)
{
    const QString goalId = QString::fromUtf16(SyncRecordIds::nutritionGoal);
    // Builds the stored goal record around any value, so that unusable goals can be tried too.
    const auto record = [](const Value &goal) {
        ValueMap map;
        map.insert(u"schemaVersion"_s, 1);
        map.insert(u"dailyGoalCalories"_s, goal);
        return Value(map);
    };
    // A record counts only with a usable goal. One holding 0 gives way to the older number 1500,
    // and one holding text, with no older number, to the default 2000.
    const struct {
        const char *name;
        std::optional<Value> record;
        std::optional<Value> legacy;
        double goal;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, 2000},
        {"a record", record(Value(1800.0)), Value(1500), 1800},
        {"a record of 0", record(Value(0)), Value(1500), 1500},
        {"a record of text", record(Value(u"x"_s)), std::nullopt, 2000},
        {"an older number", std::nullopt, Value(2200), 2200},
        {"an older text", std::nullopt, Value(u"abc"_s), 2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database->deleteKey(preferences, goalId);
        database->deleteKey(preferences, Source::legacyGoalKey);
        if (c.record)
            database->put(preferences, goalId, *c.record);
        if (c.legacy)
            database->put(preferences, Source::legacyGoalKey, *c.legacy);
        EXPECT_EQ(wait(repository->getDailyCalorieGoal()), c.goal);
        // Reading also stores the goal it settled on as a record, even when nothing was stored
        // before. Each case therefore has to delete both keys first, or it would read the previous
        // answer.
        const std::optional<ValueMap> stored = database->get<ValueMap>(preferences, goalId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->find(Value(u"dailyGoalCalories"_s))->toDouble(), c.goal);
    }
    // The last case left 2000 in the record. Zero, negative and NaN goals are dropped without an
    // exception, so it has to survive all three.
    for (const double refused : {0.0, -5.0, std::nan("")})
        wait(repository->setDailyCalorieGoal(refused));
    EXPECT_EQ(wait(repository->getDailyCalorieGoal()), 2000);
    wait(repository->setDailyCalorieGoal(1750));
    EXPECT_EQ(wait(repository->getDailyCalorieGoal()), 1750);
    // Setting a goal writes the older key as well, so both places hold the same number.
    EXPECT_EQ(database->get<double>(preferences, Source::legacyGoalKey), 1750);
}

TEST_F(NutritionRepositoryImplTest, WritesOneRecordUnderItsTrimmedIdAndAnnouncesIt)
{
    wait(repository->saveEntry(entry(u"  e1 "_s, DateTime::local(2025, 6, 15, 8))));
    // A blank id trims to nothing and leaves no record, which is why the box length below is 1 and
    // not 2.
    wait(repository->saveEntry(entry(u"   "_s, DateTime::local(2025, 6, 15, 8))));
    const std::optional<ValueMap> stored = database->get<ValueMap>(Source::entriesBox, Value(u"e1"_s));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find(Value(u"id"_s))->toString(), u"  e1 "_s);
    EXPECT_EQ(database->length(Source::entriesBox), 1);
    wait(repository->deleteEntry(u" e1"_s));
    wait(repository->setDailyCalorieGoal(1900));
    EXPECT_EQ(database->length(Source::entriesBox), 0);
    // Announcements arrive through the event loop, so the test waits for all four before comparing
    // their order. They carry the id as the caller gave it, and the blank save is announced too.
    ASSERT_TRUE(testing::pumpUntil([this] { return announced.size() == 4; }));
    EXPECT_EQ(announced, (QStringList{u"entry_saved:  e1 "_s, u"entry_saved:   "_s, u"entry_deleted: e1"_s,
                                      u"calorie_goal_updated:daily_goal"_s}));
}

} // namespace
} // namespace vevuvi
