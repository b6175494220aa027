// "Delete all data" against the data sources of the features that keep their own boxes: what the
// user had, readable or not, is gone from the store and from every live reader at once, and the
// account beside hers keeps all of its records.
#include "features/settings/data/services/local_data_reset_service.h"

#include "features/books/data/datasources/vorrel_book_local_data_source.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/education/data/datasources/vorrel_education_local_data_source.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/models/fitness_activity_model.h"
#include "features/medications/data/datasources/vorrel_medication_local_data_source.h"
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"
#include "features/travel/data/datasources/vorrel_travel_local_data_source.h"
#include "features/water/data/datasources/vorrel_water_local_data_source.h"
#include "features/weight/data/datasources/vorrel_weight_local_data_source.h"
#include "support/event_pump.h"
#include "support/fake_secure_storage.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Fixed local times keep the records independent of the day the tests run. Local time also puts
// at(4) on the calendar day that the nutrition probe asks for.
DateTime at(int day, int hour = 9)
{
    return DateTime::local(2025, 6, day, hour);
}

// One feature's data source over the store: `save` writes one readable record of each kind
// it reads back, its ids built from `tag`; `shown` counts the records its reads give now.
struct FeatureProbe {
    // Both functions of a probe share one data source and keep it alive, so the same live object
    // is used before and after a change of account or a reset.
    std::function<void(const QString &tag)> save;
    std::function<qsizetype()> shown;
};

