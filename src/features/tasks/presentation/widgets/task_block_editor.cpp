/*
 * Lets the user edit the blocks of a task as a column of rows, each with a drag handle, a number,
 * a title, a duration and a delete button. The editor never changes its own list in response to an
 * edit: it copies the list, changes the copy and hands it to the owner through the change
 * callback. The rows follow only when the owner passes the new list back through `setBlocks`,
 * which reuses the widgets by block id so that focus and cursor survive. Row handlers therefore
 * carry the block's id and look up its index at the moment they run. A reorder starts when the
 * handle has been held long enough, travels as drag data holding the id, and ends as a move in the
 * editor's drop handler.
 */
#include "features/tasks/presentation/widgets/task_block_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/spawn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The minutes offered in the duration sheet, in this order. The chip measures the same list to
// find its width, so a new value here changes both.
constexpr int durationChoices[] = {15, 25, 30, 45, 60, 90};

// Drops the seconds: 25 minutes 40 seconds gives 25. A block without a duration gives no value,
// which is not the same as 0.
std::optional<int> wholeMinutes(const TaskBlock &block)
{
    if (!block.estimatedDuration)
        return std::nullopt;
    return int(std::chrono::duration_cast<std::chrono::minutes>(*block.estimatedDuration).count());
}

// A pill with a clock icon and the block's duration.
class DurationChip final : public QAbstractButton {
public:
    explicit DurationChip(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(u"taskBlockDuration"_s);
    }

    // The width is the label plus 50: 12 before the icon, 18 for the icon, 6 between and 14 after.
    // An 80 wide label gives a chip of 130 by 36. The painting uses the same numbers, so change
    // them together.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(AppTextStyles::labelLarge(this).toFont());
        // The block's own label is measured too, because its duration need not be one of the
        // offered choices; 120 minutes, for instance, could be wider than all of them.
        const int label = std::max(int(std::ceil(metrics.horizontalAdvance(text()))), widestLabel());
        return {label + 12 + 18 + 6 + 14, 36};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // As wide as its widest label, so the title fields of the rows line up.
    int widestLabel() const
    {
        const QFontMetricsF metrics(AppTextStyles::labelLarge(this).toFont());
        double widest = metrics.horizontalAdvance(u"بدون زمان"_s);
        for (const int minutes : durationChoices)
            widest = std::max(widest, metrics.horizontalAdvance(TaskBlockEditor::persianDigits(minutes) + u" دقیقه"_s));
        return int(std::ceil(widest));
    }

    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &c = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Moved in by half a pixel so that the 1 wide outline stays inside the widget and is not
        // cut at its edges.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(shape, c.surfaceContainerHighest.value_or(c.surface));
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.drawPath(shape);
        if (hasFocus() || underMouse())
            painter.fillPath(shape, hasFocus() ? theme.focusColor : theme.hoverColor);
        // The icon sits on the leading side, so it is mirrored by hand for right-to-left. In a
        // chip 130 wide it starts at 130 - 12 - 18 = 100 there, and at 12 otherwise.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF icon(rtl ? width() - 12 - 18 : 12, (height() - 18) / 2.0, 18, 18);
        AppIcons::paint(painter, icon, u"schedule_rounded"_s, c.primary);
        QRectF label = QRectF(rect()).adjusted(rtl ? 14 : 12 + 18 + 6, 0, rtl ? -(12 + 18 + 6) : -14, 0);
        painter.setFont(AppTextStyles::labelLarge(this).toFont());
        painter.setPen(c.onSurface);
        QTextOption option(Qt::AlignVCenter | Qt::AlignLeading);
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(label, text(), option);
    }
};

