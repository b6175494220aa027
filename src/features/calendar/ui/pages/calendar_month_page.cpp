/*
 * Shows a month grid with the selected day's timeline, or the day planner, from calendar, task,
 * habit, fitness, partner and education data. The selected day, the month start and the calendar
 * system are the page's own state; navigation changes them, asks the sources for the new month and
 * calls rebuild(). The sources answer by changing their state, which queues one more rebuild.
 * rebuild() reads all of them afresh, merges them into one item list and hands it to the view.
 * Clicks on items go back out through openItem() and toggleItem(), which call the page's actions
 * or send events to the machines.
 */
#include "features/calendar/ui/pages/calendar_month_page.h"

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/state_machine.h"
#include "core/shell_contracts/route_wiring.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/presentation/models/calendar_month_math.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/ui/sheets/calendar_partner_sheets.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"
#include "features/calendar/ui/widgets/month_calendar.h"
#include "features/calendar/ui/widgets/program_schedule_view.h"
#include "features/calendar/ui/widgets/selected_day_timeline_panel.h"
#include "features/education/domain/education_study_session.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "features/tasks/presentation/models/task_list_sections.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// The page width in pixels from which grid and timeline stand side by side.
constexpr int kWide = 1024;

// Without a guide scope the child itself comes back, otherwise a wrapper around it. Callers must
// put the returned widget in the layout, not the child.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child, QWidget *parent)
{
    if (!scope)
        return child;
    return new AppGuideAnchor(id, scope, child, parent);
}

