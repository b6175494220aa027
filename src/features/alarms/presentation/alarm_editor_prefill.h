#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// Values a new alarm's editor starts with.
struct AlarmEditorPrefill {
    std::optional<QString> label;
    std::optional<int> minuteOfDay;

    friend bool operator==(const AlarmEditorPrefill &, const AlarmEditorPrefill &) = default;
};

} // namespace vevuvi
