// Scripted sources of the life snapshots: each lists what it holds, or fails its read by
// throwing from the call itself or from inside the task it returns.
#pragma once

#include "features/analytics/domain/life_snapshot_builder.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/education/domain/education_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/medications/domain/medication_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/travel/domain/travel_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "support/book_repository_stub.h"
#include "support/budget_repository_stub.h"
#include "support/fitness_repository_stub.h"
#include "support/in_memory_education_repository.h"
#include "support/nutrition_repository_stub.h"
#include "support/travel_repository_stub.h"

#include <memory>
#include <stdexcept>

namespace vevuvi::testing {

// Where a scripted read fails. With call the exception leaves the repository method itself, before
// a task exists, so it hits the caller at the call expression. With coroutine the caller first
// receives a task, and the exception comes out when that task is awaited. Code that guards one of
// the two places still fails at the other.
enum class Fail { none, call, coroutine };

template <typename T>
QCoro::Task<T> answerLater(T value, bool fail)
{
    // The co_return below makes this a coroutine, so the throw does not reach the caller directly:
    // the task stores the exception and rethrows it from co_await. The value is a by-value
    // parameter because it must live in the coroutine frame.
    if (fail)
        throw std::runtime_error("read failed");
    co_return value;
}

// The value, or the failure asked for.
template <typename T>
QCoro::Task<T> answer(Fail fail, T value)
{
    // Without co_await or co_return this is an ordinary function that returns a task, so its throw
    // runs during the call. Folding answerLater into it would turn this failure into a stored one
    // as well.
    if (fail == Fail::call)
        throw std::runtime_error("read refused");
    return answerLater(std::move(value), fail == Fail::coroutine);
}

// Counterpart of answer for repositories whose reads return a plain value. There is no task to
// carry a late failure, so call and coroutine both throw at once.
template <typename T>
T answerNow(Fail fail, T value)
{
    if (fail != Fail::none)
        throw std::runtime_error("read refused");
    return value;
}

// Body of the overrides that must not be reached. Being noreturn, it can stand alone in functions
// of any return type. Those overrides contain no co_ keyword, so the error leaves the call itself.
// Its type is std::logic_error, distinct from the std::runtime_error of a scripted failure, though
// a handler for std::exception catches both.
[[noreturn]] inline void unused()
{
    throw std::logic_error("not read by the snapshots");
}

class ScriptedTasks final : public TaskRepository {
public:
    // Returned whole whatever filter getTasks receives, so a test stores just what the filter
    // would let through.
    QList<Task> tasks;
    Fail fail = Fail::none;

    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { return answer(fail, tasks); }
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { unused(); }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { unused(); }
    QCoro::Task<Task> createTask(Task) override { unused(); }
    QCoro::Task<Task> updateTask(Task) override { unused(); }
    QCoro::Task<void> deleteTask(QString) override { unused(); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { unused(); }
};

class ScriptedHabits final : public HabitRepository {
public:
    QList<Habit> habits;
    QList<HabitCompletion> completions;
    // The two lists fail apart from each other, so a test can break the habit read while the
    // completions still arrive, or the reverse.
    Fail habitsFail = Fail::none;
    Fail completionsFail = Fail::none;
    // Both counters go up before the answer or the throw, so failed reads count too, and a test
    // can tell one bulk read from one read per habit.
    int allCompletionReads = 0;
    int habitCompletionReads = 0;

    QCoro::Task<QList<Habit>> getHabits(bool includeArchived) override
    {
        // The archived flag is honoured here: with one active and one archived habit, false lists
        // one and true lists both. The list is built even when habitsFail is set and is then
        // dropped by the throw.
        QList<Habit> listed;
        for (const Habit &habit : std::as_const(habits)) {
            if (includeArchived || !habit.isArchived())
                listed.append(habit);
        }
        return answer(habitsFail, listed);
    }
    WatchHandle watchHabits(bool, HabitsListener, ErrorListener) override { unused(); }
    QCoro::Task<std::optional<Habit>> getHabitById(QString) override { unused(); }
    QCoro::Task<Habit> createHabit(Habit) override { unused(); }
    QCoro::Task<Habit> updateHabit(Habit) override { unused(); }
    QCoro::Task<void> deleteHabit(QString) override { unused(); }
    QCoro::Task<QList<HabitCompletion>> getCompletions(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        // Counted first, so the attempt stays visible even if the caller swallows the exception.
        ++habitCompletionReads;
        unused();
    }
    QCoro::Task<QList<HabitCompletion>> getAllCompletions(std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        ++allCompletionReads;
        QList<HabitCompletion> listed;
        for (const HabitCompletion &completion : std::as_const(completions)) {
            // Both bounds are inclusive and a missing bound leaves its side open. A completion
            // dated exactly at from or to is kept, the whole list is returned when both are
            // absent, and nothing matches when from lies after to.
            if ((!from || !completion.date.isBefore(*from)) && (!to || !completion.date.isAfter(*to)))
                listed.append(completion);
        }
        return answer(completionsFail, listed);
    }
    WatchHandle watchCompletions(CompletionsListener, ErrorListener) override { unused(); }
    QCoro::Task<HabitCompletion> saveCompletion(HabitCompletion) override { unused(); }
    QCoro::Task<void> deleteCompletion(QString) override { unused(); }
};

class ScriptedCalendar final : public CalendarRepository {
public:
    // getEvents ignores its two dates, so an event outside the asked range reaches the caller, and
    // dropping it is left to the caller.
    QList<CalendarEvent> events;
    Fail fail = Fail::none;

