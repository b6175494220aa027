/*
 * Reads a range of days from the health repositories, sorts the records into local calendar days
 * and reduces them to a WellnessPeriodSummary. getPeriodSummary does this once; watchPeriodSummary
 * does it after the current turn and again after bus events that touch the period. Both cut their
 * ends to local midnight before buildSummary runs, which relies on that because midnights are its
 * day keys. A watch keeps its state in one shared Watch: the bus listener adds pending builds,
 * runLane works them off one by one, and the returned handle stops both.
 */
#include "features/wellness/domain/wellness_trend_coordinator.h"

#include "core/datetime/date_only.h"
#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/spawn.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Sources = WellnessTrendCoordinator::Sources;

// Lets the three fitness reads come back from one task; all lists are empty without a user or a
// repository.
struct FitnessRangeData {
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workoutSessions;
    QList<StepDailyRecord> stepRecords;
};

struct EnergyRangeData {
    QList<MorningCheckIn> checkIns;
    QList<SleepRecord> sleepRecords;
};

// `cycles` is read without a date range, so it can hold cycles that start outside the period;
// groupByDay drops those.
struct CycleRangeData {
    QList<CycleDayLog> dayLogs;
    QList<MenstrualCycle> cycles;
};

// The local calendar day of a time, as local midnight: a UTC value lands on its local day.
DateTime localDay(const DateTime &time)
{
    return dateOnly(time.toLocal());
}

// Steps the calendar date instead of adding 24 hours, so a day of 23 or 25 hours at a clock change
// still leads to the next midnight. It relies on DateTime::local carrying an overflowing day, such
// as 32 January to 1 February.
DateTime nextDay(const DateTime &day)
{
    return DateTime::local(day.year(), day.month(), day.day() + 1);
}

// The last instant of a day.
DateTime inclusiveEnd(const DateTime &day)
{
    // One microsecond before the next midnight, so a record made exactly at midnight belongs to
    // the following day alone.
    return nextDay(day).subtract(std::chrono::microseconds(1));
}

// A single NaN or infinity would otherwise spoil the whole day's sum; the record behind it is
// still counted as an entry.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

// `sources` is taken by value so that the coroutine frame keeps the Sources object alive while a
// read is suspended; the other loaders do the same.
QCoro::Task<FitnessRangeData> loadFitnessRange(std::shared_ptr<const Sources> sources, QString userId, DateTime from,
                                               DateTime to)
{
    if (userId.isEmpty() || !sources->fitness)
        co_return FitnessRangeData{};
    FitnessRepository &fitness = *sources->fitness;
    // QCoro tasks start when they are called, so all three reads are under way before the first is
    // awaited.
    QCoro::Task<QList<FitnessActivity>> activities = fitness.getActivities(userId, from, inclusiveEnd(to));
    QCoro::Task<QList<WorkoutSession>> sessions = fitness.getWorkoutSessions(userId, from, inclusiveEnd(to));
    // Steps are asked for by day, with the midnight of the last day as the end, unlike the two
    // timed reads above.
    QCoro::Task<QList<StepDailyRecord>> steps = fitness.getStepRecords(userId, from, to);
    FitnessRangeData data;
    data.activities = co_await std::move(activities);
    data.workoutSessions = co_await std::move(sessions);
    data.stepRecords = co_await std::move(steps);
    co_return data;
}

// Both repository calls return their lists directly, so nothing suspends here. The task form lets
// buildSummary await it like the other loaders, and an exception surfaces at that await.
QCoro::Task<EnergyRangeData> loadEnergyRange(std::shared_ptr<const Sources> sources, QString userId, DateTime from,
                                             DateTime to)
{
    if (userId.isEmpty() || !sources->energy)
        co_return EnergyRangeData{};
    EnergyRangeData data;
    data.checkIns = sources->energy->getCheckIns(userId, from, inclusiveEnd(to));
    data.sleepRecords = sources->energy->getSleepRecords(userId, from, inclusiveEnd(to));
    co_return data;
}

// getReviews takes no user, so the reviews of other users are removed here, before buildSummary
// counts them. The end passed is the midnight after `to`; a review that falls on that next day is
// dropped later by groupByDay.
QCoro::Task<QList<NightlyReview>> loadNightlyRange(std::shared_ptr<const Sources> sources, QString userId,
                                                   DateTime from, DateTime to)
{
    if (userId.isEmpty() || !sources->nightlyReviews)
        co_return QList<NightlyReview>{};
    QCoro::Task<QList<NightlyReview>> reading = sources->nightlyReviews->getReviews(from, nextDay(to));
    QList<NightlyReview> reviews = co_await std::move(reading);
    reviews.removeIf([&userId](const NightlyReview &r) { return r.userId != userId; });
    co_return reviews;
}

