/*
 * Builds the content of one measure's detail screen: headline, chart series, stats, insight texts
 * and a comparison with the previous period. `build` groups the current days into
 * LifeTrendBuckets, wraps them with both day lists in a Frame and calls the builder for the
 * metric. Each builder starts from Frame::start, folds the buckets for the chart and the plain day
 * list for the figures, then adds its texts. The previous days feed the comparison alone.
 * Has-flags and optional fields decide whether a day counts, which keeps a missing record apart
 * from a real zero; the headline stays a dash when no day counts towards it.
 */
#include "features/analytics/domain/life_trend_metric_detail.h"

#include "core/datetime/persian_date_converter.h"
#include "core/extensions/string_x.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/domain/life_trend_buckets.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Day = LifeDailySnapshot;
using Test = std::function<bool(const Day &)>;
using Value = std::function<double(const Day &)>;
using Detail = LifeTrendMetricDetail;

// Shown in place of a figure that has no data behind it, so that it is not read as zero.
const QString kDash = u"—"_s;

QString whole(double value)
{
    return fixedDecimalText(value, 0);
}

QString oneDecimal(double value)
{
    return fixedDecimalText(value, 1);
}

int countOf(const QList<Day> &days, const Test &test)
{
    return int(std::count_if(days.begin(), days.end(), test));
}

// Takes a pointer to member, so one loop serves all the integer fields. There is no presence test:
// each day adds whatever its field holds.
int sumInt(const QList<Day> &days, int Day::*field)
{
    int total = 0;
    for (const Day &day : days)
        total += day.*field;
    return total;
}

// Also without a presence test; callers that need one put it in the lambda and return 0.0 for days
// that do not count.
double sumDouble(const QList<Day> &days, const Value &value)
{
    double total = 0.0;
    for (const Day &day : days)
        total += value(day);
    return total;
}

// Days that fail the test are dropped, not turned into zeros, so the size of the result is the
// number of days with data and the right divisor for an average. The value is read only after the
// test passed, which lets callers dereference an optional in it.
QList<double> valuesOf(const QList<Day> &days, const Test &test, const Value &value)
{
    QList<double> values;
    for (const Day &day : days) {
        if (test(day))
            values.append(value(day));
    }
    return values;
}

double average(const QList<double> &values)
{
    // Guards the division below. The 0.0 is a filler, so callers check for data before showing it
    // or use averageOrNone.
    if (values.isEmpty())
        return 0.0;
    double total = 0.0;
    for (double v : values)
        total += v;
    return total / double(values.size());
}

// Keeps "no data" distinct from an average of zero, which _comparison needs to report that a
// comparison is unavailable.
std::optional<double> averageOrNone(const QList<double> &values)
{
    return values.isEmpty() ? std::nullopt : std::optional<double>(average(values));
}

