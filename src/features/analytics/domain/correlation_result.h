#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

namespace vevuvi {

// One day's pair of a measure and the productivity score.
struct CorrelationPoint {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const CorrelationPoint &, const CorrelationPoint &) = default;
};

enum class CorrelationStrength { insufficient, negligible, weak, moderate, strong, veryStrong };
constexpr auto enumNameTable(CorrelationStrength)
{
    return enumNames(u"insufficient", u"negligible", u"weak", u"moderate", u"strong", u"veryStrong");
}

enum class CorrelationDirection { negative, none, positive };
constexpr auto enumNameTable(CorrelationDirection)
{
    return enumNames(u"negative", u"none", u"positive");
}

// How one daily measure moved with performance over a range, and how to say it in Persian.
struct CorrelationResult {
    // Stable id, such as "sleep-performance".
    QString id;
    QString title;
    QString xLabel;
    QString yLabel;
    // −1..1.
    double coefficient = 0.0;
    int sampleSize = 0;
    // In metric order.
    QList<CorrelationPoint> points;

    // More than two points, and both x and y take more than one value.
    bool hasVariation() const;
    // At least three points with variation.
    bool hasUsableCoefficient() const;
    // The coefficient with two decimals ("0.42", "-0.07"), or "—" without a usable one.
    QString coefficientLabel() const;
    CorrelationStrength strength() const;
    // None unless the coefficient is usable and lies outside ±0.05.
    CorrelationDirection direction() const;
    // The Persian reading of strength and direction, or why there is none.
    QString interpretation() const;

    friend bool operator==(const CorrelationResult &, const CorrelationResult &) = default;
};

} // namespace vevuvi
