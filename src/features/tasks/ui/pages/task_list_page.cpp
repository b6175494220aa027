/*
 * Builds the task list page and the two widgets that serve it, a side panel with the chosen task's
 * details and a sheet with the completed history. Clicks run through a shared set of operation
 * callbacks, which either change page state such as mode, scope and selection, call back into the
 * configuration, or send events to the bloc. The bloc's answer returns through one state handler,
 * which updates the filter bar, redraws list, details and trend when the shown data changed, and
 * tells messages. Partner state has its own handler, which also decides whether the personal
 * content or the partner surface is on view. The page width picks between a narrow and a wide
 * layout, and that choice decides whether a click on a task opens it or selects it.
 */
#include "features/tasks/ui/pages/task_list_page.h"
#include "features/tasks/presentation/models/task_lookup.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/charts/program_quick_trend_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/extensions/text_helpers.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_list_sections.h"
#include "features/tasks/presentation/models/task_source_context.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/pages/task_decomposer_page.h"
#include "features/tasks/ui/partner/task_partner_surface.h"
#include "features/tasks/ui/widgets/task_chip.h"
#include "features/tasks/ui/widgets/task_create_choice_sheet.h"
#include "features/tasks/ui/widgets/task_filter_bar.h"
#include "features/tasks/ui/widgets/task_list_view_selector.h"
#include "features/tasks/ui/widgets/task_ownership_selector.h"

#include <QBoxLayout>
#include <QDate>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

const QString infoIcon = u"info_outline_rounded"_s;
const QString checkIcon = u"check_circle_rounded"_s;

bool sameFilter(const TaskFilter &a, const TaskFilter &b)
{
    return a.query == b.query && a.statuses == b.statuses && a.priorities == b.priorities
           && a.energyRequirements == b.energyRequirements && a.tags == b.tags && a.goalId == b.goalId
           && a.onlyWithoutGoal == b.onlyWithoutGoal && a.dateRange.has_value() == b.dateRange.has_value()
           && a.includeArchived == b.includeArchived && a.sortField == b.sortField
           && a.sortDirection == b.sortDirection;
}

// A change of what the list shows; a new message alone is none.
bool listChanged(const TaskState &a, const TaskState &b)
{
    return a.status != b.status || a.failure != b.failure || a.tasks != b.tasks || a.completedTasks != b.completedTasks
           || !sameFilter(a.filter, b.filter);
}

// Without a guide scope the child comes back unwrapped, so the caller can put the result into a
// layout either way.
QWidget *wrapAnchor(const QString &id, AppGuideScope *scope, QWidget *child)
{
    if (!scope)
        return child;
    return new AppGuideAnchor(id, scope, child);
}

// A row of the completed history: check icon, title and subtitle, and the restore button.
class CompletedRow : public QFrame {
public:
    // The restore button is made by the caller without a parent and becomes a child of the row
    // here. The rest of the row acts as one large click target for the open callback.
    CompletedRow(const Task &task, const QString &subtitle, std::function<void()> open, AppButton *restore,
                 QWidget *parent)
        : QFrame(parent), _open(std::move(open))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(task.title());
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 10, 4, 10);
        row->setSpacing(12);
        auto *icon = new AppIconView(u"check_circle_rounded"_s, 22, this);
        icon->setColor(AppTheme::of(parent).colorScheme.primary);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = new AppText(task.title(), TypeRole::titleSmall, this);
        title->setMaxLines(1);
        texts->addWidget(title);
        auto *line = new AppText(subtitle, TypeRole::bodySmall, this);
        line->setMuted(true);
        line->setMaxLines(1);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        restore->setParent(this);
        restore->setFullWidth(false);
        row->addWidget(restore, 0, Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The widget that got the press also gets the release, even when the pointer has left it.
        // The bounds check therefore lets a user cancel by dragging off the row before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _open)
            _open();
    }

private:
    std::function<void()> _open;
};

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    // A frame without a frame shape paints nothing by itself; the fill makes the Window colour set
    // below visible as the line.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, AppTheme::of(parent).colorScheme.outlineVariant);
    line->setPalette(palette);
    return line;
}

} // namespace

// ---- Trend ----------------------------------------------------------------------------

TaskTrendSnapshot TaskTrendSnapshot::of(const TaskState &state, const DateTime &now)
{
    // Counts completions per local calendar day for the last seven days, today included. The
    // labels and values share one index, oldest day first, so index 6 is today.
    TaskTrendSnapshot snapshot;
    const DateTime today = now.toLocal();
    QList<QDate> days;
    for (int back = 6; back >= 0; --back) {
        // The day number may fall to zero or below and relies on DateTime::local to roll into the
        // month before. On the 3rd, for example, the first pass asks for day 3 - 6 = -3.
        const DateTime day = DateTime::local(today.year(), today.month(), today.day() - back);
        days << TaskListSections::localDate(day);
        snapshot.labels << TaskWeekDayCell::weekdayLetter(day.weekday());
    }
    // Completions outside these instants fall on none of the seven days.
    const qint64 from = DateTime::local(today.year(), today.month(), today.day() - 6).microsecondsSinceEpoch();
    // The end is the midnight that starts tomorrow and is itself excluded, so a completion late
    // today still counts.
    const qint64 to = DateTime::local(today.year(), today.month(), today.day() + 1).microsecondsSinceEpoch();
    QList<int> counts(days.size(), 0);
    for (const Task &task : state.completedTasks) {
        if (!task.completedAt())
            continue;
        const qint64 us = task.completedAt()->microsecondsSinceEpoch();
        // A cheap test on raw instants that spares most old tasks the calendar conversion below.
        // The window is widened by offsetBound on both sides, so it may let too much through but
        // leaves the exact decision to the day lookup.
        if (us < from - TaskListSections::offsetBound || us >= to + TaskListSections::offsetBound)
            continue;
        // A completion inside the widened window but on none of the seven days gives -1 and is not
        // counted.
        const qsizetype at = days.indexOf(TaskListSections::localDate(*task.completedAt()));
        if (at >= 0)
            ++counts[at];
    }
    for (int count : std::as_const(counts))
        snapshot.values << count;
    // The values are held as doubles for the chart, so each is rounded back to a whole number
    // before it is added. Daily counts 0, 1, 0, 2, 0, 0, 1 give a total of 4.
    for (double value : snapshot.values)
        snapshot.total += int(std::lround(value));
    // This counts the tasks in the state, not the week's completions: 4 open and 10 completed
    // tasks give 14 even if the total above is 2.
    snapshot.recordedCount = int(state.tasks.size() + state.completedTasks.size());
    return snapshot;
}

