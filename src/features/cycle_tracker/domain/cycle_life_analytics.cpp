/*
 * Joins daily life records to the menstrual cycles they fall in, averages each metric overall and
 * by cycle day, and looks for metrics that differ shortly before a period. The coroutine at the
 * end narrows the cycles and the date range, waits for the daily records and hands both to the
 * synchronous calculator. That links records to cycles first, derives a mean weight per cycle from
 * the links, then builds the summaries and from these the insights. The links are raw pointers
 * into the cycle and record lists, so neither list may change while they are in use.
 */
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "core/extensions/string_x.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Fixes the order of the summaries and, through the stable sort of the insights, that of equally
// ranked insights. A metric missing here is never summarised.
constexpr std::array allMetrics{
    CycleLifeMetric::sleepDuration,   CycleLifeMetric::sleepQuality, CycleLifeMetric::mood,
    CycleLifeMetric::anxiety,         CycleLifeMetric::energy,       CycleLifeMetric::selfRatedFocus,
    CycleLifeMetric::focusMinutes,    CycleLifeMetric::productivity, CycleLifeMetric::habitAdherence,
    CycleLifeMetric::weightDeviation,
};

// One record tied to its cycle. The pointers own nothing; calculate() sets both for each element
// it appends, so the code below dereferences them without a test.
struct LinkedDailyData {
    const CycleLifeDailyData *data = nullptr;
    const MenstrualCycle *cycle = nullptr;
    // Counted from 1: the start day of the cycle is day 1.
    int cycleDay = 1;
    std::optional<qint64> daysUntilNextPeriod;
};

// A running sum with the distinct cycles behind it, so a caller can ask that a mean rest on
// several cycles and not on many days of one.
struct Accumulator {
    double sum = 0;
    int count = 0;
    QSet<QString> cycleIds;

    void add(double value, const QString &cycleId)
    {
        sum += value;
        ++count;
        cycleIds.insert(cycleId);
    }
    // Gives 0 for no values instead of dividing by zero; a caller to whom absence matters must
    // check `count` first.
    double mean() const { return count == 0 ? 0 : sum / count; }
    int cycleCount() const { return int(cycleIds.size()); }
};

// Whole 24-hour days from one instant to the other, truncated toward zero.
qint64 wholeDays(const DateTime &from, const DateTime &to)
{
    // 49 hours give 2 and 23 hours give 0.
    return std::chrono::duration_cast<std::chrono::hours>(to - from).count() / 24;
}

const MenstrualCycle *cycleForDate(const QList<MenstrualCycle> &cycles, const DateTime &day)
{
    // Searches from the end, so the list must be sorted by ascending start. Where ranges overlap,
    // the cycle that started last wins.
    for (auto it = cycles.crbegin(); it != cycles.crend(); ++it) {
        const std::optional<DateTime> &next = it->nextCycleStartDate();
        // The start is inclusive and the next start exclusive, so the day of a next start belongs
        // to the following cycle. Without a next start the range has no end; the day limit in
        // calculate() bounds it.
        if (!day.isBefore(it->startDate()) && (!next || day.isBefore(*next)))
            return &*it;
    }
    return nullptr;
}

QHash<QString, double> weightMeanByCycle(const QList<LinkedDailyData> &linked)
{
    QHash<QString, Accumulator> byCycle;
    for (const LinkedDailyData &day : linked) {
        // One NaN would spoil the mean of its whole cycle, so non-finite weights are left out.
        if (day.data->weightKg && std::isfinite(*day.data->weightKg))
            byCycle[day.cycle->id()].add(*day.data->weightKg, day.cycle->id());
    }
    QHash<QString, double> means;
    for (auto it = byCycle.cbegin(); it != byCycle.cend(); ++it) {
        // A single weighing would equal its own mean and give a deviation of 0 that says nothing.
        // Such a cycle gets no mean, and metricValue() then yields no deviation for it. Weights of
        // 60 and 61 kg give 60.5.
        if (it->count >= 2)
            means.insert(it.key(), it->mean());
    }
    return means;
}

