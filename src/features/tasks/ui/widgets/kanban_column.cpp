/*
 * Builds one status column of a task board, with a title, a count and a row per task, and lets a
 * task leave it by drag or by menu. A drag carries just the task's id under a private MIME type;
 * the column under the pointer decodes it, highlights itself and hands the id to its accept
 * callback. The menu instead waits in a coroutine for a status and passes it, with the task, to
 * the move callback. Neither path changes the column's own task list. The callbacks may rebuild
 * the board and delete these widgets, so code that needs a row afterwards checks a guarded pointer
 * first.
 */
#include "features/tasks/ui/widgets/kanban_column.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/tasks/ui/widgets/task_card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vevuvi {
namespace {

// Written by mimeDataFor and required by taskIdFrom, so dragged text or files that lack this
// format are refused.
const QString taskIdMimeType = QStringLiteral("application/x-vevuvi-task-id");

// Sets the order of the move menu's entries. Cancelled and archived are absent, so the menu never
// offers them as targets.
constexpr TaskStatus columnOrder[] = {TaskStatus::inbox, TaskStatus::planned, TaskStatus::inProgress,
                                      TaskStatus::notCompleted, TaskStatus::completed};

// The rounded panel of the move menu.
class MenuPanel final : public QWidget {
public:
    // Without the translucent background the corners outside the rounded path would be filled.
    explicit MenuPanel(QWidget *parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset centres the 1-wide outline on whole pixels, so it stays sharp and
        // is not cut off at the widget's edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(path, scheme.surfaceContainerHighest.value_or(scheme.surface));
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.drawPath(path);
    }
};

// One 48-high entry of the move menu.
class MenuItem final : public QAbstractButton {
public:
    // There is no layout here: resizeEvent places the label, and sizeHint must allow for the
    // margins used there.
    MenuItem(const QString &text, QWidget *parent) : QAbstractButton(parent)
    {
        setText(text);
        setAccessibleName(text);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(48);
        setMinimumWidth(168);
        _label = new AppText(text, TypeRole::bodyLarge, this);
        _label->setWordWrap(false);
        // Lets presses on the text reach the button beneath it.
        _label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Makes Qt repaint on enter and leave, which the underMouse() test in paintEvent relies
        // on.
        setAttribute(Qt::WA_Hover);
    }

    // The 32 is the 16 on each side in resizeEvent: a label 150 wide asks for 182, and one 100
    // wide stays at the minimum of 168.
    QSize sizeHint() const override { return {std::max(168, _label->sizeHint().width() + 32), 48}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int h = _label->sizeHint().height();
        _label->setGeometry(16, (height() - h) / 2, width() - 32, h);
    }
    void paintEvent(QPaintEvent *) override
    {
        // Focus counts as well as hover, so the current entry is visible when moving by keyboard.
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 8, 8);
        painter.fillPath(path, AppTheme::of(this).hoverColor);
    }

private:
    AppText *_label;
};

// Used for both the row's card and the drag picture, so the two look alike; the key tells them
// apart by object name.
QWidget *makeCard(const Task &task, const QString &key, QWidget *parent)
{
    auto *card = new TaskCard(task, parent);
    card->setObjectName(key);
    return card;
}

} // namespace

// The move callback serves the menu alone; a drag reports through the column it is dropped on.
KanbanTaskRow::KanbanTaskRow(Task task, double columnWidth, std::function<void(TaskStatus)> onMove, QWidget *parent)
    : QWidget(parent), _task(std::move(task)), _columnWidth(columnWidth), _onMove(std::move(onMove))
{
    // Reads the id from _task, because the parameter has already been moved from.
    setObjectName(QStringLiteral("kanban-row-") + _task.id());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _card = makeCard(_task, QStringLiteral("kanban-task-") + _task.id(), this);
    // The card takes the row's width less the menu, also below its own minimum in the narrowest
    // columns, so its height follows the width it really gets.
    QSizePolicy policy = _card->sizePolicy();
    // Ignored lets the layout give the card any width, below its size hint too.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    _card->setSizePolicy(policy);
    _effect = new AppMotionEffect(_card);
    // The card takes ownership of the effect; _effect is kept to dim the card during a drag.
    _card->setGraphicsEffect(_effect);
    layout->addWidget(_card, 1);
    // A click handler cannot await, so the coroutine is handed to spawnReported and its result is
    // not used here.
    _menu = new AppIconButton(
        QStringLiteral("more_vert_rounded"), QStringLiteral("انتقال به ستون دیگر"),
        [this] { spawnReported(openMenu()); }, this);
    _menu->setObjectName(QStringLiteral("kanbanMoveMenu"));
    _menu->setMinimumExtent(menuExtent);
    _menu->setGlyphSize(20);
    layout->addWidget(_menu, 0, Qt::AlignTop);
    setCursor(Qt::OpenHandCursor);
}

