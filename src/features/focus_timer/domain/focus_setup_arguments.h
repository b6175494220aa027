#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// What "/focus" opens with: a task or another source to focus on, the length of a session and
// whether the session starts at once.
struct FocusSetupArguments {
    std::optional<QString> taskId;
    std::optional<QString> sourceType;
    std::optional<QString> sourceId;
    std::optional<QString> sourceLabel;
    std::optional<int> minutesPerSession;
    bool startImmediately = false;

    friend bool operator==(const FocusSetupArguments &, const FocusSetupArguments &) = default;
};

} // namespace vevuvi
