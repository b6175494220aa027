// The task list's rows: the task row, the week's day cell and the week navigator.
#include "features/tasks/ui/widgets/task_list_panel.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/tasks/presentation/models/task_list_sections.h"
#include "features/tasks/ui/widgets/compact_task_card.h"
#include "features/tasks/ui/widgets/task_list_helpers.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

// --- rows -------------------------------------------------------------------------------------

TaskListItem::TaskListItem(Task task, Inputs inputs, const TaskListOperations *operations,
                           std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _task(std::move(task)),
      _inputs(inputs),
      _operations(operations),
      _clock(std::move(clock)),
      _frame(inputs.selected ? 1 : 0),
      _animation(new QVariantAnimation(this))
{
    // The item's id goes into the object name here and again on the card in makeCard(), so a row
    // and its card can be found by task.
    setObjectName(u"task-row-"_s + _task.id());
    auto *column = new QVBoxLayout(this);
    // Two pixels on each side leave room for the selection ring that paintEvent() draws around the
    // card. The extra 8 at the bottom is the gap to the next row, and paintEvent() subtracts the
    // same 8, so both places must change together.
    column->setContentsMargins(2, 2, 2, 2 + 8);
    column->setSpacing(0);
    _animation->setEasingCurve(task_list_helpers::standardEasing());
    // The animation only moves _frame from 0 (no ring) to 1 (full ring). The repaint is written as
    // QWidget::update() because this class's own update(task, inputs) hides the base method.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _frame = value.toDouble();
        QWidget::update();
    });
    // Comes last because makeCard() adds the card to the layout installed above.
    makeCard();
}

// Gives the status a reopened task returns to: a task with a scheduled time goes back to planned,
// one without goes to inbox.
TaskStatus TaskListItem::restoreStatus(const Task &task)
{
    return task.scheduledAt() ? TaskStatus::planned : TaskStatus::inbox;
}

// Builds the card and wires its callbacks to the shared operations. The lambdas hold the
// operations pointer and copies of the task or its id, not the row. The operations object must
// therefore outlive the card, while each single operation may be left empty because it is tested
// at the moment of the call.
void TaskListItem::makeCard()
{
    const Task task = _task;
    const TaskListOperations *ops = _operations;
    // Makes one callback per target status, so start, complete, not completed, cancel and reopen
    // share the same check and differ in the captured status alone.
    auto status = [ops, task](TaskStatus next) {
        return [ops, task, next] {
            if (ops->changeStatus)
                ops->changeStatus(task, next);
        };
    };
    CompactTaskCardInputs inputs;
    inputs.onTap = [ops, task] {
        if (ops->select)
            ops->select(task);
    };
    inputs.onEdit = [ops, task] {
        if (ops->edit)
            ops->edit(task);
    };
    // Splitting a task and editing its blocks are offered for open tasks; for others both
    // callbacks stay unset. The choice is made while the card is built, so a status change needs a
    // new card, which update() takes care of.
    if (task_list_helpers::isOpen(task)) {
        inputs.onDecompose = [ops, task] {
            if (ops->decompose)
                ops->decompose(task);
        };
        inputs.onBlocksChanged = [ops, id = task.id()](QList<TaskBlock> blocks) {
            if (ops->updateBlocks)
                ops->updateBlocks(id, std::move(blocks));
        };
    }
    inputs.onSchedule = [ops, id = task.id()] {
        if (ops->open)
            ops->open(id);
    };
    inputs.onStart = status(TaskStatus::inProgress);
    inputs.onFocus = [ops, id = task.id()] {
        if (ops->focus)
            ops->focus(id);
    };
    inputs.onComplete = status(TaskStatus::completed);
    inputs.onNotCompleted = status(TaskStatus::notCompleted);
    inputs.onCancel = status(TaskStatus::cancelled);
    inputs.onReopen = status(restoreStatus(task));
    inputs.onDelete = [ops, task] {
        if (ops->remove)
            ops->remove(task);
    };
    inputs.sharedWithPartner = _inputs.sharedWithPartner;
    // Without the right to toggle, the callback stays empty, while the shared flag above is still
    // passed on to the card.
    if (_inputs.canTogglePartner) {
        inputs.onTogglePartnerVisibility = [ops, id = task.id()] {
            if (ops->togglePartnerVisibility)
                ops->togglePartnerVisibility(id);
        };
    }
    inputs.clock = _clock;
    if (_card) {
        // A press on the old card may have brought this change.
        _card->hide();
        // Deletion waits for the event loop, since the old card may still be running its own press
        // handler further up the call stack. Hiding it first takes it out of the layout's space at
        // once, so the two cards are never laid out together.
        _card->deleteLater();
    }
    _card = new CompactTaskCard(task, std::move(inputs), this);
    _card->setObjectName(u"task-"_s + task.id());
    layout()->addWidget(_card);
}

