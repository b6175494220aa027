// The two years of records the insight benchmarks read, and the repositories over them, as the
// features' registrations build them. Included once by each insights benchmark.
#pragma once

#include "bench_reporter.h"
#include "bench_store.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"
#include "features/analytics/data/models/analytics_model.h"
#include "features/analytics/data/repositories/analytics_repository_impl.h"
#include "features/analytics/domain/life_snapshot_builder.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/data/datasources/vorrel_calendar_local_data_source.h"
#include "features/calendar/data/mappers/calendar_mapper.h"
#include "features/calendar/data/models/calendar_model.h"
#include "features/calendar/data/repositories/calendar_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_repository.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/models/energy_models.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/focus_timer/data/datasources/vorrel_focus_local_data_source.h"
#include "features/focus_timer/data/models/focus_model.h"
#include "features/focus_timer/data/repositories/focus_repository_impl.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/mappers/habit_mapper.h"
#include "features/habit_tracker/data/models/habit_model.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/medications/domain/medication_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/data/models/task_model.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/travel/domain/travel_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "focus_seed.h"
#include "support/book_repository_stub.h"
#include "support/budget_repository_stub.h"
#include "support/fitness_repository_stub.h"
#include "support/in_memory_education_repository.h"
#include "support/travel_repository_stub.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;

