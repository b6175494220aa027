/*
 * Turns a set of inputs into a two-line header and a column of blocks for the today, days or all
 * mode. setInputs() compares the new inputs with the last ones and runs either render(), which
 * rebuilds the body, or refreshRows(), which updates only the rows already built. render() empties
 * the body with clearBody(), lets the mode's method add blocks through addBlock() and fetch lists
 * through listFor(), and then deletes the lists nobody asked for. Lists are kept by key across
 * renders, and so are the week navigator and the day column while the days mode lasts.
 */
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

namespace {

// Converts to local time before dropping the clock, so a moment near midnight falls on the day the
// user sees. Days can then be compared with ==.
DateTime localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// `context` only supplies the theme's style. The label is made without a parent and is adopted by
// the widget whose layout it joins.
AppText *boldText(const QString &text, TypeRole role, QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    return label;
}

// Compares position by position, so the same tasks in another order count as a change. The status
// is checked separately, so a change of status is noticed whatever == covers.
bool sameTasks(const QList<Task> &a, const QList<Task> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]) || a[i].status() != b[i].status())
            return false;
    }
    return true;
}

// Two absent date ranges are equal, one absent range makes a difference, and two present ones are
// compared by both ends. A field added to TaskFilter must be added here as well, or setInputs()
// will not see it change.
bool sameFilter(const TaskFilter &a, const TaskFilter &b)
{
    const bool sameRange =
        a.dateRange.has_value() == b.dateRange.has_value()
        && (!a.dateRange || (a.dateRange->start() == b.dateRange->start() && a.dateRange->end() == b.dateRange->end()));
    return a.query == b.query && a.statuses == b.statuses && a.priorities == b.priorities
           && a.energyRequirements == b.energyRequirements && a.tags == b.tags && a.goalId == b.goalId
           && a.onlyWithoutGoal == b.onlyWithoutGoal && sameRange && a.includeArchived == b.includeArchived
           && a.sortField == b.sortField && a.sortDirection == b.sortDirection;
}

