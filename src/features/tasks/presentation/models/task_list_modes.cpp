/*
 * Supplies the fixed Persian labels of the list modes and the starting values for a task made from
 * a course.
 */
#include "features/tasks/presentation/models/task_list_modes.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString taskListViewModeLabel(TaskListViewMode mode)
{
    switch (mode) {
    case TaskListViewMode::today:
        return u"امروز"_s;
    case TaskListViewMode::days:
        return u"روزها"_s;
    case TaskListViewMode::all:
        // Leaves the switch for the shared return below, which also gives any value outside the
        // enumerators a label.
        break;
    }
    return u"همه"_s;
}

TaskEditorPrefill TaskEditorPrefill::forCourse(const QString &courseTitle, QSet<QString> courseTags)
{
    return TaskEditorPrefill{.title = {},
                             .description = {},
                             .estimatedMinutes = 45,
                             .tags = std::move(courseTags),
                             .sourceLabel = u"درس • "_s + courseTitle};
}

} // namespace vevuvi
