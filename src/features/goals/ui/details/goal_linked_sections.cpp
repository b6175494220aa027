/*
 * Builds two cards for a goal, one with its linked tasks and one with its linked habits. The
 * constructor and setContent() store the data and callbacks, then render() drops the whole card
 * and builds a new one, so no row is updated in place. While building, render() records widgets,
 * menus and texts in a Parts object, from which the query and trigger methods answer. Taps and
 * menu entries call the stored callbacks and leave the stored lists alone; setContent() brings the
 * changed data. An empty callback ends up as a disabled menu entry or a tap without effect.
 */
#include "features/goals/ui/details/goal_linked_sections.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/text_helpers.h"
#include "features/goals/presentation/details/goal_linked_items.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Keys for the menu entries: the lambdas in render() turn each one into its callback, or into an
// empty one when it does not apply.
enum class TaskSectionAction { create, link };
enum class TaskTileAction { open, focus, complete, unlink };
enum class HabitSectionAction { create, link };
enum class HabitTileAction { open, toggle, unlink };

// A row that opens its item when clicked outside its buttons.
class TappableRow final : public QWidget {
public:
    TappableRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Qt sends the release to the widget that took the press, so a press dragged out of the row
    // arrives here too and the rect test drops it. Without a callback the row takes the click and
    // does nothing.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// The habit's round badge: its colour at 14 % behind its icon, with a corner mark for today.
class HabitBadge final : public QWidget {
public:
    HabitBadge(QColor colour, QString icon, bool done, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _colour(colour), _icon(std::move(icon)), _done(done), _onTap(std::move(onTap))
    {
        setFixedSize(44, 44);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }

    void press()
    {
        if (_onTap)
            _onTap();
    }
    bool isDone() const noexcept { return _done; }

protected:
    // The release is accepted here even when there is nothing to call, so it does not travel on to
    // the TappableRow behind and open the habit.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            press();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = _colour;
        fill.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The shapes are placed for the fixed 44 x 44 size: the disc and the icon share the centre
        // (21, 21), and the mark ends at 43, which leaves its 1.4 wide outline just inside the
        // widget.
        painter.drawEllipse(QRectF(2, 2, 38, 38));
        AppIcons::paint(painter, QRectF(10, 10, 22, 22), _icon, _colour);
        const AppColorScheme &scheme = schemeOf(this);
        const QRectF mark(28, 28, 15, 15);
        // Done today is a filled primary disc with a check on it; otherwise the surface colour
        // covers the badge beneath and the outline shows as a ring.
        painter.setBrush(_done ? scheme.primary : scheme.surface);
        painter.setPen(QPen(_done ? scheme.primary : scheme.outline, 1.4));
        painter.drawEllipse(mark);
        if (_done)
            AppIcons::paint(painter, mark.adjusted(2, 2, -2, -2), u"check_rounded"_s, scheme.onPrimary);
    }

private:
    QColor _colour;
    QString _icon;
    bool _done;
    std::function<void()> _onTap;
};

// Used by both render() methods. takeAt() hands over the item, so it is deleted here; for a nested
// layout the item is that layout itself, which is why its own items go first.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Later: the press that led here may still be running in one of these widgets.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *child = item->layout())
            clearLayout(child);
        delete item;
    }
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    // A plain HLine is drawn in the palette's WindowText, so that role carries the line colour.
    palette.setColor(QPalette::WindowText, schemeOf(parent).outlineVariant);
    line->setPalette(palette);
    return line;
}

// An entry without an action is kept but greyed out, so the menu has the same entries in the same
// order whatever callbacks are set.
QAction *addMenuAction(QMenu *menu, const QString &icon, const QString &label, std::function<void()> action)
{
    QAction *item = menu->addAction(AppIcons::icon(icon, mutedColor(menu), 20), label);
    item->setEnabled(bool(action));
    if (action)
        QObject::connect(item, &QAction::triggered, menu, [action = std::move(action)] { action(); });
    return item;
}

