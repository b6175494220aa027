#pragma once

#include "core/datetime/date_time.h"

#include <QList>

#include <optional>

namespace vevuvi {

// One local calendar day of the health records, reduced to counts, sums and chosen values.
struct WellnessDaySummary {
    // Local midnight.
    DateTime date;
    // The goals in force when the summary was built; the same on every day of a period.
    double calorieGoal = 0;
    double waterGoalMl = 0;

    double calories = 0;
    int foodEntryCount = 0;
    double waterMl = 0;
    int waterEntryCount = 0;
    // The day's latest weigh-in.
    std::optional<double> weightKg;
    int weightEntryCount = 0;
    int fitnessActivityCount = 0;
    double fitnessActivityMinutes = 0;
    int completedWorkouts = 0;
    // The highest count among the day's step records.
    qint64 steps = 0;
    int stepRecordCount = 0;
    int checkInCount = 0;
    std::optional<double> morningMood;
    std::optional<double> energy;
    // The night that ended on the day.
    std::optional<int> sleepMinutes;
    int nightlyReviewCount = 0;
    std::optional<double> nightlyMood;
    int cycleLogCount = 0;
    bool observedCycleBleeding = false;
    bool cycleStarted = false;

    bool hasFitnessData() const;
    // calories ÷ goal within 0..10; 0 without a positive goal.
    double calorieProgress() const;
    bool hydrationGoalReached() const;
    bool hasAnyData() const;
};

// A run of consecutive local days, one summary each, with the period's first and last weigh-in.
// Every count and average walks the days again; averages are over tracked days only, 0 when none.
struct WellnessPeriodSummary {
    DateTime from;
    // Inclusive; never before `from`.
    DateTime to;
    double calorieGoal = 0;
    double waterGoalMl = 0;
    // One per calendar day from `from` to `to`, in date order.
    QList<WellnessDaySummary> days;
    std::optional<double> firstWeightKg;
    std::optional<DateTime> firstWeightAt;
    std::optional<double> lastWeightKg;
    std::optional<DateTime> lastWeightAt;

    bool hasAnyData() const;
    int nutritionTrackedDays() const;
    int hydrationTrackedDays() const;
    int hydrationGoalReachedDays() const;
    double hydrationGoalReachedRate() const;
    int weightTrackedDays() const;
    // Absent unless two different weigh-in times bound the period.
    std::optional<double> weightChangeKg() const;
    int fitnessTrackedDays() const;
    int stepTrackedDays() const;
    qint64 totalSteps() const;
    int totalCompletedWorkouts() const;
    double totalFitnessActivityMinutes() const;
    int sleepTrackedDays() const;
    int energyTrackedDays() const;
    int moodTrackedDays() const;
    int nightlyReviewDays() const;
    int cycleTrackedDays() const;
    int observedCycleBleedingDays() const;
    double averageCaloriesOnTrackedDays() const;
    double averageCalorieProgressOnTrackedDays() const;
    double averageWaterMlOnTrackedDays() const;
    double averageSleepMinutesOnTrackedDays() const;
    double averageEnergyOnTrackedDays() const;
    double averageMorningMoodOnTrackedDays() const;
    double averageNightlyMoodOnTrackedDays() const;
};

} // namespace vevuvi
