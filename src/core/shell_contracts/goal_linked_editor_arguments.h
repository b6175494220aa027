#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// Argument of "/tasks/new" and "/habits/new": create an item linked to a goal, and
// optionally to one of its milestones.
struct GoalLinkedEditorArguments {
    QString goalId;
    std::optional<QString> milestoneId;

    friend bool operator==(const GoalLinkedEditorArguments &, const GoalLinkedEditorArguments &) = default;
};

} // namespace vevuvi
