// The workout texts and the reading of typed set values.
#include "features/fitness/presentation/fitness_workout_ui.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks the Persian texts that FitnessWorkoutUi builds for workouts and how it reads typed
// numbers back. Formatting runs from bare durations and distances to summaries of logged sets and
// routine targets, where the measurement type decides which values appear. Reading goes the other
// way, from text to an optional number that is empty when the text is refused. The tests share no
// state, so they can run in any order.
TEST(FitnessWorkoutUiTest, DurationsAndDistances)
{
    // Hours appear only from 3600 s on: 3725 s is 1 h, 2 min and 5 s. They don't roll over into
    // days, so 360000 s reads as 100 hours.
    const std::pair<Duration, QString> durations[] = {{95s, u"۰۱:۳۵"_s},
                                                      {3725s, u"۰۱:۰۲:۰۵"_s},
                                                      {36000s, u"۱۰:۰۰:۰۰"_s},
                                                      {360000s, u"۱۰۰:۰۰:۰۰"_s},
                                                      {0s, u"۰۰:۰۰"_s}};
    for (const auto &[d, text] : durations)
        EXPECT_EQ(FitnessWorkoutUi::durationLabel(d), text) << d.count();
    EXPECT_EQ(FitnessWorkoutUi::distanceLabel(5000), u"۵ km"_s);
    // A part of a kilometre brings two decimals, so 5200 m keeps its trailing zero, while 5000 m
    // has none.
    EXPECT_EQ(FitnessWorkoutUi::distanceLabel(5200), u"۵٫۲۰ km"_s);
    EXPECT_EQ(FitnessWorkoutUi::distanceLabel(std::nullopt), u"—"_s);
}

TEST(FitnessWorkoutUiTest, SetSummariesByMeasurement)
{
    using T = ExerciseMeasurementType;
    // Every measurement is filled in, so a row also proves that values foreign to its type are
    // left out.
    WorkoutSet logged;
    logged.weightKg = 62.5;
    logged.reps = 12;
    logged.duration = 95s;
    logged.distanceMeters = 5200;
    // Unset weight, reps and duration print as zero, but an unset distance prints as a dash. The
    // custom type joins just the values that are set and has its own text when there are none.
    const struct {
        T type;
        WorkoutSet set;
        QString text;
    } rows[] = {
        {T::weightAndReps, WorkoutSet{}, u"۰ kg × ۰"_s},
        {T::weightAndReps, logged, u"۶۲٫۵ kg × ۱۲"_s},
        {T::repsOnly, logged, u"۱۲ تکرار"_s},
        {T::duration, logged, u"۰۱:۳۵"_s},
        {T::distanceAndDuration, WorkoutSet{}, u"— • ۰۰:۰۰"_s},
        {T::weightAndDuration, logged, u"۶۲٫۵ kg • ۰۱:۳۵"_s},
        {T::distance, logged, u"۵٫۲۰ km"_s},
        {T::custom, WorkoutSet{}, u"بدون مقدار"_s},
        {T::custom, logged, u"۶۲٫۵ kg • ۱۲ تکرار • ۰۱:۳۵ • ۵٫۲۰ km"_s},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FitnessWorkoutUi::setSummary(row.set, row.type), row.text) << int(row.type);
}

TEST(FitnessWorkoutUiTest, RoutineTargets)
{
    RoutineSetTemplate range;
    range.minReps = 8;
    range.maxReps = 12;
    range.targetWeightKg = 60;
    EXPECT_EQ(FitnessWorkoutUi::targetSummary(range, ExerciseMeasurementType::weightAndReps), u"۶۰ kg • ۸–۱۲ تکرار"_s);
    // A weight is not a target of a reps-only exercise.
    EXPECT_EQ(FitnessWorkoutUi::targetSummary(range, ExerciseMeasurementType::repsOnly), u"۸–۱۲ تکرار"_s);
    // With no lower bound, or with equal bounds, a single number stands in place of a range.
    RoutineSetTemplate top;
    top.maxReps = 10;
    EXPECT_EQ(FitnessWorkoutUi::targetSummary(top, ExerciseMeasurementType::repsOnly), u"۱۰ تکرار"_s);
    top.minReps = 10;
    EXPECT_EQ(FitnessWorkoutUi::targetSummary(top, ExerciseMeasurementType::repsOnly), u"۱۰ تکرار"_s);
    EXPECT_EQ(FitnessWorkoutUi::targetSummary(RoutineSetTemplate{}, ExerciseMeasurementType::custom), QString());
}

TEST(FitnessWorkoutUiTest, TypedValuesInAnyDigitsAndDecimalPoint)
{
    // Persian and Arabic digits both count, and so do three decimal marks. Signs and exponents are
    // refused. The expected values are exact in binary, so comparing doubles with equality is
    // sound here.
    const std::pair<QString, std::optional<double>> reals[] = {
        {u"۶۲٫۵"_s, 62.5},       {u"62,5"_s, 62.5},          {u"٦٢.٥"_s, 62.5},     {u" 5. "_s, 5.0},
        {u".5"_s, 0.5},          {u"1.2.3"_s, std::nullopt}, {u""_s, std::nullopt}, {u"."_s, std::nullopt},
        {u"-3"_s, std::nullopt}, {u"1e3"_s, std::nullopt}};
    for (const auto &[text, value] : reals)
        EXPECT_EQ(FitnessWorkoutUi::readReal(text), value) << text.toStdString();
    // A decimal point is refused even when the value is whole, and 99999999999 is beyond a 32-bit
    // int, so it gives nothing rather than a wrapped number.
    const std::pair<QString, std::optional<int>> wholes[] = {{u"۱۲"_s, 12},
                                                             {u"٠٧"_s, 7},
                                                             {u"12.0"_s, std::nullopt},
                                                             {u"99999999999"_s, std::nullopt},
                                                             {u""_s, std::nullopt}};
    for (const auto &[text, value] : wholes)
        EXPECT_EQ(FitnessWorkoutUi::readWhole(text), value) << text.toStdString();
}

} // namespace
} // namespace vevuvi