// Reads one metric of one day in that metric's own unit, or nullopt when it is absent. Summaries
// and insights both go through it, so they work on the same values.
std::optional<double> metricValue(CycleLifeMetric metric, const LinkedDailyData &day,
                                  const QHash<QString, double> &weightMeans)
{
    const CycleLifeDailyData &d = *day.data;
    std::optional<double> value;
    switch (metric) {
    case CycleLifeMetric::sleepDuration:
        if (d.sleepMinutes)
            value = double(*d.sleepMinutes);
        break;
    case CycleLifeMetric::sleepQuality:
        value = d.sleepQuality;
        break;
    case CycleLifeMetric::mood: {
        const bool morning = d.morningMood && std::isfinite(*d.morningMood);
        const bool evening = d.eveningMood && std::isfinite(*d.eveningMood);
        // Two finite readings are averaged, 6 and 8 giving 7. With only one, that one stands
        // alone, so a missing or non-finite half does not discard the day.
        if (morning && evening)
            value = (*d.morningMood + *d.eveningMood) / 2;
        else if (morning)
            value = d.morningMood;
        else if (evening)
            value = d.eveningMood;
        break;
    }
    case CycleLifeMetric::anxiety:
        value = d.anxiety;
        break;
    case CycleLifeMetric::energy:
        value = d.energy;
        break;
    case CycleLifeMetric::selfRatedFocus:
        value = d.selfRatedFocus;
        break;
    case CycleLifeMetric::focusMinutes:
        if (d.focusMinutes)
            value = double(*d.focusMinutes);
        break;
    case CycleLifeMetric::productivity:
        value = d.productivity;
        break;
    case CycleLifeMetric::habitAdherence:
        value = d.habitAdherence;
        break;
    case CycleLifeMetric::weightDeviation: {
        // Compares with the mean of the same cycle: 60 kg against 60.5 gives -0.5. A change of
        // weight from one cycle to another therefore does not show up as a deviation.
        const auto mean = weightMeans.constFind(day.cycle->id());
        if (d.weightKg && mean != weightMeans.cend())
            value = *d.weightKg - *mean;
        break;
    }
    }
    // Last filter for all branches: a NaN or infinity copied or computed above counts as no value.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<CycleLifeMetricSummary> summaryFor(CycleLifeMetric metric, const QList<LinkedDailyData> &linked,
                                                 const QHash<QString, double> &weightMeans)
{
    Accumulator overall;
    // QMap keeps its keys sorted, so the points come out by ascending cycle day; a day without
    // values gets no point.
    QMap<int, Accumulator> byDay;
    for (const LinkedDailyData &day : linked) {
        const std::optional<double> value = metricValue(metric, day, weightMeans);
        if (!value)
            continue;
        // The overall mean weighs samples, not cycle days: 2 and 4 on day 1 with 9 on day 2 give
        // 5, not the 6 that averaging the day means 3 and 9 would give.
        overall.add(*value, day.cycle->id());
        byDay[day.cycleDay].add(*value, day.cycle->id());
    }
    // No summary at all, since a mean of 0 would look like a measured one.
    if (overall.count == 0)
        return std::nullopt;
    CycleLifeMetricSummary summary{
        .metric = metric, .sampleCount = overall.count, .cycleCount = overall.cycleCount(), .mean = overall.mean()};
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
        summary.points.append({.cycleDay = it.key(), .mean = it->mean(), .cycleCount = it->cycleCount()});
    return summary;
}

// The smallest difference of means that makes an insight, in the metric's unit, so 30.0 is minutes
// of sleep. Metrics that fall to the default, such as focus minutes and productivity, get no
// insight but are still summarised.
std::optional<double> insightThreshold(CycleLifeMetric metric)
{
    switch (metric) {
    case CycleLifeMetric::sleepDuration:
        return 30.0;
    case CycleLifeMetric::sleepQuality:
    case CycleLifeMetric::mood:
    case CycleLifeMetric::anxiety:
    case CycleLifeMetric::energy:
        return 0.8;
    case CycleLifeMetric::weightDeviation:
        return 0.3;
    default:
        return std::nullopt;
    }
}

