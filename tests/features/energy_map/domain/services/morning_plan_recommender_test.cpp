// The day's plan from a morning check-in.
#include "features/energy_map/domain/services/morning_plan_recommender.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::PersianTextEq;

// Sleep left out stays an empty optional, which the recommender treats differently from a low
// value. Fields not set here keep their defaults.
MorningCheckIn checkIn(int mood, int energy, int focus, int stress, std::optional<int> minutes = std::nullopt,
                       std::optional<int> quality = std::nullopt)
{
    MorningCheckIn c;
    c.moodScore = mood;
    c.energyScore = energy;
    c.focusScore = focus;
    c.stressScore = stress;
    c.sleepMinutes = minutes;
    c.sleepQuality = quality;
    return c;
}

// The score, the level and the habit flag are checked apart, because two plans can share score and
// level and still differ in the flag.
struct PlanCase {
    const char *name;
    MorningCheckIn checkIn;
    int capacityScore;
    DailyCapacityLevel level;
    bool minimumHabits;
};

class MorningPlanRecommenderTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(MorningPlanRecommenderTest, PicksThePlanOfTheScore)
{
    const MorningPlanRecommendation plan = MorningPlanRecommender().call(GetParam().checkIn);
    EXPECT_EQ(plan.capacityScore, GetParam().capacityScore);
    EXPECT_EQ(plan.level, GetParam().level);
    EXPECT_EQ(plan.useMinimumHabits, GetParam().minimumHabits);
}

// Both sleep answers together weigh 0.32. When they are missing, the sum is divided by the
// remaining 0.68, so the score stays on the same scale: sixes with stress 4 give 6.54 with sleep
// and 6.15 without. Stress counts against the score at 0.1 a point: raising it from 4 to 7 takes
// 4.18 down to 3.88, which still rounds to 6 but turns the minimum habits on. The worst answers
// still score 3, the floor.
INSTANTIATE_TEST_SUITE_P(
    CheckIns, MorningPlanRecommenderTest,
    ::testing::Values(
        // 6.54 / 1.0.
        PlanCase{"goodWithSleep", checkIn(6, 6, 6, 4, 420, 6), 7, DailyCapacityLevel::good, false},
        // 4.18 / 0.68 = 6.15.
        PlanCase{"moderateWithoutSleep", checkIn(6, 6, 6, 4), 6, DailyCapacityLevel::moderate, false},
        PlanCase{"moderateLowEnergy", checkIn(7, 4, 7, 3), 6, DailyCapacityLevel::moderate, true},
        // 3.88 / 0.68 = 5.71.
        PlanCase{"moderateStressed", checkIn(6, 6, 6, 7), 6, DailyCapacityLevel::moderate, true},
        PlanCase{"lowKeepsThree", checkIn(1, 1, 1, 10), 3, DailyCapacityLevel::low, true},
        // 5.78 / 0.68 = 8.5 exactly: halves round up.
        PlanCase{"halfRoundsUp", checkIn(8, 9, 9, 4), 9, DailyCapacityLevel::high, false},
        // 900 minutes clamp to 10: (3.92 + 1.6 + 1.6) / 1.0 = 7.12.
        PlanCase{"longSleepClamps", checkIn(5, 5, 5, 4, 900, 10), 7, DailyCapacityLevel::good, false}),
    [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

TEST(MorningPlanTextsTest, LabelsAndSummariesFollowThePlanAndTheSleep)
{
    const MorningPlanRecommender recommender;
    // The goodWithSleep answers of the table: three rounds of 40 minutes with 8 minutes of rest.
    // The numbers in the label are written in Persian digits.
    EXPECT_THAT(recommender.call(checkIn(6, 6, 6, 4, 420, 6)).focusLabel(),
                PersianTextEq(u"۳ راند ۴۰ دقیقه‌ای با ۸ دقیقه استراحت"_s));
    // The worst answer to each score. Stress runs the other way from the rest, so its worst value
    // is 10.
    const MorningPlanRecommendation low = recommender.call(checkIn(1, 1, 1, 10));
    EXPECT_THAT(
        low.summary,
        PersianTextEq(
            u"انرژی، تمرکز یا فشار ذهنی امروز نشان می‌دهد ظرفیتت محدود است. هدف امروز حفظ حرکت بدون فشار اضافه است."_s));
    EXPECT_EQ(low.tips.size(), 4);
    EXPECT_EQ(low.focusLabel(), u"۲ راند ۲۰ دقیقه‌ای با ۵ دقیقه استراحت"_s);
    // The best answers, with stress at 1 and eight hours of sleep, must reach the longest plan:
    // four rounds of 50 minutes.
    const MorningPlanRecommendation high = recommender.call(checkIn(10, 10, 10, 1, 480, 10));
    EXPECT_EQ(high.level, DailyCapacityLevel::high);
    EXPECT_THAT(
        high.summary,
        PersianTextEq(
            u"خواب، انرژی و تمرکز امروز در وضعیت خوبی هستند. زمان مناسبی برای پیشبرد کارهای سخت و معنادار است."_s));
    EXPECT_EQ(high.focusLabel(), u"۴ راند ۵۰ دقیقه‌ای با ۱۰ دقیقه استراحت"_s);
}

} // namespace
} // namespace vevuvi