// Finds the first entry whose label matches under samePersianText(), not by plain equality.
// Callers pass a null menu for an item without a row, and get null back.
QAction *findAction(const QMenu *menu, const QString &label)
{
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        if (samePersianText(action->text(), label))
            return action;
    }
    return nullptr;
}

QStringList actionLabels(const QMenu *menu)
{
    QStringList labels;
    if (menu) {
        for (const QAction *action : menu->actions())
            labels << action->text();
    }
    return labels;
}

AppIconButton *menuButton(const QString &icon, const QString &tooltip, QMenu *menu, QWidget *parent)
{
    auto *button = new AppIconButton(icon, tooltip, {}, parent);
    QPointer<AppIconButton> guard(button);
    // popup() returns at once, so an entry's callback does not run inside this handler. The menu
    // is held as a bare pointer: callers give it a parent that also holds the button, so the two
    // go together. The point (0, height) is the button's lower left corner in its own coordinates.
    button->setOnTap([guard, menu] {
        if (guard)
            menu->popup(guard->mapToGlobal(QPoint(0, guard->height())));
    });
    return button;
}

// The card's header: icon, title, summary and the add menu.
QWidget *sectionHeader(const QString &icon, const QString &title, const QString &summary, AppIconButton *add,
                       QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *iconView = new AppIconView(icon, 24, header);
    iconView->setColor(schemeOf(parent).primary);
    row->addWidget(iconView, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppText(title, TypeRole::titleMedium, header));
    auto *summaryText = new AppText(summary, TypeRole::bodySmall, header);
    summaryText->setMuted(true);
    texts->addWidget(summaryText);
    row->addLayout(texts, 1);
    // The button comes in as a child of the card body and moves into the header, which then owns
    // it.
    add->setParent(header);
    row->addWidget(add, 0, Qt::AlignTop);
    return header;
}

