/*
 * Builds a short list of Persian messages for a range: the trend, the notable correlations and a
 * nudge about low focus time, ranked by priority and cut to maxMessages. An empty range returns
 * early with one message, which also keeps the later average from dividing by zero.
 */
#include "features/analytics/domain/insight_generator.h"

#include "core/extensions/string_x.h"
#include "features/analytics/domain/correlation_result.h"
#include "features/analytics/domain/daily_metric.h"
#include "features/analytics/domain/insight_number_text.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

QList<InsightMessage> InsightGenerator::generate(const QList<DailyMetric> &metrics,
                                                 const QList<CorrelationResult> &correlations) const
{
    if (metrics.isEmpty()) {
        return {
            {u"need-data"_s,
             u"هنوز برای این بازه داده‌ای ثبت نشده است؛ با ثبت کار، عادت یا جلسهٔ تمرکز، تحلیل‌ها اینجا دیده می‌شوند."_s,
             0}};
    }

    QList<InsightMessage> messages;
    const TrendAnalysis trend = _trendAnalyzer.analyze(metrics);
    // The sign is dropped because the wording already says better or worse: a declining change of
    // -12.4 reads as 12.
    const QString changeText = fixedDecimalText(std::abs(trend.changePercent), 0);
    if (trend.direction == TrendDirection::improving) {
        messages.append(
            {u"trend-up"_s,
             u"امتیاز بهره‌وری در نیمهٔ اخیر حدود "_s + changeText + u"٪ بهتر شده است."_s,
             10});
    } else if (trend.direction == TrendDirection::declining) {
        messages.append(
            {u"trend-down"_s,
             u"امتیاز بهره‌وری در نیمهٔ اخیر حدود "_s + changeText + u"٪ کمتر شده است."_s,
             9});
    }

    for (const CorrelationResult &correlation : correlations) {
        // Needs at least five days and a coefficient of 0.3 or more either way. The negated >=
        // also skips NaN, which a plain < 0.3 would let through.
        if (correlation.sampleSize <= 4 || !(std::abs(correlation.coefficient) >= 0.3))
            continue;
        const QString link = correlation.coefficient > 0 ? u" معمولاً با افزایش "_s : u" معمولاً با کاهش "_s;
        messages.append({u"corr-"_s + correlation.id,
                         u"در داده‌های تو، افزایش "_s + correlation.xLabel + link
                             + correlation.yLabel + u" همراه بوده است."_s,
                         7});
    }

    qint64 focusTotal = 0;
    for (const DailyMetric &metric : metrics)
        focusTotal += metric.focusMinutes;
    // Days without focus count in the average: 60 minutes over 3 metrics make 20 and add the
    // message, while 75 make exactly 25 and do not.
    if (double(focusTotal) / double(metrics.size()) < 25.0) {
        messages.append(
            {u"focus-small"_s,
             u"میانگین زمان تمرکز روزانه‌ات هنوز کم است؛ یک جلسهٔ کوتاه تمرکز می‌تواند شروع خوبی باشد."_s,
             5});
    }

    // Sorting must come before the cut so that the lowest priorities are dropped. It is stable, so
    // the correlations, which share priority 7, keep the caller's order.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const InsightMessage &a, const InsightMessage &b) { return a.priority > b.priority; });
    if (messages.size() > maxMessages)
        messages.resize(maxMessages);
    return messages;
}

} // namespace vevuvi