// Auto-exclusive buttons exclude each other among siblings, so the segments of one choice need the
// same parent.
QPushButton *segment(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CalendarMonthPage::CalendarMonthPage(CalendarPageInputs inputs, CalendarMonthPageMachines machines, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _m(std::move(machines))
{
    setObjectName(u"calendarMonthPage"_s);
    // Day and month are set before anything else, because start() asks for the month's range and
    // rebuild() draws it.
    _selected = CalendarMonthMath::dayOf(now());
    _monthStart = CalendarMonthMath::startOfMonth(_selected, _system);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (_inputs.showAppBar)
        outer->addWidget(buildAppBar());
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(_scroll);
    content->setMaximumWidth(1600);
    auto *column = new QVBoxLayout(content);
    // The planner keeps its own margins.
    if (_inputs.programScheduleMode)
        column->setContentsMargins(0, 0, 0, 0);
    else
        column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    if (_inputs.programScheduleMode) {
        _planner = new ProgramScheduleView(content);
        column->addWidget(_planner);
        // The planner leaves this layout empty, but relayout() uses _split without a null check,
        // so it must exist in both modes.
        _split = new QBoxLayout(QBoxLayout::TopToBottom);
        column->addLayout(_split);
    } else {
        column->addWidget(anchored(u"calendar.navigation"_s, _inputs.context.guideScope, buildToolbar(), content));
        column->addWidget(buildLegend());

        _grid = new MonthCalendar(content);
        // On a narrow page the timeline lies below the grid, so a picked day would change
        // something that may be out of view.
        _grid->setOnDaySelected([this](const DateTime &day) {
            selectDate(day);
            if (!_wide)
                scrollToTimeline();
        });
        _timeline = new SelectedDayTimelinePanel(content);
        _timeline->setActions([this](const CalendarDayItem &item) { openItem(item); },
                              [this](const CalendarDayItem &item) { toggleItem(item); });
        _split = new QBoxLayout(QBoxLayout::TopToBottom);
        _split->setSpacing(16);
        _split->addWidget(anchored(u"calendar.grid"_s, _inputs.context.guideScope, _grid, content), 4, Qt::AlignTop);
        // Either the guide wrapper or the panel itself; scrollToTimeline() measures its position.
        _timelineAnchor = anchored(u"calendar.timeline"_s, _inputs.context.guideScope, _timeline, content);
        _split->addWidget(_timelineAnchor, 6);
        column->addLayout(_split);
    }
    column->addStretch(1);
    auto *centre = new QWidget(_scroll);
    // With an ignored width hint the scroll area fits this widget to its viewport, so wide content
    // does not stretch the page sideways.
    centre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addWidget(content, 1, Qt::AlignTop);
    _scroll->setWidget(centre);
    outer->addWidget(_scroll, 1);

    // Machines that change in one turn share one rebuild.
    const auto rebuildLater = [this] { rebuildSoon(); };
    // Messages are shown at once and not in the queued rebuild, since the state may have changed
    // again by then.
    if (_m.calendar)
        connect(_m.calendar.get(), &StateMachineBase::changed, this, [this] {
            showMessages();
            rebuildSoon();
        });
    if (_m.tasks)
        connect(_m.tasks.get(), &AllTasksHolder::changed, this, rebuildLater);
    if (_m.habits)
        connect(_m.habits.get(), &StateMachineBase::changed, this, rebuildLater);
    if (_inputs.routineCalendar)
        connect(_inputs.routineCalendar.get(), &StateMachineBase::changed, this, rebuildLater);
    // The button is updated at once too, so it is disabled as soon as a save begins. In planner
    // mode rebuild() returns before it reaches the button, which leaves the update to this
    // handler.
    if (_inputs.partner)
        connect(_inputs.partner.get(), &StateMachineBase::changed, this, [this] {
            showMessages();
            showSharedButton();
            rebuildSoon();
        });
    // Runs after the connections, so a state change made during the first requests already reaches
    // the handlers. The direct rebuild() then fills the page without waiting for an answer.
    start();
    relayout();
    rebuild();
}

CalendarMonthPage::~CalendarMonthPage() = default;

// Without a clock service the system time is used; either way the result is local, as the day
// comparisons expect.
DateTime CalendarMonthPage::now() const
{
    return _m.clock ? _m.clock->now().toLocal() : DateTime::now();
}

QWidget *CalendarMonthPage::buildAppBar()
{
    CompactPageAppBarOptions options;
    options.subtitle = u"تقویم ماهانه و تایم‌لاین هر روز"_s;
    options.icon = u"calendar_month_rounded"_s;
    options.helpTopicId = u"topic.calendar"_s;
    // Icons with their names as tooltips, so the bar fits a phone's width.
    _sharedButton = new QPushButton;
    _sharedButton->setToolTip(u"برنامه مشترک جدید"_s);
    _sharedButton->setAccessibleName(u"برنامه مشترک جدید"_s);
    _sharedButton->setIcon(AppIcons::icon(u"groups_rounded"_s, schemeOf(this).primary, 20));
    _sharedButton->setFlat(true);
    connect(_sharedButton, &QPushButton::clicked, this, [this] { createShared(); });
    _syncButton = new QPushButton;
    _syncButton->setToolTip(u"همگام‌سازی"_s);
    _syncButton->setAccessibleName(u"همگام‌سازی"_s);
    _syncButton->setIcon(AppIcons::icon(u"sync_rounded"_s, schemeOf(this).primary, 20));
    _syncButton->setFlat(true);
    // Without a sync action the button stays visible but disabled.
    _syncButton->setEnabled(bool(_inputs.openCalendarSync));
    connect(_syncButton, &QPushButton::clicked, this, [this] {
        if (_inputs.openCalendarSync)
            _inputs.openCalendarSync();
    });
    options.actions = {_sharedButton, _syncButton};
    return new CompactPageAppBar(u"تقویم"_s, options, this);
}

QWidget *CalendarMonthPage::buildToolbar()
{
    auto *bar = new QWidget(this);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto *first = new QHBoxLayout;
    _persian = segment(u"شمسی"_s, bar);
    _gregorian = segment(u"میلادی"_s, bar);
    _persian->setChecked(true);
    // Listens to clicked and not to toggled: rebuild() calls setChecked() on both buttons, which
    // emits toggled and would lead back into changeSystem().
    connect(_persian, &QPushButton::clicked, this, [this] { changeSystem(DateCalendarSystem::persian); });
    connect(_gregorian, &QPushButton::clicked, this, [this] { changeSystem(DateCalendarSystem::gregorian); });
    first->addWidget(_persian);
    first->addWidget(_gregorian);
    first->addStretch(1);
    _todayButton = new QToolButton(bar);
    _todayButton->setToolTip(u"رفتن به امروز"_s);
    _todayButton->setAccessibleName(u"رفتن به امروز"_s);
    _todayButton->setIcon(AppIcons::icon(u"today_rounded"_s, schemeOf(this).primary, 22));
    connect(_todayButton, &QToolButton::clicked, this, [this] {
        goToToday();
        if (!_wide)
            scrollToTimeline();
    });
    first->addWidget(_todayButton);
    rows->addLayout(first);

    auto *second = new QHBoxLayout;
    // Under right-to-left the previous month lies to the right, so the two arrows swap their
    // icons. The direction is read once, when the toolbar is built.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto *previous = new QToolButton(bar);
    previous->setToolTip(u"ماه قبل"_s);
    previous->setAccessibleName(u"ماه قبل"_s);
    previous->setIcon(
        AppIcons::icon(rtl ? u"chevron_right_rounded"_s : u"chevron_left_rounded"_s, schemeOf(this).onSurface, 24));
    connect(previous, &QToolButton::clicked, this, [this] { changeMonth(-1); });
    auto *next = new QToolButton(bar);
    next->setToolTip(u"ماه بعد"_s);
    next->setAccessibleName(u"ماه بعد"_s);
    next->setIcon(
        AppIcons::icon(rtl ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s, schemeOf(this).onSurface, 24));
    connect(next, &QToolButton::clicked, this, [this] { changeMonth(1); });
    _title = new QLabel(bar);
    _title->setTextFormat(Qt::PlainText);
    _title->setAlignment(Qt::AlignCenter);
    QFont f = _title->font();
    f.setPixelSize(22);
    f.setBold(true);
    _title->setFont(f);
    second->addWidget(previous);
    second->addWidget(_title, 1);
    second->addWidget(next);
    rows->addLayout(second);
    return bar;
}

QWidget *CalendarMonthPage::buildLegend()
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The height is fixed and the vertical bar is off, so on a narrow page the chips scroll
    // sideways in one row.
    scroll->setFixedHeight(40);
    auto *row = new QWidget(scroll);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    // Six types get a chip. Shared events, partner events and education items appear in the
    // calendar without an entry here.
    for (CalendarDayItemType type : {CalendarDayItemType::task, CalendarDayItemType::habit,
                                     CalendarDayItemType::calendarEvent, CalendarDayItemType::fitnessRoutine,
                                     CalendarDayItemType::fitnessActivity, CalendarDayItemType::fitnessWorkout}) {
        const QColor color = calendarTypeColor(type, this);
        const QString label = calendarDayItemTypeLabel(type);
        _legend << label;
        auto *chip = new QLabel(row);
        chip->setTextFormat(Qt::RichText);
        // The chip is rich text for the sake of the coloured dot, so the label is escaped to keep
        // its characters from being read as markup.
        chip->setText(u"<span style=\"color:%1\">●</span>&nbsp;%2"_s.arg(color.name(), label.toHtmlEscaped()));
        QColor background = color;
        background.setAlphaF(0.1);
        // HexArgb keeps the 10 percent opacity in the colour's name; the plain name would drop it
        // and paint a solid chip.
        chip->setStyleSheet(u"QLabel { background: %1; border-radius: 12px; padding: 4px 10px; }"_s.arg(
            background.name(QColor::HexArgb)));
        h->addWidget(chip);
    }
    h->addStretch(1);
    scroll->setWidget(row);
    return scroll;
}

// Makes the first requests. It differs from requestRange() in that the partner load is not silent
// and so may show its loading state, and in that it also starts the tasks, the habits, the
// education data and the partner's live refresh.
void CalendarMonthPage::start()
{
    _started = true;
    const auto [start, end] = CalendarMonthMath::monthBounds(_monthStart, _system);
    ++_rangeRequests;
    if (_m.sendCalendar)
        _m.sendCalendar(CalendarRangeChanged{start, end});
    if (_inputs.partner) {
        spawnReported(_inputs.partner->loadRange(start, end, false));
        _inputs.partner->startAutoRefresh();
    }
    sendToMachine(_inputs.routineCalendar, FitnessRoutineCalendarRangeChanged{start, end});
    if (_m.sendTask)
        _m.sendTask(TaskStarted{});
    if (_m.sendHabit)
        _m.sendHabit(HabitStarted{_selected});
    bindEducation();
}

void CalendarMonthPage::bindEducation()
{
    // Drops an earlier subscription first, so that binding again does not leave two listeners, and
    // so that a page without education keeps none.
    _educationChanges = {};
    if (!_m.education)
        return;
    if (_m.bus) {
        QPointer<CalendarMonthPage> self(this);
        _educationChanges = _m.bus->on<EducationDataChangedEvent>().listen(
            [self](const EducationDataChangedEvent &) { spawnBestEffort(loadEducation(self)); });
    }
    // The event announces later changes, so the present setup has to be loaded once here.
    spawnBestEffort(loadEducation(QPointer<CalendarMonthPage>(this)));
}

// Static, because the page can be destroyed while the load is suspended. The QPointer is tested on
// entry and again after the wait, before the page is touched.
QCoro::Task<void> CalendarMonthPage::loadEducation(QPointer<CalendarMonthPage> page)
{
    if (!page || !page->_m.education)
        co_return;
    // The local copy keeps the loader alive through the wait even if the page, with its own
    // reference, goes away.
    const std::shared_ptr<GetEducationSetup> load = page->_m.education;
    // A failure keeps the setup shown.
    EducationSetup setup = co_await (*load)();
    if (!page)
        co_return;
    page->_education = std::move(setup);
    page->rebuild();
}

// Asks the range-based sources for the shown month, so _monthStart and _system must already hold
// their new values. The partner load is silent, which keeps the present events on screen while the
// new ones arrive.
void CalendarMonthPage::requestRange()
{
    const auto [start, end] = CalendarMonthMath::monthBounds(_monthStart, _system);
    ++_rangeRequests;
    if (_m.sendCalendar)
        _m.sendCalendar(CalendarRangeChanged{start, end});
    sendToMachine(_inputs.routineCalendar, FitnessRoutineCalendarRangeChanged{start, end});
    if (_inputs.partner)
        spawnReported(_inputs.partner->loadRange(start, end, true));
}

void CalendarMonthPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Another calendar screen may have narrowed the shared span: ask for the month again.
    if (_shownOnce)
        requestRange();
    // The first show asks for nothing, because the constructor has already done so through
    // start(); each later one repeats the request.
    _shownOnce = true;
}

void CalendarMonthPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CalendarMonthPage::relayout()
{
    const bool wide = width() >= kWide;
    const QBoxLayout::Direction direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Resizing calls this for each new size, but the layout changes just where the limit is
    // crossed: going from 1023 to 1024 pixels puts the two parts side by side.
    if (wide == _wide && _split->direction() == direction)
        return;
    _wide = wide;
    // Grid first in reading order (the layout mirrors it to the right under right-to-left).
    // What is shown does not depend on the width: nothing to rebuild.
    _split->setDirection(direction);
}

// Leaves _monthStart alone, so a picked day outside the shown month does not turn the page, and no
// new range is needed.
void CalendarMonthPage::selectDate(const DateTime &date)
{
    _selected = CalendarMonthMath::dayOf(date);
    if (_m.sendHabit)
        _m.sendHabit(HabitDateChanged{_selected});
    rebuild();
}

void CalendarMonthPage::goToToday()
{
    const DateTime today = CalendarMonthMath::dayOf(now());
    _selected = today;
    const DateTime month = CalendarMonthMath::startOfMonth(today, _system);
    // When today lies in the month already shown, the loaded data still fits and no request goes
    // out.
    const bool changed = month != _monthStart;
    _monthStart = month;
    if (_m.sendHabit)
        _m.sendHabit(HabitDateChanged{today});
    if (changed)
        requestRange();
    rebuild();
}