QWidget *emptyState(const QString &title, const QString &text, AppButton *create, AppButton *link, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    column->addWidget(new AppText(title, TypeRole::titleSmall, box));
    auto *body = new AppText(text, TypeRole::bodySmall, box);
    body->setMuted(true);
    body->setWordWrap(true);
    column->addWidget(body);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (AppButton *button : {create, link}) {
        button->setParent(box);
        button->setFullWidth(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}

AppCard *wrapInCard(QWidget *body, QWidget *parent)
{
    auto *card = new AppCard(body, parent);
    card->setPadding(16);
    return card;
}

// Ties a callback that takes an id to one item. An empty callback gives an empty function rather
// than a lambda around it, since callers test bool() to disable a button, leave one out or ignore
// a tap; a wrapped empty one would pass that test and throw std::bad_function_call when run. Both
// captures are copies, so a running tap keeps its callback and id even if it leads to setContent()
// and _options is replaced.
template <typename F>
std::function<void()> bindId(const F &callback, const QString &id)
{
    if (!callback)
        return {};
    return [callback, id] { callback(id); };
}

} // namespace

// What the latest render() built, for the query methods. The pointers own nothing: the widgets and
// menus belong to the card, and the whole record is replaced with it.
struct GoalLinkedTasksSection::Parts {
    // A default Row, with null pointers and empty text, is also what rows.value() returns for an
    // id that has no row.
    struct Row {
        QWidget *row = nullptr;
        QString subtitle;
        bool struck = false;
        AppIconButton *status = nullptr;
        AppIconButton *focus = nullptr;
        QMenu *menu = nullptr;
    };
    QString summary;
    QStringList shown;
    QHash<QString, Row> rows;
    QMenu *addMenu = nullptr;
    AppButton *emptyCreate = nullptr;
    AppButton *emptyLink = nullptr;
    AppButton *viewAll = nullptr;
};

// The section works with the time it is given, not the clock: sorting, the overdue mark and the
// subtitles are all handed this one instant until the next setContent().
GoalLinkedTasksSection::GoalLinkedTasksSection(Goal goal, QList<Task> tasks, GoalLinkedTasksOptions options,
                                               DateTime now, QWidget *parent)
    : QWidget(parent),
      _goal(std::move(goal)),
      _tasks(std::move(tasks)),
      _options(std::move(options)),
      _now(now),
      _layout(new QVBoxLayout(this))
{
    setObjectName(u"goal-linked-tasks"_s);
    _layout->setContentsMargins(0, 0, 0, 0);
    render();
}

// Replaces everything and rebuilds. Widgets got earlier from row(), statusButton() and the like
// belong to the old card, which is deleted once control is back in the event loop, so ask for them
// again.
void GoalLinkedTasksSection::setContent(Goal goal, QList<Task> tasks, GoalLinkedTasksOptions options, DateTime now)
{
    _goal = std::move(goal);
    _tasks = std::move(tasks);
    _options = std::move(options);
    _now = now;
    render();
}

void GoalLinkedTasksSection::render()
{
    // The old card is hidden and queued for deletion, then the record is swapped so that no query
    // can reach it any more.
    clearLayout(_layout);
    _parts = std::make_shared<Parts>();
    Parts &parts = *_parts;
    const AppColorScheme &scheme = schemeOf(this);
    const GoalLinkedTasksOptions &options = _options;
    // Built without a parent; wrapInCard() at the end hands it to the card.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Made from the whole list, not only from the tasks that fit the preview.
    parts.summary = goal_linked::tasksSummary(_tasks);
    parts.addMenu = new QMenu(body);
    const auto sectionAction = [&](TaskSectionAction action) {
        return action == TaskSectionAction::create ? options.onCreate : options.onLink;
    };
    addMenuAction(parts.addMenu, u"add_task_rounded"_s, u"کار جدید"_s, sectionAction(TaskSectionAction::create));
    addMenuAction(parts.addMenu, u"link_rounded"_s, u"اتصال کار موجود"_s, sectionAction(TaskSectionAction::link));
    column->addWidget(sectionHeader(u"task_alt_rounded"_s, u"کارهای این هدف"_s, parts.summary,
                                    menuButton(u"add_rounded"_s, u"افزودن کار"_s, parts.addMenu, body), body));

    if (_tasks.isEmpty()) {
        parts.emptyCreate = new PrimaryButton(u"ساخت اولین کار"_s, options.onCreate);
        parts.emptyLink = new SecondaryButton(u"اتصال کار موجود"_s, options.onLink);
        column->addWidget(emptyState(
            u"یک قدم کوچک برای شروع تعریف کن"_s,
            u"کارهای مشخص، هدف را از یک تصمیم کلی به برنامه‌ای قابل انجام تبدیل می‌کنند."_s,
            parts.emptyCreate, parts.emptyLink, body));
    } else {
        const QList<Task> sorted = goal_linked::sortTasks(_tasks, _now);
        // Sorting comes before the cut, so the preview holds the first tasks in sorted order, not
        // the first stored ones. A list shorter than previewLimit is shown whole.
        const qsizetype count = std::min<qsizetype>(sorted.size(), previewLimit);
        for (qsizetype i = 0; i < count; ++i) {
            const Task &task = sorted[i];
            const QString id = task.id();
            const bool open = goal_linked::isOpen(task);
            const bool completed = task.status() == TaskStatus::completed;
            Parts::Row rowParts;
            auto *row = new TappableRow(bindId(options.onOpen, id), body);
            row->setObjectName(u"goal-linked-task-"_s + id);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 4, 0, 4);
            line->setSpacing(10);

            // Picked in order: a completed task gets the check, another closed one the cancel icon
            // in the muted colour, and only a still open one is asked whether it is overdue. An
            // open task that is not overdue keeps the empty circle.
            QString statusIcon = u"radio_button_unchecked_rounded"_s;
            QColor statusColour = mutedColor(this);
            if (completed) {
                statusIcon = u"check_circle_rounded"_s;
                statusColour = scheme.primary;
            } else if (!open) {
                statusIcon = u"cancel_rounded"_s;
            } else if (goal_linked::isOverdue(task, _now)) {
                statusIcon = u"schedule_rounded"_s;
                statusColour = scheme.tertiary;
            }
            // The status button and the menu entry share this function, so for a task that is not
            // open both are disabled together.
            const std::function<void()> complete = open ? bindId(options.onComplete, id) : std::function<void()>();
            rowParts.status = new AppIconButton(statusIcon, completed ? u"انجام شده"_s : u"انجام شد"_s, complete, row);
            rowParts.status->setColor(statusColour);
            rowParts.status->setEnabled(bool(complete));
            line->addWidget(rowParts.status, 0, Qt::AlignTop);

            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto *title = new AppText(task.title(), TypeRole::bodyLarge, row);
            title->setMaxLines(2);
            // Each task that is not open is struck out, completed or not. Starting from the
            // effective style keeps the font and changes just the line and the colour.
            rowParts.struck = !open;
            if (rowParts.struck) {
                AppTextStyle style = title->effectiveStyle();
                style.strikeOut = true;
                style.color = mutedColor(this);
                title->setTextStyle(style);
            }
            texts->addWidget(title);
            rowParts.subtitle = goal_linked::taskSubtitle(task, _goal, _now);
            // An empty subtitle gets no label, so the title is not followed by a blank line.
            if (!rowParts.subtitle.isEmpty()) {
                auto *subtitle = new AppText(rowParts.subtitle, TypeRole::bodySmall, row);
                subtitle->setMuted(true);
                subtitle->setMaxLines(1);
                texts->addWidget(subtitle);
            }
            line->addLayout(texts, 1);

            // Empty for a closed task or without onFocus. The button is then left out and
            // focusButton() gives null, while the menu still lists the entry, disabled.
            const std::function<void()> focus = open ? bindId(options.onFocus, id) : std::function<void()>();
            if (focus) {
                rowParts.focus = new AppIconButton(u"timer_rounded"_s, u"شروع تمرکز"_s, focus, row);
                line->addWidget(rowParts.focus, 0, Qt::AlignTop);
            }
            rowParts.menu = new QMenu(row);
            // Opening and unlinking do not depend on the task being open; focus and complete reuse
            // the functions above, which are empty for a closed one. The return after the switch
            // covers a value outside the enum.
            const auto tileAction = [&](TaskTileAction action) -> std::function<void()> {
                switch (action) {
                case TaskTileAction::open:
                    return bindId(options.onOpen, id);
                case TaskTileAction::focus:
                    return focus;
                case TaskTileAction::complete:
                    return complete;
                case TaskTileAction::unlink:
                    return bindId(options.onUnlink, id);
                }
                return {};
            };
            addMenuAction(rowParts.menu, u"chevron_left_rounded"_s, u"بازکردن کار"_s, tileAction(TaskTileAction::open));
            addMenuAction(rowParts.menu, u"timer_rounded"_s, u"شروع تمرکز"_s, tileAction(TaskTileAction::focus));
            addMenuAction(rowParts.menu, u"check_rounded"_s, u"انجام شد"_s, tileAction(TaskTileAction::complete));
            addMenuAction(rowParts.menu, u"remove_rounded"_s, u"برداشتن از هدف"_s, tileAction(TaskTileAction::unlink));
            line->addWidget(menuButton(u"more_vert_rounded"_s, u"گزینه‌های کار"_s, rowParts.menu, row), 0,
                            Qt::AlignTop);
            rowParts.row = row;
            column->addWidget(row);
            if (i + 1 < count)
                column->addWidget(divider(body));
            parts.shown << id;
            // A second row with the same id would replace the first one here, while the list of
            // shown ids would hold both.
            parts.rows.insert(id, rowParts);
        }
        // Added whenever there is at least one task, also when the preview already holds them all.
        parts.viewAll = new AppTextButton(u"مشاهده همه کارها"_s, options.onViewAll, body);
        column->addWidget(parts.viewAll);
    }
    _layout->addWidget(wrapInCard(body, this));
}

