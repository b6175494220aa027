/*
 * Looks for links between how long a user was active each day and what else was recorded that day.
 * Report days and contexts are matched by civil day number, and the matched list then feeds two
 * separate passes: one correlation per metric, and one average per cycle phase. Insights are
 * worded from those two results, not from the raw days, then ranked and cut. The query at the end
 * loads the contexts for the report's own span and runs the calculator on them.
 */
#include "features/fitness/domain/analytics/fitness_life_analytics.h"
#include "core/extensions/string_x.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The durations are added before the cut to whole minutes, so 40 s of activity and 30 s of workout
// give 1 minute, where cutting each first would give 0.
double activeMinutes(const DailyFitnessMetric &day)
{
    return double(std::chrono::duration_cast<std::chrono::minutes>(day.activityDuration + day.workoutDuration).count());
}

// An absent reading gives none rather than zero, so the caller drops that day's pair instead of
// pulling the coefficient towards a false value.
std::optional<double> metricValue(FitnessLifeMetric metric, const FitnessLifeDailyContext &c,
                                  std::optional<double> baseline)
{
    switch (metric) {
    case FitnessLifeMetric::sleepDuration:
        return c.sleepMinutes ? std::optional<double>(*c.sleepMinutes) : std::nullopt;
    case FitnessLifeMetric::sleepQuality:
        return c.sleepQuality;
    case FitnessLifeMetric::mood:
        return c.mood;
    case FitnessLifeMetric::energy:
        return c.energy;
    case FitnessLifeMetric::focus:
        return c.focus;
    case FitnessLifeMetric::weightDeviation:
        break;
    }
    // Weight deviation lands here: 71.5 kg against a baseline of 70 gives 1.5. Without a baseline
    // there is nothing to compare with.
    if (!c.weightKg || !baseline)
        return std::nullopt;
    return *c.weightKg - *baseline;
}

// Whole minutes, halves up.
QString roundedMinutes(double minutes)
{
    return StringX::persianNumber(qint64(std::floor(minutes + 0.5)));
}

} // namespace

QString fitnessLifeMetricLabel(FitnessLifeMetric metric)
{
    switch (metric) {
    case FitnessLifeMetric::sleepDuration:
        return u"مدت خواب"_s;
    case FitnessLifeMetric::sleepQuality:
        return u"کیفیت خواب"_s;
    case FitnessLifeMetric::mood:
        return u"خلق"_s;
    case FitnessLifeMetric::energy:
        return u"انرژی"_s;
    case FitnessLifeMetric::focus:
        return u"تمرکز ذهنی"_s;
    case FitnessLifeMetric::weightDeviation:
        break;
    }
    return u"تغییرات وزن نسبت به میانگین بازه"_s;
}

QString fitnessCyclePhaseLabel(FitnessCyclePhase phase)
{
    switch (phase) {
    case FitnessCyclePhase::menstrual:
        return u"روزهای پریود ثبت‌شده"_s;
    case FitnessCyclePhase::follicular:
        return u"روزهای فولیکولی قابل محاسبه"_s;
    case FitnessCyclePhase::ovulatory:
        return u"بازه تخمک‌گذاری تخمینی"_s;
    case FitnessCyclePhase::luteal:
        return u"روزهای لوتئال قابل محاسبه"_s;
    case FitnessCyclePhase::unknown:
        break;
    }
    return u"بازه نامشخص"_s;
}

std::optional<double> fitnessPearson(const QList<double> &x, const QList<double> &y)
{
    // With a single pair both deviations are zero, so two are the least that can show any spread.
    if (x.size() != y.size() || x.size() < 2)
        return std::nullopt;
    double mx = 0;
    double my = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(x.size());
    my /= double(y.size());
    double sxx = 0;
    double syy = 0;
    double sxy = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // For x 1, 2, 3 and y 2, 4, 6 the sums are sxx 2, syy 8 and sxy 4, so the denominator is 4 and
    // the result 1.
    const double denominator = std::sqrt(sxx * syy);
    // Zero means that a series is constant (or its spread underflowed); the finite check also
    // stops overflow and NaN from reaching the division.
    if (denominator == 0 || !std::isfinite(denominator))
        return std::nullopt;
    // Rounding can carry the quotient slightly past 1 in size, hence the clamp.
    return std::clamp(sxy / denominator, -1.0, 1.0);
}

