/*
 * Decides which days of a period carry data for a health area and folds the days into counts,
 * totals and averages. The period methods pass small day tests to countDays and the averaging
 * templates, so that nutritionTrackedDays and averageCaloriesOnTrackedDays, for example, agree on
 * what a tracked day is. Nothing is cached or changed, so results follow the current contents of
 * `days`.
 */
#include "features/wellness/domain/wellness_summaries.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

// Zero minutes still counts as tracked; an absent or negative value does not.
bool sleepTracked(const WellnessDaySummary &day)
{
    return day.sleepMinutes && *day.sleepMinutes >= 0;
}

// A count without a value, or a value without a count, is not a tracked weigh-in.
bool weightTracked(const WellnessDaySummary &day)
{
    return day.weightEntryCount >= 1 && day.weightKg;
}

// A cycle start is enough by itself, since it can fall on a day that has no day log.
bool cycleTracked(const WellnessDaySummary &day)
{
    return day.cycleLogCount > 0 || day.observedCycleBleeding || day.cycleStarted;
}

template <typename Test>
int countDays(const QList<WellnessDaySummary> &days, Test test)
{
    return int(std::count_if(days.cbegin(), days.cend(), test));
}

// Untracked days stay out of both the sum and the divisor: 2000, untracked, 1000 averages to 1500,
// not 1000. With no tracked day the result is 0, which avoids dividing 0 by 0. `value` runs after
// `test` has passed, so it may rely on what `test` checked, as the sleep average does when it
// dereferences.
template <typename Test, typename Value>
double averageOnTrackedDays(const QList<WellnessDaySummary> &days, Test test, Value value)
{
    double sum = 0;
    int count = 0;
    for (const WellnessDaySummary &day : days) {
        if (test(day)) {
            sum += value(day);
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

// Here the presence of the value is the test, so a recorded 0 counts towards the average while an
// absent one is skipped.
template <typename Value>
double averageNullable(const QList<WellnessDaySummary> &days, Value value)
{
    double sum = 0;
    int count = 0;
    for (const WellnessDaySummary &day : days) {
        if (const std::optional<double> v = value(day)) {
            sum += *v;
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

} // namespace

bool WellnessDaySummary::hasFitnessData() const
{
    return fitnessActivityCount > 0 || completedWorkouts > 0 || stepRecordCount > 0;
}

double WellnessDaySummary::calorieProgress() const
{
    // Written as a negation so that a NaN goal is turned away along with zero and negative ones.
    if (!(calorieGoal > 0) || !std::isfinite(calorieGoal) || !std::isfinite(calories))
        return 0;
    // 1500 of 2000 gives 0.75; 30000 of 2000 gives 15 and is cut to 10, which limits the pull of
    // one extreme day on the period average.
    return std::clamp(calories / calorieGoal, 0.0, 10.0);
}

bool WellnessDaySummary::hydrationGoalReached() const
{
    // Without the goal check, a goal of 0 would count as reached by an entry of 0 ml.
    return waterEntryCount > 0 && waterGoalMl > 0 && waterMl >= waterGoalMl;
}

bool WellnessDaySummary::hasAnyData() const
{
    return foodEntryCount > 0 || waterEntryCount > 0 || (weightEntryCount > 0 && weightKg) || hasFitnessData()
           || checkInCount > 0 || sleepTracked(*this) || nightlyReviewCount > 0 || cycleLogCount > 0
           || observedCycleBleeding || cycleStarted;
}

bool WellnessPeriodSummary::hasAnyData() const
{
    return std::any_of(days.cbegin(), days.cend(), [](const WellnessDaySummary &d) { return d.hasAnyData(); });
}

int WellnessPeriodSummary::nutritionTrackedDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.foodEntryCount > 0; });
}

int WellnessPeriodSummary::hydrationTrackedDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.waterEntryCount > 0; });
}

int WellnessPeriodSummary::hydrationGoalReachedDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.hydrationGoalReached(); });
}

