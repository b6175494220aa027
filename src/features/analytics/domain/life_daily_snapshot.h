#pragma once

#include "core/datetime/date_only.h"
#include "core/datetime/date_time.h"

#include <algorithm>
#include <optional>

namespace vevuvi {

// One calendar day joined from every feature's records: counts start at 0, sums at 0.0,
// optional readings absent and flags false. `date` is the day's local midnight.
struct LifeDailySnapshot {
    DateTime date;
    int tasksPlanned = 0;
    int tasksCompleted = 0;
    int taskBlocksPlanned = 0;
    int taskBlocksCompleted = 0;
    int focusMinutes = 0;
    int focusSessions = 0;
    int habitsScheduled = 0;
    int habitCompletions = 0;
    int steps = 0;
    int activityMinutes = 0;
    double activityCalories = 0.0;
    std::optional<int> sleepMinutes;
    std::optional<int> sleepQuality;
    std::optional<int> moodScore;
    std::optional<int> energyScore;
    std::optional<int> stressScore;
    double waterMl = 0.0;
    double calories = 0.0;
    double proteinGrams = 0.0;
    double fatGrams = 0.0;
    double carbohydrateGrams = 0.0;
    std::optional<double> weightKg;
    int calendarEvents = 0;
    int calendarMinutes = 0;
    int studyMinutes = 0;
    int studySessions = 0;
    int readingMinutes = 0;
    int pagesRead = 0;
    int goalProgressEntries = 0;
    std::optional<int> reviewMoodScore;
    std::optional<int> reviewFocusScore;
    std::optional<int> reviewAnxietyScore;
    bool hasBleeding = false;
    int cycleBurden = 0;
    int medicationsTaken = 0;
    int medicationsSkipped = 0;
    bool onTrip = false;
    int budgetTransactions = 0;
    bool hasTaskData = false;
    bool hasFocusData = false;
    bool hasHabitData = false;
    bool hasStepData = false;
    bool hasActivityData = false;
    bool hasActivityCalories = false;
    bool hasWaterData = false;
    bool hasNutritionData = false;
    bool hasWeightData = false;
    bool hasCalendarData = false;
    bool hasStudyData = false;
    bool hasReadingData = false;
    bool hasGoalData = false;
    bool hasReviewData = false;
    bool hasCycleData = false;
    bool hasMedicationData = false;
    // Set on every day of a window once the user has any trip, cancelled ones included.
    bool hasTravelData = false;
    bool hasBudgetData = false;

    // The day with nothing recorded.
    static LifeDailySnapshot empty(const DateTime &date) { return LifeDailySnapshot{.date = date}; }

    // `date` at local midnight of its own year, month and day.
    DateTime normalizedDate() const { return dateOnly(date); }

    // Completed over the larger of planned and completed, within 0..1; 0 when both are 0.
    double taskCompletionRate() const
    {
        const int base = std::max(tasksPlanned, tasksCompleted);
        return base <= 0 ? 0.0 : std::clamp(double(tasksCompleted) / base, 0.0, 1.0);
    }

    // Completions over scheduled habits, within 0..1; 0 when none was scheduled.
    double habitCompletionRate() const
    {
        return habitsScheduled <= 0 ? 0.0 : std::clamp(double(habitCompletions) / habitsScheduled, 0.0, 1.0);
    }

    // Whether anything at all was recorded on the day. Travel counts on the days spent on a
    // trip, not on every day once a trip exists.
    bool hasAnyRealData() const
    {
        return hasTaskData || hasFocusData || hasHabitData || hasStepData || hasActivityData || hasWaterData
               || hasNutritionData || hasWeightData || hasCalendarData || hasStudyData || hasReadingData || hasGoalData
               || hasReviewData || hasCycleData || hasMedicationData || onTrip || hasBudgetData
               || sleepMinutes.has_value() || sleepQuality.has_value() || moodScore.has_value()
               || energyScore.has_value() || stressScore.has_value() || reviewMoodScore.has_value()
               || reviewAnxietyScore.has_value();
    }

    friend bool operator==(const LifeDailySnapshot &, const LifeDailySnapshot &) = default;
};

} // namespace vevuvi
