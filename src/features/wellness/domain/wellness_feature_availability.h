#pragma once

#include "features/wellness/domain/wellness_summaries.h"

#include <QString>

#include <optional>

namespace vevuvi {

struct FeatureManagerState;
struct WellnessInsight;

// Which of the six wellness domains the user has switched on, and what that means for a day,
// a period and an insight.
struct WellnessFeatureAvailability {
    bool nutrition = false;
    bool water = false;
    bool weight = false;
    bool sports = false;
    bool sleepMood = false;
    bool cycle = false;

    // Switched-on domains with a record on the day, 0..6.
    int dataCountForDay(const WellnessDaySummary &day) const;
    bool hasDataForDay(const WellnessDaySummary &day) const { return dataCountForDay(day) > 0; }
    int enabledDomainCount() const;
    // Switched-on domains with at least one tracked day in the period, 0..6.
    int trackedDomainCount(const WellnessPeriodSummary &summary) const;
    // Never the coverage insight; the others by their domain (both sports and sleep for the
    // cross-feature one).
    bool allowsInsight(const WellnessInsight &insight) const;

    friend bool operator==(const WellnessFeatureAvailability &, const WellnessFeatureAvailability &) = default;
};

// Each domain by its feature's switch (or the registry's default; off when neither knows it);
// the cycle only for a user who is not male (trimmed, case-insensitive).
WellnessFeatureAvailability wellnessAvailability(const FeatureManagerState &features,
                                                 const std::optional<QString> &gender);

} // namespace vevuvi