QList<CyclePersonalInsight> perimenstrualInsights(const QList<CycleLifeMetricSummary> &metrics,
                                                  const QList<LinkedDailyData> &linked,
                                                  const QHash<QString, double> &weightMeans)
{
    QList<CyclePersonalInsight> insights;
    for (const CycleLifeMetricSummary &summary : metrics) {
        const std::optional<double> threshold = insightThreshold(summary.metric);
        if (!threshold)
            continue;
        Accumulator window;
        Accumulator other;
        for (const LinkedDailyData &day : linked) {
            const std::optional<double> value = metricValue(summary.metric, day, weightMeans);
            if (!value)
                continue;
            // Both ends of the range are included. A day whose cycle has no next start fails the
            // first test and counts among the other days.
            const bool inWindow = day.daysUntilNextPeriod && *day.daysUntilNextPeriod >= 0
                                  && *day.daysUntilNextPeriod <= CycleLifeAnalyticsCalculator::windowDays;
            (inWindow ? window : other).add(*value, day.cycle->id());
        }
        // Both groups need three values from at least two cycles, so three days before one single
        // period are not enough, however large the difference.
        if (window.count < 3 || other.count < 3 || window.cycleCount() < 2 || other.cycleCount() < 2)
            continue;
        const double difference = window.mean() - other.mean();
        // A difference equal to the threshold is kept: sleep means of 400 and 430 minutes give
        // -30, which passes, and the sign then picks the wording of the title.
        if (std::abs(difference) < *threshold)
            continue;
        // Only the group before the period decides: 6 values from 3 cycles are repeated, while 5
        // from 3 cycles or 8 from 2 are emerging.
        const auto strength = window.cycleCount() >= 3 && window.count >= 6 ? CyclePersonalInsightStrength::repeated
                                                                            : CyclePersonalInsightStrength::emerging;
        insights.append({
            .metric = summary.metric,
            .title = CycleLifeAnalyticsCalculator::insightTitle(summary.metric, difference),
            .message =
                u"نزدیک ۵ روز مانده به شروع پریود‌های ثبت‌شده، میانگین "_s
                + CycleLifeAnalyticsCalculator::formatValue(summary.metric, window.mean())
                + u" بوده؛ در روز‌های دیگر "_s
                + CycleLifeAnalyticsCalculator::formatValue(summary.metric, other.mean()) + u" ثبت شده."_s,
            .strength = strength,
            .sampleCount = window.count,
            .cycleCount = window.cycleCount(),
        });
    }
    // Sorting must precede the cut below, so that the lowest ranked insights are the ones dropped.
    // Repeated ones come first, then those resting on more cycles.
    std::stable_sort(insights.begin(), insights.end(),
                     [](const CyclePersonalInsight &a, const CyclePersonalInsight &b) {
                         if (a.strength != b.strength)
                             return a.strength == CyclePersonalInsightStrength::repeated;
                         return a.cycleCount > b.cycleCount;
                     });
    if (insights.size() > CycleLifeAnalyticsSnapshot::maxInsights)
        insights.resize(CycleLifeAnalyticsSnapshot::maxInsights);
    return insights;
}

QString minutesText(double value)
{
    // Rounded before it is split, so the minutes part cannot read 60: 479.6 becomes 480 and shows
    // as 8 hours alone. The clamp keeps the text within one day.
    const qint64 minutes = std::clamp<qint64>(qint64(std::llround(value)), 0, 1440);
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours == 0)
        return StringX::persianNumber(rest) + u" دقیقه"_s;
    if (rest == 0)
        return StringX::persianNumber(hours) + u" ساعت"_s;
    return StringX::persianNumber(hours) + u" ساعت و "_s + StringX::persianNumber(rest) + u" دقیقه"_s;
}

} // namespace

