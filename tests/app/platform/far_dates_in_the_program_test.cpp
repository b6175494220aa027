// Records dated outside the calendar's years (1601..2499), as a sync may pull them, in the running
// program: each feature's list read after a restart keeps the good record beside them and leaves
// them out, and the budget page still loads over such a transaction.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "features/books/domain/book_repository.h"
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/models/budget_record_models.h"
#include "features/budget/domain/budget_defaults.h"
#include "features/budget/domain/budget_repository.h"
#include "features/budget/ui/pages/budget_page.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/medications/domain/medication_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/travel/domain/travel_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::runLoop;

// Projects every record to its id and sorts the result, so a comparison doesn't depend on the
// order a repository returns. Duplicates are kept: a record stored twice gives two equal ids, and
// the list then differs from the single expected one.
template <typename Records>
QStringList idsOf(const Records &records, const std::function<QString(const typename Records::value_type &)> &id)
{
    QStringList ids;
    for (const auto &record : records)
        ids.append(id(record));
    ids.sort();
    return ids;
}

// One feature's row in the parameterised test. Both functions are handed the service locator at
// call time and capture nothing, so the same case works before and after a restart without holding
// on to a repository from the earlier run.
struct FarDateCase {
    const char *name;
    // Saves the record `id` dated `at` through the feature's repository.
    std::function<void(ServiceLocator &, const QString &, const DateTime &)> save;
    // The ids of the feature's whole list, sorted.
    std::function<QStringList(ServiceLocator &)> ids;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FarDateCase. Without it a failing parameter would be printed as raw bytes instead of the
// feature's name.
void PrintTo(const FarDateCase &c, std::ostream *os)
{
    *os << c.name;
}

// The table of features under test. A new feature joins the test by adding a row with a unique
// name that is also valid as part of a test name.
const QList<FarDateCase> &farDateCases()
{
    // Built once, on the first call, and kept until the process ends, so the returned reference
    // stays valid for its callers.
    static const QList<FarDateCase> cases{
        {"budget",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             // Both dates of the transaction take the tested value, so neither of them is a sound
             // date that could stand in for the other.
             testing::waitFor(c.get<BudgetRepository>()->saveTransaction(
                 BudgetTransaction{.id = id,
                                   .title = id,
                                   .amount = 100,
                                   .accountId = BudgetDefaults::mainAccountId,
                                   .occurredAt = at,
                                   .createdAt = at}));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<BudgetTransaction>>(testing::waitFor(c.get<BudgetRepository>()->getTransactions()),
                                                    [](const BudgetTransaction &t) { return t.id; });
         }},
        {"travel",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             Trip trip;
             trip.id = id;
             trip.title = trip.destination = id;
             trip.startDate = at;
             // The end follows the start by three days, so a far trip lies wholly outside the
             // calendar: 10 June 2600 runs to 13 June 2600, and 10 June 1400 to 13 June 1400.
             trip.endDate = at + std::chrono::hours(72);
             trip.createdAt = at;
             testing::waitFor(c.get<TravelRepository>()->saveTrip(trip));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<Trip>>(testing::waitFor(c.get<TravelRepository>()->getTrips()),
                                       [](const Trip &t) { return t.id; });
         }},
        {"cycle",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             CycleDayLog::Fields day;
             day.id = id;
             // Must be the user id that getDayLogs is asked for below, which is also the account
             // the fixture activates; with another id the good day would be missing from the list.
             day.userId = u"u1"_s;
             day.date = at;
             day.observations.note = id;
             day.createdAt = day.updatedAt = at;
             testing::waitFor(c.get<CycleRepository>()->saveDayLog(CycleDayLog(day)));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<CycleDayLog>>(testing::waitFor(c.get<CycleRepository>()->getDayLogs(u"u1"_s)),
                                              [](const CycleDayLog &d) { return d.id(); });
         }},
        {"fitness",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             FitnessActivity activity;
             activity.id = id;
             activity.userId = u"u1"_s;
             activity.type = FitnessActivityType::walking;
             activity.startedAt = activity.createdAt = activity.updatedAt = at;
             activity.duration = std::chrono::minutes(30);
             testing::waitFor(c.get<FitnessRepository>()->saveActivity(activity));
         },
         [](ServiceLocator &c) {
             // Both optional arguments stay empty, so the call names no dates of its own that
             // would account for a far activity being absent.
             return idsOf<QList<FitnessActivity>>(
                 testing::waitFor(c.get<FitnessRepository>()->getActivities(u"u1"_s, std::nullopt, std::nullopt)),
                 [](const FitnessActivity &a) { return a.id; });
         }},
        {"water",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             // The fields are filled by position here, so this line depends on the order in which
             // WaterIntake declares them.
             testing::waitFor(c.get<WaterRepository>()->saveIntake(WaterIntake{id, 250, at}));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<WaterIntake>>(testing::waitFor(c.get<WaterRepository>()->getIntakes()),
                                              [](const WaterIntake &w) { return w.id; });
         }},
        {"weight",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             testing::waitFor(
                 c.get<WeightRepository>()->saveEntry(WeightEntry{.id = id, .weightKg = 62, .recordedAt = at}));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<WeightEntry>>(testing::waitFor(c.get<WeightRepository>()->getEntries()),
                                              [](const WeightEntry &w) { return w.id; });
         }},
        {"nutrition",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             testing::waitFor(c.get<NutritionRepository>()->saveEntry(
                 FoodEntry{.id = id, .name = id, .calories = 120, .consumedAt = at}));
         },
         [](ServiceLocator &c) {
             // This list is read by a range of dates. The good entry's 10 June 2025 lies between
             // the two bounds, while the years 1400 and 2600 lie outside them; moving the good
             // date in the test means moving these bounds too.
             return idsOf<QList<FoodEntry>>(testing::waitFor(c.get<NutritionRepository>()->getEntriesForRange(
                                                DateTime::local(2025, 6, 1), DateTime::local(2025, 6, 30))),
                                            [](const FoodEntry &f) { return f.id; });
         }},
        {"books",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             Book book;
             book.id = id;
             book.title = id;
             book.addedAt = at;
             testing::waitFor(c.get<BookRepository>()->saveBook(book));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<Book>>(testing::waitFor(c.get<BookRepository>()->getBooks()),
                                       [](const Book &b) { return b.id; });
         }},
        {"medications",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             MedicationPlan plan;
             plan.medication.id = id;
             plan.medication.name = id;
             plan.medication.createdAt = plan.medication.updatedAt = at;
             // One id serves the medication, its schedule and the link between them, so the plan
             // is consistent in itself. The schedule's start takes the tested date as well as the
             // medication's own timestamps.
             plan.schedule = MedicationSchedule({.id = id, .medicationId = id, .startDate = at});
             testing::waitFor(c.get<MedicationRepository>()->savePlan(plan));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<MedicationPlan>>(testing::waitFor(c.get<MedicationRepository>()->getPlans(true)),
                                                 [](const MedicationPlan &p) { return p.medication.id; });
         }},
        {"education",
         [](ServiceLocator &c, const QString &id, const DateTime &at) {
             EducationCourse course;
             course.id = id;
             course.title = id;
             course.createdAt = course.updatedAt = at;
             // The courses are listed once a profile is stored; the profile's own date is sound.
             const DateTime started = DateTime::local(2025, 6, 1);
             // Runs once for each saved record, so the same profile p1 is handed over three times,
             // each time with a different course. Its dates stay in 2025, which leaves the
             // course's dates as the only far ones.
             testing::waitFor(c.get<EducationRepository>()->completeOnboarding(
                 EducationProfile{.id = u"p1"_s, .createdAt = started, .updatedAt = started}, course));
         },
         [](ServiceLocator &c) {
             return idsOf<QList<EducationCourse>>(testing::waitFor(c.get<EducationRepository>()->getSetup()).courses,
                                                  [](const EducationCourse &e) { return e.id; });
         }},
    };
    return cases;
}

