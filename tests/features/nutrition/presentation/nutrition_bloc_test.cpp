/*
 * Drives the nutrition bloc with events and checks the state it ends in. The bloc works over an
 * in-memory food log, a weight source and a fixed clock, and a real coordinator and event bus join
 * them. A test usually sets up the fakes, adds an event, pumps the event loop until the bloc is
 * idle, then compares the state with what reached the log. Searches can be held open to make
 * answers arrive out of order. The last test covers the calorie summary alone, without a bloc.
 */
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/shared_future.h"
#include "features/nutrition/presentation/bloc/nutrition_messages.h"
#include "features/weight/domain/weight_repository.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/nutrition_repository_stub.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace msg = nutrition_messages;

// Days are compared by local date, so the same moment in UTC and in local time falls on one day.
QDate dateOf(const DateTime &t)
{
    const DateTime l = t.toLocal();
    return QDate(l.year(), l.month(), l.day());
}

// The food log in memory; searches answer at once unless the test holds them.
class MemoryNutrition final : public testing::NutritionRepositoryStub {
public:
    QList<FoodEntry> stored;
    double goal = 2000;
    // Counts reads of a day, which lets tests prove that an event did not load the log again.
    int dayReads = 0;
    bool failSaves = false;
    // Keyed by the exact query text the bloc passes on. A test keeps its own copy of the future
    // and completes it later; both copies share one result.
    std::map<QString, SharedFuture<QList<FoodItem>>> heldSearches;
    std::optional<SharedFuture<QList<FoodItem>>> heldSuggestions;
    QList<FoodItem> suggestions{FoodItem{.id = u"s1"_s, .name = u"پیشنهاد"_s}};

    // Prepending turns the order of saving round, so the entry saved last comes first.
    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime day) override
    {
        ++dayReads;
        QList<FoodEntry> found;
        for (const FoodEntry &e : stored)
            if (dateOf(e.consumedAt) == dateOf(day))
                found.prepend(e);
        co_return found;
    }
    QCoro::Task<double> getDailyCalorieGoal() override { co_return goal; }
    QCoro::Task<void> setDailyCalorieGoal(double calories) override
    {
        goal = calories;
        co_return;
    }
    QCoro::Task<void> saveEntry(FoodEntry entry) override
    {
        // Throws before touching the log, so a failed save leaves it as it was.
        if (failSaves)
            throw StateError(u"store closed"_s);
        // Removing the same id first makes a save replace an entry and never double it.
        deleteById(entry.id);
        stored.append(entry);
        co_return;
    }
    QCoro::Task<void> deleteEntry(QString id) override
    {
        deleteById(id);
        co_return;
    }
    void deleteById(const QString &id)
    {
        QList<FoodEntry> kept;
        for (const FoodEntry &e : stored)
            if (e.id != id)
                kept.append(e);
        stored = kept;
    }
    QCoro::Task<QList<FoodItem>> searchFoods(QString query) override
    {
        // A query that is not held answers with one item whose id is the query itself, so a test
        // can tell from the id which search a result came from.
        const auto held = heldSearches.find(query);
        if (held == heldSearches.end())
            co_return QList<FoodItem>{FoodItem{.id = query, .name = query}};
        // The future is copied into the coroutine before waiting, so the wait does not depend on
        // the map entry staying in place.
        const SharedFuture<QList<FoodItem>> pending = held->second;
        QList<FoodItem> answer = co_await pending;
        co_return answer;
    }
    QCoro::Task<QList<FoodItem>> getFoodSuggestions() override
    {
        if (!heldSuggestions)
            co_return QList<FoodItem>(suggestions);
        const SharedFuture<QList<FoodItem>> pending = *heldSuggestions;
        QList<FoodItem> answer = co_await pending;
        co_return answer;
    }
};

// Hands out whatever the test has put in its fields. The range is ignored and writes are dropped.
class OneWeighIn final : public WeightRepository {
public:
    QList<WeightEntry> entries;
    WeightSettings settings;
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return QList<WeightEntry>(entries); }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override
    {
        co_return QList<WeightEntry>(entries);
    }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings(settings); }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

