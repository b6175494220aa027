/*
 * Shows the day's tasks and habits as two cards under a shared progress chip and bar. Inputs and
 * the machines' change signals lead to one rebuild, which works out the day's lists and counts and
 * then replaces the whole content widget. The rows hold no state of their own to edit: a tick or a
 * step goes back to the section, which sends an event to the task or habit machine, and the new
 * look arrives with the next change signal. The day is taken from a stored reference moment, so
 * the lists and the counts of one rebuild agree.
 */
#include "features/dashboard/ui/today_action_section.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/state_machine.h"
#include "features/dashboard/presentation/today_action_model.h"
#include "features/dashboard/ui/today_schedule_layouts.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Stands in for the tasks when no holder was given, so the rebuild needs no separate path for that
// case.
const QList<Task> kNoTasks;

QLabel *plain(const QString &text, QWidget *parent)
{
    // Titles are typed by the user, and a QLabel left to itself would guess the format and render
    // markup found in them. Plain text shows them literally.
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *bold(const QString &text, QWidget *parent)
{
    QLabel *label = plain(text, parent);
    // The font is copied, changed and set back, so size and family stay as the parent gave them.
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

void setColor(QLabel *label, QColor color)
{
    // Recolours through the palette, not a style sheet, so only the text colour changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// A title that may be done: muted and struck through then; at most two lines.
QLabel *rowTitle(const QString &text, bool done, QWidget *parent)
{
    QLabel *label = bold(text, parent);
    label->setWordWrap(true);
    // The ignored width keeps a long title from widening the row; it takes the space the layout
    // gives and wraps. The height limit is two lines plus 2 px, so a line spacing of 20 gives 42
    // px and a third line is cut off.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    if (done) {
        // Starts from the label's current font, so the strike-out is added to the bold.
        QFont f = label->font();
        f.setStrikeOut(true);
        label->setFont(f);
        setColor(label, mutedColor(parent));
    }
    return label;
}

// A 4 px bar at a share of its width, animated to each new share.
class ShareBar final : public QWidget {
public:
    ShareBar(double share, QColor color, std::chrono::milliseconds duration, QWidget *parent)
        : QWidget(parent), _color(color), _share(0.0, duration, AppMotionCurves::emphasizedDecelerate(), this)
    {
        setFixedHeight(4);
        connect(&_share, &AppAnimatedDouble::valueChanged, this, [this] { update(); });
        // The value begins at 0 and gets its target here, so a bar made by a rebuild runs up from
        // empty and not from the share the previous bar showed.
        _share.setTarget(share);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor track = _color;
        // The track is the bar's own colour at 15 percent, so it suits any habit colour.
        track.setAlphaF(0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(QRectF(rect()), 2, 2);
        // The clamp keeps the fill inside the track if the share or its animation leaves the range
        // from 0 to 1. A 200 px bar at 0.25 gets a 50 px fill.
        const double w = width() * std::clamp(_share.value(), 0.0, 1.0);
        QRectF fill(0, 0, w, height());
        // Right to left, the fill is moved against the right edge: 50 px of 200 then cover 150 to
        // 200.
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(width());
        p.setBrush(_color);
        p.drawRoundedRect(fill, 2, 2);
    }

private:
    QColor _color;
    AppAnimatedDouble _share;
};

// A 40 × 40 button holding a completion indicator.
class TickButton final : public QAbstractButton {
public:
    TickButton(bool done, std::optional<QColor> color, const QString &tooltip, std::function<void()> onPress,
               QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(40, 40);
        setToolTip(tooltip);
        setAccessibleName(tooltip);
        setCursor(Qt::PointingHandCursor);
        AppCompletionIndicator::Options options;
        options.size = 21;
        options.activeColor = color;
        _indicator = new AppCompletionIndicator(done, options, this);
        // Lets clicks pass through the indicator to the button beneath; otherwise the child in the
        // middle would receive them first.
        _indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Integer division gives 9, so the indicator has 9 px before it and 10 px after it.
        _indicator->setGeometry((40 - 21) / 2, (40 - 21) / 2, 21, 21);
        connect(this, &QAbstractButton::clicked, this, [onPress] {
            if (onPress)
                onPress();
        });
    }

protected:
    // QAbstractButton leaves painting to its subclasses, so this must exist; it is empty because
    // the child indicator does the drawing.
    void paintEvent(QPaintEvent *) override {}

private:
    AppCompletionIndicator *_indicator;
};

// The card frame: icon, title, counter and "همه" over the rows, or the empty texts.
QWidget *actionCard(const QString &icon, const QString &title, const QString &counter, std::function<void()> openAll,
                    const QList<QWidget *> &children, const QString &emptyTitle, const QString &emptyLine,
                    QWidget *parent)
{
    const AppColorScheme &scheme = schemeOf(parent);
    // Made without a parent because the card takes it as its content. The rows arrive as children
    // of the section's content and move under this widget when the column adds them.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *iconBox = new QLabel(body);
    QColor tint = scheme.primary;
    tint.setAlphaF(0.14);
    iconBox->setStyleSheet(u"QLabel { background: %1; border-radius: 9px; }"_s.arg(tint.name(QColor::HexArgb)));
    iconBox->setPixmap(AppIcons::pixmap(icon, 18, scheme.primary, parent->devicePixelRatioF()));
    iconBox->setAlignment(Qt::AlignCenter);
    iconBox->setFixedSize(32, 32);
    header->addWidget(iconBox);
    header->addWidget(bold(title, body));
    QLabel *count = plain(counter, body);
    // Keeps the done count before the total, as in 2/5, even when the page runs right to left.
    count->setLayoutDirection(Qt::LeftToRight);
    setColor(count, mutedColor(parent));
    header->addWidget(count);
    header->addStretch(1);
    auto *all = new AppButton(AppButtonVariant::text, u"همه"_s, std::move(openAll), body);
    all->setFullWidth(false);
    header->addWidget(all);
    column->addLayout(header);
    // The rows decide which face the card shows. A list that holds nothing but a "show more"
    // button still counts as filled.
    if (children.isEmpty()) {
        column->addWidget(bold(emptyTitle, body));
        QLabel *line = plain(emptyLine, body);
        line->setWordWrap(true);
        setColor(line, mutedColor(parent));
        column->addWidget(line);
    } else {
        for (QWidget *child : children)
            column->addWidget(child);
    }
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::glass);
    return card;
}

QAbstractButton *showMoreButton(bool expanded, int count, std::function<void()> onPress, QWidget *parent)
{
    // The count is the length of the whole list, not the number of hidden rows; the wording is
    // worked out from it and the expanded flag.
    auto *button =
        new AppButton(AppButtonVariant::text, todayShowMoreText(expanded, count), std::move(onPress), parent);
    button->setIconName(expanded ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
    button->setFullWidth(false);
    return button;
}

bool releasedInside(QWidget *widget, QMouseEvent *event)
{
    // A press that is dragged off the row before release does not open it, and other mouse buttons
    // are ignored.
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

} // namespace

TodayActionSection::TodayActionSection(TodayActionInputs inputs, TodayActionMachines machines, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _machines(std::move(machines))
{
    // With this fallback the clock is never null afterwards, so now() can use it unchecked.
    if (!_machines.clock)
        _machines.clock = SystemClockService::shared();
    // Must be set before the first rebuild, which picks the day's tasks and habits by it.
    _reference = now();
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(0, 0, 0, 0);
    if (_machines.tasks)
        connect(_machines.tasks.get(), &AllTasksHolder::changed, this, [this] { rebuild(); });
    if (_machines.habits) {
        connect(_machines.habits.get(), &StateMachineBase::changed, this, [this] {
            // Lists are compared by size and data address, not item by item. The kept copies hold
            // the old storage alive, so a new list cannot turn up at the same address. A new list
            // with equal content still counts as a change.
            const HabitState &s = _machines.habits->state();
            // Only another list of habits or completions changes what is shown.
            const bool sameHabits =
                s.habits.size() == _seenHabits.size() && s.habits.constData() == _seenHabits.constData();
            const bool sameCompletions = s.completions.size() == _seenCompletions.size()
                                         && s.completions.constData() == _seenCompletions.constData();
            if (!sameHabits || !sameCompletions)
                rebuild();
        });
    }
    rebuild();
}

TodayActionSection::~TodayActionSection() = default;

void TodayActionSection::setInputs(TodayActionInputs inputs)
{
    _inputs = std::move(inputs);
    // The reference moves on here and when a list is expanded or folded, but not on a machine's
    // change signal. A signal about habits alone therefore leaves the task selection below
    // reusable.
    _reference = now();
    rebuild();
}

DateTime TodayActionSection::now() const
{
    return _machines.clock->now();
}

// Recomputes the day's lists first and only then builds widgets, because both cards read the
// members filled here. It can run from a click on a widget it is about to replace.
void TodayActionSection::rebuild()
{
    const QList<Task> &all = _machines.tasks ? _machines.tasks->tasks() : kNoTasks;
    const std::pair<DateTime, bool> tasksFor{_reference, _inputs.narrow};
    // The kept copy shares the list it was made from, so the same data means the same tasks.
    if (_tasksFor != tasksFor || all.size() != _tasksFrom.size() || all.constData() != _tasksFrom.constData()) {
        _tasks = todayActionTasks(all, _reference, _inputs.narrow);
        // This copy is what makes the address comparison above sound: it keeps the old list's
        // storage from being freed and reused.
        _tasksFrom = all;
        _tasksFor = tasksFor;
    }
    _habits.clear();
    _doneHabits.clear();
    _values.clear();
    if (_machines.habits) {
        const HabitState &s = _machines.habits->state();
        // Remembers what is about to be shown, so the change handler compares against it and skips
        // states that differ only in other fields.
        _seenHabits = s.habits;
        _seenCompletions = s.completions;
        const HabitDaySections day = HabitDaySections::forDate(s.completions, _reference, s.habits);
        // Pending habits come first, so when the card is cut to its item count the completed ones
        // are the first to be left out.
        _habits = day.pending() + day.completed();
        _doneHabits = day.completed();
        // Kept by id, so the card can look up each habit's value for the day without going through
        // the completions again.
        for (const Habit &habit : _habits)
            _values.insert(habit.id(), day.valueFor(habit.id()));
    }
    // Tasks and habits weigh the same, one each. With 2 of 3 tasks and 1 of 2 habits completed,
    // the chip and the bar get 3 done of 5, whether or not all rows are visible.
    int doneTasks = 0;
    for (const Task &task : _tasks)
        doneTasks += task.status() == TaskStatus::completed ? 1 : 0;
    const int done = doneTasks + int(_doneHabits.size());
    const int total = int(_tasks.size() + _habits.size());
    _fraction = todayProgressFraction(done, total);

    // Deletion is deferred because a button inside this content may be the one whose click led
    // here, and destroying it during its own signal would crash. Hiding it at once keeps the old
    // rows from showing beside the new ones until then.
    if (_content) {
        _content->hide();
        _content->deleteLater();
    }
    // Both buttons went with the old content. The card builders set them again only if a button is
    // needed, so they have to be cleared first.
    _tasksMore = nullptr;
    _habitsMore = nullptr;
    _content = new QWidget(this);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *header = new QWidget(_content);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(6);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(bold(u"کارها و عادت‌های امروز"_s, header), 1);
    _chip = plain(todayProgressChip(done, total), header);
    const QColor primary = schemeOf(this).primary;
    QColor chipFill = primary;
    chipFill.setAlphaF(0.12);
    _chip->setStyleSheet(u"QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 10px; }"_s.arg(
        primary.name(QColor::HexArgb), chipFill.name(QColor::HexArgb)));
    _chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    titleRow->addWidget(_chip);
    headerColumn->addLayout(titleRow);
    headerColumn->addWidget(new ShareBar(_fraction, primary, 260ms, header));
    column->addWidget(header);
    column->addWidget(buildTaskCard(_content));
    column->addWidget(buildHabitCard(_content));
    // Takes up spare height, so the cards stay at the top at their natural size.
    column->addStretch(1);
    _root->addWidget(_content);
}

QWidget *TodayActionSection::buildTaskCard(QWidget *parent)
{
    // A negative count is raised to 0, because mid() reads a negative length as "up to the end"
    // and would show every task.
    const int max = std::max(0, _inputs.itemCount);
    const QList<Task> visible = _tasksExpanded ? _tasks : _tasks.mid(0, max);
    // Counts over the whole day's list, so the card's counter does not change when the list is
    // folded.
    int done = 0;
    for (const Task &task : _tasks)
        done += task.status() == TaskStatus::completed ? 1 : 0;
    QList<QWidget *> children;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        // A copy, because the row's callbacks outlive this loop and the visible list. A toggle
        // thus starts from the task as it was when the row was built.
        const Task task = visible[i];
        if (i > 0)
            children << todayDivider(parent);
        children << new TodayTaskRow(
            task, [this, task] { toggleTask(task); },
            [this, id = task.id()] {
                if (_inputs.openTask)
                    _inputs.openTask(id);
            },
            parent);
    }
    // Offered in the narrow layout only, and only when something exceeds the limit: with a limit
    // of 3, five tasks bring the button and three do not. It stays while expanded, so the list can
    // be folded again.
    if (_inputs.narrow && _tasks.size() > max) {
        // With a limit of 0 no row precedes the button, and a divider would stand alone at the
        // top.
        if (!visible.isEmpty())
            children << todayDivider(parent);
        _tasksMore = showMoreButton(
            _tasksExpanded, int(_tasks.size()),
            [this] {
                // The flag lives in the section, not in the button, so it survives the rebuild
                // that replaces the button.
                _tasksExpanded = !_tasksExpanded;
                _reference = now();
                rebuild();
            },
            parent);
        children << _tasksMore;
    }
    return actionCard(
        u"task_alt_rounded"_s, u"کارها"_s,
        StringX::toPersianDigits(QString::number(done)) + u'/'
            + StringX::toPersianDigits(QString::number(_tasks.size())),
        [this] {
            if (_inputs.openTasks)
                _inputs.openTasks();
        },
        children, u"کاری برای امروز نداری"_s, u"کار جدید را از دکمه + پایین صفحه اضافه کن."_s, parent);
}

QWidget *TodayActionSection::buildHabitCard(QWidget *parent)
{
    // Same limits as the task card: negative becomes 0, and expanding lifts the cut.
    const int max = std::max(0, _inputs.itemCount);
    const QList<Habit> visible = _habitsExpanded ? _habits : _habits.mid(0, max);
    QList<QWidget *> children;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const Habit habit = visible[i];
        if (i > 0)
            children << todayDivider(parent);
        // A habit with no stored value reads as 0. The row only reports a step of 1 or -1, and the
        // section turns it into an event for that habit.
        children << new TodayHabitRow(
            habit, _values.value(habit.id()), [this, habit](int step) { changeHabit(habit, step); },
            [this, id = habit.id()] {
                if (_inputs.openHabit)
                    _inputs.openHabit(id);
            },
            parent);
    }
    if (_inputs.narrow && _habits.size() > max) {
        if (!visible.isEmpty())
            children << todayDivider(parent);
        // Works as in the task card, with a flag of its own, so the two lists expand separately.
        _habitsMore = showMoreButton(
            _habitsExpanded, int(_habits.size()),
            [this] {
                _habitsExpanded = !_habitsExpanded;
                _reference = now();
                rebuild();
            },
            parent);
        children << _habitsMore;
    }
    return actionCard(
        u"repeat_rounded"_s, u"عادت‌ها"_s,
        StringX::toPersianDigits(QString::number(_doneHabits.size())) + u'/'
            + StringX::toPersianDigits(QString::number(_habits.size())),
        [this] {
            if (_inputs.openHabits)
                _inputs.openHabits();
        },
        children, u"برای امروز عادتی ثبت نشده"_s,
        u"عادت‌هایی که روزشان امروز است اینجا دیده می‌شوند."_s, parent);
}

QString TodayActionSection::progressChipText() const
{
    return _chip ? _chip->text() : QString();
}

QList<TodayTaskRow *> TodayActionSection::taskRows() const
{
    // Searches the current content only; content waiting for its deferred deletion is still a
    // child of the section, and its rows would be found too if the search began there.
    return _content ? _content->findChildren<TodayTaskRow *>() : QList<TodayTaskRow *>{};
}

QList<TodayHabitRow *> TodayActionSection::habitRows() const
{
    return _content ? _content->findChildren<TodayHabitRow *>() : QList<TodayHabitRow *>{};
}

QStringList TodayActionSection::texts() const
{
    // Gathers the labels' texts first and the buttons' after them, so the order is not that of the
    // screen. Labels that only carry an icon have no text and are skipped.
    QStringList result;
    if (!_content)
        return result;
    for (QLabel *label : _content->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            result << label->text();
    }
    for (QAbstractButton *button : _content->findChildren<QAbstractButton *>()) {
        if (!button->text().isEmpty())
            result << button->text();
    }
    return result;
}

void TodayActionSection::toggleTask(const Task &task)
{
    // Only asks for the change. Nothing is altered here, so the tick and the counters follow once
    // the task holder reports new tasks, and stay as they are if it does not.
    const TaskStatus status = todayToggledStatus(task);
    AppHaptics::play(status == TaskStatus::completed ? AppHapticKind::success : AppHapticKind::selection);
    if (_machines.sendTask)
        _machines.sendTask(TaskStatusChangeRequested{task, status});
}

void TodayActionSection::changeHabit(const Habit &habit, int step)
{
    AppHaptics::play(AppHapticKind::selection);
    // The moment is read at the press, not taken from the stored reference. As with tasks, the row
    // changes only after the machine publishes new completions.
    if (_machines.sendHabit)
        _machines.sendHabit(HabitToggleRequested{habit.id(), now(), step});
}

TodayTaskRow::TodayTaskRow(const Task &task, std::function<void()> onToggle, std::function<void()> onOpen,
                           QWidget *parent)
    : QWidget(parent), _task(task), _onOpen(std::move(onOpen))
{
    setCursor(Qt::PointingHandCursor);
    const bool done = task.status() == TaskStatus::completed;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    // The tooltip names what a press will do, so a completed task offers to be taken back. The
    // button accepts its own clicks, which keeps a tick from also opening the task.
    _tick = new TickButton(done, std::nullopt, done ? u"بازگردانی کار"_s : u"انجام شد"_s, std::move(onToggle), this);
    row->addWidget(_tick);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = rowTitle(task.title(), done, this);
    texts->addWidget(_title);
    _metadata = new TodayElidedLabel(todayTaskMetadata(task), this);
    // The parent's muted colour is preferred; the row itself serves when it was made without a
    // parent.
    setColor(_metadata, mutedColor(parent ? parent : this));
    texts->addWidget(_metadata);
    row->addLayout(texts, 1);
    row->addWidget(
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 20, this));
}

void TodayTaskRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A row made without an open callback simply does nothing on a click.
    if (releasedInside(this, event) && _onOpen)
        _onOpen();
}

