#pragma once

#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The presentation family of a recommendation's card.
enum class LifeRecommendationTone { reducePressure, continueMomentum, smallAction, information };
constexpr auto enumNameTable(LifeRecommendationTone)
{
    return enumNames(u"reducePressure", u"continueMomentum", u"smallAction", u"information");
}

// The feature a recommendation's action opens.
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

// One suggestion for today, with an optional action that opens a feature.
struct LifeRecommendation {
    // Stable id, such as "reduce-pressure".
    QString id;
    QString title;
    QString body;
    LifeRecommendationTone tone = LifeRecommendationTone::information;
    // Larger comes first.
    int priority = 0;
    std::optional<QString> actionLabel;
    LifeRecommendationTarget target = LifeRecommendationTarget::none;
    // The session length handed to the focus screen; 25 minutes when absent.
    std::optional<int> actionMinutes;

    // A target and an action label that is not blank.
    bool hasAction() const
    {
        return target != LifeRecommendationTarget::none && actionLabel && !actionLabel->trimmed().isEmpty();
    }

    friend bool operator==(const LifeRecommendation &, const LifeRecommendation &) = default;
};

} // namespace vevuvi
