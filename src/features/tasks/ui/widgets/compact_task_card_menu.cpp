// The compact task card's texts (its style, schedule, metadata, duration and step numbers) and
// its overflow menu.
#include "features/tasks/ui/widgets/compact_task_card.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/accented_card_body.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/tasks/presentation/models/task_source_context.h"
#include "features/tasks/ui/widgets/task_chip.h"

#include <QDate>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A row of the overflow menu: an icon and a label, 48 high.
class MenuRow final : public QWidget {
public:
    // The icon and label take one colour, fixed at construction, so a row can show danger or
    // normal only by being built that way.
    MenuRow(const QString &icon, const QString &label, QColor color, QWidget *parent = nullptr) : QWidget(parent)
    {
        setMinimumHeight(48);
        setMinimumWidth(180);
        setMouseTracking(true);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        row->setSpacing(12);
        auto *glyph = new AppIconView(icon, 20, this);
        glyph->setColor(color);
        row->addWidget(glyph);
        auto *text = new AppText(label, TypeRole::bodyMedium, this);
        text->setWordWrap(false);
        text->setColor(color);
        row->addWidget(text, 1, Qt::AlignVCenter);
    }

    // Called on a left release over the row; while it is empty, clicks do nothing.
    std::function<void()> onTap;

protected:
    // Enter and leave only flip the flag and ask for a repaint; paintEvent reads the flag, so
    // without update() the highlight would lag behind the pointer.
    void enterEvent(QEnterEvent *) override
    {
        _hovered = true;
        update();
    }
    void leaveEvent(QEvent *) override
    {
        _hovered = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onTap)
            onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        // An idle row paints nothing of its own, which leaves the menu's background visible.
        if (!_hovered)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::of(this).hoverColor);
        // Inset by 2 at the sides and 1 above and below, so a 180 by 48 row gets a 176 by 46
        // highlight and neighbouring rows do not touch.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 8, 8);
    }

private:
    bool _hovered = false;
};

} // namespace

TaskVisualStyle TaskVisualStyle::of(const Task &task)
{
    // These three statuses return at once, so a completed task with critical priority still reads
    // as completed. The open statuses fall through to the checks below.
    switch (task.status()) {
    case TaskStatus::completed:
        return {u"انجام‌شده"_s, QColor(0x5F, 0x9F, 0x84), u"task_alt_rounded"_s};
    case TaskStatus::cancelled:
        return {u"لغوشده"_s, QColor(0xB6, 0x7A, 0x7A), u"cancel_rounded"_s};
    case TaskStatus::archived:
        return {u"بایگانی"_s, QColor(0x8D, 0x8D, 0x8D), u"archive_rounded"_s};
    default:
        break;
    }
    // Tested before the schedule, so a critical task that is in progress is labelled "فوری", not
    // "در حال انجام".
    if (task.priority() == TaskPriority::critical)
        return {u"فوری"_s, QColor(0xD8, 0x5C, 0x5C), u"priority_high_rounded"_s};
    if (task.priority() == TaskPriority::high)
        return {u"اولویت زیاد"_s, QColor(0xE3, 0x9A, 0x3B), u"flag_rounded"_s};
    if (task.scheduledAt()) {
        if (task.status() == TaskStatus::inProgress)
            return {u"در حال انجام"_s, QColor(0xD5, 0x9A, 0x3D), u"play_circle_rounded"_s};
        if (task.status() == TaskStatus::notCompleted)
            return {u"انجام نشده"_s, QColor(0x9A, 0x8F, 0x7A), u"radio_button_unchecked_rounded"_s};
        // Reached with a time set and a status of inbox or planned.
        return {u"برنامه‌ریزی‌شده"_s, QColor(0x65, 0x7F, 0xC6), u"event_available_rounded"_s};
    }
    // Both remaining styles share one label and differ in colour and icon; metadataText compares
    // against that label, so the wording must stay the same in both places.
    if (task.priority() == TaskPriority::low)
        return {u"بدون زمان"_s, QColor(0x78, 0xA5, 0x8B), u"low_priority_rounded"_s};
    return {u"بدون زمان"_s, QColor(0x5D, 0x87, 0xA8), u"radio_button_unchecked_rounded"_s};
}

// Midnight stands for a date without a time: 14:30 adds the clock, 00:05 does too, and 00:00 gives
// the date alone. The conversion to local time comes first so that the date and the midnight test
// use the same clock.
QString CompactTaskCard::formatSchedule(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    QString text = DateFormatter::format(local, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong);
    if (local.hour() != 0 || local.minute() != 0)
        text += u" "_s + TimeFormatter::formatClock(local);
    return text;
}