// The constructor's render() has already set _parts, so the queries from here on need no null test
// for it.
QString GoalLinkedTasksSection::summaryText() const
{
    return _parts->summary;
}

QStringList GoalLinkedTasksSection::shownTaskIds() const
{
    return _parts->shown;
}

bool GoalLinkedTasksSection::showsEmptyState() const
{
    return _parts->emptyCreate != nullptr;
}

// Null for an id that is not linked and also for a linked task that falls outside the preview.
QWidget *GoalLinkedTasksSection::row(const QString &taskId) const
{
    return _parts->rows.value(taskId).row;
}

QString GoalLinkedTasksSection::rowSubtitle(const QString &taskId) const
{
    return _parts->rows.value(taskId).subtitle;
}

bool GoalLinkedTasksSection::rowStruck(const QString &taskId) const
{
    return _parts->rows.value(taskId).struck;
}

// Present for each shown task, but disabled when the task is not open or no onComplete is set.
AppIconButton *GoalLinkedTasksSection::statusButton(const QString &taskId) const
{
    return _parts->rows.value(taskId).status;
}

AppIconButton *GoalLinkedTasksSection::focusButton(const QString &taskId) const
{
    return _parts->rows.value(taskId).focus;
}

QStringList GoalLinkedTasksSection::rowMenuItems(const QString &taskId) const
{
    return actionLabels(_parts->rows.value(taskId).menu);
}

