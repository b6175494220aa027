#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

class Task;

enum class TaskSourceKind { education, book, travel, template_, note, goal };

// Where a task came from, read from the tags other features put on it, its note or goal.
struct TaskSourceContext {
    TaskSourceKind kind;
    QString label;
    // A Material icon name.
    QString icon;

    // The first that applies: education, book and travel tags, a template tag, a note, a
    // goal; none otherwise. Blank note and goal ids do not count.
    static std::optional<TaskSourceContext> fromTask(const Task &task);
};

} // namespace vevuvi