// The list must not be empty: min_element would return the end iterator, which may not be
// dereferenced. Callers check their count first.
double minOf(const QList<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

// Needs a non-empty list for the same reason as minOf.
double maxOf(const QList<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// Population form, dividing by the number of values and not by one less. For 420, 450 and 480 the
// mean is 450, the squares add up to 1800, and the root of 1800 / 3 is about 24.5. Fewer than two
// values have no spread and give 0.
double standardDeviation(const QList<double> &values)
{
    if (values.size() < 2)
        return 0.0;
    const double mean = average(values);
    double squares = 0.0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / double(values.size()));
}

// The parameter `whole` hides the text function of the same name inside this body.
double ratioPercent(double part, double whole)
{
    // The callers pass counts, so this catches an empty plan before the division.
    if (whole < 1)
        return 0.0;
    // More done than planned is capped: 5 of 4 would be 125 and becomes 100.
    return std::clamp(part / whole * 100.0, 0.0, 100.0);
}

// An empty plan gives no value here where ratioPercent gives 0, so a previous period with nothing
// planned is reported as not comparable and not as 0 percent.
std::optional<double> ratioPercentOrNull(double part, double whole)
{
    return whole > 0 ? std::optional<double>(ratioPercent(part, whole)) : std::nullopt;
}

// The day that won a bestDay search, with the value it won by.
struct BestDay {
    DateTime date;
    double value = 0.0;

    QString dateLabel() const
    {
        // Month and day are padded to two digits, so day 9 of month 5 in 1403 reads 1403/05/09.
        const PersianDate jalali = PersianDateConverter::fromGregorian(date);
        return StringX::toPersianDigits(QString::number(jalali.year()) + u'/'
                                        + QString::number(jalali.month()).rightJustified(2, u'0') + u'/'
                                        + QString::number(jalali.day()).rightJustified(2, u'0'));
    }
};

// Gives no value when no day passes the test; callers then leave out the matching insight or show
// a dash.
std::optional<BestDay> bestDay(const QList<Day> &days, const Test &test, const Value &value)
{
    std::optional<BestDay> best;
    for (const Day &day : days) {
        if (!test(day))
            continue;
        const double v = value(day);
        // The strict comparison keeps the first of equal days in list order. The day list is used
        // as passed in, so this is the earliest date only if the caller supplies the days oldest
        // first.
        if (!best || v > best->value)
            best = BestDay{day.date, v};
    }
    return best;
}

// The label is placed inside a sentence, so it has to be a bare noun. With no day of data, or an
// empty period, the sentence says that nothing was recorded.
LifeTrendDetailInsight coverageInsight(int daysWithData, int totalDays, const QString &label)
{
    if (totalDays > 0 && daysWithData > 0) {
        return {u"پوشش داده"_s, u"برای "_s + label + u" در "_s + StringX::persianNumber(daysWithData) + u" روز از "_s
                                    + StringX::persianNumber(totalDays) + u" روز این بازه داده واقعی وجود دارد."_s};
    }
    return {u"پوشش داده"_s, u"در این بازه داده‌ای برای "_s + label + u" ثبت نشده است."_s};
}

// The fields every builder shares.
struct Frame {
    // References only, so a Frame must not outlive the buckets and lists it was made from. The two
    // day lists share a type: swapping them in the initializer would still compile and would turn
    // the comparison around.
    const LifeTrendBuckets &buckets;
    const QList<Day> &days;
    const QList<Day> &previous;

    Detail start(LifeTrendMetric metric, LifeTrendDetailChartKind kind) const
    {
        Detail d;
        d.metric = metric;
        d.chartKind = kind;
        d.labels = buckets.labels();
        d.tooltipLabels = buckets.tooltipLabels();
        // Counts the snapshots in the period whether or not they hold data; it is the "out of"
        // number in the coverage text.
        d.totalDays = int(days.size());
        // Builders replace the dash only once they have found data.
        d.headline = kDash;
        return d;
    }
};

void setComparison(Detail &d, const Detail::Comparison &comparison)
{
    d.comparisonText = comparison.text;
    d.comparisonDirection = comparison.direction;
}

// A day counts when either source has a score. The optionals are tested for presence, so a stored
// score of 0 still counts.
bool moodCounts(const Day &d)
{
    return d.moodScore || d.reviewMoodScore;
}
double moodValue(const Day &d)
{
    // The day's own score wins over the nightly review's: 4 with a review score of 2 gives 4. The
    // final 0 appears only when moodCounts is false, so callers must test with that first.
    return double(d.moodScore ? *d.moodScore : d.reviewMoodScore.value_or(0));
}
bool stressCounts(const Day &d)
{
    return d.stressScore || d.reviewAnxietyScore;
}
// Same precedence as moodValue, with the review's anxiety score as the second choice; use it only
// on days that pass stressCounts.
double stressValue(const Day &d)
{
    return double(d.stressScore ? *d.stressScore : d.reviewAnxietyScore.value_or(0));
}

// Compares planned with completed tasks as two bar series over the same buckets.
Detail tasks(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::tasks, LifeTrendDetailChartKind::bar);
    const auto has = [](const Day &x) { return x.hasTaskData; };
    const int P = sumInt(f.days, &Day::tasksPlanned);
    const int C = sumInt(f.days, &Day::tasksCompleted);
    const int B = sumInt(f.days, &Day::taskBlocksPlanned);
    const int BC = sumInt(f.days, &Day::taskBlocksCompleted);
    const int D = countOf(f.days, has);
    const int P2 = sumInt(f.previous, &Day::tasksPlanned);
    const int C2 = sumInt(f.previous, &Day::tasksCompleted);
    // The rate comes from the period's totals, not from the mean of daily rates. One of 1 task on
    // one day and 1 of 9 on the next give 2 of 10, so 20 percent, where averaging the days would
    // give about 56.
    const double rate = ratioPercent(C, P);
    d.values = f.buckets.sum([](const Day &x) { return double(x.tasksPlanned); });
    d.present = f.buckets.present(has);
    d.valuesLabel = u"برنامه‌ریزی‌شده"_s;
    d.secondaryValues = f.buckets.sum([](const Day &x) { return double(x.tasksCompleted); });
    // Both series come from the same task days, so they share the presence flags.
    d.secondaryPresent = d.present;
    d.secondaryLabel = u"انجام‌شده"_s;
    d.startsAtZero = true;
    d.daysWithData = D;
    if (D > 0)
        d.headline = whole(rate) + u"٪"_s;
    d.headlineCaption = u"نرخ انجام در این بازه"_s;
    d.chartSubtitle = StringX::persianNumber(C) + u" انجام / "_s + StringX::persianNumber(P) + u" برنامه"_s;
    // The difference is between two percentages, hence the unit of percentage points: 70 against
    // 60 reads as 10 points more. The previous side drops out when nothing was planned then.
    setComparison(d, Detail::_comparison(D > 0 ? std::optional<double>(rate) : std::nullopt, 0,
                                         ratioPercentOrNull(C2, P2), u"واحد درصد"_s));
    // Days without a planned task are excluded, since they have no meaningful rate. The factor 100
    // turns the daily fraction into the percentage shown in the insight.
    const auto best = bestDay(
        f.days, [](const Day &x) { return x.hasTaskData && x.tasksPlanned >= 1; },
        [](const Day &x) { return 100.0 * x.taskCompletionRate(); });
    // Task steps are optional detail, so their figure is a dash when no step was planned, not "0
    // of 0".
    d.stats = {
        {u"کار برنامه‌ریزی‌شده"_s, StringX::persianNumber(P)},
        {u"کار انجام‌شده"_s, StringX::persianNumber(C)},
        {u"گام‌های انجام‌شده"_s,
         B > 0 ? StringX::persianNumber(BC) + u" از "_s + StringX::persianNumber(B) : kDash},
        {u"روز دارای برنامه"_s, StringX::persianNumber(D) + u" از "_s + StringX::persianNumber(d.totalDays)},
    };
    d.insights.append(coverageInsight(D, d.totalDays, u"کار"_s));
    if (best) {
        d.insights.append(
            {u"بیشترین نرخ انجام"_s,
             best->dateLabel() + u" با "_s + whole(best->value)
                 + u"٪ بیشترین نرخ انجام ثبت‌شده این بازه را داشته است."_s});
    }
    // Appended in either case, so the list ends with a statement about steps even when there were
    // none to count.
    d.insights.append(
        {u"گام‌های کار"_s,
         B > 0 ? StringX::persianNumber(BC) + u" گام از "_s + StringX::persianNumber(B)
                     + u" گام ثبت‌شده انجام شده است."_s
               : u"برای کارهای این بازه گام قابل‌تحلیلی ثبت نشده است."_s});
    return d;
}

