#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// One main destination of the shell, as the bottom bar, the rail, the sidebar and the command
// palette show it.
struct AppNavigationItem {
    // Persian label.
    QString label;
    // Icon names of AppIcons: plain, and when selected.
    QString icon;
    QString selectedIcon;
    // Announced instead of the label (and used by the centre button).
    std::optional<QString> semanticsLabel;
    // The raised centre button of the bottom bar (quick add).
    bool isCenterAction = false;
    // The guided-tour anchor the destination is registered under.
    std::optional<QString> guideAnchorId;

    QString announcedLabel() const { return semanticsLabel.value_or(label); }

    friend bool operator==(const AppNavigationItem &, const AppNavigationItem &) = default;
};

} // namespace vevuvi