QCoro::Task<CycleRangeData> loadCycleRange(std::shared_ptr<const Sources> sources, QString userId, DateTime from,
                                           DateTime to)
{
    if (userId.isEmpty() || !sources->cycles)
        co_return CycleRangeData{};
    QCoro::Task<QList<CycleDayLog>> logs = sources->cycles->getDayLogs(userId, from, to);
    QCoro::Task<QList<MenstrualCycle>> cycles = sources->cycles->getCycles(userId);
    CycleRangeData data;
    data.dayLogs = co_await std::move(logs);
    data.cycles = co_await std::move(cycles);
    co_return data;
}

// Gives a missing repository a task of the same type as a real read, so both branches of the
// conditionals in buildSummary match and the awaits need no special case.
template <typename T>
QCoro::Task<T> valueTask(T value)
{
    co_return value;
}

// The records of one domain per day index, each list in the order it was read.
template <typename Record>
QList<QList<Record>> groupByDay(const QList<Record> &records, const QHash<DateTime, qsizetype> &dayIndex, auto keep,
                                auto timeOf)
{
    // One list per day, empty ones included, so the caller can index by day without a check. The
    // values in `dayIndex` must therefore run from 0 to its size minus 1.
    QList<QList<Record>> perDay(dayIndex.size());
    for (const Record &record : records) {
        if (!keep(record))
            continue;
        const auto found = dayIndex.constFind(localDay(timeOf(record)));
        // A record whose local day is outside the period is dropped, so a read that returns too
        // much does not distort the summary.
        if (found != dayIndex.constEnd())
            perDay[*found].append(record);
    }
    return perDay;
}

// The first record met among those with the latest time.
template <typename Record>
const Record *latest(const QList<Record> &records, auto timeOf)
{
    // Stays null for an empty list. Otherwise it points into `records`, which must outlive the
    // result and stay unchanged meanwhile.
    const Record *chosen = nullptr;
    for (const Record &record : records) {
        if (!chosen || timeOf(record).isAfter(timeOf(*chosen)))
            chosen = &record;
    }
    return chosen;
}