// Follows the pattern of `tasks`, with scheduled habits as the plan and completions as what was
// done.
Detail habits(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::habits, LifeTrendDetailChartKind::bar);
    const auto has = [](const Day &x) { return x.hasHabitData; };
    const int S = sumInt(f.days, &Day::habitsScheduled);
    const int K = sumInt(f.days, &Day::habitCompletions);
    const int D = countOf(f.days, has);
    const int S2 = sumInt(f.previous, &Day::habitsScheduled);
    const int K2 = sumInt(f.previous, &Day::habitCompletions);
    // A scheduled habit that was not completed adds to S but not to K, so it pulls the rate down
    // as a real zero.
    const double rate = ratioPercent(K, S);
    d.values = f.buckets.sum([](const Day &x) { return double(x.habitsScheduled); });
    d.present = f.buckets.present(has);
    d.valuesLabel = u"برنامه‌ریزی‌شده"_s;
    d.secondaryValues = f.buckets.sum([](const Day &x) { return double(x.habitCompletions); });
    d.secondaryPresent = d.present;
    d.secondaryLabel = u"انجام‌شده"_s;
    d.startsAtZero = true;
    d.daysWithData = D;
    if (D > 0)
        d.headline = whole(rate) + u"٪"_s;
    d.headlineCaption = u"پایبندی در این بازه"_s;
    d.chartSubtitle = StringX::persianNumber(K) + u" انجام / "_s + StringX::persianNumber(S) + u" برنامه"_s;
    setComparison(d, Detail::_comparison(D > 0 ? std::optional<double>(rate) : std::nullopt, 0,
                                         ratioPercentOrNull(K2, S2), u"واحد درصد"_s));
    // At least one scheduled habit is required, so a day without a plan cannot win or be named as
    // the best.
    const auto best = bestDay(
        f.days, [](const Day &x) { return x.hasHabitData && x.habitsScheduled > 0; },
        [](const Day &x) { return 100.0 * x.habitCompletionRate(); });
    // The cast to double comes before the division; as integers, 7 scheduled habits over 2 days
    // would give 3 instead of 3.5.
    d.stats = {
        {u"عادت برنامه‌ریزی‌شده"_s, StringX::persianNumber(S)},
        {u"تکمیل واقعی"_s, StringX::persianNumber(K)},
        {u"روز دارای عادت"_s, StringX::persianNumber(D)},
        {u"میانگین روز دارای برنامه"_s, D > 0 ? oneDecimal(double(S) / D) : kDash},
    };
    d.insights.append(coverageInsight(D, d.totalDays, u"عادت"_s));
    if (best) {
        d.insights.append(
            {u"بهترین روز ثبت‌شده"_s,
             best->dateLabel() + u" با "_s + whole(best->value) + u"٪ بالاترین پایبندی این بازه را داشته است."_s});
    }
    // An explanation of the counting rule, added whatever the data says.
    d.insights.append(
        {u"تعریف صفر واقعی"_s,
         u"اگر عادتی برای یک روز برنامه‌ریزی شده و انجام نشده باشد، صفر واقعی محسوب می‌شود؛ روز بدون عادت به‌عنوان داده ساختگی وارد محاسبه نشده است."_s});
    return d;
}

