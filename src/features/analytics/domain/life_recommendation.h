#pragma once

#include "core/shared/enum_names.h"

#include <optional>

namespace vevuvi {

enum class LifeRecommendationTarget {
    none,
    tasks,
    focus,
    habits,
    calendar,
    fitness,
    water,
    nutrition,
    weight,
    morningCheckIn,
    nightlyReview,
    education,
    books,
    goals,
    cycle,
    medications,
    travel,
    budget,
};
constexpr auto enumNameTable(LifeRecommendationTarget)
{
    return enumNames(u"none", u"tasks", u"focus", u"habits", u"calendar", u"fitness", u"water", u"nutrition", u"weight",
                     u"morningCheckIn", u"nightlyReview", u"education", u"books", u"goals", u"cycle", u"medications",
                     u"travel", u"budget");
}

// The part of a recommendation the router acts on.
struct LifeRecommendation {
    LifeRecommendationTarget target = LifeRecommendationTarget::none;
    std::optional<int> suggestedMinutes;

    friend bool operator==(const LifeRecommendation &, const LifeRecommendation &) = default;
};

} // namespace vevuvi