// Starts the program with account u1 active. Activation doesn't carry over in these tests: each of
// them calls activate() again after restartProgram(), before it reads anything.
class FarDatesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because activate() resolves its manager from the fixture's
        // container.
        ProgramFixture::SetUp();
        activate();
    }
    void activate()
    {
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }
};

// Adds the parameter to the shared fixture in a class of its own, so the plain TEST_F below can
// use the same set-up without being run once per feature.
class FarDatesOfEachFeature : public FarDatesInTheProgramTest, public ::testing::WithParamInterface<FarDateCase> {};

// Saves one good and two far records, then compares the feature's list twice: in the running
// program, and again after a restart.
TEST_P(FarDatesOfEachFeature, ARecordBeyondTheCalendarsYears_IsLeftOutAndTheOthersKept)
{
    const FarDateCase &c = GetParam();
    // Saved outside the try block below, so an exception from this save fails the test instead of
    // being swallowed.
    c.save(container, u"good"_s, DateTime::local(2025, 6, 10, 9, 0));
    // A far record the save refuses is as good as one the read leaves out.
    for (const auto &[id, at] : {std::pair{u"past"_s, DateTime::local(1400, 6, 10, 9, 0)},
                                 std::pair{u"future"_s, DateTime::local(2600, 6, 10, 9, 0)}}) {
        // The try block sits inside the loop, so a refused record of 1400 doesn't keep the one of
        // 2600 from being tried.
        try {
            c.save(container, id, at);
        } catch (const std::exception &) {
        }
    }
    runLoop(20);
    // Equality covers both directions: a far record that got through would give future, good or
    // good, past, and a lost good record would give an empty list.
    EXPECT_EQ(c.ids(container), QStringList{u"good"_s}) << "before a restart";

    restartProgram();
    activate();
    EXPECT_EQ(c.ids(container), QStringList{u"good"_s}) << "read from the store";
}