// Focus time is an amount that adds up, so a bucket shows the sum of its days; a week's point is
// that week's total minutes.
Detail focus(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::focus, LifeTrendDetailChartKind::line);
    const auto has = [](const Day &x) { return x.hasFocusData; };
    const int M = sumInt(f.days, &Day::focusMinutes);
    const int N = sumInt(f.days, &Day::focusSessions);
    const int D = countOf(f.days, has);
    const int M2 = sumInt(f.previous, &Day::focusMinutes);
    d.values = f.buckets.sum([](const Day &x) { return double(x.focusMinutes); });
    d.present = f.buckets.present(has);
    d.valuesLabel = u"تمرکز"_s;
    d.startsAtZero = true;
    d.daysWithData = D;
    if (D > 0)
        d.headline = Detail::_minutesLabel(M);
    d.headlineCaption = u"تمرکز ثبت‌شده در این بازه"_s;
    d.chartSubtitle = StringX::persianNumber(N) + u" جلسه • "_s + StringX::persianNumber(D) + u" روز فعال"_s;
    // Compares totals, not daily averages, so the result also reflects how many days each list
    // covers. Each side needs at least one day with focus data, otherwise its total of 0 would
    // pass for a measured value.
    setComparison(d, Detail::_comparison(D > 0 ? std::optional<double>(M) : std::nullopt, 0,
                                         countOf(f.previous, has) > 0 ? std::optional<double>(M2) : std::nullopt,
                                         u"دقیقه"_s));
    const auto best = bestDay(f.days, has, [](const Day &x) { return double(x.focusMinutes); });
    // The two averages have different divisors: 150 minutes over 2 active days and 3 sessions give
    // 75 per day and 50 per session. Each is guarded by its own count against dividing by zero.
    d.stats = {
        {u"جلسه تمرکز"_s, StringX::persianNumber(N)},
        {u"روز دارای تمرکز"_s, StringX::persianNumber(D)},
        {u"میانگین روز فعال"_s, D > 0 ? Detail::_minutesLabel(double(M) / D) : kDash},
        {u"میانگین هر جلسه"_s, N > 0 ? Detail::_minutesLabel(double(M) / N) : kDash},
    };
    d.insights.append(coverageInsight(D, d.totalDays, u"تمرکز"_s));
    if (best) {
        d.insights.append({u"بیشترین تمرکز روزانه"_s,
                           best->dateLabel() + u" با "_s + Detail::_minutesLabel(best->value)
                               + u" بیشترین زمان تمرکز ثبت‌شده را داشته است."_s});
    }
    d.insights.append({u"جلسه‌های تمرکز"_s,
                       N > 0 ? u"میانگین مدت "_s + StringX::persianNumber(N) + u" جلسه ثبت‌شده "_s
                                   + Detail::_minutesLabel(double(M) / N) + u" بوده است."_s
                             : u"جلسه‌ای برای تحلیل مدت هر جلسه ثبت نشده است."_s});
    return d;
}

// Steps are reported as a daily average over the days with data, in the headline, the chart and
// the comparison alike.
Detail steps(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::steps, LifeTrendDetailChartKind::line);
    const auto has = [](const Day &x) { return x.hasStepData; };
    const auto value = [](const Day &x) { return double(x.steps); };
    const QList<double> V = valuesOf(f.days, has, value);
    const QList<double> V2 = valuesOf(f.previous, has, value);
    const int n = int(V.size());
    // Applies the same presence test as V, so the total and the average rest on the same days.
    const double T = sumDouble(f.days, [&](const Day &x) { return has(x) ? value(x) : 0.0; });
    // Averaging inside the bucket keeps longer periods on a daily scale: a week with 6000 and 8000
    // steps on two recorded days plots 7000, not 14000.
    const LifeTrendSeries series = f.buckets.averagePresent(has, value);
    d.values = series.values;
    d.present = f.buckets.present(has);
    d.valuesLabel = u"قدم"_s;
    d.startsAtZero = true;
    d.daysWithData = n;
    if (n > 0)
        d.headline = whole(average(V));
    d.headlineCaption = u"میانگین قدم در روزهای دارای داده"_s;
    d.chartSubtitle = whole(T) + u" قدم • "_s + StringX::persianNumber(n) + u" روز داده"_s;
    // An empty list on either side yields no average, and the comparison then reports missing
    // data.
    setComparison(d, Detail::_comparison(averageOrNone(V), 0, averageOrNone(V2), u"قدم"_s));
    const auto best = bestDay(f.days, has, value);
    // The highest day reuses the bestDay result; the lowest has to be guarded by n because minOf
    // cannot take an empty list.
    d.stats = {
        {u"مجموع قدم"_s, whole(T)},
        {u"روز دارای داده"_s, StringX::persianNumber(n)},
        {u"بیشترین روز"_s, best ? whole(best->value) : kDash},
        {u"کمترین روز ثبت‌شده"_s, n > 0 ? whole(minOf(V)) : kDash},
    };
    d.insights.append(coverageInsight(n, d.totalDays, u"قدم"_s));
    if (best) {
        d.insights.append(
            {u"بیشترین قدم ثبت‌شده"_s,
             best->dateLabel() + u" با "_s + whole(best->value)
                 + u" قدم بیشترین مقدار ثبت‌شده این بازه بوده است."_s});
    }
    d.insights.append(
        {u"نحوه محاسبه"_s,
         u"میانگین فقط از روزهایی محاسبه شده که داده قدم معتبر داشته‌اند؛ روز بدون داده به صفر تبدیل نشده است."_s});
    return d;
}

