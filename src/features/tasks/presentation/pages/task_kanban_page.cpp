/*
 * Lays out the bloc's tasks as five status columns in a scroll area and rebuilds them when the
 * tasks or the column width change. The bloc's change signal, resizing, showing and the end of a
 * drag or menu all lead to `render`, which skips the rebuild if its result would equal `_shown`
 * and `_columnWidth`. A move is not applied to the board here: `moveTask` sends an event to the
 * bloc, and the columns follow when its state changes.
 */
#include "features/tasks/presentation/pages/task_kanban_page.h"

#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/shared/clock_service.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/widgets/kanban_column.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vevuvi {

TaskKanbanPage::TaskKanbanPage(TaskBloc *bloc, std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _bloc(bloc), _clock(std::move(clock))
{
    setObjectName(QStringLiteral("taskKanbanPage"));
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("taskKanbanScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The vertical bar floats over the row's end padding, so it never narrows the columns.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _row = new QWidget;
    _row->setObjectName(QStringLiteral("taskKanbanRow"));
    _rowLayout = new QHBoxLayout(_row);
    _rowLayout->setContentsMargins(int(horizontalPadding), int(verticalPadding), int(horizontalPadding),
                                   int(verticalPadding));
    _rowLayout->setSpacing(int(columnSpacing));
    // Stays last in the row: `render` inserts the columns before it at indexes 0 to 4, and it
    // takes the width they leave free.
    _rowLayout->addStretch(1);
    _scroll->setWidget(_row);
    _scroll->installEventFilter(this);
    // A child of the scroll area outside any layout, so `placeVerticalBar` must position it by
    // hand. It mirrors the built-in vertical bar, which is switched off but still holds the range
    // and value.
    _verticalBar = new QScrollBar(Qt::Vertical, _scroll);
    _verticalBar->setObjectName(QStringLiteral("taskKanbanVerticalBar"));
    _verticalBar->hide();
    QScrollBar *inner = _scroll->verticalScrollBar();
    // Copies the range and steps of the built-in bar and shows the floating one only when there is
    // something to scroll.
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int minimum, int maximum) {
        _verticalBar->setRange(minimum, maximum);
        _verticalBar->setPageStep(inner->pageStep());
        _verticalBar->setSingleStep(inner->singleStep());
        _verticalBar->setVisible(maximum > minimum);
        placeVerticalBar();
    });
    // The two bars drive each other. This does not loop, because `setValue` emits `valueChanged`
    // only when the value really changes.
    connect(inner, &QScrollBar::valueChanged, _verticalBar, &QScrollBar::setValue);
    connect(_verticalBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(QStringLiteral("برد کانبان"));
    options.maxContentWidth = 1480;
    auto *scaffold = new AppScaffold(_scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    if (_bloc) {
        connect(_bloc, &TaskBloc::changed, this, &TaskKanbanPage::render);
        // Loading is requested only when the state holds no tasks yet; otherwise the board starts
        // from the tasks already there.
        if (_bloc->state().tasks.isEmpty())
            _bloc->add(TaskStarted{});
    }
    render();
}

// Subtracts both paddings and the four gaps, then divides by five. For 1480 that is (1480 - 28 -
// 64) / 5 = 277.6. Below 1292 the width stays at 240 and the row scrolls sideways; above 1642 it
// stays at 310 and the rest remains empty.
double TaskKanbanPage::columnWidthFor(double available)
{
    const double gaps = columnSpacing * double(columnStatuses.size() - 1);
    const double w = ((available - 2 * horizontalPadding) - gaps) / double(columnStatuses.size());
    return std::clamp(w, minColumnWidth, maxColumnWidth);
}

QList<Task> TaskKanbanPage::columnTasks(const QList<Task> &tasks, TaskStatus status)
{
    QList<Task> out;
    for (const Task &task : tasks) {
        if (task.status() == status)
            out.append(task);
    }
    // The sort is stable, so tasks with equal order keep their order from the bloc's list instead
    // of swapping between renders.
    std::stable_sort(out.begin(), out.end(),
                     [](const Task &a, const Task &b) { return a.kanbanOrder() < b.kanbanOrder(); });
    return out;
}

void TaskKanbanPage::moveTask(const QString &taskId, TaskStatus status)
{
    if (!_bloc)
        return;
    // The current time in microseconds serves as the board order. A later move gets a larger
    // number and so sorts behind earlier ones in `columnTasks`. Present-day values are far below
    // 2^53, so the double holds them exactly.
    const DateTime now = _clock ? _clock->utcNow() : DateTime::now().toUtc();
    _bloc->add(TaskReorderRequested{taskId, status, double(now.microsecondsSinceEpoch())});
}

KanbanColumn *TaskKanbanPage::column(TaskStatus status) const
{
    for (KanbanColumn *column : _columns) {
        if (column->status() == status)
            return column;
    }
    return nullptr;
}

void TaskKanbanPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    render();
}

// Only observes the scroll area's resize to move the floating bar; the event still goes on to its
// normal handling.
bool TaskKanbanPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _scroll && event->type() == QEvent::Resize)
        placeVerticalBar();
    return QWidget::eventFilter(watched, event);
}