// A card-like button: the unscheduled summary.
class SummaryCardButton : public QAbstractButton {
public:
    SummaryCardButton(int count, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(u"task-unscheduled-summary"_s);
        setText(u"بدون زمان"_s);
        setAccessibleName(u"بدون زمان "_s + StringX::persianNumber(count));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const AppColorScheme &scheme = AppTheme::of(parent).colorScheme;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(10);
        auto *icon = new AppIconView(u"schedule_rounded"_s, 22, this);
        icon->setColor(scheme.primary);
        row->addWidget(icon);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(6);
        auto *title = boldText(u"بدون زمان"_s, TypeRole::titleSmall, parent);
        title->setWordWrap(false);
        auto *badge = new AppText(StringX::persianNumber(count), TypeRole::labelMedium, this);
        badge->setColor(scheme.primary);
        badge->setWordWrap(false);
        titleRow->addWidget(title);
        titleRow->addWidget(badge);
        titleRow->addStretch(1);
        column->addLayout(titleRow);
        auto *line = new AppText(u"کارهایی که هنوز زمان مشخصی برای اجرا ندارند"_s, TypeRole::bodySmall, this);
        line->setMuted(true);
        line->setWordWrap(false);
        line->setMaxLines(1);
        // Ignoring the text's natural width keeps this long line from setting a minimum width for
        // the whole panel.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(line);
        row->addLayout(column, 1);
        row->addWidget(
            new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 22, this));
        // Makes every child let presses through to the button. This has to come last: the bold
        // title has no parent until its column joins the row, and findChildren() would miss it
        // before that.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = scheme.surfaceContainerLow.value_or(scheme.surface);
        if (isDown())
            fill = fill.darker(106);
        painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// A short count on a rounded secondary-container background.
class CountPill : public QWidget {
public:
    CountPill(const QString &text, QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 2, 10, 2);
        auto *label = new AppText(text, TypeRole::labelMedium, this);
        label->setObjectName(u"day-count"_s);
        label->setWordWrap(false);
        label->setColor(AppTheme::of(parent).colorScheme.onSecondaryContainer);
        row->addWidget(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::of(this).colorScheme.secondaryContainer);
        // A radius of half the height makes both ends half circles at any text size.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

} // namespace

// The names become part of the list keys in renderAll(), so each scope has a list of its own, such
// as "all-task-list-urgent".
QString taskAllScopeName(TaskAllScope scope)
{
    switch (scope) {
    case TaskAllScope::all:
        return u"all"_s;
    case TaskAllScope::urgent:
        return u"urgent"_s;
    case TaskAllScope::unscheduled:
        return u"unscheduled"_s;
    }
    return {};
}

// One keyed list of task rows, with the task's id as the identity of an entry. Rows are created
// with the panel's current rowInputs(). They also receive the address of the panel's
// `_operations`, so that member must stay in place as long as the rows exist.
class TaskListPanel::EntityList : public AppMotionEntityList<Task, QString> {
public:
    EntityList(const QString &key, QList<Task> tasks, TaskListPanel *panel)
        : AppMotionEntityList<Task, QString>(
            std::move(tasks), [](const Task &task) { return task.id(); },
            [panel](const Task &task, int, QWidget *parent) -> QWidget * {
                return new TaskListItem(task, panel->rowInputs(task), &panel->_operations, panel->_clock, parent);
            },
            Options{.insets = {},
                    .duration = 260ms,
                    .updater =
                        [panel](QWidget *view, const Task &task, int) {
                            auto *row = qobject_cast<TaskListItem *>(view);
                            // False tells the list that this view could not be updated in place.
                            if (!row)
                                return false;
                            row->update(task, panel->rowInputs(task));
                            return true;
                        },
                    .estimatedHeight = 88},
            panel)
    {
        setObjectName(key);
    }
};

TaskListPanel::TaskListPanel(TaskListOperations operations, std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _operations(std::move(operations)),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"tasks.list"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _title = boldText(QString(), TypeRole::titleMedium, this);
    _title->setObjectName(u"task-list-context-title"_s);
    _line = new AppText(QString(), TypeRole::bodySmall, this);
    _line->setMuted(true);
    column->addWidget(_title);
    column->addWidget(_line);
    // This spacing is item 2 of the column, and render() finds it by that index to resize it.
    // Adding or removing an item above it would break that lookup.
    column->addSpacing(12);
    _body = new QVBoxLayout;
    _body->setSpacing(12);
    column->addLayout(_body);
    column->addStretch(1);
}

TaskListPanel::~TaskListPanel() = default;

// Only scrollToSection() uses the scroll area; without one, choosing a day still works but nothing
// scrolls.
void TaskListPanel::setScrollArea(QScrollArea *scroll)
{
    _scroll = scroll;
}

DateTime TaskListPanel::startOfPersianWeek(const DateTime &date)
{
    const DateTime day = localDay(date);
    // Counts the days back to Saturday. For a Wednesday, 3, the inner remainder is -3, because %
    // keeps the sign in C++; adding 7 gives 4, and Saturday is four days earlier. The outer % 7
    // turns Saturday's own 7 back into 0.
    const int back = ((day.weekday() - 6) % 7 + 7) % 7; // Saturday 0 … Friday 6
    return task_list_helpers::addDays(day, -back);
}

// The parts are not padded, as in "2024-3-5", so the key serves for lookup and not for sorting.
QString TaskListPanel::dayKey(const DateTime &date)
{
    const DateTime local = date.toLocal();
    return u"%1-%2-%3"_s.arg(local.year()).arg(local.month()).arg(local.day());
}

DateTime TaskListPanel::today() const
{
    return localDay(_clock->now());
}

// Gives each day key a numbered object name on first use and the same name afterwards: the first
// day becomes "day-section-1", the next new one "day-section-2". The numbering starts again after
// the days mode is left.
QString TaskListPanel::uniqueDayKey(const QString &key)
{
    auto it = _dayKeys.find(key);
    if (it == _dayKeys.end())
        it = _dayKeys.insert(key, u"day-section-%1"_s.arg(_dayKeys.size() + 1));
    return *it;
}

void TaskListPanel::setInputs(TaskListPanelInputs inputs)
{
    // Lists what makes a full render necessary. A change of only the selected task or the partner
    // data is not among it, so that takes the cheaper path through refreshRows() and leaves the
    // blocks standing.
    const bool structural = !_rendered || inputs.state.status != _inputs.state.status
                            || inputs.state.failure != _inputs.state.failure
                            || !sameTasks(inputs.state.tasks, _inputs.state.tasks)
                            || !sameTasks(inputs.state.completedTasks, _inputs.state.completedTasks)
                            || !sameFilter(inputs.state.filter, _inputs.state.filter) || inputs.mode != _inputs.mode
                            || inputs.allScope != _inputs.allScope || inputs.compact != _inputs.compact;
    // Has to run before `_inputs` is overwritten, since it needs the old filter.
    if (_rendered && !sameFilter(inputs.state.filter, _inputs.state.filter))
        _filterPending = true;
    _inputs = std::move(inputs);
    if (structural)
        render();
    else
        refreshRows();
    // The mark outlives the loading state. If a new filter arrives with "loading", it is still set
    // when the results come, and listFor() then resets the lists. It is cleared after that render
    // so that later updates go through setItems().
    if (_inputs.state.status != TaskViewStatus::loading)
        _filterPending = false;
}

// A row may be toggled for the partner only if the task has a share item and sharing is not
// paused. Without partner data or an item, both partner fields keep their defaults.
TaskListItem::Inputs TaskListPanel::rowInputs(const Task &task) const
{
    TaskListItem::Inputs out;
    out.selected = _inputs.selected && _inputs.selected->id() == task.id();
    if (_inputs.partner) {
        if (const std::optional<PartnerShareItem> item = _inputs.partner->ownShareItemFor(task.id())) {
            out.sharedWithPartner = item->effectiveShared;
            out.canTogglePartner = !_inputs.partner->isPaused();
        }
    }
    return out;
}

void TaskListPanel::refreshRows()
{
    // Rows not built yet take their inputs when they are built.
    for (EntityList *list : std::as_const(_lists)) {
        for (int i = 0; i < list->entryCount(); ++i) {
            // The row gets its own task back; only the inputs around it are new.
            if (auto *row = qobject_cast<TaskListItem *>(list->builtEntryAt(i)))
                row->update(row->task(), rowInputs(row->task()));
        }
    }
}

void TaskListPanel::clearBody()
{
    // Lists live on across renders; everything else is made again.
    for (EntityList *list : std::as_const(_lists)) {
        // A day's list sits inside a section that is thrown away with the old rows. Moving it to
        // the panel first keeps it from being destroyed along with its parent.
        list->hide();
        list->setParent(this);
    }
    // takeAt() hands over the layout item, which must be deleted here; the widget it held is not
    // deleted with it.
    while (QLayoutItem *item = _body->takeAt(0))
        delete item;
    // Shown again with its new days when the days view renders.
    if (_daysColumn)
        _daysColumn->hide();
    // Later, not now: the render may come from a press on one of these.
    for (QWidget *block : std::as_const(_blocks)) {
        // Lists, the navigator and the day column are reused, so they are passed over. The list
        // test is a dynamic_cast because EntityList does not declare Q_OBJECT, which qobject_cast
        // needs.
        if (!dynamic_cast<EntityList *>(block) && block != _navigator && block != _daysColumn) {
            block->hide();
            block->deleteLater();
        }
    }
    _blocks.clear();
    _listOrder.clear();
    // These point at blocks now waiting for deletion. They must be null before the next render,
    // since shownKind() and clearStateText() decide by them.
    _emptyView = nullptr;
    _errorView = nullptr;
    _loadingView = nullptr;
    _clearState = nullptr;
    _unscheduledCard = nullptr;
    _historyButton = nullptr;
    _scopeChips.clear();
    _daySections.clear();
    _dayOrder.clear();
    _emptyDays.clear();
}

void TaskListPanel::addBlock(QWidget *widget)
{
    _body->addWidget(widget);
    // A reused list or day column was hidden by clearBody(), and adding it to the layout does not
    // undo an explicit hide().
    widget->show();
    _blocks << widget;
}

// Returns the list for a key, made on first use. An existing list is reset when results for a
// changed filter have arrived, and otherwise updated with setItems(). The caller has to place and
// show it.
TaskListPanel::EntityList *TaskListPanel::listFor(const QString &key, const QList<Task> &tasks)
{
    EntityList *list = _lists.value(key);
    if (!list) {
        list = new EntityList(key, tasks, this);
        _lists.insert(key, list);
    } else if (_filterPending && _inputs.state.status != TaskViewStatus::loading) {
        list->resetItems(tasks);
    } else {
        list->setItems(tasks);
    }
    // Also marks the list as in use; render() deletes lists whose keys are not recorded here.
    _listOrder << key;
    return list;
}

void TaskListPanel::render()
{
    _rendered = true;
    clearBody();
    const TaskState &state = _inputs.state;
    const TaskListSections sections = TaskListSections::fromTasks(state.tasks, _clock->now());
    const bool leavingDays = _inputs.mode != TaskListViewMode::days;
    // `_daysActive` is set only in renderDays(), which creates the navigator and the column as
    // well, so both exist here. Dropping this state means that a return to the days mode starts at
    // today again.
    if (leavingDays && _daysActive) {
        _daysActive = false;
        _dayKeys.clear();
        _navigator->hide();
        _navigator->deleteLater();
        _navigator = nullptr;
        _daysColumn->hide();
        _daysColumn->deleteLater();
        _daysColumn = nullptr;
        _dayRows.clear();
    }

    // Context header.
    switch (_inputs.mode) {
    case TaskListViewMode::today:
        _title->setText(DateFormatter::format(_clock->now(), AppDateFormatStyle::weekdayLong));
        // Overdue and today's tasks are added into one number: 2 overdue and 3 for today are shown
        // as 5. Tasks completed today are counted separately after it.
        _line->setText(StringX::persianNumber(sections.overdue().size() + sections.today().size())
                       + u" کار برای رسیدگی · "_s + StringX::persianNumber(sections.completedToday().size())
                       + u" انجام‌شده امروز"_s);
        break;
    case TaskListViewMode::days:
        _title->setText(u"برنامه روزها"_s);
        _line->setText(StringX::persianNumber(sections.dayGroups().size()) + u" روز دارای کار · "_s
                       + StringX::persianNumber(sections.unscheduled().size()) + u" بدون زمان"_s);
        break;
    case TaskListViewMode::all:
        _title->setText(u"همه کارها"_s);
        _line->setText(
            StringX::persianNumber(sections.active().size())
            + u" کار در فهرست مدیریت · تاریخچه جدا نگه داشته می‌شود"_s);
        break;
    }
    // Changes the gap under the header that the constructor put at index 2.
    static_cast<QVBoxLayout *>(layout())->itemAt(2)->spacerItem()->changeSize(0, _inputs.compact ? 8 : 12);

    QSet<QString> used;
    // The loading view appears only while there is nothing to show. A reload with tasks present
    // keeps them on screen, and a failure is treated the same way below.
    if (state.status == TaskViewStatus::loading && state.tasks.isEmpty()) {
        _loadingView = new LoadingState();
        addBlock(_loadingView);
    } else if (state.status == TaskViewStatus::failure && state.tasks.isEmpty()) {
        // A failure that is absent or has an empty message gets a general text, so the error view
        // is not left blank.
        const QString message =
            state.failure && !state.failure->message().isEmpty() ? state.failure->message() : u"خطای ناشناخته"_s;
        _errorView = new ErrorState(u"خطا در دریافت کارها"_s, message, QString());
        addBlock(_errorView);
    } else {
        switch (_inputs.mode) {
        case TaskListViewMode::today:
            renderToday(sections);
            break;
        case TaskListViewMode::days:
            renderDays(sections);
            break;
        case TaskListViewMode::all:
            renderAll(sections);
            break;
        }
    }
    for (const QString &key : std::as_const(_listOrder))
        used.insert(key);
    // Removes the lists that this render did not ask for. In days mode this includes the list of a
    // day whose section has not been built yet; buildDaySection() makes it again when needed.
    // erase() returns the next position, so the loop advances only in the other branch.
    for (auto it = _lists.begin(); it != _lists.end();) {
        if (!used.contains(it.key())) {
            it.value()->hide();
            it.value()->deleteLater();
            it = _lists.erase(it);
        } else {
            ++it;
        }
    }
    // Lists that were kept may hold rows with old selection or partner data, so the built rows are
    // brought up to date once more.
    refreshRows();
}

// Builds an icon, a bold title and a count without a parent; addBlock() gives the header its
// place. Without a colour the icon takes the primary colour. `westernDigits` affects only the
// count.
QWidget *TaskListPanel::sectionHeader(const QString &icon, const std::optional<QColor> &color, const QString &title,
                                      int count, bool westernDigits)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *header = new QWidget;
    header->setObjectName(u"task-section-header"_s);
    header->setAccessibleName(title);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    auto *glyph = new AppIconView(icon, 20, header);
    glyph->setColor(color.value_or(scheme.primary));
    row->addWidget(glyph);
    auto *text = boldText(title, TypeRole::titleSmall, this);
    text->setObjectName(u"section-title"_s);
    text->setWordWrap(false);
    row->addWidget(text, 1);
    auto *number = new AppText(westernDigits ? QString::number(count) : StringX::persianNumber(count),
                               TypeRole::labelLarge, header);
    number->setObjectName(u"section-count"_s);
    number->setMuted(true);
    number->setWordWrap(false);
    row->addWidget(number);
    return header;
}