// ---- Details panel ----------------------------------------------------------------------

TaskDetailsPanel::TaskDetailsPanel(Actions actions, QWidget *parent) : QWidget(parent), _actions(std::move(actions))
{
    setObjectName(u"task-details-panel"_s);
    setFixedWidth(panelWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The inner widget stays for the life of the panel; render() empties and refills its column,
    // while the section around it is built once.
    auto *inner = new QWidget;
    _column = new QVBoxLayout(inner);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    outer->addWidget(new DesktopPageSection(inner, 16, this));
    outer->addStretch(1);
    // No task is set yet, so this first pass shows the hint to pick one.
    render();
}

void TaskDetailsPanel::setTask(const std::optional<Task> &task)
{
    // Compared before _task is replaced. Two empty values are the same, and two tasks must be
    // equal and also agree in status, because the status decides the label and action of one
    // button. An unchanged task skips the rebuild, which matters as the page calls this on every
    // list refresh.
    const bool same =
        task.has_value() == _task.has_value() && (!task || (*task == *_task && task->status() == _task->status()));
    _task = task;
    if (!same)
        render();
}

void TaskDetailsPanel::render()
{
    QWidget *host = _column->parentWidget();
    // takeAt() hands over the layout item but leaves its widget a child of the host, so both have
    // to be disposed of separately.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater() waits for the event loop, so the old widget is hidden at once to keep
            // it from showing among the new ones. The delay also keeps a button alive if its own
            // click handler is what led to this rebuild.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old buttons are about to be deleted, so the pointers are cleared first. They stay null
    // while no task is chosen.
    _focus = _status = _edit = nullptr;
    _texts.clear();
    if (!_task) {
        auto *icon = new AppIconView(u"touch_app_rounded"_s, 32, host);
        icon->setColor(AppTheme::of(this).colorScheme.primary);
        _column->addWidget(icon, 0, Qt::AlignHCenter);
        auto *title = new AppText(u"یک کار را انتخاب کن"_s, TypeRole::titleMedium, host);
        title->setAlignment(Qt::AlignHCenter);
        _column->addWidget(title);
        _texts << title->text();
        auto *hint = new AppText(u"جزئیات و عملیات سریع همین‌جا باز می‌شود."_s,
                                 TypeRole::bodyMedium, host);
        hint->setMuted(true);
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignHCenter);
        _column->addWidget(hint);
        _texts << hint->text();
        return;
    }
    // A copy, so that the button callbacks below can hold the task as it was drawn, whatever _task
    // becomes later.
    const Task task = *_task;
    auto *title = new AppText(task.title(), TypeRole::titleLarge, host);
    title->setWordWrap(true);
    _column->addWidget(title);
    _texts << task.title();
    if (const std::optional<TaskSourceContext> source = TaskSourceContext::fromTask(task)) {
        auto *chip = new TaskChip(u"مرتبط با "_s + source->label, source->icon, {}, host);
        _column->addWidget(chip, 0, Qt::AlignLeading);
        _texts << chip->label();
    }
    // A goal id made of blanks counts as no goal. The label also needs the goal widgets to be
    // registered; if there are none, the line is left out.
    if (task.goalId() && !task.goalId()->trimmed().isEmpty()) {
        if (const std::shared_ptr<GoalWidgets> goals = GoalWidgets::current())
            _column->addWidget(goals->referenceLabel(task.goalId(), task.milestoneId(), false, 1, host));
    }
    if (!task.description().trimmed().isEmpty()) {
        auto *description = new AppText(task.description(), TypeRole::bodyMedium, host);
        description->setWordWrap(true);
        _column->addWidget(description);
        _texts << task.description();
    }
    if (task.estimatedDuration()) {
        // The cast cuts off the rest instead of rounding, so 90 seconds are shown as 1 minute.
        const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(*task.estimatedDuration()).count();
        auto *estimate =
            new AppText(StringX::toPersianDigits(QString::number(minutes)) + u" دقیقه"_s, TypeRole::bodyMedium, host);
        estimate->setMuted(true);
        _column->addWidget(estimate);
        _texts << estimate->text();
    }
    auto *defers = new AppText(StringX::toPersianDigits(QString::number(task.deferCount())) + u" بار تعویق"_s,
                               TypeRole::bodyMedium, host);
    defers->setMuted(true);
    _column->addWidget(defers);
    _texts << defers->text();

    _focus = new AppButton(
        AppButtonVariant::primary, u"شروع تمرکز"_s,
        [this, id = task.id()] {
            if (_actions.focus)
                _actions.focus(id);
        },
        host);
    _focus->setIconName(u"center_focus_strong_rounded"_s);
    _column->addWidget(_focus);
    const bool completed = task.status() == TaskStatus::completed;
    // One button serves both directions. Its label, icon and target status come from the same
    // completed flag, fixed at drawing time, and setTask() redraws when the status changes, so
    // they stay in step.
    _status = new AppButton(
        AppButtonVariant::secondary, completed ? u"بازگردانی"_s : u"انجام شد"_s,
        [this, task, completed] {
            if (_actions.changeStatus)
                _actions.changeStatus(task, completed ? TaskListItem::restoreStatus(task) : TaskStatus::completed);
        },
        host);
    _status->setIconName(completed ? u"restart_alt_rounded"_s : u"check_rounded"_s);
    _column->addWidget(_status);
    _edit = new AppButton(
        AppButtonVariant::text, u"ویرایش کامل"_s,
        [this, id = task.id()] {
            if (_actions.edit)
                _actions.edit(id);
        },
        host);
    _column->addWidget(_edit);
}

