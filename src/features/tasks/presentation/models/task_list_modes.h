#pragma once

#include <QSet>
#include <QString>

namespace vevuvi {

enum class TaskListViewMode { today, days, all };
// "امروز", "روزها", "همه".
QString taskListViewModeLabel(TaskListViewMode mode);

// Whose tasks the list shows: one's own, those shared with the partner, those the partner
// lets one see.
enum class TaskOwnershipScope { personal, shared, partner };

// The answer of the create choice: a personal task or one shared with the partner.
enum class TaskCreateTarget { mine, ours };

// Starting values another feature hands to the task editor for a new task.
struct TaskEditorPrefill {
    QString title;
    QString description;
    int estimatedMinutes = 0;
    QSet<QString> tags;
    // Shown above the form.
    QString sourceLabel;

    // What a course page opens the editor with: 45 minutes, the course's tags and
    // "درس • " followed by the course title.
    static TaskEditorPrefill forCourse(const QString &courseTitle, QSet<QString> courseTags);
};

} // namespace vevuvi