// The last argument names each instance after its feature, so a failure reads as ending in /budget
// instead of an index such as /0. GoogleTest requires these names to be unique and to consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Features, FarDatesOfEachFeature, ::testing::ValuesIn(farDateCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FarDatesInTheProgramTest, APulledTransactionOfTheYear1500_LeavesTheBudgetPageLoaded)
{
    const DateTime now = DateTime::local(2025, 6, 15, 9, 0);
    testing::waitFor(
        container.get<BudgetRepository>()->saveTransaction(BudgetTransaction{.id = u"good"_s,
                                                                             .title = u"نان"_s,
                                                                             .amount = 100,
                                                                             .accountId = BudgetDefaults::mainAccountId,
                                                                             .occurredAt = now,
                                                                             .createdAt = now}));
    // As the sync stores a pulled record: the map straight into the box.
    BudgetTransaction far{.id = u"far"_s, .title = u"دور"_s, .amount = 100, .accountId = BudgetDefaults::mainAccountId};
    // The year 1500 is below the calendar's first year, 1601. Both dates are set, as in the budget
    // case above.
    far.occurredAt = far.createdAt = DateTime::utc(1500, 6, 15, 9, 0);
    // Writing to the box goes around BudgetRepository, so no check made while saving can refuse
    // the record before the page has to cope with it. The key equals the id inside the map.
    container.get<AppDatabase>()->put(VorrelBudgetLocalDataSource::transactionsBox, Value(u"far"_s),
                                      Value(BudgetTransactionModel::toMap(far)), true);
    // The restart makes the page and the repository meet the record as stored data from an earlier
    // run.
    restartProgram();
    activate();

    QWidget *opened = open(u"/life/budget"_s);
    auto *page = testing::findIn<BudgetPage>(opened);
    // Has to be fatal, since the lines below dereference the page.
    ASSERT_NE(page, nullptr);
    opened->resize(1000, 800);
    opened->show();
    // The wait ends at whatever body replaces loading, so the next line still has to check that it
    // is the content.
    ASSERT_TRUE(pumpUntil([&] { return page->body() != BudgetPage::Body::loading; }));
    EXPECT_EQ(page->body(), BudgetPage::Body::content) << "the budget page did not load";
    // A loaded page alone doesn't show that the far transaction was left out, so the repository's
    // list is checked as well.
    EXPECT_EQ(idsOf<QList<BudgetTransaction>>(testing::waitFor(container.get<BudgetRepository>()->getTransactions()),
                                              [](const BudgetTransaction &t) { return t.id; }),
              QStringList{u"good"_s});
}

} // namespace
} // namespace vevuvi