// Activity minutes are summed per bucket and over the period, as for focus.
Detail activity(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::activity, LifeTrendDetailChartKind::line);
    const auto has = [](const Day &x) { return x.hasActivityData; };
    const int A = sumInt(f.days, &Day::activityMinutes);
    const int D = countOf(f.days, has);
    // Calories have a flag of their own, since a day can have activity minutes without a calorie
    // figure.
    const double K = sumDouble(f.days, [](const Day &x) { return x.hasActivityCalories ? x.activityCalories : 0.0; });
    const int A2 = sumInt(f.previous, &Day::activityMinutes);
    d.values = f.buckets.sum([](const Day &x) { return double(x.activityMinutes); });
    d.present = f.buckets.present(has);
    d.valuesLabel = u"فعالیت"_s;
    d.startsAtZero = true;
    d.daysWithData = D;
    if (D > 0)
        d.headline = Detail::_minutesLabel(A);
    d.headlineCaption = u"فعالیت ثبت‌شده در این بازه"_s;
    d.chartSubtitle = StringX::persianNumber(D) + u" روز دارای فعالیت"_s;
    // Period totals again, each offered only when its period has a day with activity.
    setComparison(d, Detail::_comparison(D > 0 ? std::optional<double>(A) : std::nullopt, 0,
                                         countOf(f.previous, has) > 0 ? std::optional<double>(A2) : std::nullopt,
                                         u"دقیقه"_s));
    const auto best = bestDay(f.days, has, [](const Day &x) { return double(x.activityMinutes); });
    // A calorie total of exactly zero is shown as a dash, the same as no calorie record. The total
    // time has no such guard and reads as zero minutes for an empty period.
    d.stats = {
        {u"زمان فعالیت"_s, Detail::_minutesLabel(A)},
        {u"روز فعال"_s, StringX::persianNumber(D)},
        {u"میانگین روز فعال"_s, D > 0 ? Detail::_minutesLabel(double(A) / D) : kDash},
        {u"کالری فعالیت ثبت‌شده"_s, K != 0 ? measuredText(whole(K), u"kcal"_s) : kDash},
    };
    d.insights.append(coverageInsight(D, d.totalDays, u"فعالیت"_s));
    if (best) {
        d.insights.append({u"بیشترین زمان فعالیت"_s,
                           best->dateLabel() + u" با "_s + Detail::_minutesLabel(best->value)
                               + u" بیشترین فعالیت ثبت‌شده را داشته است."_s});
    }
    d.insights.append({u"شدت ثبت داده"_s, D > 0 ? u"در "_s + StringX::persianNumber(D) + u" روز از "_s
                                                      + StringX::persianNumber(d.totalDays)
                                                      + u" روز این بازه، فعالیت ثبت شده است."_s
                                                : u"برای این بازه فعالیتی ثبت نشده است."_s});
    return d;
}

// Mood is the main series and energy the second one. Mood, energy and stress are gathered
// separately because a day may have any one of them without the others.
Detail mood(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::mood, LifeTrendDetailChartKind::line);
    const auto hasEnergy = [](const Day &x) { return x.energyScore.has_value(); };
    const auto energyValue = [](const Day &x) { return double(x.energyScore.value_or(0)); };
    const QList<double> V = valuesOf(f.days, moodCounts, moodValue);
    const QList<double> V2 = valuesOf(f.previous, moodCounts, moodValue);
    const QList<double> E = valuesOf(f.days, hasEnergy, energyValue);
    const QList<double> R = valuesOf(f.days, stressCounts, stressValue);
    // Only mood days count here, so a day with just an energy or stress score does not raise the
    // coverage.
    const int n = int(V.size());
    d.values = f.buckets.averagePresent(moodCounts, moodValue).values;
    d.present = f.buckets.present(moodCounts);
    d.valuesLabel = u"حال"_s;
    d.secondaryValues = f.buckets.averagePresent(hasEnergy, energyValue).values;
    // Energy needs its own presence flags: a bucket may have a mood and no energy score, and
    // sharing the flags would plot the filler 0.0 as a reading.
    d.secondaryPresent = f.buckets.present(hasEnergy);
    d.secondaryLabel = u"انرژی"_s;
    d.startsAtZero = false;
    d.daysWithData = n;
    if (n > 0)
        d.headline = oneDecimal(average(V));
    d.headlineCaption = u"میانگین حال در روزهای ثبت‌شده"_s;
    d.chartSubtitle = StringX::persianNumber(n) + u" روز ثبت حال"_s;
    // One decimal is asked for because score averages differ by fractions; 3.6 against 3.4 reads
    // as 0.2 more.
    setComparison(d, Detail::_comparison(averageOrNone(V), 1, averageOrNone(V2), u"امتیاز"_s));
    // The range needs two mood days, since with one both ends would be the same value.
    d.stats = {
        {u"روز ثبت حال"_s, StringX::persianNumber(n)},
        {u"میانگین انرژی"_s, E.isEmpty() ? kDash : oneDecimal(average(E))},
        {u"میانگین تنش"_s, R.isEmpty() ? kDash : oneDecimal(average(R))},
        {u"دامنه حال"_s, n >= 2 ? whole(minOf(V)) + u" تا "_s + whole(maxOf(V)) : kDash},
    };
    d.insights.append(coverageInsight(n, d.totalDays, u"حال"_s));
    d.insights.append(
        {u"حال و انرژی"_s,
         E.isEmpty()
             ? u"در این بازه داده انرژی کافی برای مقایسه کنار حال ثبت نشده است."_s
             : u"میانگین انرژی ثبت‌شده "_s + oneDecimal(average(E))
                   + u" بوده است؛ نمودار انرژی فقط از ثبت‌های واقعی ساخته شده است."_s});
    d.insights.append({u"تنش ثبت‌شده"_s,
                       R.isEmpty() ? u"داده تنش کافی در این بازه ثبت نشده است."_s
                                   : u"میانگین تنش در "_s + StringX::persianNumber(R.size()) + u" روز دارای داده "_s
                                         + oneDecimal(average(R)) + u" بوده است."_s});
    return d;
}