// One choice of the duration sheet: a radio mark and its label; a tap closes the sheet with
// its minutes.
class DurationOption final : public QAbstractButton {
public:
    DurationOption(const QString &label, int minutes, bool marked, QWidget *parent = nullptr)
        : QAbstractButton(parent), _minutes(minutes), _marked(marked)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(u"taskBlockDurationOption"_s);
        setProperty("marked", marked);
        // The sheet waits for an int, so the minutes are wrapped as exactly that type. The surface
        // is looked up at the click, and an option that is not inside one does nothing.
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(std::any(_minutes));
        });
    }

    bool isMarked() const noexcept { return _marked; }
    int minutes() const noexcept { return _minutes; }

    // Leaves 72 beside the label while the painting needs 66 (16, the 22 wide mark, 12 and 16), so
    // the text fits at this width.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(AppTextStyles::role(this, TypeRole::bodyLarge).toFont());
        return {int(std::ceil(metrics.horizontalAdvance(text()))) + 16 + 24 + 16 + 16, 52};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &c = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        if (_marked)
            painter.fillPath(shape, withOpacity(c.primary, 0.10));
        if (hasFocus() || underMouse())
            painter.fillPath(shape, hasFocus() ? theme.focusColor : theme.hoverColor);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF mark(rtl ? width() - 16 - 22 : 16, (height() - 22) / 2.0, 22, 22);
        painter.setPen(QPen(_marked ? c.primary : c.outline, 2));
        painter.setBrush(Qt::NoBrush);
        // Moved in by 1, half of the 2 wide pen, so the ring is not cut off. The dot below moves
        // in by 6 on each side, which leaves 10 of the 22.
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
        if (_marked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.primary);
            painter.drawEllipse(mark.adjusted(6, 6, -6, -6));
        }
        const QRectF label = QRectF(rect()).adjusted(rtl ? 16 : 16 + 22 + 12, 0, rtl ? -(16 + 22 + 12) : -16, 0);
        painter.setFont(AppTextStyles::role(this, TypeRole::bodyLarge).toFont());
        painter.setPen(c.onSurface);
        QTextOption option(Qt::AlignVCenter | Qt::AlignLeading);
        option.setTextDirection(layoutDirection());
        painter.drawText(label, text(), option);
    }

private:
    int _minutes;
    bool _marked;
};

// The row's position in a 36-point circle.
class StepBadge final : public QWidget {
public:
    explicit StepBadge(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(u"taskBlockBadge"_s);
        setFixedSize(36, 36);
    }
    const QString &text() const noexcept { return _text; }
    // An unchanged text returns early, so refreshing all the rows repaints only the badges whose
    // number changed.
    void setText(const QString &text)
    {
        if (text == _text)
            return;
        _text = text;
        setAccessibleName(text);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &c = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.primaryContainer.value_or(withOpacity(c.primary, 0.16)));
        painter.drawEllipse(QRectF(rect()));
        painter.setFont(AppTextStyles::titleSmall(this).toFont());
        painter.setPen(c.onPrimaryContainer);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

// Builds the content of the sheet. "No time" is the choice 0 and not an empty answer, because an
// empty answer already means the sheet was dismissed. It is marked when the block has no duration;
// a duration outside the list, such as 20 minutes, leaves every option unmarked.
QWidget *durationSheet(std::optional<int> current)
{
    auto *list = new QWidget;
    list->setObjectName(u"taskBlockDurationSheet"_s);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new DurationOption(u"بدون زمان"_s, 0, !current, list));
    for (const int minutes : durationChoices)
        column->addWidget(new DurationOption(TaskBlockEditor::persianDigits(minutes) + u" دقیقه"_s, minutes,
                                             current == minutes, list));
    return list;
}

} // namespace

// --- handle ---

TaskBlockDragHandle::TaskBlockDragHandle(QWidget *parent) : QWidget(parent), _hold(new QTimer(this))
{
    setObjectName(u"taskBlockHandle"_s);
    setCursor(Qt::OpenHandCursor);
    setToolTip(u"برای جابه‌جایی نگه دار و بکش"_s);
    // One shot per press: the timer runs out once, `held` is emitted once, and another press is
    // needed to start again.
    _hold->setSingleShot(true);
    _hold->setInterval(holdMs);
    connect(_hold, &QTimer::timeout, this, [this] { Q_EMIT held(); });
}

// True only between the press and the end of the hold. It is false again once the drag has begun.
bool TaskBlockDragHandle::isHolding() const
{
    return _hold->isActive();
}

QSize TaskBlockDragHandle::sizeHint() const
{
    return {28, 40};
}

void TaskBlockDragHandle::paintEvent(QPaintEvent *)
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon((width() - 24) / 2.0, (height() - 24) / 2.0, 24, 24);
    AppIcons::paint(painter, icon, u"drag_indicator_rounded"_s, c.onSurfaceVariant.value_or(c.onSurface));
}