    QCoro::Task<QList<CalendarEvent>> getEvents(DateTime, DateTime) override { return answer(fail, events); }
    WatchHandle watchEvents(DateTime, DateTime, EventsListener, ErrorListener) override { unused(); }
    QCoro::Task<std::optional<CalendarEvent>> getEvent(QString) override { unused(); }
    QCoro::Task<CalendarEvent> saveEvent(CalendarEvent) override { unused(); }
    QCoro::Task<void> deleteEvent(QString) override { unused(); }
    QCoro::Task<QList<ExternalCalendarAccount>> getExternalAccounts() override { unused(); }
    QCoro::Task<void> removeAccount(QString) override { unused(); }
    QCoro::Task<CalendarSyncResult> syncExternalAccount(QString) override { unused(); }
};

class ScriptedFocus final : public FocusRepository {
public:
    QList<FocusSession> sessions;
    Fail fail = Fail::none;

    // A synchronous read through answerNow, which hands out a copy of the sessions. The two bounds
    // are ignored.
    QList<FocusSession> getSessions(const std::optional<DateTime> &, const std::optional<DateTime> &) const override
    {
        return answerNow(fail, sessions);
    }
    WatchHandle watchSessions(FocusSessionsListener, FocusErrorListener) override { unused(); }
    std::optional<FocusSession> getSession(const QString &) const override { unused(); }
    std::optional<FocusSession> getActiveSession() const override { unused(); }
    QCoro::Task<FocusSession> saveSession(FocusSession) override { unused(); }
    FocusStatistics getStatistics(const std::optional<DateTime> &, const std::optional<DateTime> &) const override
    {
        unused();
    }
};

class ScriptedEnergy final : public EnergyRepository {
public:
    QList<MorningCheckIn> checkIns;
    QList<SleepRecord> sleepRecords;
    // Shared by the check-ins and the sleep records, so one cannot fail while the other answers.
    Fail fail = Fail::none;

    std::optional<EnergyProfile> getProfile(const QString &) const override { unused(); }
    QCoro::Task<EnergyProfile> saveProfile(EnergyProfile) override { unused(); }
    QList<MorningCheckIn> getCheckIns(const QString &, const DateTime &, const DateTime &) const override
    {
        return answerNow(fail, checkIns);
    }
    std::optional<MorningCheckIn> getCheckInForDate(const QString &, const DateTime &) const override { unused(); }
    QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn) override { unused(); }
    QList<SleepRecord> getSleepRecords(const QString &, const DateTime &, const DateTime &) const override
    {
        return answerNow(fail, sleepRecords);
    }
    QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord) override { unused(); }
};

class ScriptedGoals final : public GoalRepository {
public:
    QList<Goal> goals;
    Fail fail = Fail::none;

    std::optional<Goal> getById(const QString &) override { unused(); }
    // The flag is ignored, in contrast to ScriptedHabits::getHabits, so true and false give the
    // same goals.
    QList<Goal> getGoals(bool) override { return answerNow(fail, goals); }
    WatchHandle watchGoals(bool, GoalsListener, ErrorListener) override { unused(); }
    Goal create(const Goal &) override { unused(); }
    Goal update(const Goal &) override { unused(); }
    void deleteGoal(const QString &) override { unused(); }
};

