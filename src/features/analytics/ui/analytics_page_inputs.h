#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/analytics/domain/life_recommendation.h"

#include <functional>

namespace vevuvi {

struct AnalyticsPageInputs {
    PageContext context;
    OpenAction onReport;
    OpenAction onCorrelations;
    // Opens the route of a recommendation (nothing for target none).
    std::function<void(const LifeRecommendation &recommendation)> onRecommendation;
};

} // namespace vevuvi
