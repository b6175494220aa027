#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QScrollBar;

namespace vevuvi {

class ClockService;
class KanbanColumn;
class TaskBloc;

// The task board: the tasks of the shell's TaskBloc in five status columns; a task moves to
// another column by a drag or by its menu, landing at that column's end.
class TaskKanbanPage : public QWidget {
    Q_OBJECT

public:
    static constexpr std::array<TaskStatus, 5> columnStatuses = {TaskStatus::inbox, TaskStatus::planned,
                                                                 TaskStatus::inProgress, TaskStatus::notCompleted,
                                                                 TaskStatus::completed};
    static constexpr double horizontalPadding = 14;
    static constexpr double verticalPadding = 10;
    static constexpr double columnSpacing = 16;
    static constexpr double minColumnWidth = 240;
    static constexpr double maxColumnWidth = 310;

    TaskKanbanPage(TaskBloc *bloc, std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);

    // The width of one column for the body's available width.
    static double columnWidthFor(double available);
    // The tasks of `tasks` with `status`, by board order.
    static QList<Task> columnTasks(const QList<Task> &tasks, TaskStatus status);

    // Sends the move to TaskBloc: the task at the end of `status`'s column.
    void moveTask(const QString &taskId, TaskStatus status);

    QList<KanbanColumn *> columns() const { return _columns; }
    KanbanColumn *column(TaskStatus status) const;
    QScrollArea *scrollArea() const noexcept { return _scroll; }
    double columnWidth() const noexcept { return _columnWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void placeVerticalBar();

    QPointer<TaskBloc> _bloc;
    std::shared_ptr<ClockService> _clock;
    QScrollArea *_scroll = nullptr;
    QScrollBar *_verticalBar = nullptr;
    QWidget *_row = nullptr;
    QHBoxLayout *_rowLayout = nullptr;
    QList<KanbanColumn *> _columns;
    double _columnWidth = 0;
    std::optional<std::array<QList<Task>, 5>> _shown;
};

} // namespace vevuvi
