#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// Values a new habit's editor starts with.
struct HabitEditorPrefill {
    std::optional<QString> title;

    friend bool operator==(const HabitEditorPrefill &, const HabitEditorPrefill &) = default;
};

} // namespace vevuvi