class NutritionBlocTest : public ::testing::Test {
protected:
    NutritionBlocTest()
    {
        // The member initializers below run before this body, so the fakes already exist. The
        // coordinator gets the same log and bus as the tests, so an event published there can
        // reach the bloc.
        bloc = std::make_shared<NutritionBloc>(NutritionBloc::Dependencies{
            .repository = food,
            .coordinator = std::make_shared<HealthNutritionCoordinator>(food, weight, bus),
            .clock = clock,
            .uuids = std::make_shared<testing::FakeUuidService>(),
        });
    }
    // Closes the bloc while the fakes it works on are still alive.
    ~NutritionBlocTest() override { bloc->close(); }

    // Waits for both the status and an empty queue, because the status may already have the wanted
    // value from an earlier event. ASSERT leaves only this helper on a timeout; the test itself
    // goes on.
    void send(NutritionEvent event, NutritionStatus until)
    {
        bloc->add(std::move(event));
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == until && bloc->pendingEvents() == 0; }));
    }
    // For events that may leave the status unchanged, such as a refusal, where there is no status
    // to wait for.
    void settle()
    {
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }
    const NutritionState &state() const { return bloc->state(); }

    std::shared_ptr<MemoryNutrition> food = std::make_shared<MemoryNutrition>();
    std::shared_ptr<OneWeighIn> weight = std::make_shared<OneWeighIn>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // The 17 seconds are there to be lost: logged entries are expected at 10:42 sharp.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 10, 42, 17));
    std::shared_ptr<NutritionBloc> bloc;
};

TEST_F(NutritionBlocTest, GoalsOutsideTheRangeAreRefusedInPlace)
{
    send(NutritionStarted{}, NutritionStatus::ready);
    // Both ends of the range, 500 and 10000, are allowed, and NaN is refused like a number outside
    // it.
    const struct {
        double goal;
        bool saved;
    } cases[] = {{499, false}, {500, true}, {10000, true}, {10000.5, false}, {std::nan(""), false}, {1800, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.goal);
        // Taken before each event, since a refusal must keep the target and status left by the
        // case before, and neither outcome may read the day again.
        const double before = state().targetCalories;
        const NutritionStatus statusBefore = state().status;
        const int reads = food->dayReads;
        bloc->add(NutritionGoalChanged{c.goal});
        settle();
        EXPECT_EQ(state().message, c.saved ? msg::goalSaved : msg::goalOutOfRange);
        EXPECT_EQ(state().targetCalories, c.saved ? c.goal : before);
        // A refusal leaves the status as it was.
        EXPECT_EQ(state().status, c.saved ? NutritionStatus::saved : statusBefore);
        EXPECT_EQ(food->dayReads, reads);
    }
    EXPECT_EQ(food->goal, 1800);
    // Follows the last saved goal: 202.5 g at 4 kcal each is 810 kcal, or 45% of 1800.
    EXPECT_EQ(state().macroTargets.carbohydrateGrams, 202.5);
}

