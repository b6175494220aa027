#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Loads the features.
struct FeatureManagerStarted {};

// Switches a feature on or off.
struct FeatureToggleRequested {
    QString featureId;
    bool enabled = false;
};

// New placements of a feature; those left empty keep their values.
struct FeatureVisibilityChanged {
    QString featureId;
    std::optional<bool> showInToday;
    std::optional<bool> showInQuickAdd;
    std::optional<bool> showInLife;
    std::optional<bool> pinnedInLife;
};

// Gives every feature its registry default.
struct FeatureSettingsResetRequested {};

using FeatureManagerEvent = std::variant<FeatureManagerStarted, FeatureToggleRequested, FeatureVisibilityChanged,
                                         FeatureSettingsResetRequested>;

} // namespace vevuvi
