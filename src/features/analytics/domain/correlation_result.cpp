/*
 * Grades a correlation by strength and direction and words it in Persian. The sample size and
 * hasVariation() act as a gate: with too few points or a constant measure, strength() falls to
 * insufficient, direction() to none and the label to a dash, whatever the coefficient holds.
 * interpretation() joins the phrases of the two grades.
 */
#include "features/analytics/domain/correlation_result.h"

#include "features/analytics/domain/insight_number_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString strengthPhrase(CorrelationStrength strength)
{
    switch (strength) {
    case CorrelationStrength::insufficient:
        return u"دادهٔ ناکافی"_s;
    case CorrelationStrength::negligible:
        return u"تقریباً بدون رابطه"_s;
    case CorrelationStrength::weak:
        return u"رابطهٔ ضعیف"_s;
    case CorrelationStrength::moderate:
        return u"رابطهٔ متوسط"_s;
    case CorrelationStrength::strong:
        return u"رابطهٔ قوی"_s;
    case CorrelationStrength::veryStrong:
        return u"رابطهٔ بسیار قوی"_s;
    }
    // Not reached for a named strength. Leaving out a default case lets the compiler warn when a
    // new strength has no phrase.
    return {};
}

QString directionWord(CorrelationDirection direction)
{
    switch (direction) {
    case CorrelationDirection::positive:
        return u"مثبت"_s;
    case CorrelationDirection::negative:
        return u"منفی"_s;
    case CorrelationDirection::none:
        break;
    }
    return {};
}

} // namespace

bool CorrelationResult::hasVariation() const
{
    // Both counts are checked because sampleSize and points are separate public fields that the
    // type itself does not tie together.
    if (sampleSize <= 2 || points.size() <= 2)
        return false;
    // Comparing with the first point is enough: if two values differ, at least one of them differs
    // from the first. A constant measure has zero variance, which would make Pearson's divisor 0.
    const CorrelationPoint &first = points.first();
    bool xVaries = false;
    bool yVaries = false;
    for (const CorrelationPoint &point : points) {
        xVaries = xVaries || point.x != first.x;
        yVaries = yVaries || point.y != first.y;
    }
    return xVaries && yVaries;
}

bool CorrelationResult::hasUsableCoefficient() const
{
    return sampleSize >= 3 && hasVariation();
}

QString CorrelationResult::coefficientLabel() const
{
    if (sampleSize > 2 && hasVariation())
        return fixedDecimalText(coefficient, 2);
    return u"—"_s;
}

CorrelationStrength CorrelationResult::strength() const
{
    if (sampleSize <= 2 || !hasVariation())
        return CorrelationStrength::insufficient;
    // The sign is dropped here, as direction() reports it. A bound belongs to the stronger band:
    // 0.3 is moderate, and -0.72 is veryStrong.
    const double a = std::abs(coefficient);
    if (a < 0.1)
        return CorrelationStrength::negligible;
    if (a < 0.3)
        return CorrelationStrength::weak;
    if (a < 0.5)
        return CorrelationStrength::moderate;
    if (a < 0.7)
        return CorrelationStrength::strong;
    return CorrelationStrength::veryStrong;
}

CorrelationDirection CorrelationResult::direction() const
{
    if (!hasUsableCoefficient())
        return CorrelationDirection::none;
    if (coefficient > 0.05)
        return CorrelationDirection::positive;
    if (coefficient < -0.05)
        return CorrelationDirection::negative;
    return CorrelationDirection::none;
}

QString CorrelationResult::interpretation() const
{
    if (sampleSize < 3)
        return u"برای تفسیر رابطه، حداقل ۳ روز دادهٔ مشترک لازم است."_s;
    if (!hasVariation())
        return u"برای محاسبهٔ رابطه، داده‌ها باید در هر دو شاخص تغییر داشته باشند."_s;
    const QString word = directionWord(direction());
    const QString phrase = strengthPhrase(strength());
    // A coefficient of 0.04 has no direction and gives the negligible phrase alone, while 0.42
    // gives the moderate phrase joined to the word for positive.
    return word.isEmpty() ? phrase : phrase + u" و "_s + word;
}

} // namespace vevuvi