// Duration and quality are tracked apart, because a night may have only one of them. The chart,
// headline and comparison use duration alone.
Detail sleep(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::sleep, LifeTrendDetailChartKind::line);
    const auto hasMinutes = [](const Day &x) { return x.sleepMinutes.has_value(); };
    const auto minutes = [](const Day &x) { return double(x.sleepMinutes.value_or(0)); };
    const auto hasQuality = [](const Day &x) { return x.sleepQuality.has_value(); };
    const QList<double> V = valuesOf(f.days, hasMinutes, minutes);
    const QList<double> V2 = valuesOf(f.previous, hasMinutes, minutes);
    // The dereference is reached only after hasQuality has passed in valuesOf.
    const QList<double> Q = valuesOf(f.days, hasQuality, [](const Day &x) { return double(*x.sleepQuality); });
    const int n = int(V.size());
    // Counts a day with either record, so D can exceed n: five nights with a duration and two
    // others with only a quality give D = 7 and n = 5. Coverage uses D, the duration figures use
    // n.
    const int D = countOf(f.days, [](const Day &x) { return x.sleepMinutes || x.sleepQuality; });
    d.values = f.buckets.averagePresent(hasMinutes, minutes).values;
    d.present = f.buckets.present(hasMinutes);
    d.valuesLabel = u"خواب"_s;
    d.startsAtZero = false;
    d.daysWithData = D;
    if (n > 0)
        d.headline = Detail::_minutesLabel(average(V));
    d.headlineCaption = u"میانگین خواب ثبت‌شده"_s;
    d.chartSubtitle = StringX::persianNumber(n) + u" شب دارای مدت خواب"_s;
    setComparison(d, Detail::_comparison(averageOrNone(V), 0, averageOrNone(V2), u"دقیقه"_s));
    d.stats = {
        {u"شب دارای مدت خواب"_s, StringX::persianNumber(n)},
        {u"میانگین کیفیت"_s, Q.isEmpty() ? kDash : oneDecimal(average(Q))},
        {u"کمترین خواب ثبت‌شده"_s, n > 0 ? Detail::_minutesLabel(minOf(V)) : kDash},
        {u"بیشترین خواب ثبت‌شده"_s, n > 0 ? Detail::_minutesLabel(maxOf(V)) : kDash},
    };
    d.insights.append(coverageInsight(D, d.totalDays, u"خواب"_s));
    // The deviation is shown from three nights on, a stricter limit than the two values
    // standardDeviation itself needs.
    d.insights.append(
        {u"ثبات مدت خواب"_s,
         n >= 3
             ? u"انحراف معیار مدت خواب ثبت‌شده حدود "_s
                   + Detail::_minutesLabel(standardDeviation(V))
                   + u" است؛ این عدد فقط پراکندگی ثبت‌ها را توصیف می‌کند."_s
             : u"برای سنجش ثبات مدت خواب حداقل سه ثبت لازم است."_s});
    // Its count is the number of quality ratings, which can differ from the number of nights with
    // a duration.
    d.insights.append({u"کیفیت خواب"_s, Q.isEmpty()
                                            ? u"کیفیت خواب در این بازه ثبت نشده یا داده کافی ندارد."_s
                                            : u"کیفیت خواب در "_s + StringX::persianNumber(Q.size())
                                                  + u" ثبت، میانگین "_s + oneDecimal(average(Q)) + u" داشته است."_s});
    return d;
}

// Averages water over the days with a record; a day without one is left out and does not count as
// zero.
Detail water(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::water, LifeTrendDetailChartKind::line);
    const auto has = [](const Day &x) { return x.hasWaterData; };
    const auto value = [](const Day &x) { return x.waterMl; };
    const QList<double> V = valuesOf(f.days, has, value);
    const QList<double> V2 = valuesOf(f.previous, has, value);
    const int n = int(V.size());
    // Summed from the filtered values, so the total covers exactly the days behind the average.
    double T = 0.0;
    for (double v : V)
        T += v;
    d.values = f.buckets.averagePresent(has, value).values;
    d.present = f.buckets.present(has);
    d.valuesLabel = u"آب"_s;
    d.startsAtZero = true;
    d.daysWithData = n;
    if (n > 0)
        d.headline = Detail::_waterLabel(average(V));
    d.headlineCaption = u"میانگین روزهای دارای ثبت"_s;
    d.chartSubtitle = StringX::persianNumber(n) + u" روز داده"_s;
    setComparison(d, Detail::_comparison(averageOrNone(V), 0, averageOrNone(V2), u"میلی‌لیتر"_s));
    // The total needs no guard, as an empty sum is 0 and still formats; the lowest and highest do,
    // because of minOf and maxOf.
    d.stats = {
        {u"مجموع ثبت‌شده"_s, Detail::_waterLabel(T)},
        {u"روز دارای ثبت"_s, StringX::persianNumber(n)},
        {u"کمترین روز ثبت‌شده"_s, n > 0 ? Detail::_waterLabel(minOf(V)) : kDash},
        {u"بیشترین روز ثبت‌شده"_s, n > 0 ? Detail::_waterLabel(maxOf(V)) : kDash},
    };
    d.insights.append(coverageInsight(n, d.totalDays, u"آب"_s));
    d.insights.append(
        {u"روز بدون ثبت"_s,
         u"روز بدون ثبت آب در میانگین صفر محسوب نشده است؛ خط نمودار برای نمایش پیوسته بین ثبت‌های واقعی ادامه پیدا می‌کند."_s});
    return d;
}

// Keeps the days that have both the flag and a value, so `weight` can read weightKg from the
// result without meeting an empty optional.
QList<Day> weighedDays(const QList<Day> &days)
{
    QList<Day> weighed;
    for (const Day &day : days) {
        if (day.hasWeightData && day.weightKg)
            weighed.append(day);
    }
    // `weight` takes the front as the first record and the back as the latest, so the order must
    // not depend on the caller's. Of two entries with the same date, the later one in the list
    // ends up last.
    std::stable_sort(weighed.begin(), weighed.end(),
                     [](const Day &a, const Day &b) { return a.date.isBefore(b.date); });
    return weighed;
}