void TaskListPanel::addUnscheduledCard(int count)
{
    auto *card = new SummaryCardButton(count, this);
    connect(card, &QAbstractButton::clicked, this, [this] {
        // The operation is checked when pressed, so a panel without this handler shows a card that
        // does nothing.
        if (_operations.showUnscheduled)
            _operations.showUnscheduled();
    });
    _unscheduledCard = card;
    addBlock(card);
}

void TaskListPanel::addHistoryButton()
{
    auto *button = new SecondaryButton(u"مشاهده همه کارهای انجام‌شده ("_s
                                           + StringX::persianNumber(_inputs.state.completedTasks.size()) + u")"_s,
                                       [this] {
                                           if (_operations.showCompletedHistory)
                                               _operations.showCompletedHistory();
                                       });
    button->setIconName(u"replay_rounded"_s);
    button->setObjectName(u"task-completed-history"_s);
    _historyButton = button;
    addBlock(button);
}

// A filter takes precedence over the mode: the "nothing matches" text is used even in today mode.
// Only the mode decides between the other two texts.
void TaskListPanel::addEmptyView(bool filtered)
{
    QString title;
    QString message;
    if (filtered) {
        title = u"کاری مطابق این فیلتر پیدا نشد"_s;
        message =
            u"جست‌وجو یا فیلترها را تغییر بده تا کارهای بیشتری دیده شوند."_s;
    } else if (_inputs.mode == TaskListViewMode::today) {
        title = u"امروز کاری برای انجام نداری"_s;
        message =
            u"کارهای امروز و موارد منتقل‌شده از روزهای قبل اینجا دیده می‌شوند."_s;
    } else {
        title = u"هنوز کاری ثبت نکرده‌ای"_s;
        message = u"اولین کار را با دکمه افزودن بساز."_s;
    }
    _emptyView = new EmptyState(title, message, u"checklist_rounded"_s);
    addBlock(_emptyView);
}

