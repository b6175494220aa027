#pragma once

#include "features/analytics/domain/life_recommendation.h"

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

enum class LifeConnectionState { active, available };
constexpr auto enumNameTable(LifeConnectionState)
{
    return enumNames(u"active", u"available");
}

// Whether one feature fed the analysis of the recent ranges.
struct LifeFeatureConnection {
    // The feature's connection id, such as "tasks".
    QString id;
    QString label;
    LifeRecommendationTarget target = LifeRecommendationTarget::none;
    LifeConnectionState state = LifeConnectionState::available;
    // Days that carried the feature's data.
    int dayCount = 0;
    QString summary;

    friend bool operator==(const LifeFeatureConnection &, const LifeFeatureConnection &) = default;
};

} // namespace vevuvi