class ScriptedNutrition final : public testing::NutritionRepositoryStub {
public:
    QList<FoodEntry> entries;
    Fail fail = Fail::none;

    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime, DateTime) override { return answer(fail, entries); }
    // The goal is fixed, and the shared flag breaks it together with the entries. It has to be a
    // double literal: the template takes the task's type from the argument, and an int would give
    // a QCoro::Task<int> that does not fit the return type.
    QCoro::Task<double> getDailyCalorieGoal() override { return answer(fail, 2000.0); }
};

class ScriptedWater final : public WaterRepository {
public:
    QList<WaterIntake> intakes;
    Fail fail = Fail::none;

    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime, DateTime) override { return answer(fail, intakes); }
    QCoro::Task<HydrationSettings> getSettings() override { return answer(fail, HydrationSettings{}); }
    QCoro::Task<QList<WaterIntake>> getIntakes() override { return answer(fail, intakes); }
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime) override { return answer(fail, intakes); }
    // The writes of this source finish normally even when fail is set and drop their argument, so
    // a read after a save does not show the saved intake.
    QCoro::Task<void> saveIntake(WaterIntake) override { co_return; }
    QCoro::Task<void> deleteIntake(QString) override { co_return; }
    QCoro::Task<void> saveSettings(HydrationSettings) override { co_return; }
};

class ScriptedWeight final : public WeightRepository {
public:
    QList<WeightEntry> entries;
    Fail fail = Fail::none;

    QCoro::Task<QList<WeightEntry>> getEntries() override { return answer(fail, entries); }
    // Same answer as getEntries: the range does not narrow it, so a weight from before the period
    // is returned too.
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { return answer(fail, entries); }
    QCoro::Task<WeightSettings> getSettings() override { return answer(fail, WeightSettings{}); }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

// Records the spans it was asked for.
class ScriptedFitness final : public testing::FitnessRepositoryStub {
public:
    QList<StepDailyRecord> steps;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    Fail fail = Fail::none;
    // One pair of from and to per call, in call order, so a test can check how far back the caller
    // looked and how often.
    QList<std::pair<DateTime, DateTime>> stepSpans;
    QList<std::pair<DateTime, DateTime>> activitySpans;
    QStringList stepUserIds;

    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override
    {
        // value() throws std::bad_optional_access for a missing bound, so an unbounded read fails
        // at the call and leaves no span. The span is stored before answer runs, which means a
        // read scripted to fail is recorded as well.
        activitySpans.append({from.value(), to.value()});
        return answer(fail, activities);
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        return answer(fail, workouts);
    }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override { unused(); }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime) override { unused(); }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString userId, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        // The id goes in before the bounds are unwrapped, so ids and spans pair up by index as
        // long as both bounds were given.
        stepUserIds.append(userId);
        stepSpans.append({from.value(), to.value()});
        return answer(fail, steps);
    }
};

class ScriptedEducation final : public InMemoryEducationRepository {
public:
    Fail fail = Fail::none;

    // setup is inherited, and the override puts the scripted failure in front of it.
    QCoro::Task<EducationSetup> getSetup() override { return answer(fail, setup); }
};

// One object stands for two repositories, so setting fail breaks the scripted reads whichever
// interface the caller goes through.
class ScriptedBooks final : public testing::BookRepositoryStub, public BookReadingActivityRepository {
public:
    QList<ReadingProgressEntry> progress;
    QList<BookReadingSession> sessions;
    Fail fail = Fail::none;

    QCoro::Task<std::optional<Book>> getBookById(QString) override { unused(); }
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString>) override
    {
        return answer(fail, progress);
    }
    QCoro::Task<QList<BookReadingSession>> getAllSessions() override { return answer(fail, sessions); }
};

// An override of getDayLogs(QString) alone would hide any other overloads of that name in
// CycleRepository from calls through this class. The using declaration keeps them reachable.
class ScriptedCycle final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QList<CycleDayLog> logs;
    Fail fail = Fail::none;

    QCoro::Task<CycleSettings> getSettings(QString) override { unused(); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { unused(); }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { unused(); }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { return answer(fail, logs); }
};

class ScriptedReviews final : public NightlyReviewRepository {
public:
    QList<NightlyReview> reviews;
    Fail fail = Fail::none;

    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime>, std::optional<DateTime>) override
    {
        return answer(fail, reviews);
    }
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime, QString) override { unused(); }
    WatchHandle watchReviews(ReviewsListener, ErrorListener) override { unused(); }
    QCoro::Task<NightlyReview> save(NightlyReview) override { unused(); }
};

class ScriptedMedications final : public MedicationRepository {
public:
    // The dose logs are the data served here. Plans and reminder settings end in unused(), so a
    // caller that starts to read them gets a std::logic_error.
    QList<MedicationDoseLog> logs;
    Fail fail = Fail::none;