void TaskKanbanPage::placeVerticalBar()
{
    const int width = 10;
    // Leaves 2 pixels free above and below: a viewport 600 high gives a bar of 596. The bar sits
    // at the left edge in a right-to-left layout and at the right edge otherwise.
    const int height = std::max(0, _scroll->viewport()->height() - 4);
    const int x = layoutDirection() == Qt::RightToLeft ? 2 : _scroll->width() - width - 2;
    _verticalBar->setGeometry(x, 2, width, height);
    _verticalBar->raise();
}

void TaskKanbanPage::showEvent(QShowEvent *event)
{
    // The viewport may not have had its final width while the page was hidden, so the column width
    // is worked out again.
    QWidget::showEvent(event);
    render();
}

void TaskKanbanPage::render()
{
    std::array<QList<Task>, 5> lists;
    const QList<Task> tasks = _bloc ? _bloc->state().tasks : QList<Task>{};
    for (std::size_t i = 0; i < columnStatuses.size(); ++i)
        lists[i] = columnTasks(tasks, columnStatuses[i]);
    // A running drag or move menu keeps its row; the board catches up when it ends.
    for (KanbanColumn *column : _columns) {
        // Returns before `_shown` is updated, so the next call still sees the difference and
        // rebuilds.
        for (KanbanTaskRow *row : column->rows()) {
            if (row->isHeld())
                return;
        }
    }
    // The scroll area is the body: its width is what the board has.
    const double width = columnWidthFor(_scroll->viewport()->width());
    if (_shown && *_shown == lists && width == _columnWidth)
        return;
    _shown = lists;
    _columnWidth = width;

    // Read before the columns are removed, as a smaller range would cut the values down.
    const int scrolledX = _scroll->horizontalScrollBar()->value();
    const int scrolledY = _scroll->verticalScrollBar()->value();
    for (KanbanColumn *column : _columns) {
        _rowLayout->removeWidget(column);
        column->hide();
        column->deleteLater();
    }
    _columns.clear();
    for (std::size_t i = 0; i < columnStatuses.size(); ++i) {
        auto *column = new KanbanColumn(
            width, columnStatuses[i], lists[i],
            [this, status = columnStatuses[i]](const QString &taskId) { moveTask(taskId, status); },
            [this](const Task &task, TaskStatus target) { moveTask(task.id(), target); }, _row);
        // Rendering waits for the event loop, because it may dispose of the very row that is still
        // emitting this signal. With `this` as context, the timer does nothing once the page is
        // gone.
        for (KanbanTaskRow *row : column->rows()) {
            connect(row, &KanbanTaskRow::heldChanged, this, [this](bool held) {
                if (!held)
                    QTimer::singleShot(0, this, &TaskKanbanPage::render);
            });
        }
        _columns.append(column);
        // Full height: each column keeps its card at the top.
        _rowLayout->insertWidget(int(i), column);
    }
    _scroll->horizontalScrollBar()->setValue(scrolledX);
    _scroll->verticalScrollBar()->setValue(scrolledY);
}

} // namespace vevuvi