QString CompactTaskCard::metadataText(const Task &task, const TaskVisualStyle &style, const DateTime &now)
{
    // When the style label already says this, it is not added again. An unscheduled critical task
    // gives "فوری · بدون زمان", while one of low priority gives "بدون زمان" once.
    const QString unscheduled = u"بدون زمان"_s;
    QStringList pieces{style.label};
    if (!task.scheduledAt()) {
        if (style.label != unscheduled)
            pieces << unscheduled;
    } else {
        pieces << formatSchedule(*task.scheduledAt());
    }
    if (task.goalId())
        pieces << u"متصل به هدف"_s;
    // Lateness is for open tasks with a time; a closed one keeps its schedule text but gets no
    // late note.
    if (!task.isClosed() && task.scheduledAt()) {
        const DateTime scheduled = task.scheduledAt()->toLocal();
        const DateTime today = now.toLocal();
        // Counts calendar days, not spans of 24 hours: scheduled at 23:50 and viewed at 00:10 the
        // next day gives 1, hence "از دیروز". Today gives 0 and a future date a negative number,
        // and neither adds a piece.
        const qint64 days = QDate(scheduled.year(), scheduled.month(), scheduled.day())
                                .daysTo(QDate(today.year(), today.month(), today.day()));
        if (days == 1)
            pieces << u"از دیروز"_s;
        else if (days > 1)
            pieces << u"از روزهای قبل"_s;
    }
    if (task.deferCount() > 0)
        pieces << StringX::toPersianDigits(QString::number(task.deferCount())) + u" تعویق"_s;
    return pieces.join(u" · "_s);
}

QString CompactTaskCard::durationLabel(Duration duration)
{
    // The cast drops the seconds, so 59 minutes 50 seconds counts as 59 and stays in the minutes
    // form.
    const qint64 m = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    const qint64 h = m / 60;
    if (m < 60)
        return StringX::persianNumber(m) + u" دقیقه"_s;
    if (m % 60 == 0)
        return StringX::persianNumber(h) + u" ساعت"_s;
    // Both parts are non-zero here: 125 minutes gives h = 2 and a remainder of 5, so "۲س ۵د".
    return StringX::persianNumber(h) + u"س "_s + StringX::persianNumber(m % 60) + u"د"_s;
}

QString CompactTaskCard::persianStepNumber(int n)
{
    // Built once, on the first call, and shared by later ones.
    static const QStringList words{u"یک"_s,     u"دو"_s,     u"سه"_s,    u"چهار"_s,   u"پنج"_s,
                                   u"شش"_s,     u"هفت"_s,    u"هشت"_s,   u"نه"_s,     u"ده"_s,
                                   u"یازده"_s,  u"دوازده"_s, u"سیزده"_s, u"چهارده"_s, u"پانزده"_s,
                                   u"شانزده"_s, u"هفده"_s,   u"هجده"_s,  u"نوزده"_s,  u"بیست"_s};
    // The upper bound follows the list's length, so at() stays in range: 1 reads index 0 and 20
    // reads index 19. Zero, negatives and 21 upwards fall through to digits.
    if (n >= 1 && n <= words.size())
        return words.at(n - 1);
    return StringX::persianNumber(n);
}