bool GoalLinkedTasksSection::rowMenuItemEnabled(const QString &taskId, const QString &label) const
{
    const QAction *action = findAction(_parts->rows.value(taskId).menu, label);
    return action && action->isEnabled();
}

// Takes the same way as a click on the entry: trigger() emits the signal, and the bound callback
// has run by the time this returns. Disabled or unknown entries are ignored.
void GoalLinkedTasksSection::triggerRowMenuItem(const QString &taskId, const QString &label)
{
    if (QAction *action = findAction(_parts->rows.value(taskId).menu, label); action && action->isEnabled())
        action->trigger();
}

QStringList GoalLinkedTasksSection::addMenuItems() const
{
    return actionLabels(_parts->addMenu);
}

bool GoalLinkedTasksSection::addMenuItemEnabled(const QString &label) const
{
    const QAction *action = findAction(_parts->addMenu, label);
    return action && action->isEnabled();
}

void GoalLinkedTasksSection::triggerAddMenuItem(const QString &label)
{
    if (QAction *action = findAction(_parts->addMenu, label); action && action->isEnabled())
        action->trigger();
}

// Null as soon as there is a task; the add menu offers the same action then.
AppButton *GoalLinkedTasksSection::emptyCreateButton() const
{
    return _parts->emptyCreate;
}

AppButton *GoalLinkedTasksSection::emptyLinkButton() const
{
    return _parts->emptyLink;
}

AppButton *GoalLinkedTasksSection::viewAllButton() const
{
    return _parts->viewAll;
}

// Has to be defined here rather than in a header because its rows point to HabitBadge, which lives
// in the anonymous namespace above.
struct GoalLinkedHabitsSection::Parts {
    struct Row {
        QWidget *row = nullptr;
        QString subtitle;
        HabitBadge *badge = nullptr;
        QMenu *menu = nullptr;
    };
    QString summary;
    QStringList shown;
    QHash<QString, Row> rows;
    QMenu *addMenu = nullptr;
    AppButton *emptyCreate = nullptr;
    AppButton *emptyLink = nullptr;
    AppButton *viewAll = nullptr;
};

// Whether a habit is done today comes ready-made in doneToday, a set of habit ids; the section
// does not work it out from the habits.
GoalLinkedHabitsSection::GoalLinkedHabitsSection(Goal goal, QList<Habit> habits, QSet<QString> doneToday,
                                                 GoalLinkedHabitsOptions options, QWidget *parent)
    : QWidget(parent),
      _goal(std::move(goal)),
      _habits(std::move(habits)),
      _doneToday(std::move(doneToday)),
      _options(std::move(options)),
      _layout(new QVBoxLayout(this))
{
    setObjectName(u"goal-linked-habits"_s);
    _layout->setContentsMargins(0, 0, 0, 0);
    render();
}

// The habits and doneToday belong together and are replaced in one go, so the marks, the order and
// the summary come from the same state.
void GoalLinkedHabitsSection::setContent(Goal goal, QList<Habit> habits, QSet<QString> doneToday,
                                         GoalLinkedHabitsOptions options)
{
    _goal = std::move(goal);
    _habits = std::move(habits);
    _doneToday = std::move(doneToday);
    _options = std::move(options);
    render();
}