std::optional<CycleLifeMetricSummary> CycleLifeAnalyticsSnapshot::summaryFor(CycleLifeMetric metric) const
{
    for (const CycleLifeMetricSummary &summary : metrics) {
        if (summary.metric == metric)
            return summary;
    }
    return std::nullopt;
}

QString CycleLifeAnalyticsCalculator::formatValue(CycleLifeMetric metric, double value)
{
    switch (metric) {
    case CycleLifeMetric::sleepDuration:
        return minutesText(value);
    case CycleLifeMetric::sleepQuality:
    case CycleLifeMetric::mood:
    case CycleLifeMetric::anxiety:
    case CycleLifeMetric::energy:
    case CycleLifeMetric::selfRatedFocus:
        return StringX::toPersianNumberText(QString::number(value, 'f', 1)) + u" از ۱۰"_s;
    case CycleLifeMetric::focusMinutes:
        return StringX::persianNumber(std::llround(value)) + u" دقیقه"_s;
    case CycleLifeMetric::productivity:
    case CycleLifeMetric::habitAdherence:
        return StringX::persianNumber(std::llround(value)) + u"٪"_s;
    case CycleLifeMetric::weightDeviation:
        // The plus is added by hand; a negative number brings its own minus.
        return (value >= 0 ? u"+"_s : QString()) + StringX::toPersianNumberText(QString::number(value, 'f', 1))
               + u" کیلوگرم نسبت به میانگین همان سیکل"_s;
    }
    return StringX::toPersianNumberText(QString::number(value));
}

QString CycleLifeAnalyticsCalculator::insightTitle(CycleLifeMetric metric, double difference)
{
    // Zero would read as lower, but perimenstrualInsights() passes only differences that reach a
    // positive threshold.
    const bool higher = difference > 0;
    switch (metric) {
    case CycleLifeMetric::sleepDuration:
        return u"نزدیک پریود، مدت خوابت "_s + (higher ? u"بیشتر"_s : u"کمتر"_s) + u" ثبت شده"_s;
    case CycleLifeMetric::sleepQuality:
        return u"نزدیک پریود، کیفیت خوابت "_s + (higher ? u"بهتر"_s : u"پایین‌تر"_s) + u" ثبت شده"_s;
    case CycleLifeMetric::mood:
        return u"نزدیک پریود، خلق ثبت‌شده‌ات "_s
               + (higher ? u"بالاتر"_s : u"پایین‌تر"_s) + u" بوده"_s;
    case CycleLifeMetric::anxiety:
        return u"نزدیک پریود، تنش ثبت‌شده‌ات "_s + (higher ? u"بیشتر"_s : u"کمتر"_s)
               + u" بوده"_s;
    case CycleLifeMetric::energy:
        return u"نزدیک پریود، انرژی ثبت‌شده‌ات "_s
               + (higher ? u"بالاتر"_s : u"پایین‌تر"_s) + u" بوده"_s;
    case CycleLifeMetric::weightDeviation:
        // Ignores `higher`: the text says only that the change differed, and the means in the
        // message show which way.
        return u"نزدیک پریود، تغییر وزن ثبت‌شده متفاوت بوده"_s;
    default:
        return u"یک الگوی تکرارشونده در داده‌های خودت دیده شده"_s;
    }
}