// `open` is called inside the test, because the database it needs does not exist yet when the
// cases are listed.
struct FeatureCase {
    const char *name;
    // Every box the feature keeps.
    QStringList boxes;
    std::function<FeatureProbe(std::shared_ptr<AppDatabase>)> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the feature's name for a parameter
// instead of its raw bytes.
void PrintTo(const FeatureCase &feature, std::ostream *os)
{
    *os << feature.name;
}

// The account that is reset. The fitness and cycle probes also write it into their records and
// read by it.
const QString userId = u"u1"_s;

FeatureProbe water(std::shared_ptr<AppDatabase> database)
{
    auto source = std::make_shared<VorrelWaterLocalDataSource>(database);
    return {[source](const QString &tag) { source->saveIntake({.id = tag, .amountMl = 250, .consumedAt = at(2)}); },
            [source] { return source->getIntakes().size(); }};
}

FeatureProbe weight(std::shared_ptr<AppDatabase> database)
{
    auto source = std::make_shared<VorrelWeightLocalDataSource>(database);
    return {[source](const QString &tag) { source->saveEntry({.id = tag, .weightKg = 61.5, .recordedAt = at(3)}); },
            [source] { return source->getEntries().size(); }};
}

FeatureProbe nutrition(std::shared_ptr<AppDatabase> database)
{
    // One saved entry counts twice, once in the full list and once in the list of its day, so a
    // leftover in either read is noticed.
    auto source = std::make_shared<VorrelNutritionLocalDataSource>(database);
    return {[source](const QString &tag) {
                source->saveEntry({.id = tag, .name = u"نان"_s, .calories = 120, .consumedAt = at(4)});
            },
            [source] { return source->getEntries().size() + source->getEntriesOn(QDate(2025, 6, 4)).size(); }};
}

FeatureProbe books(std::shared_ptr<AppDatabase> database)
{
    // Each tag adds a book and a progress entry, so both kinds have to disappear for the count to
    // reach zero.
    auto source = std::make_shared<VorrelBookLocalDataSource>(database);
    return {[source](const QString &tag) {
                Book book;
                book.id = tag;
                book.title = u"کتاب "_s + tag;
                book.addedAt = at(5);
                book.totalPages = 300;
                source->putBook(book);
                source->putProgressEntry(ReadingProgressEntry{u"p-"_s + tag, tag, 0, 10, 10, at(5, 21)});
            },
            [source] { return source->getBooks().size() + source->getProgressEntries(std::nullopt).size(); }};
}

FeatureProbe medications(std::shared_ptr<AppDatabase> database)
{
    auto source = std::make_shared<VorrelMedicationLocalDataSource>(database);
    return {
        [source](const QString &tag) {
            source->saveMedication({.id = tag, .name = u"دارو "_s + tag, .createdAt = at(6), .updatedAt = at(6)});
            // The log names a schedule that is not saved; the log is counted all the same. Its own
            // id and its occurrence id are the same text.
            source->saveDoseLog({.id = u"d-"_s + tag,
                                 .medicationId = tag,
                                 .scheduleId = u"s-"_s + tag,
                                 .occurrenceId = u"d-"_s + tag,
                                 .scheduledAt = at(6, 8),
                                 .loggedAt = at(6, 8)});
        },
        [source] { return source->getMedications().size() + source->getDoseLogs(std::nullopt, std::nullopt).size(); }};
}

FeatureProbe travel(std::shared_ptr<AppDatabase> database)
{
    auto source = std::make_shared<VorrelTravelLocalDataSource>(database);
    // Expenses are read by trip, so the probe has to remember the trips it saved. The list is
    // shared by both functions and is not cleared by a reset or a change of account, so expenses
    // left behind by an erased trip would still be counted.
    auto trips = std::make_shared<QStringList>();
    return {[source, trips](const QString &tag) {
                source->putTrip({.id = tag,
                                 .title = u"سفر "_s + tag,
                                 .destination = u"شیراز"_s,
                                 .startDate = at(10),
                                 .endDate = at(12),
                                 .createdAt = at(1)});
                source->putExpense({.id = u"e-"_s + tag,
                                    .tripId = tag,
                                    .title = u"بلیت"_s,
                                    .amount = 10,
                                    .occurredAt = at(10),
                                    .createdAt = at(1)});
                trips->append(tag);
            },
            [source, trips] {
                qsizetype count = source->getTrips().size();
                for (const QString &trip : *trips)
                    count += source->getExpenses(trip).size();
                return count;
            }};
}

FeatureProbe budget(std::shared_ptr<AppDatabase> database)
{
    // One account stands for the readable records. The feature's other boxes receive their content
    // from the damaged records the test puts in.
    auto source = std::make_shared<VorrelBudgetLocalDataSource>(database);
    return {
        [source](const QString &tag) { source->putAccount({.id = tag, .name = u"حساب "_s + tag, .createdAt = at(7)}); },
        [source] { return source->getAccounts().size(); }};
}

FeatureProbe education(std::shared_ptr<AppDatabase> database)
{
    auto source = std::make_shared<VorrelEducationLocalDataSource>(database);
    return {[source](const QString &tag) {
                source->saveCourse({.id = tag, .title = u"درس "_s + tag, .createdAt = at(8), .updatedAt = at(8)});
            },
            [source] { return source->courses().size(); }};
}

FeatureProbe fitness(std::shared_ptr<AppDatabase> database)
{
    // The constructor needs an id service, but the activity saved below brings its own id from the
    // tag.
    auto source =
        std::make_shared<VorrelFitnessLocalDataSource>(database, std::make_shared<testing::FakeUuidService>());
    return {[source](const QString &tag) {
                FitnessActivity activity;
                activity.id = tag;
                // The activity saved under the account u2 names u1 as well. What keeps the two
                // apart is the store of the signed-in account, not this field.
                activity.userId = userId;
                activity.type = FitnessActivityType::running;
                activity.startedAt = at(9, 7);
                activity.duration = std::chrono::minutes(30);
                activity.createdAt = at(9, 8);
                activity.updatedAt = at(9, 8);
                source->saveActivity(FitnessActivityModel{activity});
            },
            [source] { return source->getActivities(userId, {}).size(); }};
}

FeatureProbe cycles(std::shared_ptr<AppDatabase> database)
{
    auto source = std::make_shared<VorrelCycleLocalDataSource>(database);
    return {[source](const QString &tag) {
                // As with fitness, the user id stays u1 under either account, because the reads
                // below ask for that id.
                source->saveCycle(MenstrualCycle(
                    {.id = tag, .userId = userId, .startDate = at(1), .createdAt = at(1), .updatedAt = at(1)}));
                source->saveDayLog(CycleDayLog({.id = u"l-"_s + tag,
                                                .userId = userId,
                                                .date = at(2, 0),
                                                .observations = {.bleeding = BleedingIntensity::light},
                                                .createdAt = at(2),
                                                .updatedAt = at(2)}));
            },
            [source] { return source->getCycles(userId).size() + source->getDayLogs(userId).size(); }};
}

// The lists decide which boxes are damaged before the reset and checked for emptiness after it, so
// a box missing here goes unchecked. Water and weight name the same settings box, and it is tested
// under both.
const FeatureCase featureCases[] = {
    {"water", {u"vevuvi_water_intakes"_s, u"vevuvi_water_weight_settings"_s}, water},
    {"weight", {u"vevuvi_weight_entries"_s, u"vevuvi_water_weight_settings"_s}, weight},
    {"nutrition", {u"vevuvi_nutrition_entries"_s}, nutrition},
    {"books", {u"vevuvi_books"_s, u"vevuvi_book_reading_progress"_s, u"vevuvi_book_reading_goals"_s}, books},
    {"medications",
     {u"vevuvi_medications"_s, u"vevuvi_medication_schedules"_s, u"vevuvi_medication_dose_logs"_s,
      u"vevuvi_medication_reminder_settings"_s},
     medications},
    {"travel",
     {u"vevuvi_travel_trips"_s, u"vevuvi_travel_checklist_items"_s, u"vevuvi_travel_itinerary_items"_s,
      u"vevuvi_travel_expenses"_s, u"vevuvi_travel_reservations"_s},
     travel},
    {"budget",
     {u"vevuvi_budget_accounts"_s, u"vevuvi_budget_categories"_s, u"vevuvi_budget_transactions"_s,
      u"vevuvi_monthly_budgets"_s, u"vevuvi_category_budget_limits"_s, u"vevuvi_budget_commitments"_s,
      u"vevuvi_budget_financial_goals"_s},
     budget},
    {"education",
     {u"vevuvi_education_profiles_v2"_s, u"vevuvi_education_courses_v2"_s, u"vevuvi_education_chapters_v1"_s,
      u"vevuvi_education_agenda_items_v2"_s, u"vevuvi_education_study_sessions_v2"_s,
      u"vevuvi_education_test_sessions_v1"_s, u"vevuvi_education_study_plans_v2"_s},
     education},
    {"fitness",
     {u"vevuvi_fitness_activities"_s, u"vevuvi_fitness_exercises"_s, u"vevuvi_fitness_workout_sessions"_s,
      u"vevuvi_fitness_walking_sessions"_s, u"vevuvi_fitness_routines"_s, u"vevuvi_fitness_settings"_s,
      u"vevuvi_fitness_step_records"_s, u"vevuvi_fitness_step_summaries"_s},
     fitness},
    {"cycle",
     {u"vevuvi_cycle_profiles"_s, u"vevuvi_menstrual_cycles"_s, u"vevuvi_cycle_day_logs"_s, u"vevuvi_cycle_settings"_s},
     cycles},
};

class LocalDataResetFeaturesTest : public testing::StoreScopeFixture,
                                   public ::testing::WithParamInterface<FeatureCase> {
protected:
    // The database must be ready before the test body hands it to a probe.
    void SetUp() override { initialize(); }

    // Waits for the switch to finish, so that the next save or read already works on the boxes of
    // the new account. Open probes are not rebuilt.
    void signIn(const QString &account)
    {
        wait(initializer->switchScope(DatabaseScopeDescriptor::forAccount(account)));
    }

    // The service is made anew for each reset and gets a fake secure storage; its last two
    // collaborators are left null. Waiting here means the checks run on the finished result.
    void reset()
    {
        LocalDataResetService service(database, std::make_shared<testing::FakeSecureStorage>(), nullptr, nullptr);
        wait(service.reset(userId));
    }
};

TEST_P(LocalDataResetFeaturesTest, NothingOfTheUserStaysReadableOrNotAndTheOtherAccountKeepsHers)
{
    const FeatureCase &feature = GetParam();
    // Opened once, before the first sign-in, and used to the end. Opening a new probe after the
    // reset would hide records that a live data source still held.
    const FeatureProbe probe = feature.open(database);

    signIn(u"u2"_s);
    probe.save(u"other"_s);
    // What one tag adds to the count: 1 for water, 2 for books. The later checks are multiples of
    // it, so the test needs no number for each feature.
    const qsizetype othersShown = probe.shown();
    ASSERT_GT(othersShown, 0);

    signIn(userId);
    ASSERT_EQ(probe.shown(), 0) << "each account reads its own boxes";
    probe.save(u"a"_s);
    probe.save(u"b"_s);
    // Records her reads pass over: a map that does not decode and bytes that are no record.
    static constexpr char noRecord[] = "\xff\x00\x13 not a record";
    // Every box gets damaged records, including those the probe never writes to, so that the
    // emptiness check after the reset has something to prove in each.
    for (const QString &box : feature.boxes) {
        // The number under id makes the map undecodable although it carries her user id, so a
        // reset that erased just the decodable records would leave it.
        database->put(box, Value(u"damaged"_s), Value(ValueMap{{u"id"_s, 5}, {u"userId"_s, userId}}), true);
        // The length is given because the second byte is zero, and a constructor looking for the
        // end of the text would stop after the first byte. Taking one off drops the terminator.
        database->put(box, Value(u"bytes"_s), Value::bytes(QByteArray(noRecord, sizeof noRecord - 1)), true);
    }
    // Gives pending change events their turn, so the count is taken from reads that have had the
    // chance to meet the damaged records.
    testing::pumpTurns();
    const qsizetype hersShown = probe.shown();
    // Two tags must give exactly twice the count, for books 4 against 2. A higher number would
    // mean that a damaged record was shown, a lower one that it hid a good one.
    ASSERT_EQ(hersShown, 2 * othersShown);

    reset();

    // Asked of the same probe, with no extra turns of the event loop in between, so a data source
    // still answering from old content fails here.
    EXPECT_EQ(probe.shown(), 0) << "the kept reads follow the reset";
    for (const QString &box : feature.boxes)
        EXPECT_TRUE(database->isEmpty(box)) << box.toStdString();
    // A record saved afterwards is the only one: nothing erased comes back with it.
    probe.save(u"c"_s);
    // If the earlier records returned with the new one, water would show 3 instead of 1.
    EXPECT_EQ(probe.shown(), othersShown);

    // Back in the first account, the count must be what it was before, although the reset and the
    // later save went through the same data source.
    signIn(u"u2"_s);
    EXPECT_EQ(probe.shown(), othersShown);
}

// Each feature runs as a test of its own under its name, so a failure points to the data source
// concerned.
INSTANTIATE_TEST_SUITE_P(Features, LocalDataResetFeaturesTest, ::testing::ValuesIn(featureCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace vevuvi