double WellnessPeriodSummary::hydrationGoalReachedRate() const
{
    // A reached day has a water entry and so is tracked as well, which keeps the rate within 0..1;
    // 3 reached of 4 tracked gives 0.75.
    const int tracked = hydrationTrackedDays();
    return tracked == 0 ? 0 : double(hydrationGoalReachedDays()) / tracked;
}

int WellnessPeriodSummary::weightTrackedDays() const
{
    return countDays(days, weightTracked);
}

std::optional<double> WellnessPeriodSummary::weightChangeKg() const
{
    // A single weigh-in fills both ends with the same moment; it yields no change rather than a
    // change of 0.
    if (!firstWeightKg || !lastWeightKg || !firstWeightAt || !lastWeightAt
        || firstWeightAt->isAtSameMomentAs(*lastWeightAt))
        return std::nullopt;
    // Negative for a loss: 80.0 then 78.5 gives -1.5.
    return *lastWeightKg - *firstWeightKg;
}

int WellnessPeriodSummary::fitnessTrackedDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.hasFitnessData(); });
}

int WellnessPeriodSummary::stepTrackedDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.stepRecordCount > 0; });
}

qint64 WellnessPeriodSummary::totalSteps() const
{
    qint64 total = 0;
    for (const WellnessDaySummary &day : days)
        total += day.steps;
    return total;
}

int WellnessPeriodSummary::totalCompletedWorkouts() const
{
    int total = 0;
    for (const WellnessDaySummary &day : days)
        total += day.completedWorkouts;
    return total;
}

double WellnessPeriodSummary::totalFitnessActivityMinutes() const
{
    double total = 0;
    for (const WellnessDaySummary &day : days)
        total += day.fitnessActivityMinutes;
    return total;
}

int WellnessPeriodSummary::sleepTrackedDays() const
{
    return countDays(days, sleepTracked);
}

int WellnessPeriodSummary::energyTrackedDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.energy.has_value(); });
}

int WellnessPeriodSummary::moodTrackedDays() const
{
    // A day with both moods counts once, so this can exceed the number of days behind either mood
    // average.
    return countDays(days, [](const WellnessDaySummary &d) { return d.morningMood || d.nightlyMood; });
}

int WellnessPeriodSummary::nightlyReviewDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.nightlyReviewCount > 0; });
}

int WellnessPeriodSummary::cycleTrackedDays() const
{
    return countDays(days, cycleTracked);
}

int WellnessPeriodSummary::observedCycleBleedingDays() const
{
    return countDays(days, [](const WellnessDaySummary &d) { return d.observedCycleBleeding; });
}

double WellnessPeriodSummary::averageCaloriesOnTrackedDays() const
{
    return averageOnTrackedDays(
        days, [](const WellnessDaySummary &d) { return d.foodEntryCount > 0; },
        [](const WellnessDaySummary &d) { return d.calories; });
}

double WellnessPeriodSummary::averageCalorieProgressOnTrackedDays() const
{
    return averageOnTrackedDays(
        days, [](const WellnessDaySummary &d) { return d.foodEntryCount > 0; },
        [](const WellnessDaySummary &d) { return d.calorieProgress(); });
}

double WellnessPeriodSummary::averageWaterMlOnTrackedDays() const
{
    return averageOnTrackedDays(
        days, [](const WellnessDaySummary &d) { return d.waterEntryCount > 0; },
        [](const WellnessDaySummary &d) { return d.waterMl; });
}

double WellnessPeriodSummary::averageSleepMinutesOnTrackedDays() const
{
    return averageOnTrackedDays(days, sleepTracked, [](const WellnessDaySummary &d) { return *d.sleepMinutes; });
}

double WellnessPeriodSummary::averageEnergyOnTrackedDays() const
{
    return averageNullable(days, [](const WellnessDaySummary &d) { return d.energy; });
}

double WellnessPeriodSummary::averageMorningMoodOnTrackedDays() const
{
    return averageNullable(days, [](const WellnessDaySummary &d) { return d.morningMood; });
}

double WellnessPeriodSummary::averageNightlyMoodOnTrackedDays() const
{
    return averageNullable(days, [](const WellnessDaySummary &d) { return d.nightlyMood; });
}

} // namespace vevuvi
