/*
 * Turns the records of many features into one snapshot per calendar day. loadSources awaits the
 * repositories one after another and gathers what they return into a LifeSnapshotSources;
 * _buildSnapshots then works from that bundle alone and reads nothing more. It lays out an
 * unbroken run of days in a DayTable and passes the table through one add function per kind of
 * record. Records are matched to a day by civil day number, and those outside the window are
 * dropped. The add functions share nothing but the table, so their order matters only where two of
 * them set the same field.
 */
#include "features/analytics/domain/life_snapshot_builder.h"

#include "core/datetime/civil_calendar.h"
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

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vevuvi {

namespace {

constexpr qint64 microsecondsPerDay = 86'400'000'000LL;
constexpr qint64 microsecondsPerMinute = 60'000'000LL;

// The civil day number (days since 1970-01-01) of the fields the time carries.
qint64 storedDayKey(const DateTime &time)
{
    // The offset turns the instant into wall-clock time before the division. 1970-01-02 00:30 at
    // +01:00 is 84,600 s after the epoch; with 3,600 s added it is 88,200 s, which falls in day 1,
    // while the bare instant would fall in day 0. Flooring also keeps times before 1970 on their
    // own day, where plain division would round towards zero.
    return civil::floorDiv(time.microsecondsSinceEpoch() + time.timeZoneOffset().count(), microsecondsPerDay);
}

// The civil day number of the time's local calendar day.
qint64 localDayKey(const DateTime &time)
{
    // For moments such as a start time, which may be stored in another zone. Fields that already
    // name a calendar day go through storedDayKey instead, because converting them could move them
    // to a neighbouring day.
    return storedDayKey(time.toLocal());
}

// Saturates at the int limits, so an oversized count stays huge instead of wrapping to a negative
// one.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Whole minutes of a span, the remainder dropped; a negative span is none.
int wholeMinutes(Duration duration)
{
    // The remainder is lost per record, not per day: two spans of 90 seconds add 1 + 1 = 2
    // minutes, not 3.
    return duration.count() <= 0 ? 0 : clampToInt(duration.count() / microsecondsPerMinute);
}

// The sum is formed in 64 bits and clamped afterwards, so a total that is already at the int
// maximum stays there.
void addTo(int &total, qint64 amount)
{
    total = clampToInt(qint64(total) + amount);
}

// A stored amount that is not a number adds nothing.
double finiteOrZero(double value)
{
    // A single NaN or infinity would otherwise spoil the day's whole running sum.
    return std::isfinite(value) ? value : 0.0;
}

// The window's days, each reached by its civil day number.
class DayTable {
public:
    // The days must be consecutive and ascending, as _slots makes them: only the first day's
    // number is kept, and every other day is found by its distance from it.
    explicit DayTable(const QList<DateTime> &days)
    {
        _days.reserve(days.size());
        for (const DateTime &day : days)
            _days.append(LifeDailySnapshot::empty(day));
        // An empty table keeps first key 0 and last key −1, so a loop from one to the other does
        // not run.
        if (!days.isEmpty())
            _firstKey = storedDayKey(days.front());
    }

    qsizetype size() const noexcept { return _days.size(); }
    qint64 firstKey() const noexcept { return _firstKey; }
    qint64 lastKey() const noexcept { return _firstKey + _days.size() - 1; }

    // The day's snapshot, or null when the day lies outside the window.
    LifeDailySnapshot *at(qint64 key)
    {
        // With first key 20000 and seven days, key 20006 gives index 6 and key 20007 gives null.
        // Counting in day numbers rather than elapsed hours keeps the index right across days of
        // 23 or 25 hours.
        const qint64 index = key - _firstKey;
        if (index < 0 || index >= _days.size())
            return nullptr;
        // The pointer stays good while the table is filled, because the list does not grow after
        // construction.
        return &_days[index];
    }
    LifeDailySnapshot &operator[](qsizetype index) { return _days[index]; }

    // Moves the list out, so this has to be the last use of the table.
    QList<LifeDailySnapshot> take() { return std::move(_days); }

private:
    QList<LifeDailySnapshot> _days;
    qint64 _firstKey = 0;
};

// Picks the single day a task counts on: scheduled, else due, else completed, else created. A task
// scheduled for Monday and finished on Wednesday therefore counts as both planned and completed on
// Monday, which keeps the two counts of a day comparable.
DateTime taskPrimaryDate(const Task &task)
{
    if (task.scheduledAt())
        return *task.scheduledAt();
    if (task.dueAt())
        return *task.dueAt();
    if (task.completedAt())
        return *task.completedAt();
    return task.createdAt();
}

void addTasks(DayTable &days, const QList<Task> &tasks)
{
    for (const Task &task : tasks) {
        // Such tasks are left out of the planned count too, so they do not lower the share of
        // completed ones.
        if (task.status() == TaskStatus::cancelled || task.status() == TaskStatus::archived)
            continue;
        LifeDailySnapshot *day = days.at(localDayKey(taskPrimaryDate(task)));
        if (!day)
            continue;
        ++day->tasksPlanned;
        if (task.status() == TaskStatus::completed)
            ++day->tasksCompleted;
        // Blocks are counted whatever the task's own status, so an unfinished task can still
        // contribute completed blocks.
        addTo(day->taskBlocksPlanned, task.blocks().size());
        addTo(day->taskBlocksCompleted, std::count_if(task.blocks().begin(), task.blocks().end(),
                                                      [](const TaskBlock &block) { return block.isCompleted; }));
        day->hasTaskData = true;
    }
}

void addFocus(DayTable &days, const QList<FocusSession> &sessions)
{
    for (const FocusSession &session : sessions) {
        if (session.status != FocusSessionStatus::completed)
            continue;
        // The whole session goes to the day it began: 30 minutes started at 23:50 all land on the
        // earlier day.
        LifeDailySnapshot *day = days.at(localDayKey(session.startedAt));
        if (!day)
            continue;
        addTo(day->focusMinutes, wholeMinutes(session.actualDuration));
        ++day->focusSessions;
        // Raised even when the session is shorter than a minute, so a day can carry focus data
        // with one session and 0 minutes.
        day->hasFocusData = true;
    }
}

// Due days and completions are counted in two separate passes. A completion on a day the habit was
// not due raises only the second count, so habitCompletions can exceed habitsScheduled and a ratio
// of the two can pass 1.
void addHabits(DayTable &days, const HabitAnalyticsData &data)
{
    // Holds pointers into data.habits, which must stay unchanged during the call. Archived habits
    // are absent here, so their completions are skipped as well.
    QHash<QString, const Habit *> kept;
    for (const Habit &habit : data.habits) {
        if (!habit.isArchived())
            kept.insert(habit.id(), &habit);
    }
    // Due days: on or after the creation day, as the schedule says.
    for (const Habit &habit : data.habits) {
        if (habit.isArchived())
            continue;
        const qint64 createdKey = localDayKey(habit.createdAt());
        // Starts at the later of the creation day and the window's first day and stops at its
        // last, so every key is inside the table and the lookup below needs no null check.
        for (qint64 key = std::max(createdKey, days.firstKey()); key <= days.lastKey(); ++key) {
            const civil::Date date = civil::civilFromDays(key);
            if (!habit.schedule().isScheduledOnDay(HabitDay{int(date.year), date.month, date.day}))
                continue;
            LifeDailySnapshot *day = days.at(key);
            ++day->habitsScheduled;
            day->hasHabitData = true;
        }
    }
    // Completions that reach the target, whether the habit was due or not.
    for (const HabitCompletion &completion : data.completions) {
        const auto habit = kept.constFind(completion.habitId);
        // Each completion record is judged by itself; two records of one day that both miss the
        // target are not summed to reach it.
        if (habit == kept.cend() || !meetsTarget(completion.value, (*habit)->targetValue()))
            continue;
        LifeDailySnapshot *day = days.at(storedDayKey(completion.date));
        if (!day)
            continue;
        ++day->habitCompletions;
        day->hasHabitData = true;
    }
}

void addSteps(DayTable &days, const QList<StepDailyRecord> &records)
{
    for (const StepDailyRecord &record : records) {
        LifeDailySnapshot *day = days.at(storedDayKey(record.date));
        if (!day)
            continue;
        // Set, not added: when two records share a day, the later one in the list stands. The cap
        // guards the narrowing to int.
        day->steps = int(std::min<qint64>(record.steps, std::numeric_limits<int>::max()));
        day->hasStepData = true;
    }
}

void addActivities(DayTable &days, const QList<FitnessActivity> &activities)
{
    for (const FitnessActivity &activity : activities) {
        LifeDailySnapshot *day = days.at(localDayKey(activity.startedAt));
        if (!day)
            continue;
        addTo(day->activityMinutes, wholeMinutes(activity.duration));
        // Calories have a flag of their own, so a day whose activities carry no estimate can be
        // told from a day with an estimate of 0.
        if (activity.estimatedCalories && std::isfinite(*activity.estimatedCalories)) {
            day->activityCalories += *activity.estimatedCalories;
            day->hasActivityCalories = true;
        }
        day->hasActivityData = true;
    }
}

void addWorkouts(DayTable &days, const QList<WorkoutSession> &workouts)
{
    for (const WorkoutSession &workout : workouts) {
        if (workout.status != WorkoutSessionStatus::completed)
            continue;
        LifeDailySnapshot *day = days.at(localDayKey(workout.startedAt));
        if (!day)
            continue;
        // A completed workout without an end time is taken to end at its last update. Should that
        // lie before the start, wholeMinutes gives 0.
        const DateTime end = workout.endedAt.value_or(workout.updatedAt);
        // Adds to the same total as addActivities, so the day's activity minutes cover both kinds
        // of record.
        addTo(day->activityMinutes, wholeMinutes(end - workout.startedAt));
        day->hasActivityData = true;
    }
}

// Runs before the sleep records, which then replace the check-in's sleep pair.
void addCheckIns(DayTable &days, const QList<MorningCheckIn> &checkIns)
{
    for (const MorningCheckIn &checkIn : checkIns) {
        LifeDailySnapshot *day = days.at(storedDayKey(checkIn.date));
        if (!day)
            continue;
        // The five fields are copied together, so a later check-in of the same day replaces the
        // earlier one as a whole. No has-flag is raised for them.
        day->sleepMinutes = checkIn.sleepMinutes;
        day->sleepQuality = checkIn.sleepQuality;
        day->moodScore = checkIn.moodScore;
        day->energyScore = checkIn.energyScore;
        day->stressScore = checkIn.stressScore;
    }
}

// Takes the list by value because it sorts it, leaving the caller's sources untouched.
void addSleep(DayTable &days, QList<SleepRecord> records)
{
    // The latest wake time of a day wins.
    std::stable_sort(records.begin(), records.end(),
                     [](const SleepRecord &a, const SleepRecord &b) { return a.wakeTime.isBefore(b.wakeTime); });
    for (const SleepRecord &record : std::as_const(records)) {
        // A skipped record leaves the day's check-in values in place.
        if (!record.isValid())
            continue;
        // A night belongs to the day of waking: asleep Monday 23:00, awake Tuesday 07:00 puts 480
        // minutes on Tuesday and none on Monday.
        LifeDailySnapshot *day = days.at(localDayKey(record.wakeTime));
        if (!day)
            continue;
        day->sleepMinutes = wholeMinutes(record.wakeTime - record.sleepStart);
        day->sleepQuality = record.quality;
    }
}

void addFood(DayTable &days, const QList<FoodEntry> &entries)
{
    for (const FoodEntry &entry : entries) {
        LifeDailySnapshot *day = days.at(localDayKey(entry.consumedAt));
        if (!day)
            continue;
        day->calories += finiteOrZero(entry.calories);
        // A nutrient the entry does not state counts as 0, so each nutrient's total covers only
        // the entries that give it.
        day->proteinGrams += finiteOrZero(entry.protein.value_or(0.0));
        day->fatGrams += finiteOrZero(entry.fat.value_or(0.0));
        day->carbohydrateGrams += finiteOrZero(entry.carbohydrate.value_or(0.0));
        day->hasNutritionData = true;
    }
}

void addWater(DayTable &days, const QList<WaterIntake> &intakes)
{
    for (const WaterIntake &intake : intakes) {
        LifeDailySnapshot *day = days.at(localDayKey(intake.consumedAt));
        if (!day)
            continue;
        day->waterMl += finiteOrZero(intake.amountMl);
        day->hasWaterData = true;
    }
}

void addWeights(DayTable &days, QList<WeightEntry> entries)
{
    // Oldest first, so a day's latest entry wins.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WeightEntry &a, const WeightEntry &b) { return a.recordedAt.isBefore(b.recordedAt); });
    for (const WeightEntry &entry : std::as_const(entries)) {
        // Skipped outright rather than turned into 0 as in the sums: weight is set, not added, so
        // a 0 would stand as the day's weight and replace a real one.
        if (!std::isfinite(entry.weightKg))
            continue;
        LifeDailySnapshot *day = days.at(localDayKey(entry.recordedAt));
        if (!day)
            continue;
        day->weightKg = entry.weightKg;
        day->hasWeightData = true;
    }
}

void addEvents(DayTable &days, const QList<CalendarEvent> &events)
{
    for (const CalendarEvent &event : events) {
        if (event.status() == CalendarEventStatus::cancelled)
            continue;
        // Clipping to the window bounds a very long event and guarantees that each key below has a
        // day. An event wholly outside gets first above last, and the loop does not run.
        const qint64 first = std::max(localDayKey(event.start()), days.firstKey());
        const qint64 last = std::min(localDayKey(event.end()), days.lastKey());
        for (qint64 key = first; key <= last; ++key) {
            LifeDailySnapshot *day = days.at(key);
            const int minutes = LifeSnapshotBuilder::_eventMinutesOnDay(event, day->date);
            // An event ending exactly at midnight also reaches the next day's key, but with 0
            // minutes there. This check keeps it from being counted on that day. An event without
            // length is dropped the same way.
            if (minutes <= 0)
                continue;
            // An event over several days counts once on each day it touches, so adding up the days
            // gives more events than there are.
            ++day->calendarEvents;
            addTo(day->calendarMinutes, minutes);
            day->hasCalendarData = true;
        }
    }
}

void addStudy(DayTable &days, const EducationSetup &setup)
{
    for (const EducationStudySession &session : setup.studySessions) {
        // A session that was broken off still counts if it recorded time, and a completed one
        // counts even with no time recorded.
        if (!session.completed && session.actualSeconds <= 0)
            continue;
        LifeDailySnapshot *day = days.at(localDayKey(session.startedAt));
        if (!day)
            continue;
        // Negative seconds count as none, and part minutes are dropped: 150 seconds give 2.
        addTo(day->studyMinutes, int(std::max<qint64>(0, session.actualSeconds) / 60));
        ++day->studySessions;
        day->hasStudyData = true;
    }
}

// Sessions supply the minutes and progress entries the pages. Either one raises the shared flag,
// so a day with reading data may still have 0 minutes or 0 pages.
void addReading(DayTable &days, const QList<BookReadingSession> &sessions, const QList<ReadingProgressEntry> &progress)
{
    for (const BookReadingSession &session : sessions) {
        LifeDailySnapshot *day = days.at(localDayKey(session.startedAt));
        if (!day)
            continue;
        addTo(day->readingMinutes, wholeMinutes(session.actualDuration));
        day->hasReadingData = true;
    }
    for (const ReadingProgressEntry &entry : progress) {
        LifeDailySnapshot *day = days.at(localDayKey(entry.recordedAt));
        if (!day)
            continue;
        addTo(day->pagesRead, entry.pagesRead);
        day->hasReadingData = true;
    }
}

void addGoals(DayTable &days, const QList<Goal> &goals)
{
    for (const Goal &goal : goals) {
        // Counts the entries, not the goals: three entries for one goal on one day give 3. A goal
        // without entries in the window leaves no trace.
        for (const GoalProgressEntry &entry : goal.progressEntries()) {
            LifeDailySnapshot *day = days.at(localDayKey(entry.recordedAt()));
            if (!day)
                continue;
            ++day->goalProgressEntries;
            day->hasGoalData = true;
        }
    }
}

void addReviews(DayTable &days, const QList<NightlyReview> &reviews)
{
    for (const NightlyReview &review : reviews) {
        // Only submitted reviews count. They are filed under the date they review, so one sent in
        // after midnight still belongs to the day before if that is its review date.
        if (!review.submittedAt)
            continue;
        LifeDailySnapshot *day = days.at(storedDayKey(review.reviewDate));
        if (!day)
            continue;
        day->reviewMoodScore = review.moodScore;
        day->reviewFocusScore = review.focusScore;
        day->reviewAnxietyScore = review.anxietyScore;
        day->hasReviewData = true;
    }
}

// Set, not added: a later log of the same day replaces an earlier one.
void addCycle(DayTable &days, const QList<CycleDayLog> &logs)
{
    for (const CycleDayLog &log : logs) {
        LifeDailySnapshot *day = days.at(storedDayKey(log.date()));
        if (!day)
            continue;
        day->hasBleeding = log.bleeding() != BleedingIntensity::none;
        day->cycleBurden = LifeSnapshotBuilder::_cycleBurden(log);
        // A day logged without bleeding has data too, which tells it apart from a day that was not
        // logged.
        day->hasCycleData = true;
    }
}

void addDoses(DayTable &days, const QList<MedicationDoseLog> &logs)
{
    for (const MedicationDoseLog &log : logs) {
        // The scheduled time comes first, so a dose due at 23:30 and taken at 00:10 counts on the
        // day it was due. Without a schedule the time taken decides, and failing that the time of
        // logging.
        const DateTime at = log.scheduledAt ? *log.scheduledAt : log.takenAt ? *log.takenAt : log.loggedAt;
        LifeDailySnapshot *day = days.at(localDayKey(at));
        if (!day)
            continue;
        if (log.status == MedicationDoseStatus::taken)
            ++day->medicationsTaken;
        else if (log.status == MedicationDoseStatus::skipped)
            ++day->medicationsSkipped;
        // A log with any other status adds to neither count but still marks the day as having
        // medication data.
        day->hasMedicationData = true;
    }
}

void addBudget(DayTable &days, const QList<BudgetTransaction> &transactions)
{
    for (const BudgetTransaction &transaction : transactions) {
        LifeDailySnapshot *day = days.at(localDayKey(transaction.occurredAt));
        if (!day)
            continue;
        // Only the number of transactions is kept; their amounts play no part in the snapshot.
        ++day->budgetTransactions;
        day->hasBudgetData = true;
    }
}

// Any trip at all marks every day as having travel data; only trips that are not cancelled
// put a day on a trip.
void addTrips(DayTable &days, const QList<Trip> &trips)
{
    if (trips.isEmpty())
        return;
    for (qsizetype i = 0; i < days.size(); ++i)
        days[i].hasTravelData = true;
    for (const Trip &trip : trips) {
        if (trip.status == TripStatus::cancelled)
            continue;
        // Both ends are inclusive, so the departure day and the return day count as trip days. The
        // clipping to the window lets the loop use the lookup without a null check.
        const qint64 first = std::max(localDayKey(trip.startDate), days.firstKey());
        const qint64 last = std::min(localDayKey(trip.endDate), days.lastKey());
        for (qint64 key = first; key <= last; ++key)
            days.at(key)->onTrip = true;
    }
}

} // namespace

LifeSnapshotBuilder::LifeSnapshotBuilder(LifeSnapshotRepositories repositories) : _repositories(std::move(repositories))
{
}

// Local midnight of the date the time itself shows. There is no conversion to local time first, so
// a UTC time late in the evening keeps its UTC date.
DateTime LifeSnapshotBuilder::_day(const DateTime &time)
{
    return DateTime::local(time.year(), time.month(), time.day());
}

DateTime LifeSnapshotBuilder::windowEnd(const DateTime &day)
{
    // One microsecond before the next local midnight, for ranges whose end is included. The next
    // midnight is built from calendar fields instead of adding 24 hours, so a day with a clock
    // change still ends correctly. On the 31st this asks for day 32 and relies on DateTime::local
    // carrying it into the next month.
    return DateTime::local(day.year(), day.month(), day.day() + 1).subtract(Duration(1));
}

// One local midnight per day, both ends included. From 30 January to 2 February the count is 3 and
// the list has four days; the third is requested as 32 January, which carries over to 1 February.
QList<DateTime> LifeSnapshotBuilder::_slots(const DateTime &first, const DateTime &last)
{
    const int year = first.year();
    const int month = first.month();
    const int dayOfMonth = first.day();
    const qint64 count =
        civil::daysFromCivil(last.year(), last.month(), last.day()) - civil::daysFromCivil(year, month, dayOfMonth);
    QList<DateTime> days;
    // A last day before the first gives no days, and so no snapshots.
    if (count < 0)
        return days;
    days.reserve(count + 1);
    for (qint64 i = 0; i <= count; ++i)
        days.append(DateTime::local(year, month, dayOfMonth + int(i)));
    return days;
}

// Cuts the event to the span from this midnight to the next and measures what remains. An event
// from 22:00 to 01:30 gives 120 minutes on its first day and 90 on its second; a day it does not
// touch leaves the end at or before the start and gives 0.
int LifeSnapshotBuilder::_eventMinutesOnDay(const CalendarEvent &event, const DateTime &day)
{
    const DateTime dayStart = _day(day);
    const DateTime dayEnd = DateTime::local(day.year(), day.month(), day.day() + 1);
    const DateTime start = event.start().isAfter(dayStart) ? event.start() : dayStart;
    const DateTime end = event.end().isBefore(dayEnd) ? event.end() : dayEnd;
    return end.isAfter(start) ? wholeMinutes(end - start) : 0;
}

// Sums the intensity levels of all pains and symptoms, without a cap or average: two pains at
// level 2 and one symptom at level 1 give 5. It grows with the number of entries as well as their
// strength, and is 0 for a log without any.
int LifeSnapshotBuilder::_cycleBurden(const CycleDayLog &log)
{
    int burden = 0;
    for (const CyclePainEntry &pain : log.pain())
        burden += cycleIntensityLevel(pain.intensity);
    for (const CycleSymptomEntry &symptom : log.symptoms())
        burden += cycleIntensityLevel(symptom.intensity);
    return burden;
}

QList<LifeDailySnapshot> LifeSnapshotBuilder::_buildSnapshots(const LifeSnapshotSources &sources)
{
    DayTable days(_slots(sources.from, sources.to));
    if (days.size() == 0)
        return {};
    addTasks(days, sources.tasks);
    addFocus(days, sources.focusSessions);
    addHabits(days, sources.habitData);
    addSteps(days, sources.stepRecords);
    addActivities(days, sources.activities);
    addWorkouts(days, sources.workoutSessions);
    addCheckIns(days, sources.checkIns);
    addSleep(days, sources.sleepRecords);
    addFood(days, sources.foodEntries);
    addWater(days, sources.waterIntakes);
    addWeights(days, sources.weightEntries);
    addEvents(days, sources.calendarEvents);
    addStudy(days, sources.educationSetup);
    addReading(days, sources.readingSessions, sources.readingProgress);
    addGoals(days, sources.goals);
    addReviews(days, sources.nightlyReviews);
    addCycle(days, sources.cycleDayLogs);
    addDoses(days, sources.doseLogs);
    addBudget(days, sources.budgetTransactions);
    addTrips(days, sources.trips);
    return days.take();
}

// Loads the habits and then their completions, grouped by habit in habit order and by date within
// each habit.
QCoro::Task<HabitAnalyticsData> LifeSnapshotBuilder::_loadHabitData(DateTime from, DateTime windowEnd)
{
    HabitAnalyticsData data;
    const std::shared_ptr<HabitRepository> repository = _repositories.habits;
    if (!repository)
        co_return data;
    const auto loadHabits = [repository] { return repository->getHabits(true); };
    QCoro::Task<QList<Habit>> habitsRead = _safe(loadHabits, QList<Habit>{});
    data.habits = co_await std::move(habitsRead);
    // Without habits no completion could be matched, so the second read is spared.
    if (data.habits.isEmpty())
        co_return data;
    // One read of every completion in the window, kept for the loaded habits in their order.
    const auto loadCompletions = [repository, from, windowEnd] {
        return repository->getAllCompletions(from, windowEnd);
    };
    QCoro::Task<QList<HabitCompletion>> completionsRead = _safe(loadCompletions, QList<HabitCompletion>{});
    const QList<HabitCompletion> all = co_await std::move(completionsRead);
    // Maps each habit id to its place in the list; completions whose id is missing here are
    // dropped below.
    QHash<QString, qsizetype> order;
    for (qsizetype i = 0; i < data.habits.size(); ++i)
        order.insert(data.habits[i].id(), i);
    QList<QList<HabitCompletion>> byHabit(data.habits.size());
    for (const HabitCompletion &completion : all) {
        const auto index = order.constFind(completion.habitId);
        if (index != order.cend())
            byHabit[*index].append(completion);
    }
    // For habits A and B, completions read as B1, A2, A1 come out as A1, A2, B1. The stable sort
    // keeps the read order among completions of the same date.
    for (QList<HabitCompletion> &completions : byHabit) {
        std::stable_sort(completions.begin(), completions.end(),
                         [](const HabitCompletion &a, const HabitCompletion &b) { return a.date.isBefore(b.date); });
        data.completions.append(completions);
    }
    co_return data;
}

// A repository that is not set leaves its field empty, which later looks the same as one without
// records. The arguments are taken by value because the coroutine still needs them after it has
// been suspended.
QCoro::Task<LifeSnapshotSources> LifeSnapshotBuilder::loadSources(DateTime from, DateTime to, QString userId)
{
    const LifeSnapshotRepositories r = _repositories;
    LifeSnapshotSources s;
    // The bounds are reduced to local midnights and stored with the data, since _buildSnapshots
    // derives its days from them.
    s.from = _day(from);
    s.to = _day(to);
    const DateTime first = s.from;
    const DateTime last = s.to;
    const DateTime end = windowEnd(last);

    // Read without a date range, because the day a task counts on depends on which of its four
    // dates is present. The day table discards those outside the window. The loader is a named
    // local, so it lives in the coroutine frame until the read has finished.
    if (r.tasks) {
        const auto load = [repo = r.tasks] { return repo->getTasks(TaskFilter{}); };
        QCoro::Task<QList<Task>> read = _safe(load, QList<Task>{});
        s.tasks = co_await std::move(read);
    }
    if (r.focus) {
        const auto load = [repo = r.focus, first, end] { return repo->getSessions(first, end); };
        QCoro::Task<QList<FocusSession>> read = _safe(load, QList<FocusSession>{});
        s.focusSessions = co_await std::move(read);
    }
    {
        // Unlike the reads around it, this one goes through the builder's own member, so the
        // builder must stay alive until loadSources is done.
        QCoro::Task<HabitAnalyticsData> read = _loadHabitData(first, end);
        s.habitData = co_await std::move(read);
    }
    if (r.nutrition) {
        const auto load = [repo = r.nutrition, first, end] { return repo->getEntriesForRange(first, end); };
        QCoro::Task<QList<FoodEntry>> read = _safe(load, QList<FoodEntry>{});
        s.foodEntries = co_await std::move(read);
    }
    if (r.water) {
        const auto load = [repo = r.water, first, end] { return repo->getIntakesForRange(first, end); };
        QCoro::Task<QList<WaterIntake>> read = _safe(load, QList<WaterIntake>{});
        s.waterIntakes = co_await std::move(read);
    }
    if (r.weight) {
        const auto load = [repo = r.weight, first, end] { return repo->getEntriesForRange(first, end); };
        QCoro::Task<QList<WeightEntry>> read = _safe(load, QList<WeightEntry>{});
        s.weightEntries = co_await std::move(read);
    }
    if (r.calendar) {
        const auto load = [repo = r.calendar, first, end] { return repo->getEvents(first, end); };
        QCoro::Task<QList<CalendarEvent>> read = _safe(load, QList<CalendarEvent>{});
        s.calendarEvents = co_await std::move(read);
    }
    if (r.education) {
        const auto load = [repo = r.education] { return repo->getSetup(); };
        QCoro::Task<EducationSetup> read = _safe(load, EducationSetup{});
        s.educationSetup = co_await std::move(read);
    }
    // Reading sessions, like book progress, goals, trips and transactions, are read whole and
    // narrowed to the window only when the snapshots are built.
    if (r.bookReading) {
        const auto load = [repo = r.bookReading] { return repo->getAllSessions(); };
        QCoro::Task<QList<BookReadingSession>> read = _safe(load, QList<BookReadingSession>{});
        s.readingSessions = co_await std::move(read);
    }
    if (r.books) {
        const auto load = [repo = r.books] { return repo->getProgressEntries(std::nullopt); };
        QCoro::Task<QList<ReadingProgressEntry>> read = _safe(load, QList<ReadingProgressEntry>{});
        s.readingProgress = co_await std::move(read);
    }
    if (r.goals) {
        const auto load = [repo = r.goals] { return repo->getGoals(true); };
        QCoro::Task<QList<Goal>> read = _safe(load, QList<Goal>{});
        s.goals = co_await std::move(read);
    }
    if (r.cycle) {
        const auto load = [repo = r.cycle, userId, first, end] { return repo->getDayLogs(userId, first, end); };
        QCoro::Task<QList<CycleDayLog>> read = _safe(load, QList<CycleDayLog>{});
        s.cycleDayLogs = co_await std::move(read);
    }
    if (r.nightlyReviews) {
        const auto load = [repo = r.nightlyReviews, first, end] { return repo->getReviews(first, end); };
        QCoro::Task<QList<NightlyReview>> read = _safe(load, QList<NightlyReview>{});
        s.nightlyReviews = co_await std::move(read);
    }
    if (r.medications) {
        const auto load = [repo = r.medications, first, end] { return repo->getDoseLogs(first, end); };
        QCoro::Task<QList<MedicationDoseLog>> read = _safe(load, QList<MedicationDoseLog>{});
        s.doseLogs = co_await std::move(read);
    }
    // Trips outside the window matter as well: a single trip at any time is enough for addTrips to
    // mark every day as having travel data.
    if (r.travel) {
        const auto load = [repo = r.travel] { return repo->getTrips(); };
        QCoro::Task<QList<Trip>> read = _safe(load, QList<Trip>{});
        s.trips = co_await std::move(read);
    }
    if (r.budget) {
        const auto load = [repo = r.budget] { return repo->getTransactions(); };
        QCoro::Task<QList<BudgetTransaction>> read = _safe(load, QList<BudgetTransaction>{});
        s.budgetTransactions = co_await std::move(read);
    }
    if (r.fitness) {
        // The step records end at the last day's midnight, not the window end.
        const auto loadSteps = [repo = r.fitness, userId, first, last] {
            return repo->getStepRecords(userId, first, last);
        };
        QCoro::Task<QList<StepDailyRecord>> steps = _safe(loadSteps, QList<StepDailyRecord>{});
        s.stepRecords = co_await std::move(steps);
        const auto loadActivities = [repo = r.fitness, userId, first, end] {
            return repo->getActivities(userId, first, end);
        };
        QCoro::Task<QList<FitnessActivity>> activities = _safe(loadActivities, QList<FitnessActivity>{});
        s.activities = co_await std::move(activities);
        const auto loadWorkouts = [repo = r.fitness, userId, first, end] {
            return repo->getWorkoutSessions(userId, first, end);
        };
        QCoro::Task<QList<WorkoutSession>> workouts = _safe(loadWorkouts, QList<WorkoutSession>{});
        s.workoutSessions = co_await std::move(workouts);
    }
    // Check-ins and sleep records are kept apart here, although both supply a day's sleep length
    // and quality; which one stands is settled when the snapshots are built.
    if (r.energy) {
        const auto loadCheckIns = [repo = r.energy, userId, first, end] {
            return repo->getCheckIns(userId, first, end);
        };
        QCoro::Task<QList<MorningCheckIn>> checkIns = _safe(loadCheckIns, QList<MorningCheckIn>{});
        s.checkIns = co_await std::move(checkIns);
        const auto loadSleep = [repo = r.energy, userId, first, end] {
            return repo->getSleepRecords(userId, first, end);
        };
        QCoro::Task<QList<SleepRecord>> sleep = _safe(loadSleep, QList<SleepRecord>{});
        s.sleepRecords = co_await std::move(sleep);
    }
    co_return s;
}

// Loads everything first and then builds in one synchronous step, so the days all come from the
// same set of loaded records. The result has one snapshot for every day from `from` to `to`,
// including days without any records.
QCoro::Task<QList<LifeDailySnapshot>> LifeSnapshotBuilder::snapshots(DateTime from, DateTime to, QString userId)
{
    QCoro::Task<LifeSnapshotSources> read = loadSources(std::move(from), std::move(to), std::move(userId));
    const LifeSnapshotSources sources = co_await std::move(read);
    co_return _buildSnapshots(sources);
}

} // namespace vevuvi