    QCoro::Task<QList<MedicationPlan>> getPlans(bool) override { unused(); }
    QCoro::Task<QList<MedicationReminderSettings>> getReminderSettings() override { unused(); }
    QCoro::Task<QList<MedicationDoseLog>> getDoseLogs(std::optional<DateTime>, std::optional<DateTime>) override
    {
        return answer(fail, logs);
    }
    QCoro::Task<void> saveDoseLog(MedicationDoseLog) override { unused(); }
    QCoro::Task<void> deleteDoseLog(QString) override { unused(); }
    QCoro::Task<std::optional<MedicationPlan>> getPlan(QString) override { unused(); }
    QCoro::Task<void> savePlan(MedicationPlan) override { unused(); }
    QCoro::Task<void> setArchived(QString, bool) override { unused(); }
    QCoro::Task<void> deleteMedication(QString) override { unused(); }
    QCoro::Task<void> saveReminderSettings(MedicationReminderSettings) override { unused(); }
};

class ScriptedTravel final : public testing::TravelRepositoryStub {
public:
    QList<Trip> trips;
    Fail fail = Fail::none;

    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString) override { unused(); }
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem) override { unused(); }
    QCoro::Task<QList<Trip>> getTrips() override { return answer(fail, trips); }
};

class ScriptedBudget final : public testing::BudgetRepositoryStub {
public:
    QList<BudgetTransaction> transactions;
    // With Fail::none and no transactions the read succeeds with an empty list, which is a
    // different case from a read that throws.
    Fail fail = Fail::none;

    QCoro::Task<QList<BudgetTransaction>> getTransactions() override { return answer(fail, transactions); }
};

// One scripted source of every kind.
struct ScriptedLifeSources {
    // The pointers keep the concrete types so a test can reach the scripted lists, flags and
    // counters. Each new struct builds its own fakes, but copying a struct copies the pointers,
    // and both copies then steer the same fakes.
    std::shared_ptr<ScriptedTasks> tasks = std::make_shared<ScriptedTasks>();
    std::shared_ptr<ScriptedFocus> focus = std::make_shared<ScriptedFocus>();
    std::shared_ptr<ScriptedHabits> habits = std::make_shared<ScriptedHabits>();
    std::shared_ptr<ScriptedNutrition> nutrition = std::make_shared<ScriptedNutrition>();
    std::shared_ptr<ScriptedWater> water = std::make_shared<ScriptedWater>();
    std::shared_ptr<ScriptedWeight> weight = std::make_shared<ScriptedWeight>();
    std::shared_ptr<ScriptedFitness> fitness = std::make_shared<ScriptedFitness>();
    std::shared_ptr<ScriptedEnergy> energy = std::make_shared<ScriptedEnergy>();
    std::shared_ptr<ScriptedCalendar> calendar = std::make_shared<ScriptedCalendar>();
    std::shared_ptr<ScriptedEducation> education = std::make_shared<ScriptedEducation>();
    std::shared_ptr<ScriptedBooks> books = std::make_shared<ScriptedBooks>();
    std::shared_ptr<ScriptedGoals> goals = std::make_shared<ScriptedGoals>();
    std::shared_ptr<ScriptedCycle> cycle = std::make_shared<ScriptedCycle>();
    std::shared_ptr<ScriptedReviews> reviews = std::make_shared<ScriptedReviews>();
    std::shared_ptr<ScriptedMedications> medications = std::make_shared<ScriptedMedications>();
    std::shared_ptr<ScriptedTravel> travel = std::make_shared<ScriptedTravel>();
    std::shared_ptr<ScriptedBudget> budget = std::make_shared<ScriptedBudget>();

    // Hands out pointers to these same fakes, so data or a failure set after this call still
    // affects later reads.
    LifeSnapshotRepositories repositories() const
    {
        // Designated initialisers have to follow the field order of LifeSnapshotRepositories. The
        // books object is passed twice, as bookReading and as books.
        return {.tasks = tasks,
                .focus = focus,
                .habits = habits,
                .nutrition = nutrition,
                .water = water,
                .weight = weight,
                .fitness = fitness,
                .energy = energy,
                .calendar = calendar,
                .education = education,
                .bookReading = books,
                .books = books,
                .goals = goals,
                .cycle = cycle,
                .nightlyReviews = reviews,
                .medications = medications,
                .travel = travel,
                .budget = budget};
    }
};

} // namespace vevuvi::testing