TEST_F(NutritionBlocTest, ADatabaseFoodIsLoggedWithScaledOrWorkedOutValues)
{
    // Has no calories of its own, so they must be worked out from the food's values per 100 g.
    FoodServing hundredGrams{.id = 1, .foodId = u"f"_s, .amount = 100, .unit = u"g"_s, .weightGrams = 100};
    // Has its own 400 kcal for 250 g, which differs from the 375 that the food's values would
    // give.
    FoodServing plate = hundredGrams;
    plate.persianLabel = u"یک بشقاب"_s;
    plate.weightGrams = 250;
    plate.calories = 400;
    const FoodItem withValues{
        .id = u"f"_s, .source = u"persian_curated"_s, .name = u"برنج"_s, .caloriesPer100g = 150, .proteinPer100g = 10};
    FoodItem withoutCalories = withValues;
    withoutCalories.caloriesPer100g.reset();
    // Two servings of 100 g give 150 × 2 = 300 kcal. For the plate its own calories win, 400 × 1.5
    // = 600, while protein still comes from the weight: 375 g at 10 per 100 g is 37.5. At 26
    // plates the total of 10400 passes the 10000 limit. Empty calories mean a refusal is expected.
    const struct {
        const char *name;
        FoodItem food;
        FoodServing serving;
        double quantity;
        std::optional<double> calories;
        std::optional<double> grams;
        std::optional<double> protein;
        QString amount;
    } cases[] = {
        {"per 100 g", withValues, hundredGrams, 2, 300, 200, 20, u"۲۰۰ گرم"_s},
        {"the serving's own", withValues, plate, 1.5, 600, 375, 37.5, u"۱٫۵ × یک بشقاب"_s},
        {"more than one food holds", withValues, plate, 26, std::nullopt, {}, {}, {}},
        {"no calorie data", withoutCalories, hundredGrams, 1, std::nullopt, {}, {}, {}},
    };
    send(NutritionStarted{}, NutritionStatus::ready);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a single stored entry is surely the one just added.
        food->stored.clear();
        bloc->add(NutritionDatabaseFoodAdded{c.food, c.serving, c.quantity, MealType::lunch});
        settle();
        if (!c.calories) {
            // Tells the two refusals apart: a food with calorie data can only have failed on the
            // limit.
            EXPECT_EQ(state().message, c.food.caloriesPer100g ? msg::tooManyCalories : msg::noCalorieData);
            EXPECT_TRUE(food->stored.isEmpty());
            continue;
        }
        ASSERT_EQ(food->stored.size(), 1);
        const FoodEntry &logged = food->stored.first();
        EXPECT_EQ(logged.calories, *c.calories);
        EXPECT_EQ(logged.grams, c.grams);
        EXPECT_EQ(logged.protein, c.protein);
        EXPECT_EQ(logged.amountDescription, c.amount);
        EXPECT_EQ(logged.foodId, u"f"_s);
        EXPECT_EQ(logged.consumedAt, DateTime::local(2025, 6, 15, 10, 42));
        EXPECT_EQ(state().status, NutritionStatus::saved);
        EXPECT_EQ(state().message, u"برنج ثبت شد."_s);
        EXPECT_EQ(state().entries.size(), 1);
    }
    // A quantity that is not above 0 is ignored without a word.
    bloc->add(NutritionDatabaseFoodAdded{withValues, hundredGrams, 0, MealType::lunch});
    settle();
    // This is still the message of the last case, which shows that the event changed nothing.
    EXPECT_EQ(state().message, msg::noCalorieData);
}

TEST_F(NutritionBlocTest, AManualFoodIsCheckedThenLogged)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Calories of 0 are worked out from the macros, 10 × 4 + 5 × 9 = 85, while a positive number
    // stands even if the macros disagree. Macros are checked first, so an empty name with fat of
    // -1 reports the macro. Limits are inclusive: 10000 kcal and 1000 g pass. Three macros of 1000
    // g pass one by one, but their calories do not.
    const struct {
        QString name;
        double calories;
        std::optional<double> protein;
        std::optional<double> carbohydrate;
        std::optional<double> fat;
        std::optional<QString> refusal;
        double logged;
    } cases[] = {
        {u" سالاد "_s, 0, 10, std::nullopt, 5, std::nullopt, 85},
        {u"ماست"_s, 120, 5, 5, 5, std::nullopt, 120},
        {u""_s, 300, std::nullopt, std::nullopt, -1, msg::invalidMacro, 0},
        {u"نان"_s, 0, std::nan(""), std::nullopt, std::nullopt, msg::invalidMacro, 0},
        {u"نان"_s, 0, std::nullopt, inf, std::nullopt, msg::invalidMacro, 0},
        {u"نان"_s, 0, std::nullopt, std::nullopt, std::nullopt, msg::manualFoodIncomplete, 0},
        {u"   "_s, 300, std::nullopt, std::nullopt, std::nullopt, msg::manualFoodIncomplete, 0},
        {u"نان"_s, inf, std::nullopt, std::nullopt, std::nullopt, msg::manualFoodIncomplete, 0},
        // More than one food can hold: whole-day calories, or a kilogram of one macro.
        {u"کیک"_s, 99999, std::nullopt, std::nullopt, std::nullopt, msg::tooManyCalories, 0},
        {u"کیک"_s, 10000.5, std::nullopt, std::nullopt, std::nullopt, msg::tooManyCalories, 0},
        {u"کیک"_s, 10000, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10000},
        {u"کیک"_s, 0, 1000.5, std::nullopt, std::nullopt, msg::tooMuchMacro, 0},
        {u"کیک"_s, 0, 1000, 1000, 1000, msg::tooManyCalories, 0},
        {u"کیک"_s, 500, std::nullopt, std::nullopt, 1000, std::nullopt, 500},
    };
    send(NutritionStarted{}, NutritionStatus::ready);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        food->stored.clear();
        // The amount text has spaces around it in every case, to show that it is trimmed like the
        // name.
        bloc->add(NutritionManualFoodAdded{c.name, c.calories, MealType::dinner, u" یک کاسه "_s, c.protein,
                                           c.carbohydrate, c.fat});
        settle();
        if (c.refusal) {
            EXPECT_EQ(state().message, c.refusal);
            EXPECT_TRUE(food->stored.isEmpty());
            continue;
        }
        ASSERT_EQ(food->stored.size(), 1);
        EXPECT_EQ(food->stored.first().calories, c.logged);
        EXPECT_EQ(food->stored.first().name, c.name.trimmed());
        EXPECT_EQ(food->stored.first().amountDescription, u"یک کاسه"_s);
        EXPECT_EQ(state().message, c.name.trimmed() + u" ثبت شد."_s);
    }
}