// ---- Completed history -------------------------------------------------------------------

TaskCompletedTasksSheet::TaskCompletedTasksSheet(QList<Task> tasks, int height, QWidget *parent)
    : QWidget(parent), _tasks(std::move(tasks))
{
    setObjectName(u"task-completed-sheet"_s);
    // The caller derives the height from the window, and the floor of 240 keeps the head and some
    // rows usable in a very low one. A requested 180 becomes 240.
    setFixedHeight(std::max(240, height));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 12);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *historyIcon = new AppIconView(u"schedule_rounded"_s, 26, this);
    historyIcon->setColor(AppTheme::of(this).colorScheme.primary);
    head->addWidget(historyIcon, 0, Qt::AlignVCenter);
    auto *headTexts = new QVBoxLayout;
    headTexts->setSpacing(2);
    auto *title = new AppText(headTitle(), TypeRole::titleLarge, this);
    title->setObjectName(u"task-completed-title"_s);
    headTexts->addWidget(title);
    auto *count = new AppText(countLine(), TypeRole::bodySmall, this);
    count->setObjectName(u"task-completed-count"_s);
    count->setMuted(true);
    headTexts->addWidget(count);
    head->addLayout(headTexts, 1);
    column->addLayout(head);
    column->addWidget(divider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < _tasks.size(); ++i) {
        const Task &task = _tasks[i];
        const QString subtitle = subtitleFor(task);
        _subtitles << subtitle;
        const QString id = task.id();
        // The button holds the id by value, because the loop variable is gone when it is clicked.
        // It closes the sheet with a choice whose restore flag is true.
        auto *restore = new AppButton(AppButtonVariant::text, u"بازگردانی"_s, [this, id] { choose({id, true}); });
        _restore << restore;
        // Dividers stand between rows and not before the first, so three rows get two of them.
        if (i > 0)
            rows->addWidget(divider(list));
        // The row remembers its index and not the task, so _tasks must keep its order for as long
        // as the sheet lives.
        rows->addWidget(new CompletedRow(
            task, subtitle, [this, i] { openRow(i); }, restore, list));
    }
    // The stretch takes up the spare height, so a short history stays at the top instead of being
    // spread over the sheet.
    rows->addStretch(1);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

QSize TaskCompletedTasksSheet::sizeHint() const
{
    return {720, height()};
}

QString TaskCompletedTasksSheet::headTitle() const
{
    return u"کارهای انجام‌شده"_s;
}

QString TaskCompletedTasksSheet::countLine() const
{
    return StringX::toPersianDigits(QString::number(_tasks.size())) + u" کار در تاریخچه"_s;
}

QStringList TaskCompletedTasksSheet::rowSubtitles() const
{
    return _subtitles;
}

void TaskCompletedTasksSheet::openRow(int index)
{
    // An index outside the list is ignored. The false flag tells the page to open the task, not to
    // restore it.
    if (index >= 0 && index < _tasks.size())
        choose({_tasks[index].id(), false});
}

QString TaskCompletedTasksSheet::subtitleFor(const Task &task)
{
    // The completion time is turned into local time first, so the weekday and date match the
    // user's day. A task without a completion time gets a fixed text instead.
    QString when = task.completedAt() ? DateFormatter::format(
                       task.completedAt()->toLocal(), DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong)
                                      : u"زمان ثبت نشده"_s;
    if (const std::optional<TaskSourceContext> source = TaskSourceContext::fromTask(task))
        return source->label + u" · "_s + when;
    return when;
}

// The sheet changes no task itself. It closes its surface with the choice packed in a std::any,
// which showCompletedHistory() receives as the result of its await and acts on. Outside an overlay
// surface nothing happens.
void TaskCompletedTasksSheet::choose(Choice choice)
{
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(choice));
}

// ---- Page ---------------------------------------------------------------------------------

