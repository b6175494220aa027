#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

namespace vevuvi {

// How firmly a finding rests on the data; a later value ranks higher.
enum class LifePatternEvidence { firstClue, emerging, repeated };
constexpr auto enumNameTable(LifePatternEvidence)
{
    return enumNames(u"firstClue", u"emerging", u"repeated");
}

enum class LifePatternDirection { positive, negative, comparison };
constexpr auto enumNameTable(LifePatternDirection)
{
    return enumNames(u"positive", u"negative", u"comparison");
}

// One day's pair of values under a relationship.
struct LifePatternPoint {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const LifePatternPoint &, const LifePatternPoint &) = default;
};

// Two everyday measures that moved together, or a measure that differed in one context.
struct LifePatternInsight {
    // The relationship's or the comparison's id.
    QString id;
    QString title;
    QString message;
    // The first measure's label, or a comparison's context label.
    QString xLabel;
    QString yLabel;
    LifePatternEvidence evidence = LifePatternEvidence::firstClue;
    LifePatternDirection direction = LifePatternDirection::positive;
    int dayCount = 0;
    // −1..1: the Pearson coefficient, or a comparison's clamped relative difference.
    double coefficient = 0.0;
    // A relationship's day pairs in day order; empty for a comparison.
    QList<LifePatternPoint> points;
    QString basisNote;

    friend bool operator==(const LifePatternInsight &, const LifePatternInsight &) = default;
};

} // namespace vevuvi
