#pragma once

#include "features/wellness/domain/wellness_summaries.h"

#include <QList>
#include <QString>

namespace vevuvi {

// The area an insight speaks about, in display order of the areas.
enum class WellnessInsightKind {
    consistency,
    nutrition,
    hydration,
    weight,
    activity,
    sleep,
    energy,
    mood,
    crossFeature
};

// One plain statement about a period; numbers in ASCII digits, the page converts them.
struct WellnessInsight {
    // The rule that produced it.
    QString id;
    WellnessInsightKind kind = WellnessInsightKind::consistency;
    QString title;
    QString body;
    // Lower comes first.
    int priority = 0;
};

// Describes what was recorded in a period; holds no state.
class WellnessInsightEngine {
public:
    // At most five, lowest priority first; empty for a period without any record.
    QList<WellnessInsight> build(const WellnessPeriodSummary &summary) const;
};

} // namespace vevuvi