// ---------------------------------------------------------------------------------------------
// Daily life snapshots
// ---------------------------------------------------------------------------------------------
namespace {

// Seeds two generators: seedSnapshots takes this value for the stored boxes and memoryRecords
// takes it plus one, so a change to the draws of one leaves the other's values alone. std::mt19937
// has a fixed output sequence and the draws use plain %, so amounts, statuses and day offsets
// repeat from run to run.
constexpr std::uint32_t kSnapshotSeed = 20260317;
// Day offsets run from 0 (today) to 729. daysBefore(kSpanDays) is therefore one day older than the
// oldest dated task, event or meal, and seedSnapshots uses it as the creation time.
constexpr int kSpanDays = 730;
constexpr int kTasks = 3'000;
constexpr int kHabits = 40;
// With 40 habits this makes 20,000 completions, by far the largest box.
constexpr int kCompletionsPerHabit = 500;
constexpr int kFocusSessions = 1'500;
constexpr int kEvents = 500;
// Written into the check-ins and the sleep records and passed again to
// LifeSnapshotBuilder::snapshots, so the two uses must stay equal.
const QString kUser = u"local-user"_s;

const QString kTasksBox = QString::fromUtf16(DatabaseBoxes::tasks);
const QString kHabitsBox = u"vevuvi_habits"_s;
const QString kCompletionsBox = u"vevuvi_habit_completions"_s;
const QString kFocusBox = u"vevuvi_focus_sessions"_s;
const QString kCheckInsBox = u"vevuvi_morning_check_ins"_s;
const QString kSleepBox = u"vevuvi_sleep_records"_s;
const QString kEventsBox = u"vevuvi_calendar_events"_s;
// The order matters: decodeOnce picks its decoder by position, 0 for tasks up to 6 for calendar
// events. A box added in the middle shifts the later ones. The names must also stay defined above
// this list, since these constants are initialised from top to bottom.
const QStringList kSnapshotBoxes{kTasksBox,    kHabitsBox, kCompletionsBox, kFocusBox,
                                 kCheckInsBox, kSleepBox,  kEventsBox};

bench::BenchStore &snapshotStore()
{
    // A function-local static, so seedSnapshots, OpenSources and the benchmarks work on one store,
    // built at the first call.
    static bench::BenchStore s(u"insights_snapshots_bench"_s);
    return s;
}

// Local midnight at the start of the current day. The seeded dates are counted back from it, so
// the data ends on the day of the run and not on a fixed date.
DateTime today()
{
    const DateTime now = DateTime::now();
    return DateTime::local(now.year(), now.month(), now.day());
}

// Subtracts from the day field, not from the instant, so the hour asked for stays the wall-clock
// hour across a daylight saving change. It relies on DateTime::local rolling days below 1 into
// earlier months: on 3 March of a common year, daysBefore(5) passes day -2, which is 26 February.
DateTime daysBefore(int days, int hour = 0, int minute = 0)
{
    const DateTime t = today();
    return DateTime::local(t.year(), t.month(), t.day() - days, hour, minute);
}

// The records of the sources whose stores are not built, listed as a store would.
struct MemoryRecords {
    QList<FoodEntry> food;
    QList<WaterIntake> water;
    QList<WeightEntry> weights;
    QList<StepDailyRecord> steps;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    // Study sessions sit inside the setup, so MemoryEducation takes this object whole instead of a
    // list.
    EducationSetup setup;
    // Left empty by memoryRecords; the book data there consists of reading sessions.
    QList<ReadingProgressEntry> progress;
    QList<BookReadingSession> reading;
    QList<CycleDayLog> cycleLogs;
    // Left empty by memoryRecords, so MemoryReviews lists no review.
    QList<NightlyReview> reviews;
    QList<MedicationDoseLog> doses;
    QList<Trip> trips;
    QList<BudgetTransaction> transactions;
};

// Linear filter that keeps the order of the input and includes both bounds. With `to` at midnight
// of a day, a step record dated that midnight is kept and a weight taken at 07:00 the same day is
// dropped. When `from` lies after `to` the result is empty.
template <typename T, typename At>
QList<T> within(const QList<T> &all, const DateTime &from, const DateTime &to, At at)
{
    QList<T> kept;
    for (const T &item : all) {
        if (!at(item).isBefore(from) && !at(item).isAfter(to))
            kept.append(item);
    }
    return kept;
}

// Wraps a finished list as a task. The list is taken by value so that it lives in the coroutine
// frame and not in the caller. QCoro tasks start at once, so this one is complete when it is
// returned and needs no turn of the event loop.
template <typename T>
QCoro::Task<QList<T>> listed(QList<T> all)
{
    co_return all;
}

// Answers range reads from the shared records and treats the rest as fixed replies. Writes return
// without storing, so the records stay the same for each iteration.
class MemoryNutrition final : public NutritionRepository {
public:
    explicit MemoryNutrition(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime from, DateTime to) override
    {
        // The override is no coroutine itself: the filter runs during the call, while `from` and
        // `to` are alive, and just the finished list enters the task.
        return listed(within(_r->food, from, to, [](const FoodEntry &e) { return e.consumedAt; }));
    }
    // A constant goal. The three meals of a day sum to between 900 and 2097 kcal, so days fall on
    // both sides of it.
    QCoro::Task<double> getDailyCalorieGoal() override { co_return 2000.0; }
    QCoro::Task<QList<FoodEntry>> getEntriesForDay(DateTime) override { co_return QList<FoodEntry>{}; }
    QCoro::Task<void> setDailyCalorieGoal(double) override { co_return; }
    QCoro::Task<void> saveEntry(FoodEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<QList<FoodItem>> searchFoods(QString) override { co_return QList<FoodItem>{}; }
    QCoro::Task<QList<FoodItem>> getFoodSuggestions() override { co_return QList<FoodItem>{}; }
    QCoro::Task<QList<FoodServing>> getFoodServings(QString) override { co_return QList<FoodServing>{}; }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Same scheme as the nutrition source: range reads filter by the time of consumption, writes
// change nothing.
class MemoryWater final : public WaterRepository {
public:
    explicit MemoryWater(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime from, DateTime to) override
    {
        return listed(within(_r->water, from, to, [](const WaterIntake &e) { return e.consumedAt; }));
    }
    QCoro::Task<HydrationSettings> getSettings() override { co_return HydrationSettings{}; }
    // Copies the list handle, not its elements, because QList is implicitly shared; the records
    // themselves are const here.
    QCoro::Task<QList<WaterIntake>> getIntakes() override { return listed(_r->water); }
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime day) override { return getIntakesForRange(day, day); }
    QCoro::Task<void> saveIntake(WaterIntake) override { co_return; }
    QCoro::Task<void> deleteIntake(QString) override { co_return; }
    QCoro::Task<void> saveSettings(HydrationSettings) override { co_return; }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Offers the weights both whole and by range. The settings are default-constructed, so no target
// comes from the fixture.
class MemoryWeight final : public WeightRepository {
public:
    explicit MemoryWeight(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<WeightEntry>> getEntries() override { return listed(_r->weights); }
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime from, DateTime to) override
    {
        return listed(within(_r->weights, from, to, [](const WeightEntry &e) { return e.recordedAt; }));
    }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings{}; }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Overrides the three range reads; the remaining fitness calls keep the behaviour of the stub. The
// leading string argument of each read is ignored, so the records come back whatever is passed
// there.
class MemoryFitness final : public testing::FitnessRepositoryStub {
public:
    explicit MemoryFitness(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override
    {
        // value() throws std::bad_optional_access on an absent bound, so callers have to give both
        // `from` and `to`. The same holds for the workout and step reads below.
        return listed(
            within(_r->activities, from.value(), to.value(), [](const FitnessActivity &e) { return e.startedAt; }));
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        // No workout is put into the records, so this yields an empty list for any window.
        return listed(
            within(_r->workouts, from.value(), to.value(), [](const WorkoutSession &e) { return e.startedAt; }));
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        // Step records are dated at midnight, so one dated on the day of a midnight `to` still
        // counts.
        return listed(within(_r->steps, from.value(), to.value(), [](const StepDailyRecord &e) { return e.date; }));
    }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Copies the setup into the member inherited from the in-memory repository, which then serves the
// reads. It keeps no pointer to the records, so whatever changes that member leaves the shared
// records alone.
class MemoryEducation final : public testing::InMemoryEducationRepository {
public:
    explicit MemoryEducation(std::shared_ptr<const MemoryRecords> r) { setup = r->setup; }
};

// Implements two interfaces over one set of records; OpenSources hands the same object to both
// repository slots.
class MemoryBooks final : public testing::BookRepositoryStub, public BookReadingActivityRepository {
public:
    explicit MemoryBooks(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    // No book is ever found, so a reading session cannot be matched to a title or a page count
    // through this call.
    QCoro::Task<std::optional<Book>> getBookById(QString) override { co_return std::nullopt; }
    // The optional id is ignored and the whole list is returned.
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString>) override
    {
        return listed(_r->progress);
    }
    QCoro::Task<QList<BookReadingSession>> getAllSessions() override { return listed(_r->reading); }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// The using-declaration below keeps the base overloads of getDayLogs visible, which the
// one-argument override would otherwise hide from callers that hold this type. Profile and cycles
// are empty, so the day logs are the cycle data there is.
class MemoryCycle final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    explicit MemoryCycle(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { return listed(QList<MenstrualCycle>{}); }
    // Does not compare user ids. The logs carry a user id other than kUser, and a filter added
    // here would drop them for the benchmark's user.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { return listed(_r->cycleLogs); }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Ignores the date range. The watch gets an empty handle and its listener is never called.
class MemoryReviews final : public NightlyReviewRepository {
public:
    explicit MemoryReviews(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime>, std::optional<DateTime>) override
    {
        return listed(_r->reviews);
    }
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime, QString) override { co_return std::nullopt; }
    WatchHandle watchReviews(ReviewsListener, ErrorListener) override { return {}; }
    QCoro::Task<NightlyReview> save(NightlyReview review) override { co_return review; }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Gives dose logs without plans or reminders, so a reader has to take the doses from the logs
// alone.
class MemoryMedications final : public MedicationRepository {
public:
    explicit MemoryMedications(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<MedicationPlan>> getPlans(bool) override { return listed(QList<MedicationPlan>{}); }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override
    {
        return listed(QList<MedicationReminderSettings>{});
    }
    // Both bounds are ignored: each call hands out the doses of the whole span, and narrowing them
    // to a window is left to the caller.
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime>, std::optional<DateTime>) override
    {
        return listed(_r->doses);
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog) override { co_return; }
    QCoro::Task<void> deleteDoseLog(QString) override { co_return; }
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString) override { co_return std::nullopt; }
    QCoro::Task<void> savePlan(MedicationPlan) override { co_return; }
    QCoro::Task<void> setArchived(QString, bool) override { co_return; }
    QCoro::Task<void> deleteMedication(QString) override { co_return; }
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings) override { co_return; }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Trips are returned whole, cancelled ones included. Calls not overridden here keep the behaviour
// of the stub.
class MemoryTravel final : public testing::TravelRepositoryStub {
public:
    explicit MemoryTravel(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem) override { co_return; }
    QCoro::Task<QList<Trip>> getTrips() override { return listed(_r->trips); }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Returns the transactions whole, without a range.
class MemoryBudget final : public testing::BudgetRepositoryStub {
public:
    explicit MemoryBudget(std::shared_ptr<const MemoryRecords> r) : _r(std::move(r)) {}
    QCoro::Task<QList<BudgetTransaction>> getTransactions() override { return listed(_r->transactions); }

private:
    std::shared_ptr<const MemoryRecords> _r;
};

// Fills one set of records for the eight stand-alone repositories and the education copy. Meals,
// steps and weights draw from one generator in loop order, so an added or removed draw changes the
// random values that follow it. The different day steps (2, 3, 4, 5, 28) make days with different
// mixes of sources.
std::shared_ptr<const MemoryRecords> memoryRecords()
{
    std::mt19937 rng(kSnapshotSeed + 1);
    auto m = std::make_shared<MemoryRecords>();
    for (int d = 0; d < kSpanDays; ++d) {
        // Meals fall at 08:00, 13:00 and 18:00, each with 300 to 699 kcal, which makes 2,190
        // entries over the span.
        for (int meal = 0; meal < 3; ++meal)
            m->food.append(
                FoodEntry{.calories = 300.0 + rng() % 400, .consumedAt = daysBefore(d, 8 + 5 * meal), .protein = 20.0});
        // Two intakes give a constant 750 ml per day.
        m->water.append(WaterIntake{.amountMl = 250, .consumedAt = daysBefore(d, 9)});
        m->water.append(WaterIntake{.amountMl = 500, .consumedAt = daysBefore(d, 15)});
        // Draws 0 to 11,999 steps. The remainder is taken on the unsigned draw before the cast, so
        // the count cannot turn negative.
        m->steps.append(StepDailyRecord{.date = daysBefore(d), .steps = int(rng() % 12'000)});
        // Every second day, 70.0 to 74.9 kg in steps of 0.1, because the division is done in
        // double.
        if (d % 2 == 0)
            m->weights.append(WeightEntry{.weightKg = 70.0 + (rng() % 50) / 10.0, .recordedAt = daysBefore(d, 7)});
        if (d % 3 == 0)
            m->activities.append(FitnessActivity{
                .startedAt = daysBefore(d, 18), .duration = std::chrono::minutes(40), .estimatedCalories = 250.0});
        if (d % 4 == 0)
            m->setup.studySessions.append(
                EducationStudySession{.actualSeconds = 1800, .startedAt = daysBefore(d, 20), .completed = true});
        if (d % 5 == 0)
            m->reading.append(
                BookReadingSession{.startedAt = daysBefore(d, 22), .actualDuration = std::chrono::minutes(20)});
        m->doses.append(MedicationDoseLog{
            .status = MedicationDoseStatus::taken, .scheduledAt = daysBefore(d, 8), .loggedAt = daysBefore(d, 8)});
        // Five days in a row out of each 28: offsets 0 to 4, 28 to 32 and so on. Offsets count
        // backwards, so offset 4 is the first day of such a run and offset 0 the last.
        if (d % 28 < 5)
            m->cycleLogs.append(
                CycleDayLog({.id = QString::number(d),
                             .userId = u"u"_s,
                             .date = daysBefore(d),
                             .observations = {.bleeding = BleedingIntensity::medium,
                                              .pain = {CyclePainEntry{.intensity = CycleIntensity::moderate}}}}));
        // Odd offsets, so a transaction never shares a day with a weight entry.
        if (d % 2 == 1)
            m->transactions.append(BudgetTransaction{.id = QString::number(d), .occurredAt = daysBefore(d, 13)});
    }
    // Twelve trips of six civil days, 60 days apart. The start has the larger offset because
    // offsets count back: trip 1 runs from 65 to 60 days ago, and trip 11 from 665 to 660. Trips
    // 0, 4 and 8 are cancelled, the other nine completed.
    for (int t = 0; t < 12; ++t)
        m->trips.append(Trip{.id = QString::number(t),
                             .startDate = daysBefore(60 * t + 5),
                             .endDate = daysBefore(60 * t),
                             .status = t % 4 ? TripStatus::completed : TripStatus::cancelled});
    return m;
}

// Builds each box as a map in memory and writes it in one go. It has to run before the first call
// of openSources, which opens these boxes and reads them. Entities pass through the features' own
// mappers and models, so the stored maps have the shape that the local data sources decode.
void seedSnapshots()
{
    std::mt19937 rng(kSnapshotSeed);
    const auto uuids = DefaultUuidService::shared();
    // One creation time for the whole set, a day before the oldest offset. Even the earliest
    // sleep, which starts at 23:00 on this same day, lies after it.
    const DateTime start = daysBefore(kSpanDays);
    // `completed` is listed twice on purpose of weight: two of six entries, so about a third of
    // the tasks are done.
    static const TaskStatus statuses[] = {TaskStatus::planned,    TaskStatus::completed, TaskStatus::completed,
                                          TaskStatus::inProgress, TaskStatus::inbox,     TaskStatus::cancelled};
    ValueMap tasks, habits, completions, sessions, checkIns, sleep, events;
    for (int t = 0; t < kTasks; ++t) {
        TaskFields f;
        // Ids come from the uuid service and not from the seeded generator, so the seed does not
        // fix them.
        f.id = uuids->generateSortable();
        f.title = u"کار "_s + QString::number(t);
        f.status = statuses[rng() % std::size(statuses)];
        f.createdAt = f.updatedAt = start;
        const int day = int(rng() % kSpanDays);
        // Two of three tasks get a scheduled time between 09:00 and 16:00, the third gets a due
        // time at 17:00; no task has both. Only the scheduled branch draws an hour, so changing
        // this split also changes the draws of the tasks after it.
        if (t % 3 != 0)
            f.scheduledAt = daysBefore(day, 9 + int(rng() % 8));
        else
            f.dueAt = daysBefore(day, 17);
        // Done at 18:00 on the task's own day, later than any scheduled or due hour chosen above.
        if (f.status == TaskStatus::completed)
            f.completedAt = daysBefore(day, 18);
        // The fields are moved into the task here, so the id is read back from the task afterwards
        // and not from `f`.
        const Task task(std::move(f));
        tasks.insert(Value(task.id()), Value(TaskMapper::toModel(task).map()));
    }
    for (int h = 0; h < kHabits; ++h) {
        HabitFields f;
        f.id = uuids->generateSortable();
        f.title = u"عادت "_s + QString::number(h);
        // Habits 1, 9, 17, 25 and 33 recur on three days of the month; the other 35 are set for
        // all seven weekdays. Both kinds of schedule therefore take part in a build.
        if (h % 8 == 1)
            f.schedule = HabitSchedule(
                {.weekdays = {}, .recurrenceType = HabitRecurrenceType::monthly, .monthlyDays = {1, 10, 20}});
        else
            f.schedule = HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}});
        f.createdAt = f.updatedAt = start;
        const Habit habit(f);
        habits.insert(Value(habit.id()), Value(HabitMapper::toModel(habit).map()));
        // One completion per day, shifted by the habit's number: habit 0 covers offsets 0 to 499
        // and habit 39 covers 39 to 538. The most recent days therefore have fewer habits done
        // than later offsets, and days beyond 538 have none. Monthly habits get daily completions
        // too.
        for (int d = 0; d < kCompletionsPerHabit; ++d) {
            const HabitCompletion c{.id = uuids->generateSortable(),
                                    .habitId = habit.id(),
                                    .date = daysBefore(d + h % 200),
                                    .value = habit.targetValue(),
                                    .createdAt = start};
            completions.insert(Value(c.id), Value(HabitMapper::completionToModel(c).map()));
        }
    }
    // Sessions land on random days at 10:00, about two per day on average, so some days hold
    // several and others none.
    for (int s = 0; s < kFocusSessions; ++s) {
        const FocusSession session =
            bench::completedFocusSession(uuids->generateSortable(), daysBefore(int(rng() % kSpanDays), 10));
        sessions.insert(Value(session.id), Value(FocusModel::fromEntity(session).toMap()));
    }
    for (int d = 0; d < kSpanDays; ++d) {
        MorningCheckIn checkIn;
        checkIn.id = uuids->generateSortable();
        checkIn.userId = kUser;
        // One check-in per day at 07:00, half an hour after the wake time of that day's sleep
        // record.
        checkIn.date = daysBefore(d, 7);
        checkIn.sleepMinutes = 420;
        checkIn.sleepQuality = 6;
        // The submission time is the same instant expressed in UTC, while the date stays local.
        checkIn.submittedAt = checkIn.date.toUtc();
        checkIns.insert(Value(checkIn.id), Value(MorningCheckInModel::fromEntity(checkIn).toMap()));
        SleepRecord record;
        record.id = uuids->generateSortable();
        record.userId = kUser;
        // The night belongs to the day of waking, so it starts on the day before, hence d + 1.
        // From 23:00 to 06:30 is 450 minutes on an ordinary night, while the check-in of that day
        // states 420, so the two sources differ.
        record.sleepStart = daysBefore(d + 1, 23);
        record.wakeTime = daysBefore(d, 6, 30);
        record.quality = 7;
        record.createdAt = record.wakeTime;
        sleep.insert(Value(record.id), Value(SleepRecordModel::fromEntity(record).toMap()));
    }
    for (int e = 0; e < kEvents; ++e) {
        CalendarEventFields f;
        f.id = uuids->generateSortable();
        f.title = u"جلسه "_s + QString::number(e);
        // Starts fall between 09:00 and 20:00.
        f.start = daysBefore(int(rng() % kSpanDays), 9 + int(rng() % 12));
        // Lengths run from 30 to 180 minutes in half-hour steps. The latest case, 20:00 plus 180
        // minutes, ends at 23:00, so an event stays within its day.
        f.end = f.start.add(std::chrono::minutes(30 + 30 * int(rng() % 6)));
        f.createdAt = f.updatedAt = start;
        const CalendarEvent event(std::move(f));
        events.insert(Value(event.id()), Value(CalendarMapper::eventToModel(event).toMap()));
    }
    for (const auto &[name, entries] :
         {std::pair{kTasksBox, tasks}, std::pair{kHabitsBox, habits}, std::pair{kCompletionsBox, completions},
          std::pair{kFocusBox, sessions}, std::pair{kCheckInsBox, checkIns}, std::pair{kSleepBox, sleep},
          std::pair{kEventsBox, events}}) {
        // Each box is filled, flushed and closed before the next is opened, so none is still held
        // from here when OpenSources opens the store again.
        const auto box = snapshotStore().openFresh(name);
        box->putAllFromMap(entries);
        box->flush();
        box->close();
    }
}

// The repositories over the open store, as the features' registrations build them.
struct OpenSources {
    // Declared first, so the boxes are open before the members below are built and are released
    // after them, since members are destroyed in reverse order.
    bench::OpenBoxes open = bench::OpenBoxes::open(snapshotStore(), kSnapshotBoxes);
    // Built from the scopes and registry of the same store, so the data sources below work on the
    // seeded boxes.
    std::shared_ptr<AppDatabase> database =
        std::make_shared<AppDatabase>(snapshotStore().scopes(), snapshotStore().registry());
    // One set of records, shared by pointer among the Memory repositories.
    std::shared_ptr<const MemoryRecords> memory = memoryRecords();
    LifeSnapshotRepositories repositories;
    std::unique_ptr<LifeSnapshotBuilder> builder;

    // Wires the repositories, then makes one read from 731 days ago to today. That read pays for
    // the first decode of the boxes here, outside the timed loops.
    OpenSources()
    {
        const auto clock = SystemClockService::shared();
        // This bus belongs to the repositories alone. The insights machine listens on another one,
        // so events from here do not start a load there.
        const auto dispatcher = std::make_shared<EventDispatcher>(std::make_shared<EventBus>());
        LifeSnapshotRepositories r;
        // Tasks, habits, focus and energy pair a local source over the store with a disabled
        // remote one. The calendar gets an empty list of external ports.
        r.tasks =
            std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                 std::make_shared<DisabledTaskRemoteDataSource>(), dispatcher, clock);
        r.habits =
            std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                  std::make_shared<DisabledHabitRemoteDataSource>(), dispatcher, clock);
        r.focus =
            std::make_shared<FocusRepositoryImpl>(std::make_shared<VorrelFocusLocalDataSource>(database),
                                                  std::make_shared<DisabledFocusRemoteDataSource>(), dispatcher, clock);
        r.energy = std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(database),
                                                          std::make_shared<DisabledEnergyRemoteDataSource>(),
                                                          dispatcher, clock);
        r.calendar =
            std::make_shared<CalendarRepositoryImpl>(std::make_shared<VorrelCalendarLocalDataSource>(database),
                                                     std::vector<std::shared_ptr<ExternalCalendarPort>>{}, clock);
        r.nutrition = std::make_shared<MemoryNutrition>(memory);
        r.water = std::make_shared<MemoryWater>(memory);
        r.weight = std::make_shared<MemoryWeight>(memory);
        r.fitness = std::make_shared<MemoryFitness>(memory);
        r.education = std::make_shared<MemoryEducation>(memory);
        // A single object fills both slots, so books and reading sessions come from the same
        // source.
        const auto books = std::make_shared<MemoryBooks>(memory);
        r.books = books;
        r.bookReading = books;
        r.cycle = std::make_shared<MemoryCycle>(memory);
        r.nightlyReviews = std::make_shared<MemoryReviews>(memory);
        r.medications = std::make_shared<MemoryMedications>(memory);
        r.travel = std::make_shared<MemoryTravel>(memory);
        r.budget = std::make_shared<MemoryBudget>(memory);
        // Copied before the move below. The other order would leave `repositories` with emptied
        // pointers, and the benchmarks read them from here.
        repositories = r;
        builder = std::make_unique<LifeSnapshotBuilder>(std::move(r));
        // The kept boxes decode once, at the first read.
        QCoro::waitFor(builder->snapshots(daysBefore(kSpanDays + 1), today(), kUser));
    }
};

OpenSources &openSources()
{
    // The first call opens the store and does the warm-up read, so it belongs before a timed loop
    // and after seedSnapshots.
    static OpenSources s;
    return s;
}

// The engine's values of the boxes, each decoded into its entity once.
qint64 decodeOnce(const std::vector<std::shared_ptr<boxstore::Box>> &boxes)
{
    const SystemClockService &clock = *SystemClockService::shared();
    // One instant for the whole pass, so the clock is not read again for each focus session,
    // check-in or sleep record.
    const DateTime now = DateTime::now();
    qint64 decoded = 0;
    // Decodes the values of one box and counts them. `box` is an index into `boxes`, which must
    // follow the order of kSnapshotBoxes and hold seven entries, as there is no bounds check.
    const auto each = [&](std::size_t box, const auto &decode) {
        for (const Value &value : boxes[box]->values()) {
            // Values that are not maps are passed over and left out of the count.
            if (value.isMap()) {
                // The result is handed to DoNotOptimize so that the compiler cannot drop the
                // decode as unused.
                benchmark::DoNotOptimize(decode(value.toMap()));
                ++decoded;
            }
        }
    };
    // Each decoder returns just the id, but the entity is built in full first, and that is the
    // cost being measured.
    each(0, [&](const ValueMap &m) { return TaskMapper::toEntity(TaskModel::fromMap(m), clock).id(); });
    each(1, [&](const ValueMap &m) { return HabitMapper::toEntity(HabitModel::fromMap(m), clock).id(); });
    each(2, [&](const ValueMap &m) {
        return HabitMapper::completionToEntity(HabitCompletionModel::fromMap(m), clock).id;
    });
    each(3, [&](const ValueMap &m) { return FocusModel::fromMap(m).toEntity(now).id; });
    each(4, [&](const ValueMap &m) { return MorningCheckInModel(m).toEntity(now).id; });
    each(5, [&](const ValueMap &m) { return SleepRecordModel(m).toEntity(now).id; });
    each(6, [&](const ValueMap &m) { return CalendarMapper::eventToEntity(CalendarModel::fromMap(m), clock).id(); });
    // For the seeded boxes with distinct ids: 3,000 + 40 + 20,000 + 1,500 + 730 + 730 + 500 =
    // 26,500.
    return decoded;
}

} // namespace