TaskListPage::TaskListPage(TaskListPageConfig config, TaskBloc *bloc, std::shared_ptr<TaskPartnerCubit> partner,
                           std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _config(std::move(config)),
      _bloc(bloc),
      _partner(std::move(partner)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _ownership(_config.initialOwnershipScope)
{
    setObjectName(u"task-list-page"_s);
    if (_partner)
        TaskPartnerCubitScope::attach(this, _partner);

    // This has to come before the content is built, because buildPersonalContent() passes
    // _operations to the list panel and takes two of its callbacks for the details panel.
    wireOperations();

    // The scroll content, at most 1600 wide and centred at the top.
    _scroll = new QScrollArea;
    _scroll->setObjectName(u"task-list-scroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The holder fills the width of the scroll area, and the content inside it stops growing at
    // its maximum width.
    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    _content = new QWidget(holder);
    _content->setMaximumWidth(maxContentWidth);
    holderRow->addWidget(_content, 1, Qt::AlignTop);
    _column = new QVBoxLayout(_content);
    _column->setContentsMargins(16, 12, 16, 110);
    _column->setSpacing(14);
    _scroll->setWidget(holder);
    _scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches the background fill of its widget on, so it is switched
    // off here after that call; done earlier, it would be undone.
    holder->setAutoFillBackground(false);

    // Pull-to-refresh reloads the tasks and, silently, the partner data.
    _pull = new AppPullToRefresh(
        _scroll,
        [this]() -> QCoro::Task<void> {
            // The event is sent without waiting for the reload. Without a partner nothing is
            // awaited here, and onTaskState() ends the refresh once the tasks are no longer
            // loading.
            if (_bloc)
                _bloc->add(TaskStarted{});
            // The local shared pointer keeps the cubit alive while its load is awaited, even if
            // the page goes away meanwhile.
            if (const std::shared_ptr<TaskPartnerCubit> partner = _partner)
                co_await partner->load(true);
        },
        _content);
    _pull->indicator()->setObjectName(u"task-list-refresh"_s);
    _column->addWidget(_pull);

    if (_config.showPageHeader) {
        buildPageHeader();
        _column->addWidget(_header);
    }

    _ownershipSelector =
        new TaskOwnershipSelector([this](TaskOwnershipScope scope) { setOwnershipScope(scope); }, _content);
    _column->addWidget(_ownershipSelector);
    // The gap is a widget and not layout spacing, so that it can be hidden together with the
    // selector when there is no shared space.
    _ownershipGap = new QWidget(_content);
    _ownershipGap->setFixedHeight(4);
    _column->addWidget(_ownershipGap);

    // Holds the personal content and, once needed, the partner surface. Both stay in the same
    // layout, and refreshPartnerArea() shows one and hides the other.
    _scopeStack = new QWidget(_content);
    auto *scopeColumn = new QVBoxLayout(_scopeStack);
    scopeColumn->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_scopeStack);
    // The personal content: controls, trend, list (and details).
    scopeColumn->addWidget(buildPersonalContent());

    buildScaffold();

    if (_bloc)
        connect(_bloc.data(), &StateMachineBase::changed, this, [this] { onTaskState(); });
    if (_partner)
        connect(_partner.get(), &StateMachineBase::changed, this, [this] { onPartnerState(); });

    // The width at this point may not be the final one. resizeEvent() arranges again if the page
    // later crosses the limit.
    _wide = width() >= wideWidth;
    arrange();
    // Called by hand, since the bloc need not change soon. With no earlier state to compare to,
    // this first run fills the list but tells no message, so an old one left in the state is not
    // repeated when the page opens.
    onTaskState();
    refreshPartnerArea();

    // Opening: a trimmed goal id filters the list to that goal; else reload as filtered.
    const QString goal = _config.initialGoalId.value_or(QString()).trimmed();
    // The goal filter starts from a default TaskFilter, so it replaces whatever filter the bloc
    // had and does not add to it. A goal id of blanks trims to empty and takes the plain reload.
    if (_bloc) {
        if (!goal.isEmpty()) {
            TaskFilter goalFilter;
            goalFilter.goalId = goal;
            _bloc->add(TaskFilterChanged{goalFilter});
        } else {
            _bloc->add(TaskStarted{});
        }
    }
}

TaskListPage::~TaskListPage() = default;

void TaskListPage::wireOperations()
{
    // The callbacks capture the page and look at the configuration, bloc and partner when they
    // run. Those that forward to an optional callback or event do nothing if the receiver is not
    // there.
    _operations.select = [this](const Task &task) { select(task); };
    _operations.open = [this](const QString &id) {
        if (_config.onOpenTask)
            _config.onOpenTask(id);
    };
    _operations.focus = [this](const QString &id) {
        if (_config.onStartFocus)
            _config.onStartFocus(id);
    };
    _operations.changeStatus = [this](const Task &task, TaskStatus status) { changeStatus(task, status); };
    _operations.remove = [this](const Task &task) { spawnReported(confirmDelete(task)); };
    _operations.showCompletedHistory = [this] { spawnReported(showCompletedHistory()); };
    _operations.setAllScope = [this](TaskAllScope scope) { setAllScope(scope); };
    // Mode and scope are set together, followed by a single refresh; going through setViewMode()
    // and setAllScope() would redraw twice. The selector is told as well, because this change did
    // not come from it.
    _operations.showUnscheduled = [this] {
        _mode = TaskListViewMode::all;
        _allScope = TaskAllScope::unscheduled;
        _viewSelector->setCurrent(_mode);
        refreshList();
    };
    _operations.edit = [this](const Task &task) {
        if (_config.onEditTask)
            _config.onEditTask(task.id());
    };
    _operations.decompose = [this](const Task &task) {
        spawnReported(TaskDecomposerPage::push(this, task.id(), _bloc.data()));
    };
    _operations.updateBlocks = [this](const QString &id, QList<TaskBlock> blocks) {
        if (_bloc)
            _bloc->add(TaskBlocksUpdateRequested{id, std::move(blocks)});
    };
    _operations.togglePartnerVisibility = [this](const QString &id) {
        if (_partner)
            spawnReported(_partner->togglePersonalTaskVisibility(id));
    };
}

void TaskListPage::buildPageHeader()
{
    _header = new QWidget(_content);
    _header->setObjectName(u"task-list-header"_s);
    auto *row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new AppText(u"کارها"_s, TypeRole::headlineSmall, _header));
    auto *line = new AppText(u"کارهای خودت، کارهای مشترک و مواردی که همراهت با تو به اشتراک گذاشته."_s,
                             TypeRole::bodyMedium, _header);
    line->setMuted(true);
    line->setWordWrap(true);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    _headerCreate = new AppButton(
        AppButtonVariant::primary, u"کار جدید"_s, [this] { spawnReported(openCreateTask()); }, _header);
    _headerCreate->setIconName(u"add_rounded"_s);
    _headerCreate->setFullWidth(false);
    row->addWidget(_headerCreate, 0, Qt::AlignVCenter);
}

// Returns a widget without a parent; the constructor places it in the scope stack, which takes it
// over. The order of the two cells in _controls matters, as arrange() sets their stretch by index.
QWidget *TaskListPage::buildPersonalContent()
{
    _personal = new QWidget;
    _personal->setObjectName(u"task-list-personal"_s);
    auto *personal = new QVBoxLayout(_personal);
    personal->setContentsMargins(0, 0, 0, 0);
    personal->setSpacing(14);
    // The bar starts from the bloc's present filter, so a page opened on an already filtered list
    // shows that filter.
    const TaskFilter filter = _bloc ? _bloc->state().filter : TaskFilter{};
    _viewSelector = new TaskListViewSelector(_mode, [this](TaskListViewMode mode) { setViewMode(mode); });
    // The bar does not filter the list itself. It sends the new filter to the bloc, and the
    // resulting state returns through onTaskState() to both the bar and the list.
    _filterBar = new TaskFilterBar(filter, [this](TaskFilter next) {
        if (_bloc)
            _bloc->add(TaskFilterChanged{std::move(next)});
    });
    // A plain QBoxLayout instead of a horizontal or vertical one, because arrange() switches its
    // direction when the page width crosses the limit.
    _controls = new QBoxLayout(QBoxLayout::TopToBottom);
    _controls->setSpacing(12);
    _controls->addWidget(wrapAnchor(u"tasks.views"_s, _config.guideScope, viewsCell()));
    _controls->addWidget(wrapAnchor(u"tasks.filters"_s, _config.guideScope, _filterBar));
    personal->addLayout(_controls);

    // Just the fixed texts and the icon are set here. refreshList() later reads this data back
    // from the card and fills in the numbers.
    ProgramQuickTrendCard::Data trend;
    trend.title = u"انجام کارها در ۷ روز"_s;
    trend.subtitle = u"یک نگاه سریع به تعداد کارهای تکمیل‌شده در هر روز"_s;
    trend.icon = u"task_alt_rounded"_s;
    trend.emptyText = u"هنوز ثبت نشده"_s;
    _trend = new ProgramQuickTrendCard(trend);
    personal->addWidget(_trend);

    auto *listRow = new QHBoxLayout;
    listRow->setSpacing(16);
    _panel = new TaskListPanel(_operations, _clock);
    _panel->setScrollArea(_scroll);
    // The stretch of 7 against 0 gives the list all width that the fixed-width details panel
    // leaves, and the full width when that panel is hidden.
    listRow->addWidget(_panel, 7, Qt::AlignTop);
    // Focus and status changes reuse the list's callbacks, so a completion from the panel records
    // the same undo as one from a row. Edit is wired anew because the panel passes an id where the
    // list passes a whole task.
    TaskDetailsPanel::Actions details;
    details.focus = _operations.focus;
    details.changeStatus = _operations.changeStatus;
    details.edit = [this](const QString &id) {
        if (_config.onEditTask)
            _config.onEditTask(id);
    };
    _details = new TaskDetailsPanel(std::move(details));
    listRow->addWidget(_details, 0, Qt::AlignTop);
    personal->addLayout(listRow);
    return _personal;
}

// Takes the filled scroll area as the body. The button made here is created regardless of width;
// arrange(), which runs afterwards, hides it in the wide layout.
void TaskListPage::buildScaffold()
{
    AppScaffoldOptions options;
    if (_config.showAppBar) {
        CompactPageAppBarOptions bar;
        bar.subtitle = u"کارهای شخصی، مشترک و همراه"_s;
        bar.helpTopicId = u"topic.tasks"_s;
        _appBar = new CompactPageAppBar(u"کارها"_s, std::move(bar));
        options.topBar = _appBar;
    }
    if (_config.showCreateButton) {
        _fab = new AppButton(AppButtonVariant::primary, u"کار جدید"_s, [this] { spawnReported(openCreateTask()); });
        _fab->setObjectName(u"task-list-fab"_s);
        _fab->setIconName(u"add_rounded"_s);
        _fab->setFullWidth(false);
        _fab->setFixedHeight(56);
        options.floatingButton = _fab;
    }
    auto *scaffold = new AppScaffold(_scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
}

// _selected is the copy taken at the click. The bloc's version with the same id is preferred, so
// the details follow later edits; the copy is used when there is no bloc or the lookup finds
// nothing.
std::optional<Task> TaskListPage::selectedTask() const
{
    if (!_selected)
        return std::nullopt;
    if (_bloc) {
        if (std::optional<Task> current = findTask(_bloc->state(), _selected->id()))
            return current;
    }
    return _selected;
}

AppButton *TaskListPage::floatingButton() const
{
    // isHidden() tells whether the button was hidden on purpose. isVisible() would also be false
    // while the page itself is not yet on screen.
    return _fab && !_fab->isHidden() ? _fab : nullptr;
}

bool TaskListPage::showsPartnerSurface() const
{
    return _partnerSurface && !_partnerSurface->isHidden();
}

int TaskListPage::bottomInset() const
{
    // The narrow layout needs the larger space so that the last row can be scrolled clear of the
    // floating button, which is 56 high.
    return _wide ? 30 : 110;
}

void TaskListPage::setViewMode(TaskListViewMode mode)
{
    _mode = mode;
    // The sub-scope belongs to the mode that shows everything. Leaving that mode resets it, so
    // going from unscheduled to another mode and back shows all tasks again, while choosing the
    // same mode twice keeps it.
    if (mode != TaskListViewMode::all)
        _allScope = TaskAllScope::all;
    _viewSelector->setCurrent(mode);
    refreshList();
}

void TaskListPage::setAllScope(TaskAllScope scope)
{
    _allScope = scope;
    refreshList();
}

void TaskListPage::setOwnershipScope(TaskOwnershipScope scope)
{
    _ownership = scope;
    // The selection was made in the scope being left, so it is dropped before the details are
    // drawn again.
    _selected.reset();
    refreshPartnerArea();
    refreshList();
}

void TaskListPage::select(const Task &task)
{
    // The narrow layout has no details panel, so a click opens the task through the configuration
    // and leaves the stored selection as it was.
    if (!_wide) {
        if (_config.onOpenTask)
            _config.onOpenTask(task.id());
        return;
    }
    _selected = task;
    refreshList();
}

void TaskListPage::changeStatus(const Task &task, TaskStatus status)
{
    // A move to completed stores the task with its former status, and showTaskFeedback() uses it
    // up with the next message. A move to another status clears it, so that message cannot offer
    // to undo an earlier completion. This must precede the event, whose outcome brings the
    // message.
    if (status == TaskStatus::completed) {
        if (task.status() != TaskStatus::completed)
            _undo = TaskPendingUndo{task, task.status()};
    } else {
        _undo.reset();
    }
    if (_bloc)
        _bloc->add(TaskStatusChangeRequested{task, status});
}

// The task is taken by value because a coroutine parameter held by reference could dangle while
// the dialog is open.
QCoro::Task<void> TaskListPage::confirmDelete(Task task)
{
    QPointer<TaskListPage> self(this);
    const bool confirmed = co_await showAppDeleteConfirmation(
        this, u"حذف «"_s + task.title() + u"»؟"_s,
        u"این کار از برنامه حذف می‌شود و امکان بازگردانی آن داخل برنامه وجود ندارد."_s,
        u"حذف کار"_s);
    // The page may have been destroyed during the wait, so self is tested before a member is
    // touched.
    if (!self || !confirmed || !self->_bloc)
        co_return;
    self->_bloc->add(TaskDeleteRequested{task.id()});
}

QCoro::Task<void> TaskListPage::showCompletedHistory()
{
    QPointer<TaskListPage> self(this);
    // A snapshot taken at opening. The sheet shows it unchanged, and the later lookup uses the
    // same list, so a chosen id is found even if the bloc's state has moved on.
    const QList<Task> tasks =
        TaskListSections::sortCompletedHistory(_bloc ? _bloc->state().completedTasks : QList<Task>{});
    OverlayHost *host = OverlayHost::of(this, true);
    // The sheet takes 78 percent of the host's height, or of the window's while the host has none.
    // A height of 1000 gives 780, which the wide layout cuts to 720.
    const int sheetHeight = int(std::lround((host && host->height() > 0 ? host->height() : window()->height()) * 0.78));
    OverlaySurfaceOptions surface;
    surface.barrierLabel = u"بستن"_s;
    AppSurfaceFrame *frame = nullptr;
    // The wide layout shows a centred dialog; the narrow one a draggable sheet that slides in and
    // gets its own dimming colour, black at 82 of 255.
    if (_wide) {
        frame = new AppSurfaceFrame(new TaskCompletedTasksSheet(tasks, std::min(sheetHeight, 720)), 26, false);
        surface.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::centredPlacement(area, panel, 720, 720);
        };
    } else {
        frame = new AppSurfaceFrame(new TaskCompletedTasksSheet(tasks, sheetHeight), 18, true);
        frame->setDraggable(true);
        surface.barrierColor = QColor(0, 0, 0, 82);
        surface.entrance = OverlayEntrance::sheet;
        surface.entranceDuration = std::chrono::milliseconds(260);
        surface.shadowBlur = 0;
        surface.placement = [](const QRect &area, QWidget *panel) {
            return dialog_detail::sheetPlacement(area, panel, 1.0);
        };
    }
    const std::any result = co_await host->open(frame, std::move(surface));
    if (!self)
        co_return;
    // The pointer form of any_cast gives null instead of throwing when the surface was closed
    // without a choice, for example by dismissing it.
    const auto *choice = std::any_cast<TaskCompletedTasksSheet::Choice>(&result);
    if (!choice)
        co_return;
    if (!choice->restore) {
        if (self->_config.onOpenTask)
            self->_config.onOpenTask(choice->taskId);
        co_return;
    }
    // The result carries just an id, but changeStatus() needs the whole task, also to work out the
    // status to go back to. Going through changeStatus() keeps the undo record right as well.
    for (const Task &task : tasks) {
        if (task.id() == choice->taskId) {
            self->changeStatus(task, TaskListItem::restoreStatus(task));
            break;
        }
    }
}

QCoro::Task<void> TaskListPage::openCreateTask()
{
    QPointer<TaskListPage> self(this);
    const std::optional<TaskPartnerState> partner =
        _partner ? std::optional<TaskPartnerState>(_partner->state()) : std::nullopt;
    // The question who the task is for makes sense just with a shared space that is not paused;
    // otherwise the personal path below is taken at once. The state was copied, so it cannot
    // change under this test.
    if (partner && partner->space && !partner->isPaused()) {
        const std::optional<TaskCreateTarget> target = co_await showTaskCreateChoiceSheet(this);
        // Closing the choice sheet without an answer creates nothing.
        if (!self || !target)
            co_return;
        if (*target == TaskCreateTarget::ours) {
            co_await showSharedTaskEditorSheet(self, self->_partner, std::nullopt, self->_clock);
            co_return;
        }
    }
    // Reached directly or after the choice sheet, where the page may have gone away, hence the
    // renewed test of self.
    if (self && self->_config.onCreateTask)
        self->_config.onCreateTask();
}

QCoro::Task<void> TaskListPage::refresh()
{
    return _pull->refresh();
}

bool TaskListPage::isRefreshing() const
{
    return _pull->isRefreshing();
}

AppDeferredBusyIndicator *TaskListPage::refreshIndicator() const
{
    return _pull->indicator();
}

QShortcut *TaskListPage::refreshShortcut() const
{
    return _pull->shortcut();
}

void TaskListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= wideWidth;
    // Plain resizing leaves the layout alone; work is done when the width limit is crossed or
    // nothing has been arranged yet. The list is refreshed too, since its compact flag and the
    // selection it gets depend on _wide.
    if (wide != _wide || !_arranged) {
        _wide = wide;
        arrange();
        refreshList();
    }
}

