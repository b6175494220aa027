/*
 * Turns a period summary into a short list of Persian insight texts, ordered by importance. Each
 * helper checks whether its area has enough tracked days and then appends one insight or nothing;
 * coverage alone has no such threshold. The last number in an insight is its priority, and build
 * sorts by it in ascending order before cutting the list. The helpers share nothing but the
 * summary they read and the list they append to.
 */
#include "features/wellness/domain/wellness_insight_engine.h"
#include "core/extensions/string_x.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Applied after sorting, so the insights lost are those with the largest priority numbers.
constexpr int maxInsights = 5;

// Rounds to the nearest whole number, halves away from zero: 62.5 is shown as 63.
QString whole(double value)
{
    return StringX::persianNumber(qint64(std::round(value)));
}

QString oneDecimal(double value)
{
    return StringX::persianDecimal(value, 1);
}

void addCoverage(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    const int areas[] = {s.nutritionTrackedDays(), s.hydrationTrackedDays(), s.weightTrackedDays(),
                         s.fitnessTrackedDays(),   s.sleepTrackedDays(),     s.energyTrackedDays(),
                         s.moodTrackedDays(),      s.cycleTrackedDays()};
    // Counts areas, not days: an area tracked once weighs as much as one tracked throughout.
    // Sleep, energy and mood are three areas here, unlike in WellnessFeatureAvailability, so the
    // highest count is eight.
    const auto tracked = std::count_if(std::begin(areas), std::end(areas), [](int days) { return days > 0; });
    out.append({u"coverage"_s, WellnessInsightKind::consistency,
                u"در این بازه از "_s + StringX::persianNumber(tracked) + u" حوزه ثبت داری"_s,
                StringX::persianNumber(s.days.size()) + u" روز در این بازه بررسی شده است."_s, 10});
}

void addHydration(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    // Below three tracked days the percentage would rest on too little, so no insight is added.
    if (s.hydrationTrackedDays() < 3)
        return;
    // The rate is a fraction, scaled to a percentage: 0.75 is shown as 75.
    out.append({u"hydration-goal"_s, WellnessInsightKind::hydration,
                u"هدف آب در "_s + whole(s.hydrationGoalReachedRate() * 100)
                    + u"٪ روز‌های ثبت‌شده کامل شده"_s,
                StringX::persianNumber(s.hydrationTrackedDays()) + u" روز مصرف آب ثبت شده است."_s, 20});
}

void addNutrition(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    if (s.nutritionTrackedDays() < 3)
        return;
    // Also a fraction of the goal, averaged over the tracked days, so 0.9 is shown as 90.
    out.append({u"nutrition-goal"_s, WellnessInsightKind::nutrition,
                u"میانگین کالری ثبت‌شده "_s + whole(s.averageCalorieProgressOnTrackedDays() * 100)
                    + u"٪ هدف روزانه بوده"_s,
                StringX::persianNumber(s.nutritionTrackedDays()) + u" روز تغذیه در این بازه ثبت شده است."_s, 30});
}

void addActivity(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    // Two days are enough here, since the text reports totals and no average.
    if (s.fitnessTrackedDays() < 2)
        return;
    out.append(
        {u"activity-volume"_s, WellnessInsightKind::activity,
         StringX::persianNumber(s.fitnessTrackedDays()) + u" روز فعالیت در این بازه ثبت شده"_s,
         whole(s.totalFitnessActivityMinutes()) + u" دقیقه فعالیت مستقیم و "_s
             + StringX::persianNumber(s.totalCompletedWorkouts())
             + u" تمرین تکمیل‌شده در داده‌های ثبت‌شده دیده می‌شود."_s,
         40});
}

void addSleep(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    if (s.sleepTrackedDays() < 3)
        return;
    // The average is rounded before it is split, so the minutes can never read 60: 479.6 becomes
    // 480, which is 8 hours and no rest. 447.4 becomes 447, which is 7 hours and 27 minutes.
    const qint64 minutes = qint64(std::round(s.averageSleepMinutesOnTrackedDays()));
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    // The minutes part is left out when the rest is 0.
    const QString duration =
        rest != 0 ? StringX::persianNumber(hours) + u" ساعت و "_s + StringX::persianNumber(rest) + u" دقیقه"_s
                  : StringX::persianNumber(hours) + u" ساعت"_s;
    out.append({u"sleep-average"_s, WellnessInsightKind::sleep,
                u"میانگین خواب ثبت‌شده "_s + duration + u" بوده"_s,
                StringX::persianNumber(s.sleepTrackedDays()) + u" روز خواب در این بازه ثبت شده است."_s, 50});
}