// Only the left button starts a hold. Accepting the press makes the handle receive the moves and
// the release that follow, which the hold depends on.
void TaskBlockDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    _pressAt = event->position().toPoint();
    _hold->start();
    event->accept();
}

void TaskBlockDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    // Moving before the hold is over is no drag.
    if (_hold->isActive()
        && (event->position().toPoint() - _pressAt).manhattanLength() > QApplication::startDragDistance())
        _hold->stop();
    event->accept();
}

// A release before the time is up cancels the hold, so a plain click on the handle starts no drag.
void TaskBlockDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    _hold->stop();
    event->accept();
}

// --- row ---

TaskBlockRow::TaskBlockRow(const TaskBlock &block, QWidget *parent) : QWidget(parent), _id(block.id)
{
    setObjectName(u"taskBlockRow"_s);
    // The row is built in two groups on one line: handle, badge and title lead, duration and
    // delete trail. `arrange` later turns that line to put the second group below the first.
    auto *content = new QWidget;
    _line = new QBoxLayout(QBoxLayout::LeftToRight, content);
    _line->setContentsMargins(0, 0, 0, 0);
    _line->setSpacing(8);

    auto *lead = new QHBoxLayout;
    lead->setSpacing(8);
    _handle = new TaskBlockDragHandle(content);
    lead->addWidget(_handle);
    _badge = new StepBadge(content);
    lead->addWidget(_badge);
    _title = new AppTextField(block.title, content);
    _title->setObjectName(u"title-"_s + block.id);
    _title->setHint(u"نام بخش (اختیاری)"_s);
    // Rows are dropped on the editor, not as text into a title.
    _title->lineEdit()->setAcceptDrops(false);
    // A long title shows its beginning until it is edited.
    _title->lineEdit()->setCursorPosition(0);
    lead->addWidget(_title, 1);
    _line->addLayout(lead, 1);

    auto *trail = new QHBoxLayout;
    trail->setSpacing(4);
    _chip = new DurationChip(content);
    trail->addWidget(_chip);
    trail->addStretch(1);
    _delete = new AppButton(AppButtonVariant::text, u"حذف"_s, {}, content);
    _delete->setObjectName(u"taskBlockDelete"_s);
    _delete->setIconName(u"delete_outline_rounded"_s);
    _delete->setFullWidth(false);
    trail->addWidget(_delete);
    _line->addLayout(trail);

    _card = new AppCard(content, this);
    _card->setVariant(AppCardVariant::outlined);
    _card->setPadding(QMargins(10, 8, 10, 8));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
}

// Fills the row from its block and can be called again at any time; the text and label are written
// only where they differ. `position` counts from 0 and the badge from 1, so position 2 shows the
// Persian 3.
void TaskBlockRow::show(const TaskBlock &block, int position, bool deletable)
{
    static_cast<StepBadge *>(_badge)->setText(TaskBlockEditor::persianDigits(position + 1));
    // Written only when the owner changed it, so typing keeps its cursor.
    if (_title->text() != block.title) {
        _title->setText(block.title);
        // With the focus elsewhere the new title is shown from its beginning; with the focus
        // inside, the cursor is left where setting the text put it.
        if (!_title->lineEdit()->hasFocus())
            _title->lineEdit()->setCursorPosition(0);
    }
    const QString label = TaskBlockEditor::durationLabel(block);
    if (_chip->text() != label) {
        _chip->setText(label);
        _chip->setAccessibleName(label);
        // The chip's size hint depends on its text, so the layout has to be told to ask again.
        _chip->updateGeometry();
    }
    // `_onDelete` is read at the click and not here, so the handler may be set after the row is
    // filled. A row that may not be deleted gets an empty action.
    if (deletable)
        _delete->setAction([this] {
            if (_onDelete)
                _onDelete();
        });
    else
        _delete->setAction({});
}

QString TaskBlockRow::badgeText() const
{
    return static_cast<const StepBadge *>(_badge)->text();
}

void TaskBlockRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Acts only when the direction really changes. It runs on every resize and itself asks for a new
// layout, so the check keeps it from repeating that work while the width stays on one side of the
// limit.
void TaskBlockRow::arrange()
{
    // Narrow rows put the duration and delete under the title.
    const QBoxLayout::Direction wanted =
        width() < TaskBlockEditor::narrowRowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (_line->direction() != wanted) {
        _line->setDirection(wanted);
        // Side by side, the first group takes all the spare width. Stacked, the same stretch would
        // act on the height, so it is set to 0.
        _line->setStretch(0, wanted == QBoxLayout::LeftToRight ? 1 : 0);
        updateGeometry();
    }
}

// --- editor ---

TaskBlockEditor::TaskBlockEditor(QList<TaskBlock> blocks, std::function<void(QList<TaskBlock>)> onChanged,
                                 std::function<void()> onAddStep, QWidget *parent)
    : QWidget(parent), _onChanged(std::move(onChanged)), _onAddStep(std::move(onAddStep))
{
    setObjectName(u"taskBlockEditor"_s);
    // Without this the widget gets no drag events and the rows could not be dropped.
    setAcceptDrops(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _rowsLayout = new QVBoxLayout;
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(8);
    column->addLayout(_rowsLayout);
    _add = new AppButton(
        AppButtonVariant::text, u"افزودن بخش"_s,
        [this] {
            // Adding is left wholly to the owner; the new block appears when it comes back through
            // `setBlocks`.
            if (_onAddStep)
                _onAddStep();
        },
        this);
    _add->setObjectName(u"taskBlockAdd"_s);
    _add->setIconName(u"add_rounded"_s);
    _add->setFullWidth(false);
    column->addWidget(_add, 0, Qt::AlignLeading);
    // The first rows are made by the same path as later updates, so it has to come after
    // `_rowsLayout` exists.
    setBlocks(std::move(blocks));
}

TaskBlockEditor::~TaskBlockEditor() = default;

// Counts in display order and gives null for an index out of range.
TaskBlockRow *TaskBlockEditor::row(int index) const
{
    return index >= 0 && index < _order.size() ? _order[index] : nullptr;
}

// Wires a new row to the editor once, for the whole life of the widget. The handlers capture the
// block's id, since an index would be wrong after the first reorder or delete.
TaskBlockRow *TaskBlockEditor::makeRow(const TaskBlock &block)
{
    auto *row = new TaskBlockRow(block, this);
    const QString id = block.id;
    row->titleField()->setOnChanged([this, id](const QString &text) { setTitle(id, text); });
    // Enter only ends the editing; the text has already been handed out with each change.
    row->titleField()->setOnSubmitted([row](const QString &) { row->titleField()->lineEdit()->clearFocus(); });
    connect(row->durationChip(), &QAbstractButton::clicked, this, [this, id] { spawnReported(pickDuration(id)); });
    row->setOnDelete([this, id] { remove(id); });
    QPointer<TaskBlockRow> guarded(row);
    connect(row->handle(), &TaskBlockDragHandle::held, this, [this, guarded] {
        if (guarded)
            startDrag(guarded);
    });
    return row;
}

// Brings the rows in line with a new list. For blocks A, B, C followed by C, A the widgets of C
// and A are kept and moved, and the one of B is removed. Nothing is handed out from here, so an
// owner may call it directly from its change callback.
void TaskBlockEditor::setBlocks(QList<TaskBlock> blocks)
{
    _blocks = std::move(blocks);
    QHash<QString, TaskBlockRow *> kept;
    QList<TaskBlockRow *> order;
    for (const TaskBlock &block : std::as_const(_blocks)) {
        // An id gets one row: for a repeated id the first block is shown and later ones are passed
        // over, just as `indexOf` finds the first.
        if (kept.contains(block.id))
            continue;
        // Taking the row out of the old map is what leaves only the rows without a block there for
        // the loop below.
        TaskBlockRow *row = _rows.take(block.id);
        if (!row)
            row = makeRow(block);
        kept.insert(block.id, row);
        order.append(row);
    }
    for (TaskBlockRow *gone : std::as_const(_rows)) {
        _rowsLayout->removeWidget(gone);
        gone->hide();
        // Deleted later and not at once, because this can run inside a signal of that very row,
        // such as its delete click when the owner answers immediately. It is hidden first so that
        // it does not linger on screen.
        gone->deleteLater();
    }
    _rows = std::move(kept);
    _order = std::move(order);
    // Moved, not rebuilt: the widgets (and the focus inside them) stay.
    for (int i = 0; i < _order.size(); ++i) {
        TaskBlockRow *row = _order[i];
        // A row already in its place is left alone. Going from the top down, the places before `i`
        // are final, so each insert lands at the right index.
        if (_rowsLayout->indexOf(row) != i) {
            _rowsLayout->removeWidget(row);
            _rowsLayout->insertWidget(i, row);
        }
        // `show` with these arguments only fills the row, so the visibility is set separately. The
        // last remaining block cannot be deleted, which `remove` enforces as well.
        row->show(_blocks[indexOf(row->blockId())], i, _blocks.size() > 1);
        row->setVisible(true);
    }
    updateGeometry();
}

// Gives the index of the first block with this id, or -1. Callers treat -1 as a block that has
// since gone and do nothing.
int TaskBlockEditor::indexOf(const QString &blockId) const
{
    for (int i = 0; i < _blocks.size(); ++i)
        if (_blocks[i].id == blockId)
            return i;
    return -1;
}

// The one way out for edits. `_blocks` is left as it was, so an owner that does not return the
// list through `setBlocks` has in effect refused the edit.
void TaskBlockEditor::handOut(QList<TaskBlock> blocks)
{
    if (_onChanged)
        _onChanged(std::move(blocks));
}

// Makes each block's `order` equal to its index. Needed after a delete or a move: removing the
// middle of 0, 1, 2 leaves 0, 2, which becomes 0, 1.
QList<TaskBlock> TaskBlockEditor::normalizeOrder(QList<TaskBlock> blocks)
{
    for (int i = 0; i < blocks.size(); ++i)
        blocks[i].order = i;
    return blocks;
}

// The list handed out already holds the typed text, so when it comes back the row finds its title
// equal and does not write it again.
void TaskBlockEditor::setTitle(const QString &blockId, const QString &title)
{
    const int index = indexOf(blockId);
    if (index < 0)
        return;
    QList<TaskBlock> next = _blocks;
    next[index].title = title;
    handOut(std::move(next));
}

// Does nothing for an unknown id or for the last block, so the editor never hands out an empty
// list from here.
void TaskBlockEditor::remove(const QString &blockId)
{
    const int index = indexOf(blockId);
    if (index < 0 || _blocks.size() <= 1)
        return;
    QList<TaskBlock> next = _blocks;
    next.removeAt(index);
    handOut(normalizeOrder(std::move(next)));
}

// `to` is the index in the finished list, counted after the block has been taken out. With A, B,
// C, moving 0 to 1 gives B, A, C. A target past the end is clamped, so 9 means the last place, and
// a move onto itself hands out nothing.
void TaskBlockEditor::move(int from, int to)
{
    if (from < 0 || from >= _blocks.size())
        return;
    to = std::clamp(to, 0, int(_blocks.size()) - 1);
    if (to == from)
        return;
    QList<TaskBlock> next = _blocks;
    const TaskBlock block = next.takeAt(from);
    next.insert(to, block);
    handOut(normalizeOrder(std::move(next)));
}

// No value, 0 and negative minutes all clear the duration; 0 is what the sheet's "no time" option
// sends.
void TaskBlockEditor::setDuration(const QString &blockId, std::optional<int> minutes)
{
    const int index = indexOf(blockId);
    if (index < 0)
        return;
    QList<TaskBlock> next = _blocks;
    if (minutes && *minutes > 0)
        next[index].estimatedDuration = std::chrono::duration_cast<Duration>(std::chrono::minutes(*minutes));
    else
        next[index].estimatedDuration.reset();
    handOut(std::move(next));
}

// The id is taken by value because the coroutine goes on after its caller has returned. The block
// is looked up again once the answer arrives, so one removed in the meantime is ignored.
QCoro::Task<void> TaskBlockEditor::pickDuration(QString blockId)
{
    const int index = indexOf(blockId);
    if (index < 0)
        co_return;
    // The editor can be destroyed while the sheet is open. After the wait only this guard may be
    // used, not the members directly.
    QPointer<TaskBlockEditor> self(this);
    const std::optional<int> current = wholeMinutes(_blocks[index]);
    std::function<QWidget *()> builder = [current] { return durationSheet(current); };
    QCoro::Task<std::optional<int>> asking = BottomSheetContainer::show<int>(this, u"زمان تقریبی این بخش"_s, builder);
    const std::optional<int> chosen = co_await asking;
    // A dismissed sheet gives no value and leaves the duration alone, and an answer that arrives
    // when the editor is gone or hidden is dropped.
    if (!self || !self->isVisible() || !chosen)
        co_return;
    self->setDuration(blockId, *chosen);
}

QString TaskBlockEditor::durationLabel(const TaskBlock &block)
{
    const std::optional<int> minutes = wholeMinutes(block);
    if (!minutes)
        return u"بدون زمان"_s;
    return persianDigits(*minutes) + u" دقیقه"_s;
}

// Changes only the digits 0 to 9 by shifting them to the Persian block: for 45, the 4 becomes
// 0x06F0 + 4 and the 5 becomes 0x06F0 + 5. Other characters, such as a minus sign, stay.
QString TaskBlockEditor::persianDigits(int n)
{
    QString text = QString::number(n);
    for (QChar &ch : text)
        if (ch >= u'0' && ch <= u'9')
            ch = QChar(0x06F0 + (ch.unicode() - u'0'));
    return text;
}

// Finds the target index by counting the rows, other than the dragged one, whose middle lies above
// `y`. With middles at 20, 70 and 120, dragging row 0 to 100 passes only the one at 70 and gives
// 1. Skipping the dragged row makes the result fit `move`, which counts the same way.
int TaskBlockEditor::dropIndex(int y, int from) const
{
    int index = 0;
    for (int i = 0; i < _order.size(); ++i) {
        if (i == from)
            continue;
        const QRect geometry = _order[i]->geometry();
        if (y > geometry.center().y())
            ++index;
    }
    return index;
}

// Accepts only this editor's own data format, and only with an id that is among the current
// blocks. Other drags, and rows of blocks not listed here, give no value.
std::optional<QString> TaskBlockEditor::draggedId(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(mimeType)))
        return std::nullopt;
    const QString id = QString::fromUtf8(mime->data(QString::fromLatin1(mimeType)));
    if (indexOf(id) < 0)
        return std::nullopt;
    return id;
}