FitnessLifeAnalyticsSnapshot FitnessLifeAnalyticsCalculator::calculate(const QList<FitnessLifeDailyContext> &contexts,
                                                                       const FitnessAnalyticsReport &report) const
{
    // Contexts and report days meet by calendar day, each day's key found once.
    QHash<qint64, const FitnessLifeDailyContext *> byDay;
    byDay.reserve(contexts.size());
    double weightSum = 0;
    int weightCount = 0;
    for (const FitnessLifeDailyContext &c : contexts) {
        // The hash stores pointers into `contexts`, which must stay unchanged while they are used.
        // A later context of the same day replaces the earlier one.
        byDay.insert(fitnessCivilDay(c.date), &c);
        if (c.weightKg && std::isfinite(*c.weightKg) && *c.weightKg > 0) {
            weightSum += *c.weightKg;
            ++weightCount;
        }
    }
    // The mean runs over the usable weights of all contexts given, whether or not a report day
    // matches them.
    const std::optional<double> baseline =
        weightCount > 0 ? std::optional<double>(weightSum / weightCount) : std::nullopt;

    // The context of each report day, or none.
    QList<const FitnessLifeDailyContext *> contextOfDay;
    // Runs parallel to report.days: entry i belongs to day i, and both passes below rely on that.
    contextOfDay.reserve(report.days.size());
    for (const DailyFitnessMetric &day : report.days)
        contextOfDay.append(byDay.value(fitnessCivilDay(day.date), nullptr));

    FitnessLifeAnalyticsSnapshot snapshot;
    // This order becomes the order of the correlations, and through the stable sort below it also
    // settles ties between insights.
    for (const FitnessLifeMetric metric :
         {FitnessLifeMetric::sleepDuration, FitnessLifeMetric::sleepQuality, FitnessLifeMetric::mood,
          FitnessLifeMetric::energy, FitnessLifeMetric::focus, FitnessLifeMetric::weightDeviation}) {
        QList<double> minutes;
        QList<double> values;
        for (qsizetype i = 0; i < report.days.size(); ++i) {
            const FitnessLifeDailyContext *context = contextOfDay.at(i);
            if (!context)
                continue;
            const auto value = metricValue(metric, *context, baseline);
            if (value && std::isfinite(*value)) {
                // A matched day without any exercise still counts, as a pair with 0 minutes.
                minutes.append(activeMinutes(report.days.at(i)));
                values.append(*value);
            }
        }
        // The minimum applies to each metric by itself, so mood may have enough pairs while sleep
        // has too few.
        if (minutes.size() < 6)
            continue;
        if (const auto r = fitnessPearson(minutes, values))
            snapshot.correlations.append({metric, *r, int(minutes.size())});
    }

    struct PhaseAccumulator {
        double minutes = 0;
        int days = 0;
        QSet<QString> cycles;
    };
    // Must equal the number of FitnessCyclePhase enumerators, because a phase's value is its index
    // into the array. The slot of unknown stays empty, as such days are skipped.
    constexpr int phaseCount = 5;
    PhaseAccumulator phases[phaseCount];
    for (qsizetype i = 0; i < report.days.size(); ++i) {
        const FitnessLifeDailyContext *context = contextOfDay.at(i);
        // A day without a cycle id is left out even when its phase is known, since it could not be
        // counted towards distinct cycles.
        if (!context || context->phase == FitnessCyclePhase::unknown || !context->cycleId
            || context->cycleId->isEmpty())
            continue;
        PhaseAccumulator &acc = phases[int(context->phase)];
        acc.minutes += activeMinutes(report.days.at(i));
        acc.days += 1;
        acc.cycles.insert(*context->cycleId);
    }
    // Two days of 30 and 60 minutes in one cycle give an average of 45, a day count of 2 and a
    // cycle count of 1. Phases without days are passed over, which also avoids dividing by zero.
    for (int p = 0; p < phaseCount; ++p) {
        if (phases[p].days > 0)
            snapshot.phaseAverages.append({FitnessCyclePhase(p), phases[p].minutes / phases[p].days, phases[p].days,
                                           int(phases[p].cycles.size())});
    }

    QList<FitnessLifeInsight> insights;
    for (const FitnessLifeCorrelation &c : snapshot.correlations) {
        const double r = c.coefficient;
        // A weak coefficient gets no insight but stays in the snapshot's correlations.
        if (std::abs(r) < 0.25)
            continue;
        FitnessLifeInsight insight;
        // Both conditions are needed: -0.45 over 20 days is repeated, the same value over 10 days
        // only emerging.
        insight.strength = c.sampleCount >= 14 && std::abs(r) >= 0.4 ? FitnessLifePatternStrength::repeated
                                                                     : FitnessLifePatternStrength::emerging;
        insight.sampleCount = c.sampleCount;
        insight.title = fitnessLifeMetricLabel(c.metric) + u" و زمان فعالیت "_s
                        + (r > 0 ? u"هم‌جهت"_s : u"خلاف‌جهت"_s) + u" ثبت شده‌اند"_s;
        insight.message =
            u"در "_s + StringX::persianNumber(c.sampleCount) + u" روز دارای هر دو داده، ضریب همبستگی "_s
            + StringX::persianDecimal(r, 2)
            + u" بوده است. این فقط یک همراهی آماری در داده‌های خودت است و علت‌ومعلول را نشان نمی‌دهد."_s;
        insights.append(insight);
    }

    QList<FitnessCyclePhaseActivityAverage> qualifying;
    // Three days from a single cycle are not enough; the phase must have been seen in at least
    // two.
    for (const auto &a : snapshot.phaseAverages) {
        if (a.dayCount >= 3 && a.cycleCount >= 2)
            qualifying.append(a);
    }
    if (qualifying.size() >= 2) {
        FitnessCyclePhaseActivityAverage high = qualifying.front();
        FitnessCyclePhaseActivityAverage low = qualifying.front();
        for (const auto &a : qualifying) {
            // Strict comparisons keep the earlier phase on a tie. If all averages are equal, high
            // and low are the same phase and the gap of 0 fails the test below.
            if (a.averageActiveMinutes > high.averageActiveMinutes)
                high = a;
            if (a.averageActiveMinutes < low.averageActiveMinutes)
                low = a;
        }
        if (high.averageActiveMinutes - low.averageActiveMinutes >= 20) {
            FitnessLifeInsight insight;
            insight.title = u"زمان فعالیت در "_s + fitnessCyclePhaseLabel(high.phase) + u" بیشتر ثبت شده"_s;
            insight.message =
                u"میانگین زمان فعالیت ثبت‌شده در "_s + fitnessCyclePhaseLabel(high.phase)
                + u" "_s + roundedMinutes(high.averageActiveMinutes) + u" دقیقه و در "_s
                + fitnessCyclePhaseLabel(low.phase) + u" "_s + roundedMinutes(low.averageActiveMinutes)
                + u" دقیقه بوده است. این مقایسه توصیفی است و توصیه تمرینی محسوب نمی‌شود."_s;
            // The side with fewer cycles decides: 5 cycles against 2 is still emerging.
            insight.strength = std::min(high.cycleCount, low.cycleCount) < 3 ? FitnessLifePatternStrength::emerging
                                                                             : FitnessLifePatternStrength::repeated;
            insight.sampleCount = high.dayCount + low.dayCount;
            insights.append(insight);
        }
    }
    // Strength outranks sample count, so a repeated pattern over 14 days precedes an emerging one
    // over 30.
    std::stable_sort(insights.begin(), insights.end(), [](const FitnessLifeInsight &a, const FitnessLifeInsight &b) {
        if (a.strength != b.strength)
            return a.strength == FitnessLifePatternStrength::repeated;
        return a.sampleCount > b.sampleCount;
    });
    // Six metrics and one phase comparison can yield seven insights; cutting after the sort drops
    // the lowest ranked.
    if (insights.size() > 6)
        insights.resize(6);
    snapshot.insights = std::move(insights);
    return snapshot;
}

QCoro::Task<FitnessLifeAnalyticsSnapshot> GetFitnessLifeAnalytics::operator()(QString userId,
                                                                              FitnessAnalyticsReport report) const
{
    // The port's copy and the by-value report live in the coroutine frame, so both last through
    // the load.
    const auto port = _port;
    const DateTime from = report.from;
    const DateTime to = report.toExclusive;
    const QList<FitnessLifeDailyContext> contexts = co_await port->loadDailyContext(from, to, userId);
    co_return FitnessLifeAnalyticsCalculator().calculate(contexts, report);
}

} // namespace vevuvi