void addWeight(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    const std::optional<double> change = s.weightChangeKg();
    // A difference needs two days, and the summary may still have no change to give; testing both
    // makes the dereference below valid.
    if (s.weightTrackedDays() < 2 || !change)
        return;
    const double c = *change;
    const QString word = c > 0 ? u"افزایش"_s : (c < 0 ? u"کاهش"_s : u"بدون تغییر"_s);
    // The title's word carries the direction, so the body shows the size without a sign: a change
    // of -1.5 reads as a decrease of 1.5.
    const QString body =
        c != 0 ? u"فاصله اولین و آخرین ثبت وزن حدود "_s + oneDecimal(std::abs(c)) + u" کیلوگرم است."_s
               : u"اولین و آخرین ثبت وزن این بازه برابر بوده‌اند."_s;
    out.append({u"weight-change"_s, WellnessInsightKind::weight,
                u"وزن ثبت‌شده در این بازه "_s + word + u" داشته"_s, body, 60});
}

void addEnergy(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    if (s.energyTrackedDays() < 3)
        return;
    out.append({u"energy-average"_s, WellnessInsightKind::energy,
                u"میانگین انرژی ثبت‌شده "_s + oneDecimal(s.averageEnergyOnTrackedDays())
                    + u" از ۱۰ بوده"_s,
                StringX::persianNumber(s.energyTrackedDays()) + u" روز انرژی در این بازه ثبت شده است."_s, 70});
}

// Splits the days with an energy value into active and quiet ones and compares the two averages.
// The text speaks of a pattern and says outright that it does not show the cause.
void addCrossFeatureEnergy(const WellnessPeriodSummary &s, QList<WellnessInsight> &out)
{
    double activeSum = 0, quietSum = 0;
    int active = 0, quiet = 0;
    for (const WellnessDaySummary &day : s.days) {
        // A day without an energy value joins neither group, so it cannot pull an average down.
        if (!day.energy)
            continue;
        // One sign of activity is enough; a step record counts whatever its number of steps.
        if (day.fitnessActivityCount > 0 || day.completedWorkouts > 0 || day.stepRecordCount > 0) {
            activeSum += *day.energy;
            ++active;
        } else {
            quietSum += *day.energy;
            ++quiet;
        }
    }
    // Each average needs at least two days, which also keeps the divisions below from dividing by
    // zero.
    if (active < 2 || quiet < 2)
        return;
    const double difference = activeSum / active - quietSum / quiet;
    // Energy of 7 and 8 on active days against 6 and 7 on quiet ones gives 7.5 - 6.5 = 1, which is
    // reported; averages of 7 and 6.5 differ by 0.5 and are not.
    if (difference == 0 || std::abs(difference) < 0.7)
        return;
    const QString word = difference > 0 ? u"بالاتر"_s : u"پایین‌تر"_s;
    out.append(
        {u"activity-energy-cooccurrence"_s, WellnessInsightKind::crossFeature,
         u"فعالیت و انرژی در ثبت‌های تو یک الگوی قابل‌دیدن دارند"_s,
         u"در روز‌های دارای فعالیت، میانگین انرژی حدود "_s
             + oneDecimal(std::abs(difference)) + u" امتیاز "_s + word
             + u" بوده. این الگو به‌تنهایی علت را مشخص نمی‌کند."_s,
         25});
}

} // namespace

QList<WellnessInsight> WellnessInsightEngine::build(const WellnessPeriodSummary &summary) const
{
    QList<WellnessInsight> insights;
    // Without this return an empty period would still get a coverage insight, one naming zero
    // areas.
    if (!summary.hasAnyData())
        return insights;
    addCoverage(summary, insights);
    addHydration(summary, insights);
    addNutrition(summary, insights);
    addActivity(summary, insights);
    addSleep(summary, insights);
    addWeight(summary, insights);
    addEnergy(summary, insights);
    addCrossFeatureEnergy(summary, insights);
    // The priorities in the helpers all differ, so it does not matter that std::sort may reorder
    // equal elements. The cross-feature insight is appended last but has 25, which puts it between
    // hydration at 20 and nutrition at 30.
    std::sort(insights.begin(), insights.end(),
              [](const WellnessInsight &a, const WellnessInsight &b) { return a.priority < b.priority; });
    // When all eight are present, coverage, hydration, cross-feature, nutrition and activity stay,
    // while sleep, weight and energy are dropped. The size test matters because resize would
    // otherwise lengthen a shorter list with blank insights.
    if (insights.size() > maxInsights)
        insights.resize(maxInsights);
    return insights;
}

} // namespace vevuvi
