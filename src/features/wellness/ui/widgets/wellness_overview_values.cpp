/*
 * Turns the period summary, the goals and the feature switches into ready-made texts, icon names
 * and opacities for the overview's widgets. The functions keep no state between calls, and share a
 * few fixed texts for off, unset and missing values. Numbers pass through fa or fa1, which round
 * where needed before converting the digits. A switched-off domain keeps its place in the metric,
 * goal and link lists and is marked as disabled, so list positions don't depend on the switches.
 */
#include "features/wellness/ui/widgets/wellness_overview_values.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/extensions/string_x.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::wellness_overview {
namespace {

// More than a text: isSet compares against it to tell a goal without a value, so goal builders
// must return exactly this string for an unset goal.
const QString kUnset = u"تنظیم نشده"_s;
const QString kOff = u"غیرفعال"_s;
const QString kNone = u"—"_s;

// The entry of a switched-off domain: no detail, and enabled is false. No figure of the summary is
// read for it.
MetricData off(const QString &icon, const QString &label)
{
    return MetricData{icon, label, kOff, QString(), false};
}

// With 5 tracked days in a period of 7 this reads "5 of 7 days recorded", in Persian digits.
QString recordedOf(int tracked, int days)
{
    return fa(tracked) + u" از "_s + fa(days) + u" روز ثبت"_s;
}

} // namespace

qint64 roundHalfAway(double value)
{
    return qint64(std::round(value));
}

QString fa(qint64 number)
{
    return StringX::toPersianDigits(QString::number(number));
}

QString fa1(double value)
{
    double tenths = std::round(value * 10) / 10;
    // A small negative such as -0.04 rounds to negative zero, which equals 0 yet keeps its sign
    // when printed; assigning 0 drops the sign.
    if (tenths == 0)
        tenths = 0; // no "-0.0"
    return StringX::toPersianNumberText(QString::number(tenths, 'f', 1));
}

QString durationLabel(int minutes)
{
    if (minutes < 1)
        return u"۰ دقیقه"_s;
    // 450 minutes give 7 and 30, the short form with both parts; 120 give 2 and 0, hours alone; 45
    // give 0 and 45, minutes alone.
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return fa(rest) + u" دقیقه"_s;
    if (rest == 0)
        return fa(hours) + u" ساعت"_s;
    return fa(hours) + u"س "_s + fa(rest) + u"د"_s;
}