void CalendarMonthPage::changeMonth(int delta)
{
    _monthStart = CalendarMonthMath::shiftMonth(_monthStart, _system, delta);
    // The first day of the new month becomes the selected one, so the timeline does not go on
    // showing a day of the month just left.
    _selected = _monthStart;
    if (_m.sendHabit)
        _m.sendHabit(HabitDateChanged{_selected});
    requestRange();
    rebuild();
}

void CalendarMonthPage::changeSystem(DateCalendarSystem system)
{
    // Choosing the system already in use changes no date and loads nothing; rebuild() sets the
    // segments' checks from _system again.
    if (system == _system) {
        rebuild();
        return;
    }
    _system = system;
    // Worked out from the selected day, not from the old month start, because months of the two
    // systems overlap in part. With 10 June 2025 selected, the Jalali month starts on 22 May;
    // taking the Gregorian month of that date would show May and lose the selected day.
    _monthStart = CalendarMonthMath::startOfMonth(_selected, system);
    requestRange();
    rebuild();
}

void CalendarMonthPage::createShared()
{
    // A set onCreateShared takes the place of the built-in editor. Without it and without a
    // partner cubit the call does nothing.
    if (onCreateShared)
        onCreateShared();
    else if (_inputs.partner)
        spawnReported(showSharedEventEditor(this, std::nullopt, _selected, _inputs.partner));
}

