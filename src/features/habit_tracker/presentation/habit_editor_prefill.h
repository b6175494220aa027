#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// Values a new habit's editor starts with, handed over by another feature.
struct HabitEditorPrefill {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> unit;
    std::optional<int> iconCodePoint;
    std::optional<qint64> colorValue;

    friend bool operator==(const HabitEditorPrefill &, const HabitEditorPrefill &) = default;
};

} // namespace vevuvi