// Weight is a level and not an amount, so this builder works with first and latest readings where
// the others use sums or averages.
Detail weight(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::weight, LifeTrendDetailChartKind::line);
    const auto has = [](const Day &x) { return x.hasWeightData; };
    const QList<Day> W = weighedDays(f.days);
    const QList<Day> W2 = weighedDays(f.previous);
    const int n = int(W.size());
    const std::optional<double> latest = n >= 1 ? W.back().weightKg : std::nullopt;
    const std::optional<double> first = n >= 1 ? W.front().weightKg : std::nullopt;
    // With a single reading the first and latest are the same, and a change of 0 would claim a
    // measurement that was never made.
    const std::optional<double> change = n >= 2 ? std::optional<double>(*latest - *first) : std::nullopt;
    const std::optional<double> previousLatest = W2.isEmpty() ? std::nullopt : W2.back().weightKg;
    // Formats an optional weight, with the dash for none, so the stats below need no checks of
    // their own.
    const auto kg = [](const std::optional<double> &v) { return v ? measuredText(oneDecimal(*v), u"kg"_s) : kDash; };
    // The latest reading stands for the whole bucket: 80.4 followed by 79.8 in one week plots
    // 79.8.
    d.values = f.buckets.lastPresent(has, [](const Day &x) { return x.weightKg.value_or(0.0); }).values;
    d.present = f.buckets.present(has);
    d.valuesLabel = u"وزن"_s;
    d.startsAtZero = false;
    d.daysWithData = n;
    if (latest)
        d.headline = kg(latest);
    d.headlineCaption = u"آخرین وزن واقعی در این بازه"_s;
    d.chartSubtitle = StringX::persianNumber(n) + u" ثبت واقعی"_s;
    // Sets the latest reading of this period against the latest of the previous one, which is a
    // different figure from the change inside the period.
    setComparison(d, Detail::_comparison(latest, 1, previousLatest, u"kg"_s));
    d.stats = {
        {u"اولین ثبت"_s, kg(first)},
        {u"آخرین ثبت"_s, kg(latest)},
        {u"تغییر داخل بازه"_s, change ? measuredText(Detail::_signed(*change), u"kg"_s) : kDash},
        {u"تعداد ثبت"_s, StringX::persianNumber(n)},
    };
    d.insights.append(coverageInsight(n, d.totalDays, u"وزن"_s));
    QString changeText = u"برای محاسبه تغییر وزن داخل بازه حداقل دو ثبت واقعی لازم است."_s;
    if (change) {
        // The direction goes into the word, so the sentence prints the absolute amount: from 80.2
        // to 78.9 it says 1.3 with the word for less, while the stat above shows the signed value.
        const QString word = *change > 0 ? u"بیشتر"_s : *change == 0 ? u"بدون تغییر"_s : u"کمتر"_s;
        changeText = u"از اولین ثبت تا آخرین ثبت این بازه، وزن "_s + oneDecimal(std::abs(*change)) + u" کیلوگرم "_s
                     + word + u" شده است."_s;
    }
    d.insights.append({u"تغییر ثبت‌های واقعی"_s, changeText});
    d.insights.append(
        {u"اتصال نمودار"_s,
         u"خط بین ثبت‌های واقعی پیوسته رسم می‌شود، اما روزهای بدون وزن وارد میانگین یا تغییر وزن نمی‌شوند."_s});
    return d;
}

// Calories are shown as a daily average, while protein, carbohydrate and fat are totals over the
// period.
Detail nutrition(const Frame &f)
{
    Detail d = f.start(LifeTrendMetric::nutrition, LifeTrendDetailChartKind::line);
    const auto has = [](const Day &x) { return x.hasNutritionData; };
    const auto calories = [](const Day &x) { return x.calories; };
    const QList<double> V = valuesOf(f.days, has, calories);
    const QList<double> V2 = valuesOf(f.previous, has, calories);
    const int n = int(V.size());
    // The three nutrient sums use the same test as the calories, so a day that is not flagged as
    // having nutrition data adds nothing to them.
    const double Pr = sumDouble(f.days, [&](const Day &x) { return has(x) ? x.proteinGrams : 0.0; });
    const double Cb = sumDouble(f.days, [&](const Day &x) { return has(x) ? x.carbohydrateGrams : 0.0; });
    const double Ft = sumDouble(f.days, [&](const Day &x) { return has(x) ? x.fatGrams : 0.0; });
    d.values = f.buckets.averagePresent(has, calories).values;
    d.present = f.buckets.present(has);
    d.valuesLabel = u"کالری"_s;
    d.startsAtZero = true;
    d.daysWithData = n;
    if (n > 0)
        d.headline = measuredText(whole(average(V)), u"kcal"_s);
    d.headlineCaption = u"میانگین روزهای دارای ثبت خوراک"_s;
    d.chartSubtitle = StringX::persianNumber(n) + u" روز دارای ثبت"_s;
    setComparison(d, Detail::_comparison(averageOrNone(V), 0, averageOrNone(V2), u"kcal"_s));
    // These totals are shown without a guard and read as 0 g for a period without entries; the
    // nutrient insight below switches to a no-record sentence instead.
    d.stats = {
        {u"روز دارای ثبت"_s, StringX::persianNumber(n)},
        {u"پروتئین ثبت‌شده"_s, whole(Pr) + u" g"_s},
        {u"کربوهیدرات ثبت‌شده"_s, whole(Cb) + u" g"_s},
        {u"چربی ثبت‌شده"_s, whole(Ft) + u" g"_s},
    };
    d.insights.append(coverageInsight(n, d.totalDays, u"تغذیه"_s));
    d.insights.append({u"درشت‌مغذی‌های ثبت‌شده"_s,
                       n > 0
                           ? u"در ثبت‌های این بازه مجموعاً "_s + whole(Pr) + u" گرم پروتئین، "_s
                                 + whole(Cb) + u" گرم کربوهیدرات و "_s + whole(Ft) + u" گرم چربی ثبت شده است."_s
                           : u"برای این بازه خوراکی ثبت نشده است."_s});
    d.insights.append(
        {u"نحوه محاسبه میانگین"_s,
         u"میانگین کالری فقط از روزهای دارای ثبت تغذیه محاسبه می‌شود؛ روز بدون ثبت صفر فرض نمی‌شود."_s});
    return d;
}

} // namespace