void CalendarMonthPage::selectProgramDate(const DateTime &date)
{
    // Unlike selectDate(), this moves the month along with the day, as a week in the planner can
    // cross a month's end. The data is asked for again when the month really differs.
    _selected = CalendarMonthMath::dayOf(date);
    const DateTime month = CalendarMonthMath::startOfMonth(_selected, _system);
    const bool changed = month != _monthStart;
    _monthStart = month;
    if (_m.sendHabit)
        _m.sendHabit(HabitDateChanged{_selected});
    if (changed)
        requestRange();
    rebuild();
}

// Chooses the target by item type. An action that was not supplied makes the click do nothing,
// except for shared and partner events, which fall back to the page's own sheets.
void CalendarMonthPage::openItem(const CalendarDayItem &item)
{
    switch (item.type) {
    case CalendarDayItemType::task:
        if (_inputs.openTask)
            _inputs.openTask(item.sourceId);
        return;
    case CalendarDayItemType::habit:
        if (_inputs.openHabit)
            _inputs.openHabit(item.sourceId);
        return;
    case CalendarDayItemType::calendarEvent:
        // Plain calendar events have no target to open.
        return;
    case CalendarDayItemType::sharedEvent:
        if (onSharedEvent)
            onSharedEvent(item);
        else
            spawnReported(openSharedEventSheet(this, item.sourceId, _selected, _inputs.partner));
        return;
    case CalendarDayItemType::partnerEvent:
        if (onPartnerEvent)
            onPartnerEvent(item);
        else
            spawnReported(showPartnerEventSheet(this, item));
        return;
    case CalendarDayItemType::fitnessRoutine:
        if (_inputs.openRoutines)
            _inputs.openRoutines();
        return;
    case CalendarDayItemType::fitnessActivity:
    case CalendarDayItemType::fitnessWorkout:
        if (_inputs.openFitnessHistory)
            _inputs.openFitnessHistory();
        return;
    default:
        // Checks for education explicitly, so a type that is neither listed above nor education is
        // ignored.
        if (item.isEducation() && _inputs.openEducation)
            _inputs.openEducation();
        return;
    }
}