TEST_F(NutritionBlocTest, ADeletedEntryComesBackWhole)
{
    // Eaten at 13:05, not at the clock's 10:42, so a restore that stamped a new time would be
    // noticed.
    const FoodEntry eaten{.id = u"e1"_s,
                          .name = u"کباب"_s,
                          .calories = 540,
                          .mealType = MealType::lunch,
                          .consumedAt = DateTime::local(2025, 6, 15, 13, 5),
                          .protein = 30};
    food->stored = {eaten};
    send(NutritionStarted{}, NutritionStatus::ready);
    send(NutritionFoodDeleted{eaten}, NutritionStatus::saved);
    EXPECT_TRUE(state().entries.isEmpty());
    EXPECT_EQ(state().message, u"کباب حذف شد."_s);
    // The state carries the whole deleted entry, which is what a later restore sends back.
    EXPECT_EQ(state().undoableDeletedEntry, eaten);
    food->failSaves = true;
    send(NutritionFoodRestoreRequested{eaten}, NutritionStatus::failure);
    EXPECT_EQ(state().message, msg::restoreFailed);
    // A failed restore keeps the entry on offer, so the user can try again. Only the successful
    // one below clears it.
    EXPECT_EQ(state().undoableDeletedEntry, eaten);
    food->failSaves = false;
    send(NutritionFoodRestoreRequested{eaten}, NutritionStatus::saved);
    EXPECT_EQ(state().entries, QList<FoodEntry>{eaten});
    EXPECT_EQ(state().message, u"کباب بازگردانده شد."_s);
    EXPECT_FALSE(state().undoableDeletedEntry);
}

TEST_F(NutritionBlocTest, ALateAnswerNeverReplacesANewerOne)
{
    send(NutritionStarted{}, NutritionStatus::ready);
    // Starting without a query fills the results with the one suggestion.
    ASSERT_EQ(state().searchResults.size(), 1);
    SharedFuture<QList<FoodItem>> first;
    // Holds the first search open, so the second one, sent right after it, is answered earlier.
    food->heldSearches[u"ب"_s] = first;
    bloc->add(NutritionFoodSearchChanged{u"ب"_s});
    bloc->add(NutritionFoodSearchChanged{u" بر "_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return state().searchStatus == FoodSearchStatus::ready; }));
    // The older answer arrives last. Had it been accepted, the result would carry the id old.
    first.complete({FoodItem{.id = u"old"_s}});
    settle();
    // The query is trimmed before it is kept and searched, so the item echoes it without spaces.
    EXPECT_EQ(state().searchQuery, u"بر"_s);
    ASSERT_EQ(state().searchResults.size(), 1);
    EXPECT_EQ(state().searchResults.first().id, u"بر"_s);

    // Clearing shows the suggestions; one that arrives after typing again is dropped.
    SharedFuture<QList<FoodItem>> late;
    food->heldSuggestions = late;
    bloc->add(NutritionFoodSearchChanged{u""_s});
    bloc->add(NutritionFoodSearchChanged{u"سیب"_s});
    // Waits for the query as well, because the status may still be ready from the search before.
    ASSERT_TRUE(testing::pumpUntil(
        [&] { return state().searchQuery == u"سیب"_s && state().searchStatus == FoodSearchStatus::ready; }));
    late.complete({FoodItem{.id = u"suggested"_s}});
    settle();
    EXPECT_EQ(state().searchResults.first().id, u"سیب"_s);
}