// `from` and `to` must be local midnights in order. The work runs in steps: find the user, start
// the reads, await them, lay out the days, group the records, fill the days. A missing repository
// contributes nothing, but a read that throws ends the whole build, so no partial summary is
// returned.
QCoro::Task<WellnessPeriodSummary> buildSummary(std::shared_ptr<const Sources> sources, DateTime from, DateTime to)
{
    QString userId;
    // Resolved before the reads because four loaders need the id. A blank id trims to empty and
    // makes those four return nothing, while nutrition, water and weight, which take no user, are
    // still read.
    if (sources->userId) {
        QCoro::Task<QString> resolving = sources->userId();
        userId = (co_await std::move(resolving)).trimmed();
    }

    // The reads are all started before the first await below, so those that suspend can overlap
    // instead of waiting for one another.
    QCoro::Task<double> calorieGoalRead =
        sources->nutrition ? sources->nutrition->getDailyCalorieGoal() : valueTask(0.0);
    QCoro::Task<QList<FoodEntry>> foodRead =
        sources->nutrition ? sources->nutrition->getEntriesForRange(from, to) : valueTask(QList<FoodEntry>{});
    QCoro::Task<HydrationSettings> hydrationRead =
        sources->water ? sources->water->getSettings() : valueTask(HydrationSettings{});
    QCoro::Task<QList<WaterIntake>> waterRead =
        sources->water ? sources->water->getIntakesForRange(from, to) : valueTask(QList<WaterIntake>{});
    QCoro::Task<QList<WeightEntry>> weightRead =
        sources->weight ? sources->weight->getEntriesForRange(from, to) : valueTask(QList<WeightEntry>{});
    QCoro::Task<FitnessRangeData> fitnessRead = loadFitnessRange(sources, userId, from, to);
    QCoro::Task<EnergyRangeData> energyRead = loadEnergyRange(sources, userId, from, to);
    QCoro::Task<QList<NightlyReview>> nightlyRead = loadNightlyRange(sources, userId, from, to);
    QCoro::Task<CycleRangeData> cycleRead = loadCycleRange(sources, userId, from, to);

    const double calorieGoal = co_await std::move(calorieGoalRead);
    const QList<FoodEntry> food = co_await std::move(foodRead);
    const HydrationSettings hydration = co_await std::move(hydrationRead);
    const QList<WaterIntake> water = co_await std::move(waterRead);
    QList<WeightEntry> weights = co_await std::move(weightRead);
    const FitnessRangeData fitness = co_await std::move(fitnessRead);
    const EnergyRangeData energy = co_await std::move(energyRead);
    const QList<NightlyReview> reviews = co_await std::move(nightlyRead);
    const CycleRangeData cycle = co_await std::move(cycleRead);

    // A weight that is not a number says nothing about the body.
    weights.removeIf([](const WeightEntry &e) { return !std::isfinite(e.weightKg); });
    // The period's first and last weigh-in are taken from the ends of this list, so it must be in
    // time order. Entries with equal times keep the order in which they were read.
    std::stable_sort(weights.begin(), weights.end(),
                     [](const WeightEntry &a, const WeightEntry &b) { return a.recordedAt.isBefore(b.recordedAt); });

    WellnessPeriodSummary summary;
    summary.from = from;
    summary.to = to;
    summary.calorieGoal = calorieGoal;
    summary.waterGoalMl = hydration.dailyGoalMl;
    QHash<DateTime, qsizetype> dayIndex;
    // Includes `to`, and a day without records still gets its entry. From 30 January to 1 February
    // the indexes are 0, 1 and 2.
    for (DateTime day = from; !day.isAfter(to); day = nextDay(day)) {
        // Must come before the append: the size at this point is the index the new day is about to
        // get.
        dayIndex.insert(day, summary.days.size());
        WellnessDaySummary d;
        d.date = day;
        d.calorieGoal = calorieGoal;
        d.waterGoalMl = hydration.dailyGoalMl;
        summary.days.append(d);
    }

    const auto all = [](const auto &) { return true; };
    const auto foodByDay = groupByDay(food, dayIndex, all, [](const FoodEntry &e) { return e.consumedAt; });
    const auto waterByDay = groupByDay(water, dayIndex, all, [](const WaterIntake &e) { return e.consumedAt; });
    const auto weightByDay = groupByDay(weights, dayIndex, all, [](const WeightEntry &e) { return e.recordedAt; });
    const auto activitiesByDay =
        groupByDay(fitness.activities, dayIndex, all, [](const FitnessActivity &a) { return a.startedAt; });
    // Sessions in any other state are left out. The start decides the day, so a workout from 23:30
    // to 00:30 belongs to the first day.
    const auto workoutsByDay = groupByDay(
        fitness.workoutSessions, dayIndex,
        [](const WorkoutSession &s) { return s.status == WorkoutSessionStatus::completed; },
        [](const WorkoutSession &s) { return s.startedAt; });
    const auto stepsByDay =
        groupByDay(fitness.stepRecords, dayIndex, all, [](const StepDailyRecord &r) { return r.date; });
    const auto checkInsByDay =
        groupByDay(energy.checkIns, dayIndex, all, [](const MorningCheckIn &c) { return c.date; });
    // The wake time decides the day: asleep on Monday at 23:00 and awake on Tuesday at 07:00
    // counts for Tuesday.
    const auto sleepByDay = groupByDay(
        energy.sleepRecords, dayIndex, [](const SleepRecord &r) { return r.isValid(); },
        [](const SleepRecord &r) { return r.wakeTime; });
    // A review without a submission time adds neither to the count nor to the mood.
    const auto reviewsByDay = groupByDay(
        reviews, dayIndex, [](const NightlyReview &r) { return r.submittedAt.has_value(); },
        [](const NightlyReview &r) { return r.reviewDate; });
    const auto logsByDay = groupByDay(cycle.dayLogs, dayIndex, all, [](const CycleDayLog &l) { return l.date(); });
    const auto cyclesByDay =
        groupByDay(cycle.cycles, dayIndex, all, [](const MenstrualCycle &c) { return c.startDate(); });

    for (qsizetype i = 0; i < summary.days.size(); ++i) {
        // A reference into the list, so nothing may be appended to `days` inside this loop.
        WellnessDaySummary &d = summary.days[i];
        for (const FoodEntry &e : foodByDay[i])
            d.calories += finiteOrZero(e.calories);
        d.foodEntryCount = int(foodByDay[i].size());
        for (const WaterIntake &e : waterByDay[i])
            d.waterMl += finiteOrZero(e.amountMl);
        d.waterEntryCount = int(waterByDay[i].size());
        if (const WeightEntry *w = latest(weightByDay[i], [](const WeightEntry &e) { return e.recordedAt; }))
            d.weightKg = w->weightKg;
        d.weightEntryCount = int(weightByDay[i].size());
        // Cut to whole seconds before dividing, so part minutes survive: 90 seconds add 1.5.
        for (const FitnessActivity &a : activitiesByDay[i])
            d.fitnessActivityMinutes +=
                double(std::chrono::duration_cast<std::chrono::seconds>(a.duration).count()) / 60;
        d.fitnessActivityCount = int(activitiesByDay[i].size());
        d.completedWorkouts = int(workoutsByDay[i].size());
        // Records of one day are treated as readings of the same total, not as parts: 4000 and
        // 6500 give 6500, not 10500.
        for (const StepDailyRecord &r : stepsByDay[i])
            d.steps = std::max(d.steps, r.steps);
        d.stepRecordCount = int(stepsByDay[i].size());
        d.checkInCount = int(checkInsByDay[i].size());
        // Mood and energy come from the same check-in, the one submitted last, and are not mixed
        // from several.
        const MorningCheckIn *checkIn = latest(checkInsByDay[i], [](const MorningCheckIn &c) { return c.submittedAt; });
        if (checkIn) {
            d.morningMood = checkIn->moodScore;
            d.energy = checkIn->energyScore;
        }
        // A valid sleep record takes precedence over the figure in the check-in, and the one
        // created last wins among several. Part minutes are cut off: 7 h 30 min 40 s gives 450.
        if (const SleepRecord *sleep = latest(sleepByDay[i], [](const SleepRecord &r) { return r.createdAt; })) {
            d.sleepMinutes =
                int(std::chrono::duration_cast<std::chrono::minutes>(sleep->wakeTime.difference(sleep->sleepStart))
                        .count());
        } else if (checkIn) {
            // Stands in when the day has no valid sleep record. With neither source `sleepMinutes`
            // stays absent, and the day is not tracked for sleep.
            d.sleepMinutes = checkIn->sleepMinutes;
        }
        d.nightlyReviewCount = int(reviewsByDay[i].size());
        if (const NightlyReview *review = latest(reviewsByDay[i], [](const NightlyReview &r) { return r.updatedAt; }))
            d.nightlyMood = review->moodScore;
        d.cycleLogCount = int(logsByDay[i].size());
        // One log with bleeding is enough; a day without logs gives false.
        d.observedCycleBleeding = std::any_of(logsByDay[i].cbegin(), logsByDay[i].cend(), [](const CycleDayLog &l) {
            return l.bleeding() != BleedingIntensity::none;
        });
        d.cycleStarted = !cyclesByDay[i].isEmpty();
    }

    // With one weigh-in both ends hold the same entry, which weightChangeKg reports as no change.
    // With none the four fields stay absent.
    if (!weights.isEmpty()) {
        summary.firstWeightKg = weights.first().weightKg;
        summary.firstWeightAt = weights.first().recordedAt;
        summary.lastWeightKg = weights.last().weightKg;
        summary.lastWeightAt = weights.last().recordedAt;
    }
    co_return summary;
}