// Each branch appends the same number of entries whether its domain is on or off, which keeps the
// grid at eight cards in a fixed order. In an enabled card a dash means nothing was recorded, as
// distinct from a recorded zero.
QList<MetricData> metrics(const WellnessPeriodSummary &s, const WellnessFeatureAvailability &a)
{
    const int days = int(s.days.size());
    QList<MetricData> list;

    if (!a.nutrition) {
        list.append(off(u"restaurant_menu_rounded"_s, u"تغذیه"_s));
    } else {
        // The tracked count is tested first, so the average is asked for only when there are days
        // to average over. The detail still shows the zero count against the period's length.
        const int tracked = s.nutritionTrackedDays();
        list.append({u"restaurant_menu_rounded"_s, u"تغذیه"_s,
                     tracked == 0 ? kNone : fa(roundHalfAway(s.averageCaloriesOnTrackedDays())) + u" kcal"_s,
                     recordedOf(tracked, days), true});
    }

    if (!a.water) {
        list.append(off(u"water_drop_rounded"_s, u"آب"_s));
    } else {
        const int tracked = s.hydrationTrackedDays();
        // The summary holds millilitres and the card shows litres: an average of 1840 becomes 1.84
        // and is shown as 1.8.
        list.append({u"water_drop_rounded"_s, u"آب"_s,
                     tracked == 0 ? kNone : fa1(s.averageWaterMlOnTrackedDays() / 1000) + u" لیتر"_s,
                     tracked == 0 ? u"هنوز ثبت نشده"_s : fa(s.hydrationGoalReachedDays()) + u" روز رسیدن به هدف"_s,
                     true});
    }

    if (!a.weight) {
        list.append(off(u"monitor_weight_rounded"_s, u"وزن"_s));
    } else {
        // No change value means there is nothing to compare, so the detail falls back to the
        // number of measured days. Otherwise the sign is written by hand and the size formatted
        // from the absolute value, which avoids a second minus: -1.2 gives "−" and 1.2. No change
        // at all counts as "+".
        const std::optional<double> change = s.weightChangeKg();
        QString detail;
        if (!change)
            detail = fa(s.weightTrackedDays()) + u" روز اندازه‌گیری"_s;
        else
            detail = (*change >= 0 ? u"+"_s : u"−"_s) + fa1(std::abs(*change)) + u" kg در بازه"_s;
        list.append({u"monitor_weight_rounded"_s, u"وزن"_s, s.lastWeightKg ? fa1(*s.lastWeightKg) + u" kg"_s : kNone,
                     detail, true});
    }

    if (!a.sports) {
        list.append(off(u"fitness_center_rounded"_s, u"فعالیت"_s));
    } else {
        const int tracked = s.fitnessTrackedDays();
        // One day with steps is enough to switch the detail from activity minutes to the step
        // total; the two are never shown together.
        const QString detail = s.stepTrackedDays() == 0
                                   ? fa(roundHalfAway(s.totalFitnessActivityMinutes())) + u" دقیقه فعالیت"_s
                                   : fa(s.totalSteps()) + u" قدم ثبت‌شده"_s;
        list.append(
            {u"fitness_center_rounded"_s, u"فعالیت"_s, tracked == 0 ? kNone : fa(tracked) + u" روز"_s, detail, true});
    }

    // One switch governs three cards, so the off branch has to add all three to keep the cycle
    // card in eighth place.
    if (!a.sleepMood) {
        list.append(off(u"bedtime_rounded"_s, u"خواب"_s));
        list.append(off(u"bolt_rounded"_s, u"انرژی"_s));
        list.append(off(u"sentiment_satisfied_rounded"_s, u"حال روزانه"_s));
    } else {
        const int sleep = s.sleepTrackedDays();
        list.append({u"bedtime_rounded"_s, u"خواب"_s,
                     sleep == 0 ? kNone : durationLabel(int(roundHalfAway(s.averageSleepMinutesOnTrackedDays()))),
                     recordedOf(sleep, days), true});
        const int energy = s.energyTrackedDays();
        list.append({u"bolt_rounded"_s, u"انرژی"_s,
                     energy == 0 ? kNone : fa1(s.averageEnergyOnTrackedDays()) + u" / ۱۰"_s,
                     fa(energy) + u" روز چک‌این"_s, true});
        const int mood = s.moodTrackedDays();
        // Nightly and morning moods are not mixed: a single nightly review in the period makes the
        // nightly average the one shown. The day count beside it comes from moodTrackedDays,
        // whichever average was chosen.
        const double average =
            s.nightlyReviewDays() > 0 ? s.averageNightlyMoodOnTrackedDays() : s.averageMorningMoodOnTrackedDays();
        list.append({u"sentiment_satisfied_rounded"_s, u"حال روزانه"_s,
                     mood == 0 ? kNone : fa1(average) + u" میانگین"_s, fa(mood) + u" روز دارای داده"_s, true});
    }

    if (!a.cycle) {
        list.append(off(u"autorenew_rounded"_s, u"پریود"_s));
    } else {
        const int tracked = s.cycleTrackedDays();
        list.append({u"autorenew_rounded"_s, u"پریود"_s, tracked == 0 ? kNone : fa(tracked) + u" روز"_s,
                     tracked == 0 ? u"هنوز ثبت نشده"_s : fa(s.observedCycleBleedingDays()) + u" روز ثبت خونریزی"_s,
                     true});
    }
    return list;
}

bool GoalItemData::isSet() const
{
    return enabled && value != kUnset;
}

double GoalItemData::opacity() const
{
    // Tested before isSet, which is false for a disabled item too and would give it the opacity of
    // an unset goal.
    if (!enabled)
        return 0.38;
    return isSet() ? 1.0 : 0.66;
}

QString weightGoalLabel(const std::optional<WellnessGoalOverview> &goals)
{
    // A range needs both bounds; one alone counts as unset. The returned kUnset is what isSet
    // looks for.
    if (!goals || !goals->targetWeightMinKg || !goals->targetWeightMaxKg)
        return kUnset;
    return fa1(*goals->targetWeightMinKg) + u"–"_s + fa1(*goals->targetWeightMaxKg) + u" کیلو"_s;
}

