/*
 * Computes four independent sections from values that are already loaded; nothing here reads
 * storage. Water and nutrition work alike: they keep the entries of the day, sum them all, then
 * list only the newest few. Weight looks at its whole input and at a rolling week, and wellbeing
 * chooses between two records. Figures that cannot be computed are mostly written as null, while
 * the rates of water and nutrition always hold a number from 0 to 1.
 */
#include "features/home_widgets/snapshot/home_widget_health_sections.h"

#include "core/shared/enum_names.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qsizetype kRecentIntakeLimit = 6;
constexpr qsizetype kWeightTrendLimit = 7;
constexpr qsizetype kFoodEntryLimit = 5;

// Keeps a missing figure apart from a real 0 by writing null.
Value optionalReal(const std::optional<double> &value)
{
    return value ? Value(*value) : Value();
}

} // namespace

ValueMap homeWidgetWaterSection(const HydrationSettings &settings, const QList<WaterIntake> &intakes,
                                const DayBoundary &today)
{
    QList<WaterIntake> todays;
    double amount = 0.0;
    for (const WaterIntake &intake : intakes) {
        // The day includes its first instant and excludes the next midnight, so an intake at
        // exactly 00:00 belongs to one day only.
        if (intake.consumedAt.isBefore(today.start()) || !intake.consumedAt.isBefore(today.endExclusive()))
            continue;
        amount += intake.amountMl;
        todays.append(intake);
    }
    std::stable_sort(todays.begin(), todays.end(),
                     [](const WaterIntake &a, const WaterIntake &b) { return a.consumedAt.isAfter(b.consumedAt); });
    // The floor of 1 keeps the division below defined. It is also the goal that gets written: a
    // setting of 0 shows as 1, and any intake of 1 ml or more then gives a rate of 1.0.
    const double goal = std::max(1.0, settings.dailyGoalMl);
    ValueList recent;
    // The limit shortens only this list. With eight intakes today, "entryCount" is 8 and the
    // amount covers all eight, but six are listed.
    for (qsizetype i = 0; i < todays.size() && i < kRecentIntakeLimit; ++i)
        recent.append(ValueMap{{u"amountMl"_s, todays.at(i).amountMl}, {u"at"_s, todays.at(i).consumedAt}});
    // Only the rate is capped: 2500 of 2000 ml gives 1.0, while "amountMl" stays 2500. "lastAt"
    // relies on the newest-first order made above.
    return ValueMap{{u"amountMl"_s, amount},
                    {u"goalMl"_s, goal},
                    {u"rate"_s, std::clamp(amount / goal, 0.0, 1.0)},
                    {u"entryCount"_s, qint64(todays.size())},
                    {u"lastAt"_s, todays.isEmpty() ? Value() : Value(todays.first().consumedAt)},
                    {u"recent"_s, recent}};
}

// The entries are taken by value, so sorting them leaves the caller's list as it was. Everything
// below depends on that newest-first order.
ValueMap homeWidgetWeightSection(const WeightSettings &settings, QList<WeightEntry> entries, const DateTime &now)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WeightEntry &a, const WeightEntry &b) { return a.recordedAt.isAfter(b.recordedAt); });
    const std::optional<double> latest =
        entries.isEmpty() ? std::nullopt : std::optional<double>(entries.first().weightKg);
    const std::optional<double> previous =
        entries.size() < 2 ? std::nullopt : std::optional<double>(entries.at(1).weightKg);

    std::optional<double> bmi;
    // A height of 0 or less gives no BMI, which avoids dividing by zero. For 81 kg at 180 cm: 1.8
    // * 1.8 = 3.24, and 81 / 3.24 = 25.
    if (latest && settings.heightCm && *settings.heightCm > 0) {
        const double metres = *settings.heightCm / 100.0;
        bmi = *latest / (metres * metres);
    }
    std::optional<double> targetDistance;
    // Needs both ends of the band. The distance is never negative and does not tell the side: for
    // 60 to 70 kg, 58 gives 2, 73 gives 3 and 65 gives 0.
    if (latest && settings.targetMinKg && settings.targetMaxKg) {
        if (*latest < *settings.targetMinKg)
            targetDistance = *settings.targetMinKg - *latest;
        else if (*latest > *settings.targetMaxKg)
            targetDistance = *latest - *settings.targetMaxKg;
        else
            targetDistance = 0.0;
    }
    // Entries are newest first: the week's newest is its first, its oldest its last.
    const DateTime weekStart = now - std::chrono::hours(7 * 24);
    // Both pointers refer into `entries`, so the list must not be changed or sorted again before
    // the weekly delta is taken.
    const WeightEntry *weekNewest = nullptr;
    const WeightEntry *weekOldest = nullptr;
    qsizetype inWeek = 0;
    for (const WeightEntry &entry : entries) {
        // The week is the last 168 hours before `now`, not calendar days. An entry exactly at its
        // start still counts.
        if (entry.recordedAt.isBefore(weekStart))
            continue;
        if (!weekNewest)
            weekNewest = &entry;
        weekOldest = &entry;
        ++inWeek;
    }
    // One entry gives no change, so two are required. Newest minus oldest makes a loss negative:
    // 81.2 kg followed by 80.5 kg gives -0.7.
    const std::optional<double> weeklyDelta =
        inWeek < 2 ? std::nullopt : std::optional<double>(weekNewest->weightKg - weekOldest->weightKg);

    ValueList trend;
    // Walks backwards through the newest seven, so the trend runs from oldest to newest. The index
    // must stay signed: an empty list starts it at -1 and the loop is skipped.
    for (qsizetype i = std::min(entries.size(), kWeightTrendLimit) - 1; i >= 0; --i)
        trend.append(ValueMap{{u"kg"_s, entries.at(i).weightKg}, {u"at"_s, entries.at(i).recordedAt}});

    // "deltaKg" compares the two newest entries however far apart they are, unlike
    // "weeklyDeltaKg".
    return ValueMap{
        {u"latestKg"_s, optionalReal(latest)},
        {u"recordedAt"_s, entries.isEmpty() ? Value() : Value(entries.first().recordedAt)},
        {u"deltaKg"_s, optionalReal(latest && previous ? std::optional(*latest - *previous) : std::nullopt)},
        {u"previousKg"_s, optionalReal(previous)},
        {u"heightCm"_s, optionalReal(settings.heightCm)},
        {u"bmi"_s, optionalReal(bmi)},
        {u"targetMinKg"_s, optionalReal(settings.targetMinKg)},
        {u"targetMaxKg"_s, optionalReal(settings.targetMaxKg)},
        {u"targetDistanceKg"_s, optionalReal(targetDistance)},
        {u"goalMode"_s, enumName(settings.goalMode)},
        {u"weeklyDeltaKg"_s, optionalReal(weeklyDelta)},
        {u"trend"_s, trend}};
}