// Runs the whole drag and returns only when it is over. The drop handler, and with it `move` and
// the owner's answer, runs inside `exec`.
void TaskBlockEditor::startDrag(TaskBlockRow *row)
{
    const QString id = row->blockId();
    Q_EMIT dragStarted(id);
    // The data object passes to the drag, and Qt disposes of the drag itself afterwards, so
    // neither is deleted here.
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), id.toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // Taken before the dimming below, so the picture under the pointer has full strength.
    const QPixmap picture = row->grab();
    drag->setPixmap(picture);
    // The handle's middle in row coordinates, so the picture hangs from the pointer at the point
    // where it was gripped.
    drag->setHotSpot(row->handle()->mapTo(row, row->handle()->rect().center()));
    // The row left behind is dimmed while it travels.
    auto *dim = new QGraphicsOpacityEffect(row);
    dim->setOpacity(0.35);
    row->setGraphicsEffect(dim);
    // The drop can make the owner send a list without this block, which removes the row during
    // `exec`, so the row is checked before it is touched again. Setting no effect also deletes the
    // dimming one.
    QPointer<TaskBlockRow> guarded(row);
    drag->exec(Qt::MoveAction);
    if (guarded)
        guarded->setGraphicsEffect(nullptr);
}

void TaskBlockEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedId(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Checked again on each move, because the list can change while the drag is under way.
void TaskBlockEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedId(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TaskBlockEditor::dropEvent(QDropEvent *event)
{
    const std::optional<QString> id = draggedId(event->mimeData());
    if (!id) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int from = indexOf(*id);
    // The drop point and the row geometries are both in the editor's coordinates, since the rows
    // are its direct children, so no mapping is needed. `from` is valid here because `draggedId`
    // has just found the id.
    move(from, dropIndex(event->position().toPoint().y(), from));
}

} // namespace vevuvi
