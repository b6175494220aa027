// What Today's activity card shows, from scripted fitness reads.
#include "features/fitness/presentation/today_fitness_texts.h"

#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/step_counter_port.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/persian_text.h"
#include "support/step_counter_port_stub.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Runs loadTodayFitness against scripted sources and checks the headline and detail that
// fitnessCardTexts makes of the snapshot. A test fills the public fields of the repository, step
// counter and schedule doubles, calls card() and compares the texts; the repository double also
// records the user and range it was asked for. The scripted values stay in place between calls, so
// a test can change one field and load again. The last test swaps the doubles for the real
// repository over an empty store.
class ScriptedFitness final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override
    {
        asked.append(userId);
        // Both bounds are required: value() throws on an empty optional, so a load that leaves the
        // range open fails the test.
        range = {from.value(), to.value()};
        // Returns a copy, which keeps the script intact for the next load.
        co_return QList<FitnessActivity>(activities);
    }
    // Ignores the range, so a test's workouts come back whatever day is asked for.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WorkoutSession>(workouts);
    }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override { co_return QList<Routine>(routines); }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime) override
    {
        co_return std::optional<StepDailyRecord>(steps);
    }

    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    QList<Routine> routines;
    // Empty by default, which stands for a day with no step record.
    std::optional<StepDailyRecord> steps;
    // Grows by one entry for each getActivities call and is never cleared, so its length also
    // shows how often the load asked.
    QStringList asked;
    // Holds the latest call's bounds only.
    std::pair<DateTime, DateTime> range;
};

class ScriptedSteps final : public testing::StepCounterPortStub {
public:
    QCoro::Task<StepCounterAvailability> availability() override { co_return answer; }
    StepCounterAvailability answer = StepCounterAvailability::available;
};

class ScriptedSchedule final : public RoutineScheduleResolver {
public:
    // Ignores the routines and the day, so the order in planned is exactly the order the load
    // sees.
    QList<RoutineOccurrence> occurrences(const DateTime &, const QList<Routine> &, const DateTime &) const override
    {
        return planned;
    }
    QList<RoutineOccurrence> planned;
};

// GoogleTest builds a new fixture object for each test, so nothing scripted in one test reaches
// another.
class TodayFitnessLoad : public ::testing::Test {
protected:
    // Takes the whole path from the sources to the texts, waiting for the coroutine to finish. It
    // loads afresh on each call and so picks up any change made to the doubles since the last one.
    FitnessCardTexts card()
    {
        return fitnessCardTexts(wait(loadTodayFitness(repository, steps, schedule, u"u1"_s, now)));
    }
    // Activities differ in length alone; they share one id and one start, so a sum over them must
    // not depend on distinct ids.
    FitnessActivity activity(int minutes)
    {
        return FitnessActivity{.id = u"a"_s,
                               .type = FitnessActivityType::walking,
                               .startedAt = now,
                               .duration = std::chrono::minutes(minutes)};
    }

    std::shared_ptr<ScriptedFitness> repository = std::make_shared<ScriptedFitness>();
    std::shared_ptr<ScriptedSteps> steps = std::make_shared<ScriptedSteps>();
    std::shared_ptr<ScriptedSchedule> schedule = std::make_shared<ScriptedSchedule>();
    // A fixed time in mid-morning, so that the start of the day and now are different instants.
    const DateTime now = DateTime::local(2026, 12, 14, 10, 0);
};

TEST_F(TodayFitnessLoad, ReadsTheCalendarDay)
{
    // The texts don't matter here; the call is made for what the repository records.
    card();
    EXPECT_EQ(repository->asked, QStringList{u"u1"_s});
    EXPECT_EQ(repository->range.first, DateTime::local(2026, 12, 14));
    EXPECT_EQ(repository->range.second, DateTime::local(2026, 12, 15));

    // A day with a clock change ends at the next midnight, not 24 hours on.
    wait(loadTodayFitness(repository, steps, schedule, u"u1"_s, DateTime::local(2026, 3, 29, 10)));
    // In a zone that moves its clocks forward on 29 March, 24 hours after midnight would be 01:00
    // on 30 March, not the midnight expected below.
    EXPECT_EQ(repository->range.first, DateTime::local(2026, 3, 29));
    EXPECT_EQ(repository->range.second, DateTime::local(2026, 3, 30));
}