QList<GoalItemData> goalItems(const std::optional<WellnessGoalOverview> &goals, const WellnessPeriodSummary &summary,
                              const WellnessFeatureAvailability &a)
{
    // The choice is made on the goal overview as a whole, not value by value: if it exists with a
    // calorie goal of 0, the item is unset even when the summary has a goal of 2000.
    const double calories = goals ? goals->calorieGoal : summary.calorieGoal;
    const double water = goals ? goals->waterGoalMl : summary.waterGoalMl;
    // Steps have no counterpart taken from the summary, so without a goal overview, or with a goal
    // below 1, they stay unset.
    QString steps = kUnset;
    if (goals && goals->stepGoal && *goals->stepGoal >= 1)
        steps = fa(*goals->stepGoal) + u" قدم"_s;
    return {
        {u"restaurant_rounded"_s, u"کالری"_s,
         !a.nutrition ? kOff : (calories > 0 ? fa(roundHalfAway(calories)) + u" کالری"_s : kUnset), a.nutrition},
        {u"water_drop_rounded"_s, u"آب"_s,
         !a.water ? kOff : (water > 0 ? fa(roundHalfAway(water)) + u" میلی‌لیتر"_s : kUnset), a.water},
        {u"directions_walk_rounded"_s, u"قدم"_s, !a.sports ? kOff : steps, a.sports},
        {u"monitor_weight_rounded"_s, u"وزن"_s, !a.weight ? kOff : weightGoalLabel(goals), a.weight},
    };
}

// Sleep with energy and the nightly review are separate links under the same sleepMood switch, so
// they go on and off together.
QList<HealthLinkData> healthLinks(const WellnessFeatureAvailability &a)
{
    return {
        {u"تغذیه"_s, u"غذا، کالری و ماکروها"_s, u"restaurant_menu_rounded"_s, a.nutrition},
        {u"آب"_s, u"مصرف روزانه و هدف آب"_s, u"water_drop_rounded"_s, a.water},
        {u"وزن"_s, u"ثبت‌ها و روند وزن"_s, u"monitor_weight_rounded"_s, a.weight},
        {u"فعالیت بدنی"_s, u"فعالیت، تمرین و قدم‌ها"_s, u"fitness_center_rounded"_s, a.sports},
        {u"خواب و انرژی"_s, u"خواب و چک‌این صبح"_s, u"bedtime_rounded"_s, a.sleepMood},
        {u"مرور شبانه"_s, u"حال، تمرکز و جمع‌بندی روز"_s, u"nights_stay_rounded"_s, a.sleepMood},
        {u"پریود"_s, u"ثبت‌های شخصی پریود"_s, u"autorenew_rounded"_s, a.cycle},
    };
}

double coverageOpacity(int count)
{
    if (count <= 0)
        return 0;
    // One domain gives 0.26, four give 0.5 and eight reach the cap of 0.82, where higher counts
    // stay.
    return std::clamp(0.18 + 0.08 * count, 0.18, 0.82);
}

QString coverageDayNumber(const DateTime &date)
{
    return fa(PersianDateConverter::fromGregorian(date).day());
}

QString coverageTooltip(const WellnessDaySummary &day, int count)
{
    return DateFormatter::format(day.date, AppDateFormatStyle::compact) + u" • "_s + fa(count) + u" حوزه"_s;
}

QString insightIcon(WellnessInsightKind kind)
{
    // There is no default label, so compilers that check enum switches can point out a kind added
    // later without an icon; until it has one, it gets the general icon after the switch.
    switch (kind) {
    case WellnessInsightKind::consistency:
        return u"layers_rounded"_s;
    case WellnessInsightKind::nutrition:
        return u"restaurant_menu_rounded"_s;
    case WellnessInsightKind::hydration:
        return u"water_drop_rounded"_s;
    case WellnessInsightKind::weight:
        return u"monitor_weight_rounded"_s;
    case WellnessInsightKind::activity:
        return u"directions_run_rounded"_s;
    case WellnessInsightKind::sleep:
        return u"bedtime_rounded"_s;
    case WellnessInsightKind::energy:
        return u"bolt_rounded"_s;
    case WellnessInsightKind::mood:
        return u"sentiment_satisfied_rounded"_s;
    case WellnessInsightKind::crossFeature:
        return u"hub_rounded"_s;
    }
    return u"insights_rounded"_s;
}

int dataDays(const WellnessPeriodSummary &summary, const WellnessFeatureAvailability &availability)
{
    // A day counts once however many domains it has data in. Availability makes the decision, so
    // the result can change with the switches while the summary stays the same.
    return int(std::count_if(summary.days.begin(), summary.days.end(),
                             [&](const WellnessDaySummary &day) { return availability.hasDataForDay(day); }));
}

} // namespace vevuvi::wellness_overview