void CalendarMonthPage::toggleItem(const CalendarDayItem &item)
{
    if (item.type == CalendarDayItemType::task) {
        // The item is a display copy, so the task itself is fetched by its id; one that is no
        // longer held cannot be toggled.
        const Task *task = _m.tasks ? _m.tasks->find(item.sourceId) : nullptr;
        if (!task || !_m.sendTask)
            return;
        // An open task becomes completed. A completed one goes back to planned if it has a
        // scheduled time and to the inbox if it has none.
        TaskStatus status = TaskStatus::completed;
        if (task->status() == TaskStatus::completed)
            status = task->scheduledAt() ? TaskStatus::planned : TaskStatus::inbox;
        _m.sendTask(TaskStatusChangeRequested{*task, status});
        return;
    }
    if (item.type == CalendarDayItemType::habit && _m.habits && _m.sendHabit) {
        const QList<Habit> &habits = _m.habits->state().habits;
        // A habit missing from the loaded list is ignored, so no toggle is sent for an item that
        // has outlived its habit.
        const bool loaded = std::any_of(habits.cbegin(), habits.cend(),
                                        [&](const Habit &habit) { return habit.id() == item.sourceId; });
        if (!loaded)
            return;
        // The item's own day (a 23:50 habit shown on the next day still records its day), and a
        // done habit steps back.
        _m.sendHabit(
            HabitToggleRequested{item.sourceId, CalendarMonthMath::dayOf(item.start), item.isCompleted ? -1 : 1});
    }
}

void CalendarMonthPage::showMessages()
{
    if (_m.calendar) {
        // Each message is told once by its number, also one the same as the last.
        const CalendarState &state = _m.calendar->state();
        if (state.messageNumber != _lastCalendarMessageNumber) {
            // Stored before the text is looked at, so a number with an empty message also counts
            // as dealt with.
            _lastCalendarMessageNumber = state.messageNumber;
            if (state.message && !state.message->isEmpty()) {
                SnackBarRequest bar;
                bar.text = *state.message;
                bar.messageNumber = state.messageNumber;
                AppFeedbackMessenger::of(this).showSnackBar(bar);
            }
        }
    }
    if (_inputs.partner) {
        const CalendarPartnerState &s = _inputs.partner->state();
        // If both are set, the error is the one shown.
        const std::optional<QString> text = s.errorMessage ? s.errorMessage : s.noticeMessage;
        if (text && !text->isEmpty()) {
            AppFloatingFeedback::show(s.errorMessage ? u"info_outline_rounded"_s : u"check_circle_rounded"_s, *text);
            // Shown once; the cleared state comes back through this handler with nothing to show.
            QPointer<CalendarMonthPage> self(this);
            // Clearing changes the state and signals again, so it waits until the handler of the
            // present change has returned. By then the page may be gone or the cubit closed, which
            // is why both are tested again.
            QTimer::singleShot(0, this, [self] {
                if (self && self->_inputs.partner && !self->_inputs.partner->isClosed())
                    self->_inputs.partner->clearMessages();
            });
        }
    }
}

void CalendarMonthPage::scrollToTimeline()
{
    QPointer<CalendarMonthPage> self(this);
    // Waits one turn of the event loop, so layout work queued by the rebuild can finish before the
    // position is measured.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->_timelineAnchor)
            return;
        QScrollBar *bar = self->_scroll->verticalScrollBar();
        // Leaves 4 percent of the viewport free above the timeline: at a position of 700 in an
        // 800-pixel viewport the target is 700 - 32 = 668. The clamp keeps the target within the
        // bar's range when the content is short.
        const int target = std::clamp(self->_timelineAnchor->mapTo(self->_scroll->widget(), QPoint(0, 0)).y()
                                          - int(self->_scroll->viewport()->height() * 0.04),
                                      bar->minimum(), bar->maximum());
        const auto duration = AppMotionPolicy::effectiveDuration(self, 260ms);
        // A zero duration means no motion, so the bar jumps straight to the target.
        if (duration.count() == 0) {
            bar->setValue(target);
            return;
        }
        auto *animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(int(duration.count()));
        animation->setEndValue(target);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        // The animation deletes itself when it ends; as a child of the bar it also goes with the
        // bar if the page closes first.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Merges several changes into one rebuild: the first sets the flag and queues the call, and
// further ones before it runs return at once.
void CalendarMonthPage::rebuildSoon()
{
    if (_rebuildQueued)
        return;
    _rebuildQueued = true;
    // With the page as the context object, Qt drops the queued call if the page is destroyed
    // first. The flag is tested again inside because a direct rebuild() may have cleared it
    // meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_rebuildQueued)
                rebuild();
        },
        Qt::QueuedConnection);
}