TEST_F(NutritionBlocTest, TheWeekEndsTodayAndAWeighInMovesOnlyTheTargets)
{
    // Two entries fall inside the seven days up to the clock's today, 15 June. The one on 8 June
    // is a day too early, and the one on 1 June lies on the selected day.
    food->stored = {FoodEntry{.id = u"a"_s, .calories = 500, .consumedAt = DateTime::local(2025, 6, 15, 8)},
                    FoodEntry{.id = u"b"_s, .calories = 300, .consumedAt = DateTime::local(2025, 6, 9, 20)},
                    FoodEntry{.id = u"c"_s, .calories = 900, .consumedAt = DateTime::local(2025, 6, 8, 20)},
                    FoodEntry{.id = u"d"_s, .calories = 200, .consumedAt = DateTime::local(2025, 6, 1, 12)}};
    send(NutritionDateChanged{DateTime::local(2025, 6, 1)}, NutritionStatus::ready);
    // Runs from 9 to 15 June, oldest first, so 300 stands at the front and 500 at the end.
    // Choosing another day does not move the week, but the entry list does follow it.
    EXPECT_EQ(state().weeklyCalories, (QList<double>{300, 0, 0, 0, 0, 0, 500}));
    EXPECT_EQ(state().entries.size(), 1);
    // Without a weigh-in the target matches a share of the goal: 125 g at 4 kcal is 500, a quarter
    // of 2000.
    EXPECT_EQ(state().macroTargets.proteinGrams, 125);

    weight->entries = {WeightEntry{.id = u"w"_s, .weightKg = 70, .recordedAt = DateTime::local(2025, 5, 30)}};
    weight->settings.goalMode = WeightGoalMode::lose;
    // Empties the log behind the bloc's back. If the weight event loaded the day again, the entry
    // would vanish from the state and the read count would rise.
    food->stored.clear();
    const int reads = food->dayReads;
    bus->publish(WellnessDataChangedEvent(
        {.changeType = u"entry_saved"_s, .entityId = u"w"_s, .kind = WellnessDataKind::weight}));
    // The event is handled through the event loop, so the new target has to be waited for: 112 g
    // is 1.6 g for each of the 70 kg.
    ASSERT_TRUE(testing::pumpUntil([&] { return state().macroTargets.proteinGrams == 112; }));
    EXPECT_EQ(state().macroTargets.referenceWeightKg, 70);
    EXPECT_EQ(state().entries.size(), 1);
    EXPECT_EQ(food->dayReads, reads);
}

TEST_F(NutritionBlocTest, StartingWithResultsLoadsNoSuggestions)
{
    // The search comes before the start, so results are already there when the bloc starts.
    send(NutritionFoodSearchChanged{u"چای"_s}, NutritionStatus::ready);
    settle();
    // A request for suggestions would be left waiting on this future, so a start that made one
    // could not finish.
    SharedFuture<QList<FoodItem>> never;
    food->heldSuggestions = never;
    send(NutritionStarted{}, NutritionStatus::ready);
    EXPECT_EQ(state().searchStatus, FoodSearchStatus::ready);
    EXPECT_EQ(state().searchResults.first().id, u"چای"_s);
    // Completed at the end so that nothing could remain waiting on it.
    never.complete({});
}

TEST(DailyCalorieSummaryTest, AgainstTheGoal)
{
    // Progress stops at 1.25, although 2600 of 2000 would be 1.3. Eating exactly the goal is not
    // over it. With a goal of 0 progress is 0, which avoids a division by zero, yet anything eaten
    // still counts as over. Remaining may go below zero; exceeded may not.
    const struct {
        double goal;
        double eaten;
        double remaining;
        double exceeded;
        bool over;
        double progress;
    } cases[] = {
        {2000, 2600, -600, 600, true, 1.25}, {2000, 1500, 500, 0, false, 0.75}, {2000, 2000, 0, 0, false, 1},
        {0, 300, -300, 300, true, 0},        {2000, 0, 2000, 0, false, 0},
    };
    for (const auto &c : cases) {
        // The amount is split over two entries, so the summary has to add them up.
        const DailyCalorieSummary summary(c.goal,
                                          {FoodEntry{.calories = c.eaten / 2}, FoodEntry{.calories = c.eaten / 2}});
        EXPECT_EQ(summary.remainingCalories(), c.remaining);
        EXPECT_EQ(summary.exceededCalories(), c.exceeded);
        EXPECT_EQ(summary.isOverTarget(), c.over);
        EXPECT_EQ(summary.progress(), c.progress);
    }
}

} // namespace
} // namespace vevuvi