// Brings the row to a new task and new inputs with as little work as possible: a new card when the
// set of callbacks or the sharing flag changes, a plain setTask() for other task changes, and
// nothing for the card when the task is equal. The selection ring is handled separately and never
// rebuilds the card.
void TaskListItem::update(const Task &task, Inputs inputs)
{
    // All three comparisons need the old values, so they must run before _task and _inputs are
    // overwritten below.
    const bool cardInputs = inputs.sharedWithPartner != _inputs.sharedWithPartner
                            || inputs.canTogglePartner != _inputs.canTogglePartner || task.status() != _task.status();
    const bool selectionChanged = inputs.selected != _inputs.selected;
    const bool taskChanged = !(task == _task);
    _task = task;
    _inputs = inputs;
    // makeCard() reads the members just stored, so the rebuilt card already shows the new task and
    // needs no setTask().
    if (cardInputs)
        makeCard();
    else if (taskChanged)
        _card->setTask(task);
    if (!selectionChanged)
        return;
    // Stopped before either path below: a running animation would otherwise keep writing _frame
    // over the value set directly.
    _animation->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, 190ms);
    // With no effective duration the ring jumps to its end state, and the repaint must be
    // requested here because no valueChanged signal will do it.
    if (duration.count() <= 0) {
        _frame = inputs.selected ? 1 : 0;
        QWidget::update();
        return;
    }
    // Starts from the current frame rather than from 0 or 1. A row deselected while its ring is at
    // 0.4 fades from 0.4 to 0 without a jump.
    _animation->setStartValue(_frame);
    _animation->setEndValue(inputs.selected ? 1.0 : 0.0);
    _animation->setDuration(int(duration.count()));
    _animation->start();
}

void TaskListItem::paintEvent(QPaintEvent *)
{
    // An unselected row at rest has nothing of its own to paint; the card is a child widget and
    // paints itself.
    if (_frame <= 0)
        return;
    QColor border = AppTheme::of(this).colorScheme.primary;
    border.setAlphaF(float(_frame));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the outline, hence the inset of 1. In a row 100 high the
    // outline runs from y 1 to 91 and its lower stroke covers 90 to 92, just below the card, which
    // ends at 90.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1 - 8), 16, 16);
}

// --- week navigator ---------------------------------------------------------------------------

TaskWeekDayCell::TaskWeekDayCell(DateTime date, int taskCount, bool selected, bool today, QWidget *parent)
    : QAbstractButton(parent),
      _date(date),
      _count(taskCount),
      _selected(selected),
      _today(today),
      _t(selected ? 1 : 0),
      _animation(new QVariantAnimation(this))
{
    // The day of the month in the Persian calendar. setState() takes no date, so the text is
    // worked out once here and reused for painting and for the accessible name.
    _number = StringX::persianNumber(PersianDateConverter::fromGregorian(date).day());
    setObjectName(u"task-week-day-"_s + TaskListPanel::dayKey(date));
    // Painted text is invisible to assistive technology, so the weekday, the day and the task
    // count are spelled out here. setState() builds the same string again and must stay in step
    // with it.
    setAccessibleName(weekdayLetter(date.weekday()) + u" "_s + _number + u"، "_s + StringX::persianNumber(taskCount)
                      + u" کار"_s);
    setAccessibleDescription(selected ? u"انتخاب‌شده"_s : QString());
    _animation->setEasingCurve(task_list_helpers::standardEasing());
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _t = value.toDouble();
        update();
    });
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Moves an existing cell to a new state. The count, the today mark and the accessible texts change
// at once; the selection fill alone is animated, and only if the selection really changed.
void TaskWeekDayCell::setState(int taskCount, bool selected, bool today)
{
    _count = taskCount;
    _today = today;
    setAccessibleName(weekdayLetter(_date.weekday()) + u" "_s + _number + u"، "_s + StringX::persianNumber(taskCount)
                      + u" کار"_s);
    setAccessibleDescription(selected ? u"انتخاب‌شده"_s : QString());
    if (selected != _selected) {
        _selected = selected;
        _animation->stop();
        const auto duration = AppMotionPolicy::effectiveDuration(this, 190ms);
        if (duration.count() > 0) {
            // Continues from the present fill strength, so quick changes of selection do not
            // flicker.
            _animation->setStartValue(_t);
            _animation->setEndValue(selected ? 1.0 : 0.0);
            _animation->setDuration(int(duration.count()));
            _animation->start();
        } else {
            _t = selected ? 1 : 0;
        }
    }
    // Needed even without a selection change, because a new count or today mark has to be painted
    // too, and the branch without animation relies on it.
    update();
}

// The first letter of the Persian weekday name. Sunday has no case of its own and is covered by
// the default.
QString TaskWeekDayCell::weekdayLetter(int weekday)
{
    switch (weekday) {
    case DateTime::monday:
        return u"د"_s;
    case DateTime::tuesday:
        return u"س"_s;
    case DateTime::wednesday:
        return u"چ"_s;
    case DateTime::thursday:
        return u"پ"_s;
    case DateTime::friday:
        return u"ج"_s;
    case DateTime::saturday:
        return u"ش"_s;
    default:
        return u"ی"_s;
    }
}

