#pragma once

#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/bloc/task_state.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class TaskBloc;
struct TaskState;

// What the details page derives from one task.
struct TaskDetailsModel {
    struct Fact {
        QString icon;
        QString caption;
        QString value;
    };

    // By status first (completed, cancelled, archived), else by priority.
    static QColor accentColor(const Task &task);
    static QColor priorityColor(TaskPriority priority);
    // The trimmed description, else the active version's.
    static QString description(const Task &task);
    static QList<Fact> facts(const Task &task);
    // `tasks` first, then `completedTasks`.
    static std::optional<Task> find(const TaskState &state, const QString &id);
    static bool showsDoneButton(const Task &task);
    static bool showsDecompose(const Task &task);
    // The status the done/restore button asks for.
    static TaskStatus doneButtonTarget(const Task &task);
};

// One task read-only, with mark done or restore, split into parts and edit.
class TaskDetailsPage : public QWidget {
    Q_OBJECT

public:
    TaskDetailsPage(QString taskId, TaskBloc *bloc, std::function<void()> onEdit,
                    std::function<void()> onDecompose = {}, QWidget *parent = nullptr);

    QWidget *content() const noexcept { return _content; }

private:
    void render();

    QString _taskId;
    QPointer<TaskBloc> _bloc;
    std::function<void()> _onEdit;
    std::function<void()> _onDecompose;
    QWidget *_content = nullptr;
    QVBoxLayout *_column = nullptr;
    std::optional<Task> _shown;
    std::optional<TaskViewStatus> _shownStatus;
    std::optional<QString> _lastMessage;
};

} // namespace vevuvi