// The previous days come before the current ones in the parameter list. Both have the same type,
// so a swapped call compiles and would present the older period as the current one.
LifeTrendMetricDetail LifeTrendMetricDetail::build(LifeTrendMetric metric, TrendReportPeriod period,
                                                   const QList<LifeDailySnapshot> &previousDays,
                                                   const QList<LifeDailySnapshot> &days)
{
    // Must stay a named local: the Frame refers to it while the builder runs, and the finished
    // detail is returned by value.
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(days, period);
    // The order here is buckets, current, previous, the reverse of the two list parameters above.
    const Frame frame{buckets, days, previousDays};
    switch (metric) {
    case LifeTrendMetric::tasks:
        return tasks(frame);
    case LifeTrendMetric::habits:
        return habits(frame);
    case LifeTrendMetric::focus:
        return focus(frame);
    case LifeTrendMetric::steps:
        return steps(frame);
    case LifeTrendMetric::activity:
        return activity(frame);
    case LifeTrendMetric::mood:
        return mood(frame);
    case LifeTrendMetric::sleep:
        return sleep(frame);
    case LifeTrendMetric::water:
        return water(frame);
    case LifeTrendMetric::weight:
        return weight(frame);
    case LifeTrendMetric::nutrition:
        return nutrition(frame);
    }
    // A metric value that matches no case falls back to the task detail.
    return tasks(frame);
}

// Turns two figures into a sentence and a direction. The unit is only appended to the text, so
// both values must already be in it.
LifeTrendMetricDetail::Comparison LifeTrendMetricDetail::_comparison(std::optional<double> current, int decimals,
                                                                     std::optional<double> previous,
                                                                     const QString &unit)
{
    // The finite check matters because NaN fails any comparison: it would slip past the threshold
    // below and come out as "down".
    if (!current || !previous || !std::isfinite(*current) || !std::isfinite(*previous))
        return {u"برای مقایسه با بازه قبل داده کافی نیست"_s, LifeTrendComparisonDirection::unavailable};
    const double diff = *current - *previous;
    // About half of the smallest step shown, so a difference that would print as zero is called
    // stable. With 0 decimals a gap of 0.3 is stable and 0.8 is not; with one decimal the limit is
    // 0.05.
    const double threshold = decimals != 0 ? 0.05 : 0.5;
    if (std::abs(diff) < threshold)
        return {u"تقریباً بدون تغییر نسبت به بازه قبل"_s, LifeTrendComparisonDirection::stable};
    const bool up = diff > 0;
    // The amount is printed without a sign, as the word for more or less carries the direction.
    return {measuredText(fixedDecimalText(std::abs(diff), decimals), unit) + u' ' + (up ? u"بیشتر"_s : u"کمتر"_s)
                + u" از بازه قبل"_s,
            up ? LifeTrendComparisonDirection::up : LifeTrendComparisonDirection::down};
}

QString LifeTrendMetricDetail::_minutesLabel(double minutes)
{
    // Rounding comes before the split into hours, so 59.6 becomes 60 and reads as 1 hour, not as
    // 60 minutes.
    const qint64 n = qint64(roundHalfAwayFromZero(minutes));
    if (n < 60)
        return StringX::persianNumber(n) + u" دقیقه"_s;
    const qint64 hours = n / 60;
    const qint64 rest = n % 60;
    // Leaves out the minutes on a full hour: 120 reads as 2 hours, while 135 reads as 2 hours and
    // 15 minutes.
    if (rest == 0)
        return StringX::persianNumber(hours) + u" ساعت"_s;
    return StringX::persianNumber(hours) + u" ساعت و "_s + StringX::persianNumber(rest) + u" دقیقه"_s;
}

QString LifeTrendMetricDetail::_waterLabel(double ml)
{
    // From 1000 ml on the amount is given in litres with one decimal, so 2400 reads as 2.4 litres
    // and 850 stays in millilitres.
    if (ml >= 1000)
        return fixedDecimalText(ml / 1000.0, 1) + u" لیتر"_s;
    return fixedDecimalText(ml, 0) + u" میلی‌لیتر"_s;
}

QString LifeTrendMetricDetail::_signed(double value)
{
    // Adds a plus for an increase only; zero gets no sign, and a negative value is passed on with
    // its own.
    return (value > 0 ? u"+"_s : QString()) + fixedDecimalText(value, 1);
}

} // namespace vevuvi
