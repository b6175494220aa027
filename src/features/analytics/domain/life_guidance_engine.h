#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"
#include "features/analytics/domain/life_guidance_result.h"
#include "features/analytics/domain/life_pattern_insight.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Turns a range's snapshots, its pattern insights and today's snapshot into at most three
// recommendations for today and the feature connections of the recent ranges. Pure.
class LifeGuidanceEngine {
public:
    // The action a pattern id opens.
    struct PatternAction {
        LifeRecommendationTarget target = LifeRecommendationTarget::none;
        QString actionLabel;
        std::optional<int> actionMinutes;
    };

    LifeGuidanceResult build(const QList<LifeDailySnapshot> &days, const QList<LifePatternInsight> &patterns,
                             const QList<LifeDailySnapshot> &previousDays, const LifeDailySnapshot &today) const;

    // The first key the lower-cased id contains decides; none when no key is found.
    static std::optional<PatternAction> _actionForPattern(const QString &patternId);
    // By priority (stable), at most three, one per target except `none`.
    static QList<LifeRecommendation> _prioritize(QList<LifeRecommendation> candidates);
    // The eighteen features over the previous days then the range's, active ones first.
    static QList<LifeFeatureConnection> _buildConnections(const QList<LifeDailySnapshot> &days,
                                                          const QList<LifeDailySnapshot> &previousDays);
};

} // namespace vevuvi