CycleLifeAnalyticsSnapshot CycleLifeAnalyticsCalculator::calculate(const QList<MenstrualCycle> &cycles,
                                                                   const QList<CycleLifeDailyData> &dailyData) const
{
    QList<MenstrualCycle> natural;
    for (const MenstrualCycle &cycle : cycles) {
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.append(cycle);
    }
    // cycleForDate() relies on this ascending order, and it makes the cut below drop the oldest
    // cycles. The cut must come before linking, because removing elements would move the cycles
    // the links point to.
    std::stable_sort(natural.begin(), natural.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isBefore(b.startDate());
    });
    if (natural.size() > maxCycles)
        natural.remove(0, natural.size() - maxCycles);
    if (natural.isEmpty() || dailyData.isEmpty())
        return {};

    QList<LinkedDailyData> linked;
    QSet<DateTime> days;
    QSet<QString> cycleIds;
    for (const CycleLifeDailyData &record : dailyData) {
        const DateTime day = calendarDay(record.date);
        const MenstrualCycle *cycle = cycleForDate(natural, day);
        // A record outside the kept cycles or without any value is dropped before it can raise the
        // day and cycle counts.
        if (cycle == nullptr || !record.hasAnyValue())
            continue;
        const qint64 cycleDay = wholeDays(cycle->startDate(), day) + 1;
        if (cycleDay < 1 || cycleDay > maxCycleDay)
            continue;
        std::optional<qint64> untilNext;
        if (cycle->nextCycleStartDate())
            untilNext = wholeDays(day, *cycle->nextCycleStartDate());
        // `record` lives in `dailyData` and `cycle` in `natural`; both outlive `linked`.
        linked.append({.data = &record, .cycle = cycle, .cycleDay = int(cycleDay), .daysUntilNextPeriod = untilNext});
        cycleIds.insert(cycle->id());
        // A set, so two records of one day count as one day, though the values of both enter the
        // means.
        days.insert(day);
    }

    // Needs the finished links: a deviation on an early day depends on weights from later days of
    // its cycle.
    const QHash<QString, double> weightMeans = weightMeanByCycle(linked);
    CycleLifeAnalyticsSnapshot snapshot;
    for (CycleLifeMetric metric : allMetrics) {
        if (std::optional<CycleLifeMetricSummary> summary = summaryFor(metric, linked, weightMeans))
            snapshot.metrics.append(std::move(*summary));
    }
    snapshot.insights = perimenstrualInsights(snapshot.metrics, linked, weightMeans);
    snapshot.linkedDayCount = int(days.size());
    snapshot.linkedCycleCount = int(cycleIds.size());
    return snapshot;
}

CalculateCycleLifeAnalytics::CalculateCycleLifeAnalytics(std::shared_ptr<CycleLifeDataPort> lifeData,
                                                         CycleLifeAnalyticsCalculator calculator, int lookbackDays)
    : _lifeData(std::move(lifeData)), _calculator(calculator), _lookbackDays(lookbackDays)
{
}

// Takes its arguments by value, since a reference could dangle once the coroutine is suspended; it
// also lets the cycles be sorted in place.
QCoro::Task<CycleLifeAnalyticsSnapshot> CalculateCycleLifeAnalytics::call(QList<MenstrualCycle> cycles,
                                                                          DateTime referenceDate, QString userId)
{
    const DateTime day = calendarDay(referenceDate);
    if (cycles.isEmpty())
        co_return CycleLifeAnalyticsSnapshot{};
    std::stable_sort(cycles.begin(), cycles.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isBefore(b.startDate());
    });
    const DateTime earliest = day - std::chrono::hours(24LL * _lookbackDays);
    // The later of the first start and the lookback limit, so no days before either are requested.
    const DateTime windowStart = cycles.first().startDate().isBefore(earliest) ? earliest : cycles.first().startDate();
    QList<MenstrualCycle> kept;
    for (const MenstrualCycle &cycle : cycles) {
        // A cycle that began before the window stays if its next start is not before the window or
        // is absent. Other bleeding contexts also pass here; calculate() filters them out.
        if (!cycle.nextCycleStartDate() || !cycle.nextCycleStartDate()->isBefore(windowStart))
            kept.append(cycle);
    }
    if (kept.isEmpty())
        co_return CycleLifeAnalyticsSnapshot{};
    // Held in the frame: the use case may go while the task waits.
    const std::shared_ptr<CycleLifeDataPort> lifeData = _lifeData;
    const CycleLifeAnalyticsCalculator calculator = _calculator;
    // The only wait. Nothing after it reads a member of this object; the lookback length was used
    // before it.
    const QList<CycleLifeDailyData> daily = co_await lifeData->loadDailyData(windowStart, day, userId);
    co_return calculator.calculate(kept, daily);
}

} // namespace vevuvi