ValueMap homeWidgetNutritionSection(double calorieGoal, const QList<FoodEntry> &entries, const DayBoundary &today)
{
    QList<FoodEntry> todays;
    double calories = 0.0;
    double protein = 0.0;
    double carbohydrate = 0.0;
    double fat = 0.0;
    for (const FoodEntry &entry : entries) {
        if (entry.consumedAt.isBefore(today.start()) || !entry.consumedAt.isBefore(today.endExclusive()))
            continue;
        calories += entry.calories;
        // A nutrient that was not recorded adds 0, so the totals don't show whether values were
        // missing.
        protein += entry.protein.value_or(0.0);
        carbohydrate += entry.carbohydrate.value_or(0.0);
        fat += entry.fat.value_or(0.0);
        todays.append(entry);
    }
    std::stable_sort(todays.begin(), todays.end(),
                     [](const FoodEntry &a, const FoodEntry &b) { return a.consumedAt.isAfter(b.consumedAt); });
    ValueList items;
    // Runs after the sums, so entries beyond the fifth still count towards the calories and
    // nutrients.
    for (qsizetype i = 0; i < todays.size() && i < kFoodEntryLimit; ++i) {
        const FoodEntry &entry = todays.at(i);
        items.append(ValueMap{{u"name"_s, entry.name},
                              {u"meal"_s, mealTypeLabel(entry.mealType)},
                              {u"calories"_s, entry.calories},
                              {u"consumedAt"_s, entry.consumedAt}});
    }
    // Unlike the water goal, the calorie goal is written as given. A goal of 0 or less gives a
    // rate of 0 and no division.
    return ValueMap{{u"calories"_s, calories},
                    {u"goalCalories"_s, calorieGoal},
                    {u"rate"_s, calorieGoal > 0 ? std::clamp(calories / calorieGoal, 0.0, 1.0) : 0.0},
                    {u"protein"_s, protein},
                    {u"carbohydrate"_s, carbohydrate},
                    {u"fat"_s, fat},
                    {u"entries"_s, items}};
}

ValueMap homeWidgetWellbeingSection(const std::optional<MorningCheckIn> &checkIn,
                                    const std::optional<NightlyReview> &review)
{
    const auto optionalInt = [](const std::optional<int> &value) { return value ? Value(qint64(*value)) : Value(); };
    Value mood;
    Value focus;
    // Mood and focus come from the same record and are never mixed. When a check-in exists, the
    // review's scores are ignored.
    if (checkIn) {
        mood = qint64(checkIn->moodScore);
        focus = qint64(checkIn->focusScore);
    } else if (review) {
        mood = qint64(review->moodScore);
        focus = qint64(review->focusScore);
    }
    // The review has no part in energy and sleep, so they are null without a check-in. A review
    // that has no submission time leaves "reviewSubmitted" false, yet may still have supplied mood
    // and focus.
    return ValueMap{{u"hasCheckIn"_s, checkIn.has_value()},
                    {u"energy"_s, checkIn ? Value(qint64(checkIn->energyScore)) : Value()},
                    {u"mood"_s, mood},
                    {u"focus"_s, focus},
                    {u"sleepMinutes"_s, checkIn ? optionalInt(checkIn->sleepMinutes) : Value()},
                    {u"sleepQuality"_s, checkIn ? optionalInt(checkIn->sleepQuality) : Value()},
                    {u"reviewSubmitted"_s, review.has_value() && review->submittedAt.has_value()}};
}

} // namespace vevuvi