// For planned this gives inbox, inProgress, notCompleted and completed. A status that has no
// column of its own excludes nothing and gets all five.
QList<TaskStatus> KanbanTaskRow::menuTargets(TaskStatus current)
{
    QList<TaskStatus> out;
    for (const TaskStatus status : columnOrder) {
        if (status != current)
            out.append(status);
    }
    return out;
}

// The caller owns the returned object; makeDrag passes it on to the QDrag.
QMimeData *KanbanTaskRow::mimeDataFor(const QString &taskId)
{
    auto *data = new QMimeData;
    data->setData(taskIdMimeType, taskId.toUtf8());
    return data;
}

// Null data, a foreign format and an empty id all give no value, so the drag handlers need a
// single test.
std::optional<QString> KanbanTaskRow::taskIdFrom(const QMimeData *data)
{
    if (!data || !data->hasFormat(taskIdMimeType))
        return std::nullopt;
    const QString id = QString::fromUtf8(data->data(taskIdMimeType));
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

QDrag *KanbanTaskRow::makeDrag(QPoint grabPos)
{
    // The card under the pointer: a card of its own, narrower than the column, slightly enlarged,
    // on a transparent surface.
    const int width = std::max(1, int(std::floor(_columnWidth)) - feedbackInset);
    // The card has no parent, so the unique_ptr must free it; only the pixmap rendered from it
    // lives on.
    std::unique_ptr<QWidget> feedback(makeCard(_task, QStringLiteral("kanban-feedback-") + _task.id(), nullptr));
    feedback->setAttribute(Qt::WA_DontShowOnScreen);
    feedback->setLayoutDirection(layoutDirection());
    // The height must be asked for at the final width, since a narrower card may wrap its text
    // onto more lines.
    const int height = feedback->hasHeightForWidth() ? feedback->heightForWidth(width) : feedback->sizeHint().height();
    feedback->resize(width, std::max(1, height));
    // The card is never shown, so styling and layout have to be forced here; otherwise render()
    // could draw children that are not yet placed.
    feedback->ensurePolished();
    if (QLayout *layout = feedback->layout())
        layout->activate();
    const double ratio = devicePixelRatioF();
    const QSize scaled(int(std::ceil(width * feedbackScale)), int(std::ceil(feedback->height() * feedbackScale)));
    // Sized in device pixels: at a ratio of 2, a 210 by 60 picture has 420 by 120 pixels, while
    // painting still uses 210 by 60 coordinates.
    QPixmap pixmap(scaled * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is given to the drag.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(feedbackScale, feedbackScale);
        // DrawChildren without the window background keeps the transparent fill around the card's
        // rounded shape.
        feedback->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    auto *drag = new QDrag(this);
    drag->setMimeData(mimeDataFor(_task.id()));
    drag->setPixmap(pixmap);
    // Anchored where the row was grabbed, kept inside the picture.
    const QPoint onCard = _card->mapFrom(this, grabPos);
    // The grab point is scaled like the picture. A grab on the menu button lies outside the card,
    // and the clamp moves it to the nearest edge, at 0 or the last pixel.
    const QPoint hotSpot(std::clamp(int(std::lround(onCard.x() * feedbackScale)), 0, scaled.width() - 1),
                         std::clamp(int(std::lround(onCard.y() * feedbackScale)), 0, scaled.height() - 1));
    drag->setHotSpot(hotSpot);
    return drag;
}

// The flag is stored before isHeld() is read for the signal. The object name changes along with
// the opacity, so a dimmed card can be found as a placeholder.
void KanbanTaskRow::showDragPlaceholder(bool dragging)
{
    _dragging = dragging;
    _effect->setOpacity(dragging ? placeholderOpacity : 1.0);
    _card->setObjectName((dragging ? QStringLiteral("kanban-placeholder-") : QStringLiteral("kanban-task-"))
                         + _task.id());
    Q_EMIT heldChanged(isHeld());
}

void KanbanTaskRow::startDrag(QPoint grabPos)
{
    QPointer<KanbanTaskRow> self(this);
    QDrag *drag = makeDrag(grabPos);
    showDragPlaceholder(true);
    // Blocks in its own event loop until the drop or a cancel. The result is ignored because the
    // receiving column does the work in dropEvent.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    // A drop may rebuild the board and delete this row.
    if (self)
        self->showDragPlaceholder(false);
}

void KanbanTaskRow::mousePressEvent(QMouseEvent *event)
{
    // Only remembers the point; the drag begins once the pointer has moved far enough.
    if (event->button() == Qt::LeftButton)
        _pressPos = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void KanbanTaskRow::mouseMoveEvent(QMouseEvent *event)
{
    // With a start distance of 10, going from (20, 20) to (26, 25) measures 11 and starts a drag,
    // while (24, 25) measures 9 and does not.
    if (_pressPos && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - *_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const QPoint grab = *_pressPos;
        // Cleared before the drag because the release that ends it may never reach this row, and
        // because the row may no longer exist afterwards.
        _pressPos.reset();
        startDrag(grab);
        // Leaves without calling the base class, as the row may have been deleted during the drag.
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void KanbanTaskRow::mouseReleaseEvent(QMouseEvent *event)
{
    _pressPos.reset();
    QWidget::mouseReleaseEvent(event);
}

// Gives the chosen status, or no value when there is no overlay host, the menu is dismissed, or
// the row is deleted while it is open.
QCoro::Task<std::optional<TaskStatus>> KanbanTaskRow::openMenu()
{
    OverlayHost *host = OverlayHost::of(this, true);
    if (!host)
        co_return std::nullopt;
    QPointer<KanbanTaskRow> self(this);
    auto *panel = new MenuPanel;
    panel->setObjectName(QStringLiteral("kanbanMoveMenuPanel"));
    panel->setLayoutDirection(layoutDirection());
    auto *list = new QVBoxLayout(panel);
    list->setContentsMargins(0, 6, 0, 6);
    list->setSpacing(0);
    for (const TaskStatus status : menuTargets(_task.status())) {
        auto *item = new MenuItem(taskStatusLabel(status), panel);
        item->setObjectName(QStringLiteral("kanbanMenu-") + enumName(status));
        // The status passed to close() becomes the result awaited below, so its type must match
        // the any_cast there.
        connect(item, &QAbstractButton::clicked, item, [item, status] {
            if (OverlaySurface *surface = OverlaySurface::of(item))
                surface->close(status);
        });
        list->addWidget(item);
    }
    // Below the button, its end edge on the button's end edge, kept inside the window.
    const QRect anchor(host->mapFromGlobal(_menu->mapToGlobal(QPoint(0, 0))), _menu->size());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    OverlaySurfaceOptions options;
    options.barrierColor = Qt::transparent;
    options.barrierLabel = QStringLiteral("بستن");
    options.entranceDuration = std::chrono::milliseconds(150);
    options.shadowBlur = 16;
    // Anchor and direction are captured by value, so placing the menu does not depend on the row
    // still existing.
    options.placement = [anchor, rtl](const QRect &area, QWidget *menu) {
        const QSize size = menu->sizeHint();
        // QRect::right() is left + width - 1, hence the + 1: a button from 300 to 339 and a menu
        // 168 wide give x = 172, so both end at 339.
        int x = rtl ? anchor.left() : anchor.right() - size.width() + 1;
        int y = anchor.bottom() + 4;
        // Flips above the button when there is no room below. With an area from 0 to 639, a button
        // from 560 to 599 and a menu 204 high, 603 + 204 passes 631, so y becomes 560 - 204 - 4 =
        // 352.
        if (y + size.height() > area.bottom() - 8)
            y = std::max(area.top() + 8, anchor.top() - size.height() - 4);
        // The inner max keeps the upper limit from dropping below the lower one, which std::clamp
        // requires; a menu wider than the area starts 8 from its left edge.
        x = std::clamp(x, area.left() + 8, std::max(area.left() + 8, area.right() - 8 - size.width()));
        return QRect(QPoint(x, y), size);
    };
    _menuOpen = true;
    Q_EMIT heldChanged(true);
    QCoro::Task<std::any> opened = host->open(panel, std::move(options));
    const std::any result = co_await opened;
    // The row may have been deleted during the wait, so no member may be touched before this test.
    if (!self)
        co_return std::nullopt;
    self->_menuOpen = false;
    // The pointer form gives null instead of throwing when the result holds no TaskStatus, as when
    // the menu closes without a choice.
    const TaskStatus *chosen = std::any_cast<TaskStatus>(&result);
    if (!chosen) {
        Q_EMIT self->heldChanged(self->isHeld());
        co_return std::nullopt;
    }
    const TaskStatus target = *chosen;
    if (self->_onMove)
        self->_onMove(target);
    // Tested again because the move callback may itself have deleted the row.
    if (self)
        Q_EMIT self->heldChanged(self->isHeld());
    co_return target;
}

// Builds the rows once from the given tasks; nothing here updates them later, so a changed list
// needs a new column.
KanbanColumn::KanbanColumn(double width, TaskStatus status, QList<Task> tasks, AcceptAction onAccept, MoveAction onMove,
                           QWidget *parent)
    : QWidget(parent),
      _width(width),
      _status(status),
      _tasks(std::move(tasks)),
      _onAccept(std::move(onAccept)),
      _onMove(std::move(onMove))
{
    setObjectName(QStringLiteral("kanbanColumn-") + enumName(status));
    setAcceptDrops(true);
    // Rounded down, so 280.6 becomes 280 and columns side by side do not exceed the width planned
    // for them.
    setFixedWidth(int(std::floor(width)));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    _title = new AppText(taskStatusLabel(status), TypeRole::titleMedium, content);
    _title->setWordWrap(false);
    header->addWidget(_title, 1);
    // The count chip, in ASCII digits.
    auto *chip = new QWidget(content);
    chip->setObjectName(QStringLiteral("kanbanColumnChip"));
    // A plain QWidget needs this attribute to paint a style sheet background.
    chip->setAttribute(Qt::WA_StyledBackground);
    auto *chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(10, 3, 10, 3);
    _count = new AppText(StringX::toPersianDigits(QString::number(_tasks.size())), TypeRole::labelMedium, chip);
    _count->setObjectName(QStringLiteral("kanbanColumnCount"));
    _count->setWordWrap(false);
    _count->setAlignment(Qt::AlignHCenter);
    chipLayout->addWidget(_count);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const QColor tint = scheme.secondaryContainer;
    _count->setColor(scheme.onSecondaryContainer);
    // Selecting by object name keeps the background and radius on the chip and off the label
    // inside it.
    chip->setStyleSheet(QStringLiteral("#kanbanColumnChip { background: rgba(%1,%2,%3,%4); border-radius: 11px; }")
                            .arg(tint.red())
                            .arg(tint.green())
                            .arg(tint.blue())
                            .arg(tint.alpha()));
    header->addWidget(chip, 0, Qt::AlignVCenter);
    column->addLayout(header);

    for (const Task &task : _tasks) {
        // Each row's callback holds its own copy of the task, so _onMove receives the task as it
        // was when the column was built.
        auto *row = new KanbanTaskRow(
            task, width,
            [this, task](TaskStatus target) {
                if (_onMove)
                    _onMove(task, target);
            },
            content);
        _rows.append(row);
        column->addWidget(row);
    }
    if (_tasks.isEmpty()) {
        _empty = new AppText(QStringLiteral("خالی"), TypeRole::bodyMedium, content);
        _empty->setObjectName(QStringLiteral("kanbanColumnEmpty"));
        _empty->setAlignment(Qt::AlignHCenter);
        _empty->setMuted(true);
        column->addSpacing(16);
        column->addWidget(_empty);
        column->addSpacing(16);
    }

    _card = new AppCard(content, this);
    _card->setVariant(AppCardVariant::surface);
    _card->setPadding(12);
    _card->setRadius(14);
    // As tall as its content (a vertical box gives it its height for the width), the rest below.
    outer->addWidget(_card);
    outer->addStretch(1);
}

void KanbanColumn::setHighlighted(bool on)
{
    // Besides saving a repaint, this stops the tint from stacking: a second call would blend 35%
    // over a background that is already highlighted.
    if (_highlighted == on)
        return;
    _highlighted = on;
    if (on) {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        const QColor container = scheme.primaryContainer.value_or(scheme.primary);
        // The highlight over the card's own background.
        _card->setBackgroundColor(blendOver(container, 0.35, _card->effectiveBackground()));
    } else {
        // No value removes the override, so the card returns to its own background.
        _card->setBackgroundColor(std::nullopt);
    }
}

// Accepting here is what makes Qt go on to send this column the move, leave and drop events.
void KanbanColumn::dragEnterEvent(QDragEnterEvent *event)
{
    if (!KanbanTaskRow::taskIdFrom(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    setHighlighted(true);
}

void KanbanColumn::dragMoveEvent(QDragMoveEvent *event)
{
    // Each move event needs its own answer, so the payload is tested again; the highlight is
    // already set from the enter event.
    if (!KanbanTaskRow::taskIdFrom(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void KanbanColumn::dragLeaveEvent(QDragLeaveEvent *event)
{
    setHighlighted(false);
    QWidget::dragLeaveEvent(event);
}

void KanbanColumn::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here as well.
    setHighlighted(false);
    const std::optional<QString> taskId = KanbanTaskRow::taskIdFrom(event->mimeData());
    if (!taskId) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The action may rebuild the board, this column included.
    const AcceptAction accept = _onAccept;
    // Calls the local copy, which stays alive if the column is deleted meanwhile; nothing after it
    // may use a member.
    if (accept)
        accept(*taskId);
}

} // namespace vevuvi