TodayHabitRow::TodayHabitRow(const Habit &habit, double value, std::function<void(int step)> onChange,
                             std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _habit(habit), _onOpen(std::move(onOpen))
{
    setCursor(Qt::PointingHandCursor);
    // The model settles everything that depends on the day's value, such as done, the line, the
    // share and the buttons' limits. The widgets below only follow it.
    const TodayHabitRowModel model = todayHabitRow(habit, value);
    _done = model.done;
    // The stored number is cut to its low 32 bits and read as ARGB, so its top byte is the
    // opacity.
    const QColor color = QColor::fromRgba(QRgb(quint32(habit.colorValue())));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    auto *iconBox = new QLabel(this);
    QColor tint = color;
    tint.setAlphaF(0.14);
    iconBox->setStyleSheet(u"QLabel { background: %1; border-radius: 9px; }"_s.arg(tint.name(QColor::HexArgb)));
    iconBox->setPixmap(AppIcons::pixmap(PersistedMaterialIcon::resolve(habit.iconCodePoint()).iconName(), 18, color,
                                        devicePixelRatioF()));
    iconBox->setAlignment(Qt::AlignCenter);
    iconBox->setFixedSize(32, 32);
    row->addWidget(iconBox);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(rowTitle(habit.title(), model.done, this));
    _line = new TodayElidedLabel(model.line, this);
    setColor(_line, model.done ? color : mutedColor(parent ? parent : this));
    texts->addWidget(_line);
    // A habit done in one step has nothing between empty and full to show, so it gets a tick and
    // no bar.
    if (!model.singleUnit)
        texts->addWidget(new ShareBar(model.fraction, color, 190ms, this));
    row->addLayout(texts, 1);
    // Sets either the tick or the minus and plus pair, so code using these members has to allow
    // for the other kind. The change callback is called unchecked and must be set.
    if (model.singleUnit) {
        _tick = new TickButton(
            model.done, color, model.done ? u"بازگردانی عادت"_s : u"انجام شد"_s,
            [onChange, done = model.done] { onChange(done ? -1 : 1); }, this);
        row->addWidget(_tick);
    } else {
        auto *minus = new AppIconButton(
            u"remove_rounded"_s, u"کم کردن"_s, [onChange] { onChange(-1); }, this);
        // Off when the model says there is nothing to take away.
        minus->setEnabled(model.canDecrease);
        _minus = minus;
        row->addWidget(minus);
        auto *plus = new AppIconButton(
            model.done ? u"check_rounded"_s : u"add_rounded"_s, u"ثبت یک واحد"_s, [onChange] { onChange(1); }, this);
        // Once the goal is reached the button shows a check and stops taking presses, so from
        // there the row can only lower the value.
        plus->setEnabled(!model.done);
        _plus = plus;
        row->addWidget(plus);
    }
}

void TodayHabitRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // As with tasks, a release outside the row or with another mouse button opens nothing.
    if (releasedInside(this, event) && _onOpen)
        _onOpen();
}

} // namespace vevuvi