void CalendarMonthPage::rebuild()
{
    // A rebuild now also answers one that was queued.
    _rebuildQueued = false;
    ++_rebuilds;
    const auto [start, end] = CalendarMonthMath::monthBounds(_monthStart, _system);
    // Each source is optional; one that is absent leaves its part empty, and the others are still
    // shown.
    CalendarItemSources sources;
    if (_m.calendar)
        sources.events = _m.calendar->state().events;
    if (_m.tasks)
        sources.tasks = _m.tasks->tasks();
    if (_m.habits) {
        sources.habits = _m.habits->state().habits;
        sources.completions = _m.habits->state().completions;
    }
    if (_inputs.routineCalendar)
        sources.fitness = _inputs.routineCalendar->state();
    if (_inputs.partner)
        sources.partner = _inputs.partner->state();
    sources.education = _education;
    // The merged list covers the shown month, up to but not including the first day of the next
    // one.
    _items = buildCalendarDayItems({start, end}, sources);

    const DateTime current = now();
    // In planner mode the month widgets used further down were not built, so this branch has to
    // return before them.
    if (_planner) {
        ProgramScheduleInputs in;
        in.selectedDate = _selected;
        in.items = _items;
        in.now = current;
        // Taken from the full task list and not from _items, because a task without a date has no
        // day to be placed on.
        if (_m.tasks)
            in.unscheduledTasks = TaskListSections::fromTasks(_m.tasks->tasks(), current).unscheduled();
        in.onDateSelected = [this](const DateTime &date) { selectProgramDate(date); };
        in.onOpenItem = [this](const CalendarDayItem &item) { openItem(item); };
        in.onToggleItem = [this](const CalendarDayItem &item) { toggleItem(item); };
        in.onSync = _inputs.openCalendarSync;
        // The action stays empty while the partner space is absent, paused or busy. A partner
        // change queues a rebuild, which sets it again once creating is possible.
        if (_inputs.partner && _inputs.partner->state().canCreateShared()) {
            in.onCreateShared = [this] { createShared(); };
        }
        in.onOpenTask = _inputs.openTask;
        _planner->setInputs(std::move(in));
        return;
    }
    _title->setText(CalendarMonthMath::monthTitle(_monthStart, _system));
    _persian->setChecked(_system == DateCalendarSystem::persian);
    _gregorian->setChecked(_system == DateCalendarSystem::gregorian);
    _grid->setMonth(_monthStart, _system, _items, _selected, current);
    const bool isToday = CalendarMonthMath::sameDay(_selected, current);
    // Stays empty when today is already selected, so the panel gets no action for going there.
    std::function<void()> today;
    if (!isToday) {
        today = [this] {
            goToToday();
            if (!_wide)
                scrollToTimeline();
        };
    }
    // The grid has placed the month's items by day; a day outside it is walked for itself.
    const QList<CalendarDayItem> dayItems =
        _grid->cellOf(_selected) ? _grid->itemsOn(_selected) : calendarItemsOn(_items, _selected);
    _timeline->setDay(_selected, _system, dayItems, current, today);
    showSharedButton();
}

void CalendarMonthPage::showSharedButton()
{
    if (!_sharedButton)
        return;
    // Without a partner cubit a default state stands in; it has no space, so the button is hidden.
    const CalendarPartnerState partner = _inputs.partner ? _inputs.partner->state() : CalendarPartnerState{};
    // No space or a paused one hides the button, while a running load or save merely disables it,
    // so it does not vanish and return with each refresh.
    _sharedButton->setVisible(partner.space && !partner.isPaused());
    _sharedButton->setEnabled(!partner.isBusy());
}

} // namespace vevuvi