void TaskListPanel::renderToday(const TaskListSections &sections)
{
    const TaskState &state = _inputs.state;
    const bool history = !state.completedTasks.isEmpty();
    // The empty view needs every group and the history to be empty. With a history alone, the page
    // shows the "nothing left today" line and the history button instead.
    if (sections.overdue().isEmpty() && sections.today().isEmpty() && sections.completedToday().isEmpty()
        && sections.unscheduled().isEmpty() && !history) {
        addEmptyView(!state.filter.isEmpty());
        return;
    }
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    if (!sections.overdue().isEmpty()) {
        addBlock(sectionHeader(u"replay_rounded"_s, scheme.onSurfaceVariant.value_or(scheme.onSurface),
                               u"از روزهای قبل"_s, int(sections.overdue().size())));
        addBlock(listFor(u"today-overdue-task-list"_s, sections.overdue()));
    }
    if (!sections.today().isEmpty()) {
        addBlock(sectionHeader(u"calendar_today_rounded"_s, scheme.primary, u"امروز"_s, int(sections.today().size())));
        addBlock(listFor(u"today-planned-task-list"_s, sections.today()));
    }
    // Shown when no open work is left for today, even if tasks were completed today. The wording
    // points to the unscheduled tasks only if there are some.
    if (sections.overdue().isEmpty() && sections.today().isEmpty()) {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(4, 8, 4, 8);
        row->setSpacing(10);
        auto *sun = new AppIconView(u"spa_rounded"_s, 24, box);
        sun->setColor(scheme.primary);
        _clearState = new AppText(
            sections.unscheduled().isEmpty()
                ? u"برای امروز کاری باقی نمانده."_s
                : u"برای امروز کاری زمان‌بندی نشده؛ می‌توانی از کارهای بدون زمان انتخاب کنی."_s,
            TypeRole::bodyMedium, box);
        _clearState->setMuted(true);
        row->addWidget(sun, 0, Qt::AlignTop);
        row->addWidget(_clearState, 1);
        box->setObjectName(u"today-clear-state"_s);
        addBlock(box);
    }
    if (!sections.unscheduled().isEmpty())
        addUnscheduledCard(int(sections.unscheduled().size()));
    if (!sections.completedToday().isEmpty()) {
        addBlock(sectionHeader(u"check_circle_rounded"_s, scheme.primary, u"انجام‌شده امروز"_s,
                               int(sections.completedToday().size()), true));
        addBlock(listFor(u"today-completed-task-list"_s, sections.completedToday()));
    }
    if (history)
        addHistoryButton();
}

