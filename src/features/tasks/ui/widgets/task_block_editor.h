#pragma once

#include "features/tasks/domain/entities/task_values.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QMimeData;
class QVBoxLayout;

namespace vevuvi {

class Timer;
class TimerSource;

class AppButton;
class AppCard;
class AppText;
class AppTextField;

// The press-and-hold handle of a block row: a drag starts only after the press is held.
class TaskBlockDragHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int holdMs = 500;

    explicit TaskBlockDragHandle(QWidget *parent = nullptr);
    ~TaskBlockDragHandle() override;
    bool isHolding() const;
    // Where the hold's wait comes from; Qt timers until set.
    void setTimerSource(std::shared_ptr<TimerSource> timers);
    QSize sizeHint() const override;

Q_SIGNALS:
    void held();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<Timer> _hold;
    QPoint _pressAt;
};

// One row of the block editor, kept for its block id as long as the block is in the list.
class TaskBlockRow : public QWidget {
    Q_OBJECT

public:
    explicit TaskBlockRow(const TaskBlock &block, QWidget *parent = nullptr);

    const QString &blockId() const noexcept { return _id; }
    TaskBlockDragHandle *handle() const noexcept { return _handle; }
    QString badgeText() const;
    AppTextField *titleField() const noexcept { return _title; }
    QAbstractButton *durationChip() const noexcept { return _chip; }
    AppButton *deleteButton() const noexcept { return _delete; }
    AppCard *card() const noexcept { return _card; }

    void setOnDelete(std::function<void()> onDelete) { _onDelete = std::move(onDelete); }
    // Shows `block` at `position`; the title field is only written when its text differs.
    void show(const TaskBlock &block, int position, bool deletable);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QString _id;
    AppCard *_card;
    QBoxLayout *_line;
    TaskBlockDragHandle *_handle;
    QWidget *_badge;
    AppTextField *_title;
    QAbstractButton *_chip;
    AppButton *_delete;
    std::function<void()> _onDelete;
};

// Edits an ordered list of a task's parts. It never changes the list it is given: every edit
// hands the complete new list to `onChanged`, and the owner gives it back with setBlocks().
// Rows stay the same widgets for the same block ids, so a field being typed in keeps its
// focus and cursor.
class TaskBlockEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr const char *mimeType = "application/x-vevuvi-task-block";
    static constexpr int narrowRowWidth = 520;

    TaskBlockEditor(QList<TaskBlock> blocks, std::function<void(QList<TaskBlock>)> onChanged,
                    std::function<void()> onAddStep, QWidget *parent = nullptr);
    ~TaskBlockEditor() override;

    void setBlocks(QList<TaskBlock> blocks);
    const QList<TaskBlock> &blocks() const noexcept { return _blocks; }

    int rowCount() const { return int(_order.size()); }
    TaskBlockRow *row(int index) const;
    TaskBlockRow *rowFor(const QString &blockId) const { return _rows.value(blockId); }
    AppButton *addButton() const noexcept { return _add; }
    // Where the handles' hold waits come from; Qt timers until set.
    void setTimerSource(std::shared_ptr<TimerSource> timers);

    // The edits; each hands out a new list.
    void setTitle(const QString &blockId, const QString &title);
    void remove(const QString &blockId);
    // Takes the block out at `from` and inserts it at `to`, counted in the list without it.
    void move(int from, int to);
    void setDuration(const QString &blockId, std::optional<int> minutes);
    // The duration sheet of one block; nothing happens when it is dismissed.
    QCoro::Task<void> pickDuration(QString blockId);
    // Where a drop at `y` (editor coordinates) puts the block now at `from`.
    int dropIndex(int y, int from) const;

    // "بدون زمان", else the whole minutes and " دقیقه".
    static QString durationLabel(const TaskBlock &block);
    // The new list with each block's order set to its position.
    static QList<TaskBlock> normalizeOrder(QList<TaskBlock> blocks);

Q_SIGNALS:
    // A row's handle was held and its drag begins.
    void dragStarted(const QString &blockId);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    TaskBlockRow *makeRow(const TaskBlock &block);
    void startDrag(TaskBlockRow *row);
    int indexOf(const QString &blockId) const;
    void handOut(QList<TaskBlock> blocks);
    std::optional<QString> draggedId(const QMimeData *mime) const;

    QList<TaskBlock> _blocks;
    std::function<void(QList<TaskBlock>)> _onChanged;
    std::function<void()> _onAddStep;
    QHash<QString, TaskBlockRow *> _rows;
    QList<TaskBlockRow *> _order;
    QVBoxLayout *_rowsLayout;
    AppButton *_add;
    std::shared_ptr<TimerSource> _timers;
};

} // namespace vevuvi