// Same steps as for tasks: clear, swap the record, build the body, wrap it last. The rows differ:
// a badge stands in place of the status button, and there is no focus button and no striking out.
void GoalLinkedHabitsSection::render()
{
    clearLayout(_layout);
    _parts = std::make_shared<Parts>();
    Parts &parts = *_parts;
    const GoalLinkedHabitsOptions &options = _options;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    parts.summary = goal_linked::habitsSummary(_habits, _doneToday);
    parts.addMenu = new QMenu(body);
    const auto sectionAction = [&](HabitSectionAction action) {
        return action == HabitSectionAction::create ? options.onCreate : options.onLink;
    };
    addMenuAction(parts.addMenu, u"add_rounded"_s, u"عادت جدید"_s, sectionAction(HabitSectionAction::create));
    addMenuAction(parts.addMenu, u"link_rounded"_s, u"اتصال عادت موجود"_s, sectionAction(HabitSectionAction::link));
    column->addWidget(sectionHeader(u"repeat_rounded"_s, u"عادت‌های کمک‌کننده"_s, parts.summary,
                                    menuButton(u"add_rounded"_s, u"افزودن عادت"_s, parts.addMenu, body), body));

    if (_habits.isEmpty()) {
        parts.emptyCreate = new PrimaryButton(u"ساخت عادت پشتیبان"_s, options.onCreate);
        parts.emptyLink = new SecondaryButton(u"اتصال عادت موجود"_s, options.onLink);
        column->addWidget(emptyState(
            u"چه رفتاری رسیدن به این هدف را آسان‌تر می‌کند؟"_s,
            u"یک عادت کوچک و تکرارشونده می‌تواند از این هدف در روزهای معمولی پشتیبانی کند."_s,
            parts.emptyCreate, parts.emptyLink, body));
    } else {
        const QList<Habit> sorted = goal_linked::sortHabits(_habits, _doneToday);
        const qsizetype count = std::min<qsizetype>(sorted.size(), previewLimit);
        for (qsizetype i = 0; i < count; ++i) {
            const Habit &habit = sorted[i];
            const QString id = habit.id();
            const bool done = _doneToday.contains(id);
            Parts::Row rowParts;
            auto *row = new TappableRow(bindId(options.onOpen, id), body);
            row->setObjectName(u"goal-linked-habit-"_s + id);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 4, 0, 4);
            line->setSpacing(10);
            // One function for the badge and the menu entry, so both report the same id to the
            // same callback.
            const std::function<void()> advance = bindId(options.onAdvanceToday, id);
            // The low 32 bits of the colour value are read as 0xAARRGGBB, and the stored code
            // point is turned into an icon name.
            rowParts.badge =
                new HabitBadge(QColor::fromRgba(quint32(habit.colorValue())),
                               PersistedMaterialIcon::resolve(habit.iconCodePoint()).iconName(), done, advance, row);
            line->addWidget(rowParts.badge, 0, Qt::AlignTop);

            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto *title = new AppText(habit.title(), TypeRole::bodyLarge, row);
            title->setMaxLines(2);
            texts->addWidget(title);
            rowParts.subtitle = goal_linked::habitSubtitle(habit, _goal);
            auto *subtitle = new AppText(rowParts.subtitle, TypeRole::bodySmall, row);
            subtitle->setMuted(true);
            subtitle->setMaxLines(1);
            texts->addWidget(subtitle);
            line->addLayout(texts, 1);

            rowParts.menu = new QMenu(row);
            const auto tileAction = [&](HabitTileAction action) -> std::function<void()> {
                switch (action) {
                case HabitTileAction::open:
                    return bindId(options.onOpen, id);
                case HabitTileAction::toggle:
                    // An archived habit keeps the entry, greyed out through the empty function;
                    // opening and unlinking do not depend on it.
                    return habit.isArchived() ? std::function<void()>() : advance;
                case HabitTileAction::unlink:
                    return bindId(options.onUnlink, id);
                }
                return {};
            };
            addMenuAction(rowParts.menu, u"chevron_left_rounded"_s, u"بازکردن عادت"_s,
                          tileAction(HabitTileAction::open));
            // Today's item only ever adds one unit up to the target, so it reads the same for a
            // habit already done today.
            addMenuAction(rowParts.menu, u"check_rounded"_s, u"انجام امروز"_s, tileAction(HabitTileAction::toggle));
            addMenuAction(rowParts.menu, u"remove_rounded"_s, u"برداشتن از هدف"_s, tileAction(HabitTileAction::unlink));
            line->addWidget(menuButton(u"more_vert_rounded"_s, u"گزینه‌های عادت"_s, rowParts.menu, row),
                            0, Qt::AlignTop);
            rowParts.row = row;
            column->addWidget(row);
            if (i + 1 < count)
                column->addWidget(divider(body));
            parts.shown << id;
            parts.rows.insert(id, rowParts);
        }
        parts.viewAll = new AppTextButton(u"مشاهده همه عادت‌ها"_s, options.onViewAll, body);
        column->addWidget(parts.viewAll);
    }
    _layout->addWidget(wrapInCard(body, this));
}