void TaskListPanel::renderDays(const TaskListSections &sections)
{
    // Only the first render of the days mode sets the week and the day to today; later renders
    // keep what the user chose.
    if (!_daysActive) {
        _daysActive = true;
        _weekAnchor = today();
        _selectedDay = today();
    }
    if (!_navigator) {
        _navigator = new TaskWeekNavigator([this] { previousWeek(); }, [this] { nextWeek(); },
                                           [this](const DateTime &day) { selectDay(day); });
    }
    _navigator->setWeek(_weekAnchor, _selectedDay, today(), [&sections](const DateTime &day) {
        const std::optional<TaskDayGroup> group = sections.groupForDay(day);
        // A day without a group counts as 0.
        return group ? int(group->tasks.size()) : 0;
    });
    addBlock(_navigator);

    QList<DateTime> days;
    for (const TaskDayGroup &group : sections.dayGroups())
        days << localDay(group.date);
    // The selected day gets a section even when it has no tasks, so selectDay() has something to
    // scroll to.
    days << _selectedDay;
    std::sort(days.begin(), days.end(), [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
    // unique() removes only neighbours, so the sort must come first. With groups on the 3rd and
    // 5th and the 5th selected, the list goes from 3, 5, 5 to 3, 5.
    days.erase(std::unique(days.begin(), days.end()), days.end());

    // The days are known at once; their sections are made as the scroll reaches them.
    _dayRows.clear();
    // `_dayRows` and `_dayOrder` are filled side by side, so a day has the same index in both.
    // selectDay() relies on this when it uses a position in `_dayOrder` as a row number. The rows
    // hold copies of the tasks, because a section may be built long after `sections` is gone.
    for (const DateTime &day : std::as_const(days)) {
        const QString key = dayKey(day);
        const std::optional<TaskDayGroup> group = sections.groupForDay(day);
        _dayRows << DayRow{day, key, group ? group->tasks : QList<Task>()};
        _dayOrder << key;
        if (!group)
            _emptyDays.insert(key, u"برای این روز کاری ثبت نشده است."_s);
    }
    // The column is kept between renders and its factory reads `_dayRows` by index, so the rows
    // must be filled in before resetRows() asks for them.
    if (!_daysColumn) {
        _daysColumn = new LazyRowColumn(this);
        _daysColumn->setObjectName(u"task-days-column"_s);
        _daysColumn->setSpacing(12);
        _daysColumn->setEstimatedRowHeight(140);
        _daysColumn->setRowFactory([this](int row, QWidget *parent) { return buildDaySection(row, parent); });
    }
    // Hidden since the body was cleared: the rows in reach are built as it is shown.
    _daysColumn->resetRows(int(_dayRows.size()));
    addBlock(_daysColumn);
    if (!sections.unscheduled().isEmpty())
        addUnscheduledCard(int(sections.unscheduled().size()));
    if (!_inputs.state.completedTasks.isEmpty())
        addHistoryButton();
}

// Called by the day column for a row that comes into reach, which may be during a render or later
// while scrolling. It reads only members, and registers the section so that daySection() and
// scrollToSection() can find it.
QWidget *TaskListPanel::buildDaySection(int index, QWidget *parent)
{
    const DayRow &day = _dayRows.at(index);
    const QString &key = day.key;
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const DateTime now = today();
    const DateTime tomorrow = task_list_helpers::addDays(now, 1);
    auto *section = new QWidget(parent);
    // The object name comes from the stored numbering, so a section rebuilt for the same day keeps
    // its name.
    section->setObjectName(uniqueDayKey(key));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Day header: dot, title (and the long date for today and tomorrow), the count pill.
    auto *header = new QWidget(section);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    auto *dot = new QWidget(header);
    dot->setFixedSize(8, 8);
    // The dot is in the primary colour for today and in the outline colour for other days. A
    // radius of 4 on an 8-pixel square makes it round.
    dot->setStyleSheet(
        u"background: %1; border-radius: 4px;"_s.arg((day.day == now ? scheme.primary : scheme.outline).name()));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    const QString title = day.day == now        ? u"امروز"_s
                          : day.day == tomorrow ? u"فردا"_s
                                                : DateFormatter::format(day.day, AppDateFormatStyle::compact);
    auto *titleText = boldText(title, TypeRole::titleSmall, this);
    titleText->setObjectName(u"section-title"_s);
    titles->addWidget(titleText);
    if (day.day == now || day.day == tomorrow) {
        auto *second =
            new AppText(DateFormatter::format(day.day, AppDateFormatStyle::weekdayLong), TypeRole::bodySmall, header);
        second->setMuted(true);
        titles->addWidget(second);
    }
    row->addLayout(titles, 1);
    auto *pill = new CountPill(StringX::persianNumber(day.tasks.size()) + u" کار"_s, header);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    column->addWidget(header);
    if (!day.tasks.isEmpty()) {
        EntityList *list = listFor(u"day-task-list-"_s + key, day.tasks);
        column->addWidget(list);
        // The list was hidden by clearBody() if it existed before, and it does not go through
        // addBlock(), so it is shown here.
        list->show();
    } else {
        auto *text = new AppText(_emptyDays.value(key), TypeRole::bodyMedium);
        text->setMuted(true);
        text->setAlignment(Qt::AlignHCenter);
        auto *card = new AppCard(text, section);
        card->setPadding(16);
        column->addWidget(card);
    }
    _daySections.insert(key, section);
    return section;
}

void TaskListPanel::renderAll(const TaskListSections &sections)
{
    auto *chips = new QWidget;
    chips->setObjectName(u"task-all-scope"_s);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::pair<TaskAllScope, QString> scopes[] = {{TaskAllScope::all, u"همه"_s},
                                                       {TaskAllScope::urgent, u"فوری و مهم"_s},
                                                       {TaskAllScope::unscheduled, u"بدون زمان"_s}};
    for (const auto &[scope, label] : scopes) {
        auto *chip = new AppSelectionChip(
            label, scope == _inputs.allScope,
            [this, scope = scope](bool) {
                if (_operations.setAllScope)
                    _operations.setAllScope(scope);
            },
            chips);
        row->addWidget(chip);
        _scopeChips << chip;
    }
    row->addStretch(1);
    addBlock(chips);

    QList<Task> shown;
    switch (_inputs.allScope) {
    case TaskAllScope::all:
        shown = sections.active();
        break;
    case TaskAllScope::urgent:
        for (const Task &task : sections.active()) {
            // Urgent means critical or high priority and still open; completed, cancelled and
            // archived tasks are left out whatever their priority.
            if (task_list_helpers::isOpen(task)
                && (task.priority() == TaskPriority::critical || task.priority() == TaskPriority::high))
                shown << task;
        }
        break;
    case TaskAllScope::unscheduled:
        shown = sections.unscheduled();
        break;
    }
    // An empty scope other than "all" is described as a filter without matches, so an empty urgent
    // scope does not claim that no task was ever created.
    if (!shown.isEmpty())
        addBlock(listFor(u"all-task-list-"_s + taskAllScopeName(_inputs.allScope), shown));
    else
        addEmptyView(!_inputs.state.filter.isEmpty() || _inputs.allScope != TaskAllScope::all);
    if (!_inputs.state.completedTasks.isEmpty())
        addHistoryButton();
}

void TaskListPanel::previousWeek()
{
    // The shown week and the selected day move together by seven days, so the selection keeps its
    // weekday. render() is called directly because the inputs have not changed.
    _weekAnchor = task_list_helpers::addDays(_weekAnchor, -7);
    _selectedDay = task_list_helpers::addDays(_selectedDay, -7);
    render();
}

void TaskListPanel::nextWeek()
{
    _weekAnchor = task_list_helpers::addDays(_weekAnchor, 7);
    _selectedDay = task_list_helpers::addDays(_selectedDay, 7);
    render();
}

// The feedback is played only when the day really changes, but pressing the selected day again
// still renders and scrolls to it. The week shown is left alone.
void TaskListPanel::selectDay(const DateTime &day)
{
    const DateTime date = localDay(day);
    if (!(date == _selectedDay))
        AppHaptics::play(AppHapticKind::selection);
    _selectedDay = date;
    render();
    const QString key = dayKey(date);
    // Its section is made now, so the layout has placed it by the time the scroll starts.
    if (_daysColumn)
        _daysColumn->row(int(_dayOrder.indexOf(key)));
    QPointer<TaskListPanel> self(this);
    // Only the key is captured. The section is looked up when the timer fires, since another
    // render may have replaced it by then.
    QTimer::singleShot(0, this, [self, key] {
        if (self)
            self->scrollToSection(key);
    });
}

// Does nothing unless the panel, the scroll area and a laid-out section are all there, because the
// target is computed from real positions and heights.
void TaskListPanel::scrollToSection(const QString &key)
{
    if (!isVisible() || !_scroll || !_scroll->widget())
        return;
    QWidget *section = _daySections.value(key);
    if (!section || !section->isVisible() || section->height() <= 0)
        return;
    const int top = section->mapTo(_scroll->widget(), QPoint(0, 0)).y();
    const int viewport = _scroll->viewport()->height();
    QScrollBar *bar = _scroll->verticalScrollBar();
    // Leaves 8% of the free height above the section. With a viewport of 600, a section 100 high
    // and its top at 1000, the target is 1000 - 0.08 * 500 = 960. The clamp keeps it within the
    // bar's range near either end.
    const int target = std::clamp(int(top - 0.08 * (viewport - section->height())), bar->minimum(), bar->maximum());
    ++_scrolls;
    const auto duration = AppMotionPolicy::effectiveDuration(this, 260ms);
    if (duration.count() <= 0) {
        bar->setValue(target);
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(task_list_helpers::standardEasing());
    // The animation belongs to the panel but the bar does not, so the bar may disappear while it
    // runs.
    QPointer<QScrollBar> guarded(bar);
    connect(animation, &QVariantAnimation::valueChanged, this, [guarded](const QVariant &value) {
        if (guarded)
            guarded->setValue(value.toInt());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The empty view is also reported as "view"; only loading and error have their own kinds.
QString TaskListPanel::shownKind() const
{
    if (_loadingView)
        return u"loading"_s;
    if (_errorView)
        return u"error"_s;
    return u"view"_s;
}

QString TaskListPanel::contextTitle() const
{
    return _title->text();
}

QString TaskListPanel::contextLine() const
{
    return _line->text();
}

QStringList TaskListPanel::sectionTitles() const
{
    QStringList out;
    for (QWidget *block : _blocks) {
        // Not the day sections a new state replaced, which go on the next loop turn.
        for (AppText *text : block->findChildren<AppText *>(u"section-title"_s)) {
            if (!text->isHidden() && text->isVisibleTo(block))
                out << text->text();
        }
    }
    return out;
}

// Keys appear in the order in which the lists were requested. In days mode the list grows as
// scrolling builds further sections.
QStringList TaskListPanel::listKeys() const
{
    return _listOrder;
}

QList<TaskListItem *> TaskListPanel::rows(const QString &listKey) const
{
    QList<TaskListItem *> out;
    // An unknown key gives an empty result and does not create a list.
    if (EntityList *list = _lists.value(listKey)) {
        for (int i = 0; i < list->entryCount(); ++i) {
            if (auto *row = qobject_cast<TaskListItem *>(list->entryAt(i)))
                out << row;
        }
    }
    return out;
}

QStringList TaskListPanel::taskIds(const QString &listKey) const
{
    QStringList out;
    if (EntityList *list = _lists.value(listKey)) {
        // Read from the list's items, not its row widgets, so tasks without a built row are
        // included.
        for (const Task &task : list->items())
            out << task.id();
    }
    return out;
}

// Holds every day of the last render, including those whose section has not been built.
QStringList TaskListPanel::daySectionKeys() const
{
    return _dayOrder;
}

// Null for an unknown day and for one whose section has not been built yet.
QWidget *TaskListPanel::daySection(const QString &key) const
{
    return _daySections.value(key);
}

QString TaskListPanel::clearStateText() const
{
    return _clearState ? _clearState->text() : QString();
}

QHash<QString, QString> TaskListPanel::emptyDayTexts() const
{
    return _emptyDays;
}

} // namespace vevuvi
