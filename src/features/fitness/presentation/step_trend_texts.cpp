/*
 * Words how today's steps compare with the user's usual count by the same hour. A ratio is formed
 * first; without one the result is a sentence asking for more days, otherwise the ratio sets the
 * tone and its rounded percentage chooses the sentence.
 */
#include "features/fitness/presentation/step_trend_texts.h"

#include "core/extensions/string_x.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString digits(qint64 value)
{
    return StringX::toPersianDigits(QString::number(value));
}

} // namespace

QString stepCountText(std::optional<qint64> steps)
{
    if (!steps)
        return u"—"_s;
    return digits(*steps) + u" قدم"_s;
}

StepTrendComparison stepTrendComparison(const StepTrendSummary &summary)
{
    StepTrendComparison c;
    if (summary.sameTimeAverage) {
        c.lastLine = u"تا این ساعت: "_s + stepCountText(summary.todaySoFar) + u" • معمول خودت: "_s
                     + stepCountText(summary.sameTimeAverage);
        // A usual count below 1 leaves the ratio empty, which avoids a division by zero, yet the
        // line with both counts is kept.
        if (*summary.sameTimeAverage >= 1)
            c.ratio = double(summary.todaySoFar - *summary.sameTimeAverage) / double(*summary.sameTimeAverage);
    }
    if (!c.ratio) {
        c.sentence =
            u"برای مقایسه‌ی منصفانه، هنوز چند روز مشابه دیگر لازم است. با ثبت بیشتر، این بخش خودش کامل می‌شود."_s;
        return c;
    }
    const double r = *c.ratio;
    // 2200 steps against a usual 2000 give a ratio of 0.1, so the tone is rising and the
    // percentage below is 10.
    c.tone = r > 0.08 ? StepTrendTone::rising : (r < -0.08 ? StepTrendTone::calm : StepTrendTone::balanced);
    const qint64 p = std::llround(std::abs(r) * 100);
    // With fewer than four comparison days the basis also says that the data is limited.
    const QString basis = u"بر پایه "_s + digits(summary.comparisonDays)
                          + (summary.comparisonDays >= 4 ? u" روز مشابه"_s : u" روز مشابه • داده محدود"_s);
    if (p <= 8)
        c.sentence = u"تا این ساعت حرکت امروزت نزدیک به الگوی معمول خودت بوده؛ "_s + basis + u"."_s;
    else if (r > 0)
        c.sentence = u"تا این ساعت حدود "_s + digits(p)
                     + u"٪ بیشتر از الگوی معمول خودت حرکت داشته‌ای؛ "_s + basis
                     + u"."_s;
    else
        c.sentence =
            u"تا این ساعت امروز آرام‌تر از الگوی معمول خودت گذشته؛ حدود "_s
            + digits(p) + u"٪ اختلاف؛ "_s + basis + u"."_s;
    return c;
}

} // namespace vevuvi