// Collects the actions that fit the status first, then turns each into a label and icon, so the
// order is decided in one place and the wording in another.
QList<CompactTaskCard::MenuItem> CompactTaskCard::menuItems(const Task &task, bool withDecompose)
{
    const auto item = [&task](TaskMenuAction action) -> MenuItem {
        switch (action) {
        case TaskMenuAction::edit:
            return {action, u"ویرایش"_s, u"edit_rounded"_s};
        case TaskMenuAction::decompose:
            return {action, u"تقسیم کار"_s, u"account_tree_rounded"_s};
        case TaskMenuAction::schedule:
            return {action, u"برنامه‌ریزی"_s, u"calendar_month_rounded"_s};
        case TaskMenuAction::start:
            // The wording depends on the status: a task marked not completed offers to start
            // again.
            return {action, task.status() == TaskStatus::notCompleted ? u"شروع دوباره"_s : u"شروع"_s,
                    u"play_arrow_rounded"_s};
        case TaskMenuAction::focus:
            return {action, u"شروع تمرکز"_s, u"center_focus_strong_rounded"_s};
        case TaskMenuAction::notCompleted:
            return {action, u"انجام نشده"_s, u"radio_button_unchecked_rounded"_s};
        case TaskMenuAction::cancel:
            return {action, u"لغو کار"_s, u"cancel_rounded"_s};
        case TaskMenuAction::restore:
            return {action,
                    task.status() == TaskStatus::cancelled ? u"فعال‌سازی دوباره"_s : u"بازگردانی"_s,
                    u"restart_alt_rounded"_s};
        case TaskMenuAction::delete_:
            return {action, u"حذف کار"_s, u"delete_outline_rounded"_s};
        }
        // Reached only by a value outside the enumerators; it yields an item with no text.
        return {action, {}, {}};
    };
    // Edit opens the list and delete ends it for every status, so an archived task still gets
    // these two, with decompose between them when offered.
    QList<TaskMenuAction> actions{TaskMenuAction::edit};
    if (withDecompose)
        actions << TaskMenuAction::decompose;
    switch (task.status()) {
    case TaskStatus::inbox:
        actions << TaskMenuAction::schedule << TaskMenuAction::start << TaskMenuAction::cancel;
        break;
    case TaskStatus::planned:
    case TaskStatus::notCompleted:
        actions << TaskMenuAction::start << TaskMenuAction::cancel;
        break;
    case TaskStatus::inProgress:
        actions << TaskMenuAction::focus << TaskMenuAction::notCompleted << TaskMenuAction::cancel;
        break;
    case TaskStatus::completed:
        actions << TaskMenuAction::restore << TaskMenuAction::notCompleted;
        break;
    case TaskStatus::cancelled:
        actions << TaskMenuAction::restore;
        break;
    case TaskStatus::archived:
        break;
    }
    // Must stay last, because makeMenu puts its separator directly before the delete item.
    actions << TaskMenuAction::delete_;
    QList<MenuItem> items;
    for (TaskMenuAction action : actions)
        items << item(action);
    return items;
}

// Builds the menu on demand and keeps it in the mutable _menu, so repeated calls return the same
// object. The cast is needed because makeMenu parents the menu to the card and connects to it.
QMenu *CompactTaskCard::menu() const
{
    if (!_menu)
        _menu = const_cast<CompactTaskCard *>(this)->makeMenu();
    return _menu;
}

QMenu *CompactTaskCard::makeMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"compactTaskCardMenu"_s);
    // Read once per build; the rows keep these colours for as long as this menu exists.
    const QColor normal = AppTheme::of(this).colorScheme.onSurface;
    const QColor danger = AppTheme::of(this).colorScheme.error;
    for (const MenuItem &item : menuItems(_task, bool(_inputs.onDecompose))) {
        const bool isDelete = item.action == TaskMenuAction::delete_;
        if (isDelete)
            menu->addSeparator();
        auto *action = new QWidgetAction(menu);
        // The row widget draws its own label; the text and data describe the action to code that
        // reads the QAction itself.
        action->setText(item.label);
        action->setData(int(item.action));
        auto *rowWidget = new MenuRow(item.icon, item.label, isDelete ? danger : normal);
        QPointer<QMenu> guarded = menu;
        // The row handles the mouse release itself, so it must both close the menu and trigger the
        // action. Closing first means the menu is down before the owner's callback runs, which may
        // open something else.
        rowWidget->onTap = [action, guarded] {
            if (guarded)
                guarded->close();
            action->trigger();
        };
        // The action takes ownership of the row and is itself a child of the menu, so deleting the
        // menu frees both.
        action->setDefaultWidget(rowWidget);
        const TaskMenuAction chosen = item.action;
        // The card is the connection's context, so the connection ends with it.
        connect(action, &QAction::triggered, this, [this, chosen] { runMenuAction(chosen); });
        menu->addAction(action);
    }
    return menu;
}

void CompactTaskCard::runMenuAction(TaskMenuAction action)
{
    // A copy, so the callback stays alive while it runs even if it replaces the inputs or deletes
    // the card.
    std::function<void()> input;
    switch (action) {
    case TaskMenuAction::edit:
        input = _inputs.onEdit;
        break;
    case TaskMenuAction::decompose:
        input = _inputs.onDecompose;
        break;
    case TaskMenuAction::schedule:
        input = _inputs.onSchedule;
        break;
    case TaskMenuAction::start:
        input = _inputs.onStart;
        break;
    case TaskMenuAction::focus:
        input = _inputs.onFocus;
        break;
    case TaskMenuAction::notCompleted:
        input = _inputs.onNotCompleted;
        break;
    case TaskMenuAction::cancel:
        input = _inputs.onCancel;
        break;
    case TaskMenuAction::restore:
        input = _inputs.onReopen;
        break;
    case TaskMenuAction::delete_:
        input = _inputs.onDelete;
        break;
    }
    // An item whose callback is empty does nothing when chosen; of the actions, only decompose is
    // hidden in that case.
    if (input)
        input();
}

} // namespace vevuvi