TEST_F(TodayFitnessLoad, ActiveTimeFromActivitiesAndFinishedWorkouts)
{
    struct Case {
        const char *name;
        QList<int> activityMinutes;
        QList<WorkoutSession> workouts;
        QString headline;
    };
    const DateTime start = now;
    // Active time is the sum of activities and completed workouts: 50 + 45 minutes give 1 hour and
    // 35 minutes. Seconds are cut off, not rounded, so 20 min 59 s shows as 20 minutes. A full
    // hour drops the minutes part.
    const Case cases[] = {
        {"nothing", {}, {}, u"هنوز فعالیتی ثبت نشده"_s},
        {"45 minutes", {30, 15}, {}, u"۴۵ دقیقه"_s},
        {"an hour", {60}, {}, u"۱ ساعت"_s},
        {"95 minutes with a workout",
         {50},
         {WorkoutSession{.id = u"w"_s,
                         .startedAt = start,
                         .endedAt = start.add(std::chrono::minutes(45)),
                         .status = WorkoutSessionStatus::completed,
                         .updatedAt = start}},
         u"۱ ساعت و ۳۵ دقیقه"_s},
        {"a workout without an end counts to its update",
         {},
         {WorkoutSession{.id = u"w"_s,
                         .startedAt = start,
                         .status = WorkoutSessionStatus::completed,
                         .updatedAt = start.add(std::chrono::seconds(20 * 60 + 59))}},
         u"۲۰ دقیقه"_s},
        {"ending before its start adds nothing",
         {10},
         {WorkoutSession{.id = u"w"_s,
                         .startedAt = start,
                         .endedAt = start.subtract(std::chrono::minutes(30)),
                         .status = WorkoutSessionStatus::completed,
                         .updatedAt = start}},
         u"۱۰ دقیقه"_s},
        {"in progress adds nothing",
         {10},
         {WorkoutSession{.id = u"w"_s,
                         .startedAt = start,
                         .endedAt = start.add(std::chrono::minutes(30)),
                         .status = WorkoutSessionStatus::inProgress,
                         .updatedAt = start}},
         u"۱۰ دقیقه"_s},
    };
    for (const Case &c : cases) {
        // The repository lives through all the cases, so the previous case's activities must go
        // first; the workouts are simply replaced.
        repository->activities.clear();
        for (int minutes : c.activityMinutes)
            repository->activities.append(activity(minutes));
        repository->workouts = c.workouts;
        const FitnessCardTexts texts = card();
        EXPECT_EQ(texts.headline, c.headline) << c.name;
        // No case scripts a step record or a routine, so the detail stays the prompt to log an
        // activity, however much active time there is.
        EXPECT_EQ(texts.detail, u"برای ثبت فعالیت لمس کن"_s) << c.name;
    }
}

TEST_F(TodayFitnessLoad, StepsShowWhereThePlatformCountsThem)
{
    // With steps to show, the count takes the headline and the activity text moves down to the
    // detail.
    repository->steps = StepDailyRecord{.date = now, .steps = 850};
    FitnessCardTexts texts = card();
    EXPECT_EQ(texts.headline, u"۸۵۰ قدم"_s);
    EXPECT_EQ(texts.detail, u"هنوز فعالیتی ثبت نشده"_s);

    // A denied permission or a missing sensor doesn't hide a count that is already stored.
    for (StepCounterAvailability other :
         {StepCounterAvailability::permissionDenied, StepCounterAvailability::sensorUnavailable}) {
        steps->answer = other;
        EXPECT_EQ(card().headline, u"۸۵۰ قدم"_s);
    }
    // The record is still in the repository; the platform's answer alone takes it off the card.
    steps->answer = StepCounterAvailability::unsupportedPlatform;
    EXPECT_EQ(card().headline, u"هنوز فعالیتی ثبت نشده"_s);
}

TEST_F(TodayFitnessLoad, TheDaysFirstPlannedRoutine)
{
    repository->routines = {Routine{.id = u"r1"_s, .title = u" Leg day "_s},
                            Routine{.id = u"r2"_s, .title = u"برنامه من"_s}};
    // The repository lists r1 first but the plan starts with r2, so this shows that the plan's
    // order decides. The occurrence titles x and y must not appear, as the name comes from the
    // routine.
    schedule->planned = {RoutineOccurrence{.routineId = u"r2"_s, .title = u"x"_s, .startsAt = now, .endsAt = now},
                         RoutineOccurrence{.routineId = u"r1"_s, .title = u"y"_s, .startsAt = now, .endsAt = now}};
    // The title of r2 yields the general text for a planned workout instead of being quoted.
    EXPECT_PERSIAN_EQ(card().detail, u"تمرین برنامهریزیشده برای امروز"_s);
    schedule->planned.removeFirst();
    // With r2 gone r1 leads, and its title is shown without the surrounding spaces.
    EXPECT_EQ(card().detail, u"تمرین امروز: Leg day"_s);
    // An occurrence of a routine the repository does not list gives none.
    schedule->planned = {RoutineOccurrence{.routineId = u"gone"_s, .title = u"x"_s, .startsAt = now, .endsAt = now}};
    EXPECT_EQ(card().detail, u"برای ثبت فعالیت لمس کن"_s);

    // A title of spaces alone is treated as no title.
    EXPECT_PERSIAN_EQ(fitnessRoutineLabel(u"  "_s), u"تمرین برنامهریزیشده برای امروز"_s);
}

class TodayFitnessOverAnEmptyStore : public testing::StoreScopeFixture {};

TEST_F(TodayFitnessOverAnEmptyStore, NothingRecordedListsNothing_ABlankUserFails)
{
    // Comes before the data source below is given the database.
    initialize();
    const auto repository = std::make_shared<FitnessRepositoryImpl>(
        std::make_shared<VorrelFitnessLocalDataSource>(database, std::make_shared<testing::FakeUuidService>()),
        std::make_shared<const FitnessDataIntegrityService>(),
        std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
    const auto steps = std::make_shared<UnsupportedStepCounter>();
    const DateTime now = DateTime::local(2026, 12, 14, 10);
    // A null schedule is accepted, and the load still completes with no routine in the detail.
    const TodayFitnessSnapshot snapshot = wait(loadTodayFitness(repository, steps, nullptr, u"local-user"_s, now));
    const FitnessCardTexts texts = fitnessCardTexts(snapshot);
    EXPECT_EQ(texts.headline, u"هنوز فعالیتی ثبت نشده"_s);
    EXPECT_EQ(texts.detail, u"برای ثبت فعالیت لمس کن"_s);

    // A blank user id raises an error instead of passing for a day without activity.
    EXPECT_THROW(wait(loadTodayFitness(repository, steps, nullptr, u" "_s, now)), ArgumentError);
    // A missing snapshot has its own headline, so a failed load can't be mistaken for an empty
    // day.
    EXPECT_EQ(fitnessCardTexts(std::nullopt).headline, u"اطلاعات امروز در دسترس نیست"_s);
}

} // namespace
} // namespace vevuvi