QString GoalLinkedHabitsSection::summaryText() const
{
    return _parts->summary;
}

QStringList GoalLinkedHabitsSection::shownHabitIds() const
{
    return _parts->shown;
}

bool GoalLinkedHabitsSection::showsEmptyState() const
{
    return _parts->emptyCreate != nullptr;
}

QWidget *GoalLinkedHabitsSection::row(const QString &habitId) const
{
    return _parts->rows.value(habitId).row;
}

QString GoalLinkedHabitsSection::rowSubtitle(const QString &habitId) const
{
    return _parts->rows.value(habitId).subtitle;
}

// False also for a habit without a row, so on its own it does not say that the habit is still to
// be done.
bool GoalLinkedHabitsSection::rowShowsDoneMark(const QString &habitId) const
{
    const HabitBadge *badge = _parts->rows.value(habitId).badge;
    return badge && badge->isDone();
}

// Goes through the badge itself, so it does what a left click on it does; nothing happens without
// a row or without onAdvanceToday. The mark does not change here but with the next doneToday.
void GoalLinkedHabitsSection::pressBadge(const QString &habitId)
{
    if (HabitBadge *badge = _parts->rows.value(habitId).badge)
        badge->press();
}

QStringList GoalLinkedHabitsSection::rowMenuItems(const QString &habitId) const
{
    return actionLabels(_parts->rows.value(habitId).menu);
}

bool GoalLinkedHabitsSection::rowMenuItemEnabled(const QString &habitId, const QString &label) const
{
    const QAction *action = findAction(_parts->rows.value(habitId).menu, label);
    return action && action->isEnabled();
}

// The callback may rebuild the section while trigger() is still running; the old menu survives
// that because clearLayout() only queues its card for deletion.
void GoalLinkedHabitsSection::triggerRowMenuItem(const QString &habitId, const QString &label)
{
    if (QAction *action = findAction(_parts->rows.value(habitId).menu, label); action && action->isEnabled())
        action->trigger();
}

QStringList GoalLinkedHabitsSection::addMenuItems() const
{
    return actionLabels(_parts->addMenu);
}

// False when no callback was set for that entry, and for a label the menu does not have.
bool GoalLinkedHabitsSection::addMenuItemEnabled(const QString &label) const
{
    const QAction *action = findAction(_parts->addMenu, label);
    return action && action->isEnabled();
}

void GoalLinkedHabitsSection::triggerAddMenuItem(const QString &label)
{
    if (QAction *action = findAction(_parts->addMenu, label); action && action->isEnabled())
        action->trigger();
}

AppButton *GoalLinkedHabitsSection::emptyCreateButton() const
{
    return _parts->emptyCreate;
}

AppButton *GoalLinkedHabitsSection::emptyLinkButton() const
{
    return _parts->emptyLink;
}

// The counterpart of the two empty state buttons: null without habits, set otherwise.
AppButton *GoalLinkedHabitsSection::viewAllButton() const
{
    return _parts->viewAll;
}

} // namespace vevuvi
