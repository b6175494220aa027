#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

// The group a feature is shown in on the feature management screen.
enum class FeatureCategory { core, lifestyle, growth, personalManagement };

constexpr auto enumNameTable(FeatureCategory)
{
    return enumNames(u"core", u"lifestyle", u"growth", u"personalManagement");
}

// One switchable feature: its fixed description from the registry and the user's switch and
// placements. Only `enabled` and the four placement choices are stored per user.
struct AppFeature {
    QString id;
    QString title;
    QString description;
    FeatureCategory category = FeatureCategory::core;
    bool enabled = false;
    // Never switched off; its placements cannot be changed.
    bool alwaysEnabled = false;
    bool supportsToday = false;
    bool supportsQuickAdd = false;
    bool supportsLife = false;
    bool showInToday = false;
    bool showInQuickAdd = false;
    bool showInLife = false;
    // Among the quick links at the top of the Life hub.
    bool pinnedInLife = false;

    bool operator==(const AppFeature &) const = default;
};

} // namespace vevuvi
