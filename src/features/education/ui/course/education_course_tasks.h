#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/entities/education_entities.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_filter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class TaskBloc;
struct TaskState;

// Which tasks belong to a course (by its course tag) and how the course page lists them.
struct EducationCourseTasks {
    static constexpr int shownOpen = 5;
    static constexpr int shownDone = 3;

    // The filter the course page's own task machine gets once: both course tags required.
    static TaskFilter filterFor(const QString &courseId);
    // `tasks` then `completed`, those tagged with the course: one entry per id, at its first
    // position, holding the last copy seen.
    static QList<Task> courseTasks(const QList<Task> &tasks, const QList<Task> &completed, const QString &courseId);
    // Due (else scheduled) time ascending, timeless last; ties by the latest update first.
    static bool compareOpenTasks(const Task &a, const Task &b);
    static QList<Task> openTasks(const QList<Task> &courseTasks);
    // Completed, newest completion (else update) first.
    static QList<Task> doneTasks(const QList<Task> &courseTasks);
    // The header's line under the title.
    static QString summary(qsizetype open, qsizetype done);
    // Due, else scheduled.
    static std::optional<DateTime> dateOf(const Task &task);
};

// What the task section runs; each may be empty.
struct EducationCourseTaskActions {
    std::function<void()> add;
    std::function<void(Task)> open;
    std::function<void(Task)> focus;
    std::function<void(Task, TaskStatus)> changeStatus;
    std::function<void()> retry;
};

// The course page's tasks: the open ones, the recently done ones, the empty card and the
// refresh notice, rebuilt from each state of the page's task machine.
class EducationCourseTaskSection final : public QWidget {
    Q_OBJECT

public:
    EducationCourseTaskSection(EducationCourse course, std::shared_ptr<TaskBloc> tasks,
                               EducationCourseTaskActions actions, std::function<DateTime()> now,
                               QWidget *parent = nullptr);

    // Shows `state` (the machine's states arrive here too).
    void showState(const TaskState &state);

    QString summaryText() const { return _summary; }
    QStringList openTitles() const { return _openTitles; }
    QStringList doneTitles() const { return _doneTitles; }
    // The "… کار دیگر …" line, empty when every open task is shown.
    QString moreLine() const { return _more; }
    bool showsEmpty() const noexcept { return _showsEmpty; }
    bool showsNotice() const noexcept { return _showsNotice; }
    bool showsSpinner() const noexcept { return _showsSpinner; }
    // The open rows' date lines, in order.
    QStringList openDateLines() const { return _openDates; }
    QStringList doneDateLines() const { return _doneDates; }

private:
    QWidget *row(const Task &task, bool done, const DateTime &now);

    EducationCourse _course;
    std::shared_ptr<TaskBloc> _tasks;
    EducationCourseTaskActions _actions;
    std::function<DateTime()> _now;
    QVBoxLayout *_column = nullptr;
    QWidget *_body = nullptr;
    QString _summary;
    QStringList _openTitles;
    QStringList _doneTitles;
    QStringList _openDates;
    QStringList _doneDates;
    QString _more;
    bool _showsEmpty = false;
    bool _showsNotice = false;
    bool _showsSpinner = false;
};

} // namespace vevuvi