// Returned as a pointer so that getPeriodSummary can rethrow it while a watch hands the same error
// to its listener.
std::exception_ptr rangeError()
{
    return std::make_exception_ptr(ArgumentError(u"The wellness period end must not be before the start."_s, u"to"_s));
}

// One watch: its builds run one at a time, one per accepted change, in order.
struct Watch {
    std::shared_ptr<const Sources> sources;
    DateTime from;
    DateTime to;
    WellnessTrendCoordinator::SummaryListener onSummary;
    WellnessTrendCoordinator::ErrorListener onError;
    // Owned by the watch, so its callback must not own the watch in turn.
    Subscription changes;
    // Posted turns die with it.
    QObject context;
    // Builds still owed, not counting the one in progress.
    int pending = 0;
    // True while a runLane coroutine is at work; it keeps a second lane from starting.
    bool running = false;
    // Cleared by the handle and not set again.
    bool active = true;
};

// Holds the watch by value, so it stays alive through a build even if the handle is gone by then.
QCoro::Task<void> runLane(std::shared_ptr<Watch> watch)
{
    watch->running = true;
    // Resets the flag on every way out, including the break below. If it stayed set,
    // scheduleRefresh would add to `pending` without ever starting a lane again.
    struct Idle {
        Watch *watch;
        ~Idle() { watch->running = false; }
    } idle{watch.get()};
    while (watch->active && watch->pending > 0) {
        // Taken off before the build, so a change that arrives while the repositories are being
        // read adds a build of its own, and its data is not missed.
        --watch->pending;
        std::exception_ptr failure;
        std::optional<WellnessPeriodSummary> summary;
        try {
            summary = co_await buildSummary(watch->sources, watch->from, watch->to);
        } catch (...) {
            // Kept for delivery below, so a failed build passes the same `active` check as a good
            // one and the loop goes on.
            failure = std::current_exception();
        }
        // The watch may have been cancelled while the build was suspended; its listeners must not
        // hear from it after that.
        if (!watch->active)
            break;
        // A listener that throws is reported; the builds still pending go on.
        try {
            if (summary && watch->onSummary)
                watch->onSummary(*summary);
            else if (failure && watch->onError)
                watch->onError(failure);
        } catch (...) {
            reportError(std::current_exception());
        }
    }
}