QWidget *TaskListPage::viewsCell()
{
    // With neither entry to offer, the selector itself is returned and no extra container is
    // built. Otherwise _board and _calendar are set just for the entries that have an action.
    if (!_config.onOpenBoard && !_config.onOpenCalendar)
        return _viewSelector;
    auto *cell = new QWidget;
    cell->setObjectName(u"task-list-views"_s);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_viewSelector);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto entry = [cell, row](const QString &label, const QString &icon, const std::function<void()> &action) {
        auto *button = new AppButton(AppButtonVariant::secondary, label, action, cell);
        button->setIconName(icon);
        button->setFullWidth(false);
        row->addWidget(button);
        return button;
    };
    if (_config.onOpenBoard)
        _board = entry(u"برد کانبان"_s, u"dashboard_rounded"_s, _config.onOpenBoard);
    if (_config.onOpenCalendar)
        _calendar = entry(u"تقویم کارها"_s, u"calendar_month_rounded"_s, _config.onOpenCalendar);
    row->addStretch(1);
    column->addLayout(row);
    return cell;
}

void TaskListPage::arrange()
{
    _arranged = true;
    _controls->setDirection(_wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Index 0 is the view selector and index 1 the filter bar. Side by side they share the width 5
    // to 4, so 900 pixels split into 500 and 400 if their size limits allow; stacked, the stretch
    // goes back to 0 and each keeps its natural height.
    _controls->setStretch(0, _wide ? 5 : 0);
    _controls->setStretch(1, _wide ? 4 : 0);
    _details->setVisible(_wide);
    if (_fab)
        _fab->setVisible(!_wide && _config.showCreateButton);
    // Starts from the present margins, so the top one set in the constructor survives.
    QMargins margins = _column->contentsMargins();
    margins.setBottom(bottomInset());
    margins.setLeft(_wide ? 24 : 16);
    margins.setRight(_wide ? 24 : 16);
    _column->setContentsMargins(margins);
}

void TaskListPage::refreshList()
{
    if (!_bloc)
        return;
    const TaskState &state = _bloc->state();
    TaskListPanelInputs inputs;
    inputs.state = state;
    // The narrow layout passes no selection but does not clear _selected, so the highlight and
    // details return when the page becomes wide again.
    inputs.selected = _wide ? selectedTask() : std::nullopt;
    inputs.compact = !_wide;
    inputs.mode = _mode;
    inputs.allScope = _allScope;
    if (_partner)
        inputs.partner = _partner->state();
    _panel->setInputs(std::move(inputs));
    _details->setTask(_wide ? selectedTask() : std::nullopt);

    // The seven days are worked out from the clock at each refresh, so the window moves on with
    // the date.
    const TaskTrendSnapshot snapshot = TaskTrendSnapshot::of(state, _clock->now());
    // Starting from the card's own data keeps the title, subtitle, icon and empty text given at
    // build time.
    ProgramQuickTrendCard::Data trend = _trend->data();
    trend.values = snapshot.values;
    trend.labels = snapshot.labels;
    trend.color = AppTheme::of(this).colorScheme.primary;
    trend.valueText = StringX::toPersianDigits(QString::number(snapshot.total)) + u" انجام"_s;
    trend.recordedCount = snapshot.recordedCount;
    _trend->setData(std::move(trend));
}

void TaskListPage::onTaskState()
{
    if (!_bloc)
        return;
    const TaskState state = _bloc->state();
    // Stores the new state and hands back the one before in a single step, so every comparison
    // below is between two successive states.
    const std::optional<TaskState> previous = std::exchange(_lastState, state);
    _filterBar->setFilter(state.filter);
    // With a partner, the refresh also waits for the partner data, so the tasks alone do not end
    // it here.
    if (_pull->isRefreshing() && !_partner && state.status != TaskViewStatus::loading)
        _pull->finish();
    if (!previous || listChanged(*previous, state))
        refreshList();
    if (!previous)
        return;
    // A mutation that ended in a failure is told like a message.
    if (previous->status == TaskViewStatus::saving && state.status == TaskViewStatus::failure) {
        showTaskFeedback(state, true);
        return;
    }
    // Each message is told once by its number, also one the same as the last.
    if (state.message && !state.message->isEmpty() && state.messageNumber != previous->messageNumber)
        showTaskFeedback(state, false);
}

void TaskListPage::showTaskFeedback(const TaskState &state, bool failure)
{
    // The undo is taken out whatever the outcome, so it is offered at most once and cannot attach
    // itself to a later, unrelated message.
    const std::optional<TaskPendingUndo> undo = std::exchange(_undo, std::nullopt);
    AppFeedbackShowOptions numbered;
    numbered.feedbackKey = u"tasks:message"_s;
    numbered.messageNumber = state.messageNumber;
    if (failure) {
        // A failure that is missing or has a blank text still gets a general sentence.
        const QString message = state.failure && !state.failure->message().trimmed().isEmpty()
                                    ? state.failure->message()
                                    : u"انجام این کار ممکن نشد."_s;
        AppFeedbackShowOptions options = numbered;
        options.tone = AppDynamicIslandTone::error;
        AppFloatingFeedback::show(infoIcon, message, options);
        return;
    }
    // Reading the message without a test relies on the caller, which passes failure as false just
    // when the message is set and not empty.
    const QString message = *state.message;
    // A completion is recognised by the wording of the bloc's message. Non-joiners are removed
    // from both sides, so the word matches whether or not it was written with one; changing that
    // word in the message would lose the haptic, the fixed text and the undo.
    if (withoutNonJoiners(message).contains(withoutNonJoiners(u"انجام‌شده"_s))) {
        AppHaptics::play(AppHapticKind::success);
        AppFeedbackShowOptions options = numbered;
        if (undo) {
            options.actionLabel = u"بازگردانی"_s;
            // The feedback may outlast the page, so its action holds a guarded pointer to the bloc
            // and not the page. It sends the event directly with the stored former status, which
            // also leaves _undo alone.
            QPointer<TaskBloc> bloc = _bloc;
            options.onAction = [bloc, undo] {
                if (bloc)
                    bloc->add(TaskStatusChangeRequested{undo->task, undo->status});
            };
        }
        AppFloatingFeedback::show(checkIcon, u"کار انجام شد"_s, options);
        return;
    }
    AppFloatingFeedback::show(infoIcon, message, numbered);
}

void TaskListPage::onPartnerState()
{
    if (!_partner)
        return;
    const TaskPartnerState &state = _partner->state();
    refreshPartnerArea();
    // The last texts are stored before clearMessages() runs. If clearing brings another state
    // change, that run stores the empty values and shows nothing, so there is no loop, and the
    // same text can be told again later. When both are present, the error wins over the notice.
    if (state.errorMessage != _lastPartnerError || state.noticeMessage != _lastPartnerNotice) {
        _lastPartnerError = state.errorMessage;
        _lastPartnerNotice = state.noticeMessage;
        const bool error = state.errorMessage && !state.errorMessage->isEmpty();
        const bool notice = state.noticeMessage && !state.noticeMessage->isEmpty();
        if (error || notice) {
            AppFeedbackShowOptions options;
            options.feedbackKey = QString::fromUtf16(taskPartnerMessageKey);
            options.messageNumber = state.messageNumber;
            if (error)
                AppFloatingFeedback::show(infoIcon, *state.errorMessage, options);
            else
                AppFloatingFeedback::show(checkIcon, *state.noticeMessage, options);
            _partner->clearMessages();
        }
    }
    // The rows' partner visibility follows the partner state.
    refreshList();
}

void TaskListPage::refreshPartnerArea()
{
    const TaskPartnerState state = _partner ? _partner->state() : TaskPartnerState{};
    _ownershipSelector->setState(_ownership, state);
    _ownershipSelector->setVisible(state.space.has_value());
    _ownershipGap->setVisible(state.space.has_value());
    // A disconnected partner falls back to the personal content without changing _ownership, so
    // the chosen scope is back in force after reconnecting.
    const bool personal =
        !_partner || _ownership == TaskOwnershipScope::personal || state.status == TaskPartnerStatus::disconnected;
    _personal->setVisible(personal);
    if (personal) {
        if (_partnerSurface)
            _partnerSurface->hide();
        return;
    }
    // The surface is built the first time it is needed and afterwards just hidden and shown. An
    // existing one is given a new scope only when it differs.
    if (!_partnerSurface) {
        _partnerSurface = new TaskPartnerSurface(_partner, _ownership, _clock, _scopeStack);
        _scopeStack->layout()->addWidget(_partnerSurface);
    } else if (_partnerSurface->scope() != _ownership) {
        _partnerSurface->setScope(_ownership);
    }
    _partnerSurface->show();
}

} // namespace vevuvi