// The horizontal policy is expanding, so 40 is just the preferred width, while the height is fixed
// at 64. The offsets in paintEvent() fit that height: the box spans 2 to 62, with the letter at 6
// to 22, the number at 22 to 44 and the dots at 51 to 56.
QSize TaskWeekDayCell::sizeHint() const
{
    return {40, 64};
}

void TaskWeekDayCell::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (_t > 0) {
        QColor fill = scheme.primaryContainer.value_or(scheme.secondaryContainer);
        // Scales the theme colour's own alpha instead of replacing it: a fill of alpha 0.8 at half
        // selection is drawn with 0.4.
        fill.setAlphaF(float(fill.alphaF() * _t));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 12, 12);
    }
    // The cell paints itself completely, so keyboard focus would not be visible without this
    // outline.
    if (hasFocus()) {
        painter.setPen(QPen(scheme.primary, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 12, 12);
    }
    const QColor muted = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    // Text colours follow the _selected flag and switch at once, while the fill behind them fades
    // with _t. Selection wins over today when both hold.
    const QColor ink = _selected ? scheme.onPrimaryContainer : (_today ? scheme.primary : scheme.onSurface);
    QFont small = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
    painter.setFont(small);
    painter.setPen(_selected ? scheme.onPrimaryContainer : (_today ? scheme.primary : muted));
    painter.drawText(QRectF(box.left(), box.top() + 4, box.width(), 16), Qt::AlignCenter,
                     weekdayLetter(_date.weekday()));
    QFont big = AppTextStyles::role(this, TypeRole::titleSmall).toFont();
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(ink);
    painter.drawText(QRectF(box.left(), box.top() + 20, box.width(), 22), Qt::AlignCenter, _number);
    const int dots = dotCount();
    const double d = 5, gap = 3;
    // Width of the dots with the gaps between them, used to centre the group. Three dots take 3 *
    // 5 + 2 * 3 = 21, so the first starts 10.5 left of the centre and each next one 8 further
    // right.
    const double total = dots * d + std::max(0, dots - 1) * gap;
    double x = box.center().x() - total / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(_selected ? scheme.onPrimaryContainer : scheme.primary);
    for (int i = 0; i < dots; ++i, x += d + gap)
        painter.drawEllipse(QRectF(x, box.bottom() - 11, d, d));
}

// The arrows just run the given callbacks and do not move the week themselves; the cells change
// through setWeek(). Until its first call the middle of the row is empty.
TaskWeekNavigator::TaskWeekNavigator(std::function<void()> onPrevious, std::function<void()> onNext,
                                     std::function<void(const DateTime &)> onDay, QWidget *parent)
    : QWidget(parent), _onDay(std::move(onDay))
{
    setObjectName(u"task-week-navigator"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    _previous = new AppIconButton(AppDirectionalIcon::resolve(QGuiApplication::layoutDirection(),
                                                              AppDirectionalIconKind::previous,
                                                              AppDirectionalIconStyle::chevron),
                                  u"هفته قبل"_s, std::move(onPrevious), this);
    _next = new AppIconButton(AppDirectionalIcon::resolve(QGuiApplication::layoutDirection(),
                                                          AppDirectionalIconKind::disclosure,
                                                          AppDirectionalIconStyle::chevron),
                              u"هفته بعد"_s, std::move(onNext), this);
    _row = new QWidget(this);
    auto *cells = new QHBoxLayout(_row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(2);
    row->addWidget(_previous);
    // The stretch gives the cells all width the two arrows leave over.
    row->addWidget(_row, 1);
    row->addWidget(_next);
}

// Shows the week that contains the anchor. The selected day and today are matched by DateTime
// equality with the cell dates, and either may lie outside the week, in which case no cell is
// marked.
void TaskWeekNavigator::setWeek(const DateTime &anchor, const DateTime &selected, const DateTime &today,
                                const std::function<int(const DateTime &)> &countOf)
{
    const DateTime start = TaskListPanel::startOfPersianWeek(anchor);
    // Keeping the cells lets a moved selection animate from one day to the other. Newly built
    // cells start directly in their final state.
    if (!_cells.isEmpty() && _cells.first()->date() == start) {
        // The same week: the cells stay and move to their new state.
        for (TaskWeekDayCell *cell : std::as_const(_cells))
            cell->setState(countOf(cell->date()), cell->date() == selected, cell->date() == today);
        return;
    }
    for (TaskWeekDayCell *cell : _cells) {
        // A click on one of these cells may have led here, so they are hidden now and destroyed
        // later from the event loop.
        cell->hide();
        cell->deleteLater();
    }
    _cells.clear();
    for (int i = 0; i < 7; ++i) {
        const DateTime day = task_list_helpers::addDays(start, i);
        auto *cell = new TaskWeekDayCell(day, countOf(day), day == selected, day == today, _row);
        // The day is captured by value, because the loop variable is gone when the click arrives.
        connect(cell, &QAbstractButton::clicked, this, [this, day] {
            if (_onDay)
                _onDay(day);
        });
        _row->layout()->addWidget(cell);
        _cells << cell;
    }
}

// --- the panel --------------------------------------------------------------------------------
} // namespace vevuvi