// runLane sets `running` before its first suspension, so a further change, even one caused by a
// listener, adds to `pending` and leaves the work to the current lane.
void scheduleRefresh(const std::shared_ptr<Watch> &watch)
{
    if (!watch->active)
        return;
    ++watch->pending;
    if (!watch->running)
        spawnReported(runLane(watch));
}

} // namespace

// Shared ownership lets builds and watches already begun keep using the sources after the
// coordinator is gone.
WellnessTrendCoordinator::WellnessTrendCoordinator(Sources sources)
    : _sources(std::make_shared<const Sources>(std::move(sources)))
{
}

// Times of day are ignored: from 18:00 to 09:00 on the same date is a valid period of one day. A
// reversed range throws inside the coroutine, so the caller meets the ArgumentError when awaiting
// the task.
QCoro::Task<WellnessPeriodSummary> WellnessTrendCoordinator::getPeriodSummary(DateTime from, DateTime to)
{
    const DateTime first = localDay(from);
    const DateTime last = localDay(to);
    if (last.isBefore(first))
        std::rethrow_exception(rangeError());
    co_return co_await buildSummary(_sources, first, last);
}

// Neither listener is called before this returns, since the first result and the range error are
// both posted to the event loop. After a range error the watch has no subscription and stays
// silent.
WatchHandle WellnessTrendCoordinator::watchPeriodSummary(DateTime from, DateTime to, SummaryListener onSummary,
                                                         ErrorListener onError)
{
    auto watch = std::make_shared<Watch>();
    watch->sources = _sources;
    watch->from = localDay(from);
    watch->to = localDay(to);
    watch->onSummary = std::move(onSummary);
    watch->onError = std::move(onError);
    if (watch->to.isBefore(watch->from)) {
        // The raw pointer holds because the timer is bound to `context`, a member of the watch: if
        // the watch is destroyed first, the call is dropped.
        QTimer::singleShot(0, &watch->context, [w = watch.get()] {
            if (w->active && w->onError)
                w->onError(rangeError());
        });
    } else {
        // The watch owns the subscription, so a strong reference in its callback would form a
        // cycle and the watch would not be freed.
        const std::weak_ptr<Watch> weak = watch;
        // Subscribed before the first build is posted, so a change published in between is
        // noticed.
        watch->changes = listenToChanges([weak](const WellnessDataChangedEvent &event) {
            if (const std::shared_ptr<Watch> w = weak.lock(); w && eventAffectsPeriod(event, w->from, w->to))
                scheduleRefresh(w);
        });
        QTimer::singleShot(0, &watch->context, [weak] {
            if (const std::shared_ptr<Watch> w = weak.lock())
                scheduleRefresh(w);
        });
    }
    // The handle's callback carries the lasting strong reference to the watch. Cancelling does not
    // interrupt a build in progress; its result is discarded when runLane finds `active` cleared.
    return WatchHandle([watch] {
        watch->active = false;
        watch->pending = 0;
        watch->changes.cancel();
    });
}

Subscription
WellnessTrendCoordinator::listenToChanges(std::function<void(const WellnessDataChangedEvent &)> onChange) const
{
    // Without a bus a watch still delivers its first summary but has no changes to follow.
    if (!_sources->bus)
        return {};
    return _sources->bus->on<WellnessDataChangedEvent>().listen(std::move(onChange));
}

bool WellnessTrendCoordinator::eventAffectsPeriod(const WellnessDataChangedEvent &event, const DateTime &from,
                                                  const DateTime &to)
{
    // A change without a time could concern any day, so it is accepted. Weight changes are
    // accepted whatever their date.
    if (!event.effectiveAt() || event.kind() == WellnessDataKind::weight)
        return true;
    // Compared by local day with both ends included: for 1 to 7 March, a change on 7 March at
    // 23:59 counts and one on 8 March at 00:00 does not.
    const DateTime day = localDay(*event.effectiveAt());
    return !day.isBefore(localDay(from)) && !day.isAfter(localDay(to));
}

} // namespace vevuvi
