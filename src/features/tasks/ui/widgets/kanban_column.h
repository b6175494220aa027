#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QDrag;
class QMimeData;
class QVBoxLayout;

namespace vevuvi {

class AppCard;
class AppIconButton;
class AppMotionEffect;
class AppText;

// One task of a board column: its card and the menu that moves it to another column. A drag
// started on the row carries the task id; while it runs the card left behind is faded.
class KanbanTaskRow : public QWidget {
    Q_OBJECT

public:
    static constexpr double feedbackScale = 1.02;
    static constexpr double placeholderOpacity = 0.28;
    // How much narrower than the column the dragged card is.
    static constexpr int feedbackInset = 30;
    static constexpr int menuExtent = 36;

    KanbanTaskRow(Task task, double columnWidth, std::function<void(TaskStatus)> onMove, QWidget *parent = nullptr);

    const Task &task() const noexcept { return _task; }
    QWidget *card() const noexcept { return _card; }
    AppIconButton *menuButton() const noexcept { return _menu; }
    // The effect that fades the card while it is dragged.
    AppMotionEffect *cardEffect() const noexcept { return _effect; }
    bool isDragging() const noexcept { return _dragging; }
    // A drag or the move menu is running: the board keeps this row until it ends.
    bool isHeld() const noexcept { return _dragging || _menuOpen; }
    // While a drag runs: the card left behind at 28 %, under its placeholder key.
    void showDragPlaceholder(bool dragging);

    // The statuses the menu offers: the other board columns, in column order.
    static QList<TaskStatus> menuTargets(TaskStatus current);
    // The drag of this task, grabbed at `grabPos` (row coordinates); not started.
    QDrag *makeDrag(QPoint grabPos);
    // The mime data of a dragged task, and the task id it carries (none for other data).
    static QMimeData *mimeDataFor(const QString &taskId);
    static std::optional<QString> taskIdFrom(const QMimeData *data);

    // Opens the move menu below the button; completes with the chosen status (none when it
    // is dismissed) after running the move action.
    QCoro::Task<std::optional<TaskStatus>> openMenu();

Q_SIGNALS:
    // isHeld() changed.
    void heldChanged(bool held);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void startDrag(QPoint grabPos);

    Task _task;
    double _columnWidth;
    std::function<void(TaskStatus)> _onMove;
    QWidget *_card = nullptr;
    AppMotionEffect *_effect = nullptr;
    AppIconButton *_menu = nullptr;
    std::optional<QPoint> _pressPos;
    bool _dragging = false;
    bool _menuOpen = false;
};

// One status column of the task board, a drop target for dragged tasks.
class KanbanColumn : public QWidget {
    Q_OBJECT

public:
    // A task id dropped on the column (from any column, this one included).
    using AcceptAction = std::function<void(const QString &taskId)>;
    // A task and the status chosen in its menu.
    using MoveAction = std::function<void(const Task &task, TaskStatus target)>;

    KanbanColumn(double width, TaskStatus status, QList<Task> tasks, AcceptAction onAccept, MoveAction onMove,
                 QWidget *parent = nullptr);

    TaskStatus status() const noexcept { return _status; }
    double columnWidth() const noexcept { return _width; }
    const QList<Task> &tasks() const noexcept { return _tasks; }
    QList<KanbanTaskRow *> rows() const { return _rows; }
    AppCard *card() const noexcept { return _card; }
    AppText *titleText() const noexcept { return _title; }
    AppText *countText() const noexcept { return _count; }
    // "خالی" of an empty column, else null.
    AppText *emptyText() const noexcept { return _empty; }
    // A dragged task hovers over the column.
    bool isHighlighted() const noexcept { return _highlighted; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHighlighted(bool on);

    double _width;
    TaskStatus _status;
    QList<Task> _tasks;
    AcceptAction _onAccept;
    MoveAction _onMove;
    AppCard *_card = nullptr;
    AppText *_title = nullptr;
    AppText *_count = nullptr;
    AppText *_empty = nullptr;
    QList<KanbanTaskRow *> _rows;
    bool _highlighted = false;
};

} // namespace vevuvi
