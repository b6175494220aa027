#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/books/domain/book.h"
#include "features/budget/domain/budget_records.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/education/domain/education_setup.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/energy_map/domain/entities/sleep_record.h"
#include "features/fitness/domain/fitness_calendar_records.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/goals/domain/entities/goal.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/medications/domain/medication.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nutrition/domain/food_entry.h"
#include "features/tasks/domain/entities/task.h"
#include "features/travel/domain/trip.h"
#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"
#include "features/water_weight/domain/entities/weight_entry.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <type_traits>

namespace vevuvi {

class BookReadingActivityRepository;
class BookRepository;
class BudgetRepository;
class CalendarRepository;
class CycleRepository;
class EducationRepository;
class EnergyRepository;
class FitnessRepository;
class FocusRepository;
class GoalRepository;
class HabitRepository;
class MedicationRepository;
class NutritionRepository;
class TaskRepository;
class TravelRepository;
class WaterRepository;
class WeightRepository;

// The repositories the snapshots are read from. Those of features that may be absent may be
// null; their source is then empty without a call.
struct LifeSnapshotRepositories {
    std::shared_ptr<TaskRepository> tasks;
    std::shared_ptr<FocusRepository> focus;
    std::shared_ptr<HabitRepository> habits;
    std::shared_ptr<NutritionRepository> nutrition;
    std::shared_ptr<WaterRepository> water;
    std::shared_ptr<WeightRepository> weight;
    std::shared_ptr<FitnessRepository> fitness;
    std::shared_ptr<EnergyRepository> energy;
    // Optional.
    std::shared_ptr<CalendarRepository> calendar;
    std::shared_ptr<EducationRepository> education;
    std::shared_ptr<BookReadingActivityRepository> bookReading;
    std::shared_ptr<BookRepository> books;
    std::shared_ptr<GoalRepository> goals;
    std::shared_ptr<CycleRepository> cycle;
    std::shared_ptr<NightlyReviewRepository> nightlyReviews;
    std::shared_ptr<MedicationRepository> medications;
    std::shared_ptr<TravelRepository> travel;
    std::shared_ptr<BudgetRepository> budget;
};

// Every habit (archived ones included) and their completions in the window, joined in habit
// order.
struct HabitAnalyticsData {
    QList<Habit> habits;
    QList<HabitCompletion> completions;
};

// The loaded records of one window. `from` and `to` are the local midnights of its first and
// last day.
struct LifeSnapshotSources {
    DateTime from;
    DateTime to;
    QList<Task> tasks;
    QList<FocusSession> focusSessions;
    HabitAnalyticsData habitData;
    QList<FoodEntry> foodEntries;
    QList<WaterIntake> waterIntakes;
    QList<WeightEntry> weightEntries;
    QList<CalendarEvent> calendarEvents;
    EducationSetup educationSetup;
    QList<BookReadingSession> readingSessions;
    QList<ReadingProgressEntry> readingProgress;
    QList<Goal> goals;
    QList<CycleDayLog> cycleDayLogs;
    QList<NightlyReview> nightlyReviews;
    QList<MedicationDoseLog> doseLogs;
    QList<Trip> trips;
    QList<BudgetTransaction> budgetTransactions;
    QList<StepDailyRecord> stepRecords;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workoutSessions;
    QList<MorningCheckIn> checkIns;
    QList<SleepRecord> sleepRecords;
};

// Reads every feature's records of a window and reduces them to one snapshot per calendar day.
// A source that cannot be read gives its empty value; nothing is reported.
class LifeSnapshotBuilder {
public:
    explicit LifeSnapshotBuilder(LifeSnapshotRepositories repositories);

    // The records of the days from `from`'s to `to`'s (both included), read one source after
    // another; per-user records under `userId`.
    QCoro::Task<LifeSnapshotSources> loadSources(DateTime from, DateTime to, QString userId);
    // loadSources, then _buildSnapshots.
    QCoro::Task<QList<LifeDailySnapshot>> snapshots(DateTime from, DateTime to, QString userId);

    // Every habit and their completions from `from` to `windowEnd`; none when the habits cannot
    // be read, no completions when those cannot.
    QCoro::Task<HabitAnalyticsData> _loadHabitData(DateTime from, DateTime windowEnd);

    // One snapshot for every day from `sources.from` to `sources.to`, oldest first.
    static QList<LifeDailySnapshot> _buildSnapshots(const LifeSnapshotSources &sources);
    // The local midnights of the calendar days from `first`'s to `last`'s, both included;
    // empty when `last` lies before `first`.
    static QList<DateTime> _slots(const DateTime &first, const DateTime &last);
    // Local midnight of the year, month and day the time carries (a UTC value is not converted).
    static DateTime _day(const DateTime &time);
    // The last microsecond of `day`'s calendar day: the next local midnight minus 1 µs.
    static DateTime windowEnd(const DateTime &day);
    // Whole minutes of the event inside the local calendar day of `day`.
    static int _eventMinutesOnDay(const CalendarEvent &event, const DateTime &day);
    // The summed intensity weights (none 0 … severe 3) of the log's pains and symptoms.
    static int _cycleBurden(const CycleDayLog &log);

    // The loader's result, or `fallback` when it throws or the task it returns fails. The
    // loader may return a value or a QCoro::Task of one.
    template <typename T, typename Loader>
    static QCoro::Task<T> _safe(Loader loader, T fallback)
    {
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<Loader &>, QCoro::Task<T>>) {
                QCoro::Task<T> task = loader();
                co_return co_await std::move(task);
            } else {
                co_return T(loader());
            }
        } catch (...) {
        }
        co_return fallback;
    }

private:
    LifeSnapshotRepositories _repositories;
};

} // namespace vevuvi
