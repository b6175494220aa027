/*
 * Turns tasks, habits, calendar events and education data into the day's timeline, a now-and-next
 * card and, in the wide layout, a second panel for entries without a time. Data flows one way: a
 * change in a source leads to rebuild(), which recomputes the lists and replaces the whole content
 * widget. Taps flow back as requests through the send callbacks or as navigation through the
 * inputs, and a new state appears once its source reports it. The day is read from the clock in
 * the constructor, before anything is requested for it. The classes at the end paint the timeline:
 * the animated tick, the current-time marker and the entry row.
 */
#include "features/dashboard/ui/today_schedule_section.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/state_machine.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"
#include "features/dashboard/presentation/today_schedule_model.h"
#include "features/dashboard/ui/today_schedule_layouts.h"
#include "features/education/domain/education_study_session.h"
#include "features/goals/ui/widgets/goal_reference_label.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Limits on the timeline rows, not on the counts shown. A day with 8 items lists 3 in the compact
// layout and 6 in the workspace, while both headings say 8.
constexpr int kCompactEntries = 3;
constexpr int kWorkspaceEntries = 6;
// The smallest section width, in logical pixels, at which the two workspace panels stand next to
// each other: 560 is side by side, 559 is stacked.
constexpr int kSideBySide = 560;
// The animation value at which the tick node changes from an outline to a filled circle. toggle()
// ends its first stage exactly here, so the fill starts with the second stage.
constexpr double kCheckedFrom = 0.52;

// tasks() returns a reference, so the empty case needs a list that outlives the call.
const QList<Task> kNoTasks;

QLabel *plain(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The same list object (implicitly shared), not merely equal contents.
template <typename T>
bool sameList(const QList<T> &a, const QList<T> &b)
{
    // Comparing addresses costs the same for any length. A separately built list with equal
    // contents counts as different, which at worst causes one extra rebuild; two default-made
    // empty lists count as the same.
    return a.size() == b.size() && a.constData() == b.constData();
}

// The key is built from the item's id, so pills for two different tasks carry different keys and
// do not share a dedupe window.
AppFeedbackShowOptions successPill(const QString &key)
{
    AppFeedbackShowOptions options;
    options.tone = AppDynamicIslandTone::success;
    options.duration = 1650ms;
    options.feedbackKey = key;
    options.dedupeWindow = 800ms;
    return options;
}

} // namespace

TodayScheduleSection::TodayScheduleSection(TodayScheduleInputs inputs, TodayScheduleMachines machines, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _machines(std::move(machines))
{
    // A missing clock is replaced before the first call of now(), which dereferences it without a
    // test.
    if (!_machines.clock)
        _machines.clock = SystemClockService::shared();
    _day = todayScheduleDay(now());
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(0, 0, 0, 0);
    // The requests go out before watch() connects. Changes made while they are being sent do not
    // cause rebuilds of their own; the rebuild() at the end of the constructor reads the result.
    if (_machines.sendTask)
        _machines.sendTask(TaskStarted{});
    if (_machines.sendHabit)
        _machines.sendHabit(HabitStarted{_day});
    if (_machines.sendCalendar)
        _machines.sendCalendar(CalendarStarted{_day});
    watch();
    // reloadEducation() can call rebuild(), so this has to come after _root has been created.
    bindEducation();
    rebuild();
}

TodayScheduleSection::~TodayScheduleSection() = default;

void TodayScheduleSection::setInputs(TodayScheduleInputs inputs)
{
    // Both comparisons must run before the move below, which overwrites the old inputs.
    const bool education = inputs.educationSetup != _inputs.educationSetup || inputs.eventBus != _inputs.eventBus;
    const bool layout = inputs.wide != _inputs.wide;
    _inputs = std::move(inputs);
    if (education)
        bindEducation();
    // Only a change of layout forces a rebuild here. New navigation callbacks need none, because
    // the widgets' lambdas read _inputs at the moment of the tap.
    if (layout)
        rebuild();
}

DateTime TodayScheduleSection::now() const
{
    return _machines.clock->now();
}

const QList<Task> &TodayScheduleSection::tasks() const
{
    return _machines.tasks ? _machines.tasks->tasks() : kNoTasks;
}

// Subscribes to the sources that were supplied. The section is the context object of the
// connections, so Qt drops them when it is destroyed.
void TodayScheduleSection::watch()
{
    if (_machines.calendar) {
        _seenEvents = _machines.calendar->state().events;
        connect(_machines.calendar.get(), &StateMachineBase::changed, this, [this] {
            // The machine's signal covers its whole state, so the list is compared with the one
            // last shown, and changes that leave the events alone do not rebuild the page.
            const QList<CalendarEvent> &events = _machines.calendar->state().events;
            if (!sameList(events, _seenEvents))
                rebuild();
        });
    }
    if (_machines.habits) {
        connect(_machines.habits.get(), &StateMachineBase::changed, this, [this] {
            const HabitState &s = _machines.habits->state();
            // Both lists matter: a new completion leaves the habits untouched but moves the tick.
            if (!sameList(s.habits, _seenHabits) || !sameList(s.completions, _seenCompletions))
                rebuild();
        });
    }
    // No comparison here: a signal from the task holder rebuilds directly.
    if (_machines.tasks)
        connect(_machines.tasks.get(), &AllTasksHolder::changed, this, [this] { rebuild(); });
}

void TodayScheduleSection::bindEducation()
{
    // The previous handle is replaced first, so the section does not keep a subscription to an old
    // bus when the new inputs have no bus or no setup loader.
    _educationChanges = {};
    if (_inputs.educationSetup && _inputs.eventBus) {
        // The listener holds a QPointer instead of this, so an event delivered after the section
        // is gone reaches reloadEducation() with null and ends there.
        QPointer<TodayScheduleSection> self(this);
        _educationChanges = _inputs.eventBus->on<EducationDataChangedEvent>().listen(
            [self](const EducationDataChangedEvent &) { spawnBestEffort(reloadEducation(self)); });
    }
    // Runs even without a loader, since that is the path that clears education data left from the
    // earlier inputs.
    spawnBestEffort(reloadEducation(QPointer<TodayScheduleSection>(this)));
}

// Takes the section as a QPointer parameter, which is stored in the coroutine frame and turns null
// if the widget is destroyed while the load is pending.
QCoro::Task<void> TodayScheduleSection::reloadEducation(QPointer<TodayScheduleSection> section)
{
    if (!section)
        co_return;
    // The shared pointer is copied into the frame, so the loader stays alive during the await even
    // if setInputs() replaces it meanwhile.
    const std::shared_ptr<GetEducationSetup> load = section->_inputs.educationSetup;
    if (!load) {
        // Rebuilds only if something was shown, so the usual start without education costs
        // nothing.
        if (!section->_education.isEmpty()) {
            section->_education = EducationSetup{};
            section->rebuild();
        }
        co_return;
    }
    // A failure keeps the setup shown.
    QCoro::Task<EducationSetup> loading = (*load)();
    EducationSetup setup = co_await std::move(loading);
    // Control may return here much later, so the section has to be checked again before it is
    // touched.
    if (!section)
        co_return;
    section->_education = std::move(setup);
    section->rebuild();
}

void TodayScheduleSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Another screen may have moved the shared calendar to a span without this day.
    if (_shownOnce && _machines.calendar && _machines.sendCalendar) {
        const CalendarState &s = _machines.calendar->state();
        // The span includes its start and excludes its end: one from the 1st to the 8th holds the
        // 1st and the 7th but not the 8th. A missing bound counts as not holding the day.
        const bool holdsDay = s.from && s.to && !_day.isBefore(*s.from) && _day.isBefore(*s.to);
        if (!holdsDay)
            _machines.sendCalendar(CalendarStarted{_day});
    }
    // The first show is skipped above because the constructor has already asked for the calendar
    // of this day.
    _shownOnce = true;
}

void TodayScheduleSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The single place where content is made. It takes fresh snapshots of the sources, derives the
// timeline and the untimed lists from them, then swaps the old content widget for a new one. The
// derived lists must be ready before the build functions run, since those read them from the
// members.
void TodayScheduleSection::rebuild()
{
    TodayScheduleSources sources;
    if (_machines.calendar) {
        // The snapshot is also what watch() compares with later. Holding the copy keeps its buffer
        // allocated, so a new list cannot turn up at the same address.
        _seenEvents = _machines.calendar->state().events;
        sources.events = _seenEvents;
    }
    if (_machines.habits) {
        _seenHabits = _machines.habits->state().habits;
        _seenCompletions = _machines.habits->state().completions;
        sources.habits = _seenHabits;
        sources.completions = _seenCompletions;
    }
    sources.tasks = tasks();
    sources.education = _education;
    // The timeline is derived on every rebuild, unlike the task list below, which is kept while
    // its source is unchanged.
    _items = buildTodayScheduleItems(_day, sources);
    // The kept copy shares the list it was made from, so the same data means the same tasks.
    if (_unscheduledDay != _day || sources.tasks.size() != _unscheduledFrom.size()
        || sources.tasks.constData() != _unscheduledFrom.constData()) {
        _unscheduledTasks = todayUnscheduledTasks(sources.tasks, _day);
        // The source is stored next to its result. Because the copy shares the data, a later write
        // to the holder's list detaches it and gives it another address, which the test above
        // notices.
        _unscheduledFrom = sources.tasks;
        _unscheduledDay = _day;
    }
    _unscheduledHabits = todayUnscheduledHabits(sources.habits, _day);
    _completedHabits = todayCompletedHabitIds(sources.completions, sources.habits, _day);
    ++_builds;

    if (_content) {
        // A tap inside the old content may still be on the stack.
        _content->hide();
        // The old content is still a child of the section until the event loop deletes it, so
        // lookups go through _content and not through this.
        _content->deleteLater();
    }
    // These pointed into the content just discarded. The compact layout sets none of them again,
    // so they must be null for arrange() and for callers that ask for the panels.
    _timelinePanel = nullptr;
    _unscheduledPanel = nullptr;
    _openAll = nullptr;
    _toggle = nullptr;
    _panels = nullptr;
    _content = _inputs.wide ? buildWorkspace() : buildCompact();
    _root->addWidget(_content);
    // The new panels need their direction now, because replacing the content does not have to
    // bring a resize event.
    arrange();
}

// Returns the rows in display order, with the marker placed between them. Positions refer to the
// list passed in, so for a shortened list the last visible row is the one drawn without a
// connecting line.
QList<QWidget *> TodayScheduleSection::timelineWidgets(const QList<CalendarDayItem> &items, QWidget *parent)
{
    QList<QWidget *> widgets;
    const DateTime at = now();
    const int marker = todayMarkerIndex(items, _day, at);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The marker goes before the item at its index. With three items and index 1 the order is
        // first item, marker, second item, third item.
        if (i == marker)
            widgets << new TodayCurrentTimeMarker(at, parent);
        const CalendarDayItem &item = items[i];
        std::function<void()> onToggle;
        // Tasks and habits are the types that can be ticked here. Others pass an empty callback,
        // and TodayTimelineEntry then draws a plain dot.
        if (item.type == CalendarDayItemType::task || item.type == CalendarDayItemType::habit)
            onToggle = [this, item] { toggleTimelineItem(item); };
        widgets << new TodayTimelineEntry(
            item, i == items.size() - 1, [this, item] { openItem(item); }, std::move(onToggle), parent);
    }
    // An index equal to the item count means the marker belongs after the last row, a place the
    // loop cannot reach. An empty list gets no marker.
    if (marker >= 0 && marker == items.size() && !items.isEmpty())
        widgets << new TodayCurrentTimeMarker(at, parent);
    return widgets;
}

namespace {

// Adapts the section's inputs to the card. The raw section pointer is usable because the card is a
// descendant of the section and does not outlive it.
TodayNowAndNextActions nowAndNextActions(TodayScheduleSection *section)
{
    TodayNowAndNextActions actions;
    actions.openItem = [section](const CalendarDayItem &item) { section->openItem(item); };
    actions.openTask = [section](const QString &id) {
        if (section->inputs().openTask)
            section->inputs().openTask(id);
    };
    actions.openHabit = [section](const QString &id) {
        if (section->inputs().openHabit)
            section->inputs().openHabit(id);
    };
    // This callback and startFocus are left empty when the input is missing, because the card
    // decides by their presence whether to show a button. The inputs are tested again on the tap,
    // as setInputs() may have changed them without a rebuild.
    if (section->inputs().openFocusSetup)
        actions.openFocusSetup = [section] {
            if (section->inputs().openFocusSetup)
                section->inputs().openFocusSetup();
        };
    if (section->inputs().startFocus)
        actions.startFocus = [section](const QString &id) {
            if (section->inputs().startFocus)
                section->inputs().startFocus(id);
        };
    return actions;
}

} // namespace

QWidget *TodayScheduleSection::buildCompact()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        new TodayNowAndNextCard(todayNowAndNext(_items, _unscheduledTasks, _unscheduledHabits, now(), _completedHabits),
                                nowAndNextActions(this), content));
    column->addWidget(todaySectionTitle(u"زمان‌بندی امروز"_s, int(_items.size()), content));
    if (_items.isEmpty()) {
        column->addWidget(todayEmptyTimeline(content));
    } else {
        // The heading above counts the whole list while only the first entries become rows.
        for (QWidget *widget : timelineWidgets(_items.mid(0, kCompactEntries), content))
            column->addWidget(widget);
    }
    column->addStretch(1);
    return content;
}

// Builds the wide layout: the timeline panel with the now-and-next card, and beside or below it
// the panel for tasks and habits without a time. arrange() decides later which of the two
// placements applies.
QWidget *TodayScheduleSection::buildWorkspace()
{
    auto *content = new QWidget(this);
    _panels = new QBoxLayout(QBoxLayout::LeftToRight, content);
    _panels->setContentsMargins(0, 0, 0, 0);
    _panels->setSpacing(16);

    _timelinePanel = new TodayWorkspacePanel(u"زمان‌بندی امروز"_s, int(_items.size()),
                                             u"schedule_rounded"_s, content);
    _timelinePanel->addChild(todayProgramDateHeader(
        [this] {
            if (_inputs.openSchedule)
                _inputs.openSchedule();
        },
        _timelinePanel));
    _timelinePanel->addChild(
        new TodayNowAndNextCard(todayNowAndNext(_items, _unscheduledTasks, _unscheduledHabits, now(), _completedHabits),
                                nowAndNextActions(this), _timelinePanel));
    _timelinePanel->addChild(todayDivider(_timelinePanel));
    if (_items.isEmpty()) {
        _timelinePanel->addChild(todayEmptyTimeline(_timelinePanel));
    } else {
        for (QWidget *widget : timelineWidgets(_items.mid(0, kWorkspaceEntries), _timelinePanel))
            _timelinePanel->addChild(widget);
    }
    // The button appears when the list was cut: with 6 items there is none, with 7 it offers the
    // whole schedule and names the full count.
    if (_items.size() > kWorkspaceEntries) {
        _timelinePanel->addChild(todayDivider(_timelinePanel));
        auto *button = new AppButton(
            AppButtonVariant::text,
            u"مشاهده همه "_s + StringX::toPersianDigits(QString::number(_items.size())) + u" مورد در برنامه"_s,
            [this] {
                if (_inputs.openSchedule)
                    _inputs.openSchedule();
            },
            _timelinePanel);
        button->setIconName(u"calendar_month_rounded"_s);
        _openAll = button;
        _timelinePanel->addChild(button);
    }

    const int total = int(_unscheduledTasks.size() + _unscheduledHabits.size());
    _unscheduledPanel = new TodayWorkspacePanel(u"بدون زمان"_s, total, u"pending_rounded"_s, content);
    if (total == 0) {
        _unscheduledPanel->addChild(todayEmptyUnscheduled(_unscheduledPanel));
    } else {
        // The slice says how many tasks and habits to show from the front of each list, and
        // whether a button to expand or collapse is needed.
        const TodayUnscheduledSlice slice =
            todayUnscheduledSlice(int(_unscheduledTasks.size()), int(_unscheduledHabits.size()), _expanded);
        const int shown = slice.tasks + slice.habits;
        int index = 0;
        // Places a divider after a tile unless it is the last one. With 2 tasks and 1 habit shown,
        // the index reaches 1, 2 and 3, and dividers follow the first two.
        const auto divide = [&] {
            if (++index < shown)
                _unscheduledPanel->addChild(todayDivider(_unscheduledPanel));
        };
        for (int i = 0; i < slice.tasks; ++i) {
            // The callbacks below keep their own copy of the task, since a rebuild may replace the
            // list it came from.
            const Task task = _unscheduledTasks[i];
            _unscheduledPanel->addChild(new TodayUnscheduledTaskTile(
                task, [this, task] { toggleUnscheduledTask(task); },
                [this, id = task.id()] {
                    if (_inputs.openTask)
                        _inputs.openTask(id);
                },
                _unscheduledPanel));
            divide();
        }
        for (int i = 0; i < slice.habits; ++i) {
            const Habit habit = _unscheduledHabits[i];
            _unscheduledPanel->addChild(new TodayUnscheduledHabitTile(
                habit, _completedHabits.contains(habit.id()), [this, habit] { recordUnscheduledHabit(habit); },
                [this, id = habit.id()] {
                    if (_inputs.openHabit)
                        _inputs.openHabit(id);
                },
                _unscheduledPanel));
            divide();
        }
        if (slice.toggle) {
            _unscheduledPanel->addChild(todayDivider(_unscheduledPanel));
            auto *button = new AppButton(
                AppButtonVariant::text,
                _expanded ? u"نمایش کمتر"_s
                          : u"نمایش همه "_s + StringX::toPersianDigits(QString::number(total)) + u" مورد"_s,
                [this] {
                    // The rebuild discards the panel that holds this very button; its deferred
                    // deletion lets the click handler return first.
                    _expanded = !_expanded;
                    rebuild();
                },
                _unscheduledPanel);
            button->setIconName(_expanded ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
            _toggle = button;
            _unscheduledPanel->addChild(button);
        }
    }
    _panels->addWidget(_timelinePanel, 6, Qt::AlignTop);
    _panels->addWidget(_unscheduledPanel, 5, Qt::AlignTop);
    return content;
}

// Chooses between the two placements for the current width. It does nothing in the compact layout,
// which has no panels.
void TodayScheduleSection::arrange()
{
    if (!_panels)
        return;
    _sideBySide = width() >= kSideBySide;
    // The timeline first in reading order; the layout mirrors it under right-to-left.
    _panels->setDirection(_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the stretch shares out the width: 560 less the gap of 16 leaves 544, about 297
    // to 247, unless a minimum size interferes. Stacked, the same factors would act on the height,
    // so they are cleared and the panels keep their natural heights.
    _panels->setStretch(0, _sideBySide ? 6 : 0);
    _panels->setStretch(1, _sideBySide ? 5 : 0);
}

// Looks only inside the current content, so rows of a replaced one that still await deletion are
// not returned.
QList<TodayTimelineEntry *> TodayScheduleSection::timelineEntries() const
{
    return _content ? _content->findChildren<TodayTimelineEntry *>() : QList<TodayTimelineEntry *>{};
}

TodayCurrentTimeMarker *TodayScheduleSection::currentTimeMarker() const
{
    return _content ? _content->findChild<TodayCurrentTimeMarker *>() : nullptr;
}

TodayNowAndNextCard *TodayScheduleSection::nowAndNextCard() const
{
    return _content ? _content->findChild<TodayNowAndNextCard *>() : nullptr;
}

QList<TodayUnscheduledTaskTile *> TodayScheduleSection::unscheduledTaskTiles() const
{
    return _content ? _content->findChildren<TodayUnscheduledTaskTile *>() : QList<TodayUnscheduledTaskTile *>{};
}

QList<TodayUnscheduledHabitTile *> TodayScheduleSection::unscheduledHabitTiles() const
{
    return _content ? _content->findChildren<TodayUnscheduledHabitTile *>() : QList<TodayUnscheduledHabitTile *>{};
}

// Tasks and habits open by their own id, while events, fitness and education items open the area
// they belong to. The switch has no default, so a compiler can warn when an item type is added and
// not handled.
void TodayScheduleSection::openItem(const CalendarDayItem &item)
{
    const auto run = [](const OpenAction &action) {
        if (action)
            action();
    };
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
    case CalendarDayItemType::sharedEvent:
    case CalendarDayItemType::partnerEvent:
        run(_inputs.openSchedule);
        return;
    case CalendarDayItemType::fitnessRoutine:
    case CalendarDayItemType::fitnessActivity:
    case CalendarDayItemType::fitnessWorkout:
        run(_inputs.openFitness);
        return;
    case CalendarDayItemType::educationAssignment:
    case CalendarDayItemType::educationExam:
    case CalendarDayItemType::educationClass:
    case CalendarDayItemType::educationStudyPlan:
    case CalendarDayItemType::educationReview:
        run(_inputs.openEducation);
        return;
    }
}

// Handles the tick of a timeline row. The item is the copy made when the row was built, so its
// task or habit is looked up again first, and a tap on something since deleted does nothing.
void TodayScheduleSection::toggleTimelineItem(const CalendarDayItem &item)
{
    if (item.type == CalendarDayItemType::task) {
        const Task *task = _machines.tasks ? _machines.tasks->find(item.sourceId) : nullptr;
        if (!task || !_machines.sendTask)
            return;
        if (task->status() == TaskStatus::completed) {
            // Reopening sends the task to planned, whatever status it had before completion, and
            // gives no haptic or pill.
            _machines.sendTask(TaskStatusChangeRequested{*task, TaskStatus::planned});
            return;
        }
        // The id is copied before sending, because the request may replace the task list and leave
        // the pointer from find() dangling.
        const QString id = task->id();
        _machines.sendTask(TaskStatusChangeRequested{*task, TaskStatus::completed});
        AppHaptics::play(AppHapticKind::success);
        AppFloatingFeedback::show(u"check_circle_rounded"_s, u"کار انجام شد"_s,
                                  successPill(u"timeline-task-completed:"_s + id));
        return;
    }
    if (item.type != CalendarDayItemType::habit || !_machines.habits || !_machines.sendHabit)
        return;
    bool known = false;
    for (const Habit &habit : _machines.habits->state().habits)
        known = known || habit.id() == item.sourceId;
    if (!known)
        return;
    // A done habit takes its unit back: one more step is refused by the habit machine.
    _machines.sendHabit(HabitToggleRequested{item.sourceId, _day, item.isCompleted ? -1 : 1});
    // Feedback belongs to recording only; taking a completion back is silent.
    if (!item.isCompleted) {
        AppHaptics::play(AppHapticKind::success);
        AppFloatingFeedback::show(u"check_circle_rounded"_s, u"عادت ثبت شد"_s,
                                  successPill(u"timeline-habit-completed:"_s + item.sourceId));
    }
}

// The task refers to the copy held by the tile's callback. It survives a rebuild during the send
// because old tiles are deleted later, from the event loop.
void TodayScheduleSection::toggleUnscheduledTask(const Task &task)
{
    if (_machines.sendTask)
        _machines.sendTask(TaskStatusChangeRequested{task, todayToggledStatus(task)});
}

// Whether to add or take back one unit follows from the completions of the latest rebuild: a habit
// listed there gets -1, another one +1.
void TodayScheduleSection::recordUnscheduledHabit(const Habit &habit)
{
    if (_machines.sendHabit)
        _machines.sendHabit(HabitToggleRequested{habit.id(), _day, _completedHabits.contains(habit.id()) ? -1 : 1});
}

// The value runs from 0 for open to 1 for done and drives the whole drawing. A node built as
// completed starts at 1, so a rebuilt page shows its ticks without animating them.
TodayCompletionNode::TodayCompletionNode(bool completed, QColor color, std::function<void()> onToggle, QWidget *parent)
    : QAbstractButton(parent),
      _completed(completed),
      _color(color),
      _onToggle(std::move(onToggle)),
      _value(completed ? 1.0 : 0.0),
      _animation(new QVariantAnimation(this))
{
    setCheckable(true);
    setChecked(completed);
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    announce();
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _value = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { toggle(); });
}

QSize TodayCompletionNode::sizeHint() const
{
    return {36, 36};
}

// The accessible name and the tooltip depend on the state, so this must run again whenever
// _completed changes.
void TodayCompletionNode::announce()
{
    setAccessibleName(_completed ? u"انجام شده"_s : u"علامت‌زدن به‌عنوان انجام شده"_s);
    setToolTip(accessibleName());
}

// Takes a state from outside without calling the toggle callback. During a tap animation only the
// flag, check state and texts change, and the running animation keeps its target.
void TodayCompletionNode::setCompletedFlag(bool completed)
{
    if (completed == _completed)
        return;
    _completed = completed;
    setChecked(completed);
    announce();
    if (!_busy)
        runTo(completed ? 1.0 : 0.0, 250, AppMotionCurves::easeOutCubic(), {});
}

// Animates from the value now on screen, so an interrupted run continues without a jump. The
// optional callback runs once at the end.
void TodayCompletionNode::runTo(double target, int milliseconds, QEasingCurve curve, std::function<void()> then)
{
    _animation->stop();
    // The old run's continuation is removed, otherwise it would fire when the new run finishes.
    disconnect(_animation, &QVariantAnimation::finished, this, nullptr);
    const auto duration = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(milliseconds));
    // When the motion policy reduces the duration to zero, the value is set and the callback runs
    // before this function returns. Callers must therefore have their state ready, as toggle()
    // does by setting _busy first.
    if (duration.count() <= 0) {
        _value = target;
        update();
        if (then)
            then();
        return;
    }
    _animation->setStartValue(_value);
    _animation->setEndValue(target);
    _animation->setDuration(int(duration.count()));
    _animation->setEasingCurve(curve);
    if (then)
        connect(
            _animation, &QVariantAnimation::finished, this, [then] { then(); }, Qt::SingleShotConnection);
    _animation->start();
}

// Plays the animation and reports the tap only when it has finished. _completed is left as it is:
// the new state comes from outside. Taps during the animation are dropped, so one tick sends one
// request.
void TodayCompletionNode::toggle()
{
    if (_busy)
        return;
    _busy = true;
    QPointer<TodayCompletionNode> self(this);
    const auto finish = [self] {
        if (!self)
            return;
        self->_busy = false;
        self->update();
        // The callback is copied and called last, because it may lead to this node being discarded
        // together with its own _onToggle.
        const std::function<void()> callback = self->_onToggle;
        if (callback)
            callback();
    };
    if (_completed) {
        runTo(0.0, 250, AppMotionCurves::easeOutCubic(), finish);
        return;
    }
    AppHaptics::play(AppHapticKind::selection);
    // Completing takes two stages, 105 ms up to the fill point and 125 ms on to 1. Undoing above
    // is one run of 250 ms back to 0.
    runTo(kCheckedFrom, 105, AppMotionCurves::easeOutCubic(), [self, finish] {
        if (self)
            self->runTo(1.0, 125, AppMotionCurves::easeOutBack(), finish);
    });
}

// The whole picture follows from the value. At 0 it is an outline of diameter 24; at 1 a filled
// circle of 26 with a glow reaching 34, which still fits the 36 pixel widget.
void TodayCompletionNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const double v = _value;
    const double diameter = 24 + 2 * v;
    const QPointF centre(width() / 2.0, height() / 2.0);
    p.translate(centre);
    // The factor is in radians while QPainter expects degrees: at value 1 the turn is 0.55
    // radians, about 31.5 degrees.
    p.rotate(0.55 * v * 180.0 / M_PI);
    const QRectF circle(-diameter / 2, -diameter / 2, diameter, diameter);
    if (v >= kCheckedFrom) {
        QColor glow = _color;
        glow.setAlphaF(0.22 * v);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(circle.adjusted(-4, -4, 4, 4));
        p.setBrush(_color);
        p.drawEllipse(circle);
        // The check turns back so it stays upright.
        p.rotate(-0.55 * v * 180.0 / M_PI);
        QPainterPath check;
        // The check's points are fractions of the diameter around the translated origin, so it
        // grows with the circle.
        check.moveTo(-diameter * 0.22, 0);
        check.lineTo(-diameter * 0.06, diameter * 0.16);
        check.lineTo(diameter * 0.24, -diameter * 0.16);
        p.setPen(QPen(scheme.surface, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(check);
        return;
    }
    p.setPen(QPen(_color, 2));
    p.setBrush(scheme.surface);
    p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    if (_busy) {
        // The arc reports progress towards the fill point: a value of 0.26 is half of 0.52 and
        // gives half a circle. The lower bound of 0.08 keeps a short piece visible from the start,
        // about 29 degrees.
        const double share = std::clamp(v / kCheckedFrom, 0.08, 1.0);
        p.setPen(QPen(_color, 1.2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, from three o'clock and anticlockwise. Starting
        // at 90 degrees with a negative span draws clockwise from the top.
        p.drawArc(circle.adjusted(4, 4, -4, -4), 90 * 16, -int(share * 360 * 16));
    }
}

// The time is turned into text once, so the marker shows the moment of the rebuild that created
// it.
TodayCurrentTimeMarker::TodayCurrentTimeMarker(const DateTime &now, QWidget *parent)
    : QWidget(parent), _text(u"اکنون "_s + todayClock(now))
{
    setAccessibleName(_text);
    setFixedHeight(24);
}

QSize TodayCurrentTimeMarker::sizeHint() const
{
    return {200, 24};
}

void TodayCurrentTimeMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // The 18 extra pixels are padding, 9 on each side. In a width of 200 a text of 60 gives a pill
    // of 78 starting at 61.
    const int textWidth = QFontMetrics(f).horizontalAdvance(_text) + 18;
    const QRect pill((width() - textWidth) / 2, 2, textWidth, height() - 4);
    p.setPen(QPen(scheme.error, 1.5));
    // The line is drawn in two parts that stop at the pill's edges, so it does not run behind the
    // text.
    p.drawLine(QPointF(0, height() / 2.0), QPointF(pill.left(), height() / 2.0));
    p.drawLine(QPointF(pill.right(), height() / 2.0), QPointF(width(), height() / 2.0));
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.errorContainer);
    p.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    p.setPen(scheme.onErrorContainer);
    // The text mixes a Persian word with a clock time, and the direction is set so the word leads
    // from the right.
    p.setLayoutDirection(Qt::RightToLeft);
    p.drawText(pill, Qt::AlignCenter, _text);
}

namespace {

// The node column's line down to the next entry.
class TimelineLine final : public QWidget {
public:
    TimelineLine(QColor color, QWidget *parent) : QWidget(parent), _color(color)
    {
        // The same width as the tick node and the dot, so the line at half width meets their
        // centres.
        setFixedWidth(36);
        setMinimumHeight(8);
        // The expanding height lets the line fill whatever the card leaves below the node, keeping
        // the timeline connected for cards of any height.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor line = _color;
        line.setAlphaF(0.35);
        p.setPen(QPen(line, 2));
        p.drawLine(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
    }

private:
    QColor _color;
};

// The dot of an entry without a tick.
class TimelineDot final : public QWidget {
public:
    TimelineDot(QColor color, QWidget *parent) : QWidget(parent), _color(color) { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_color);
        p.drawEllipse(QPointF(width() / 2.0, height() / 2.0), 6, 6);
    }

private:
    QColor _color;
};

} // namespace

// Builds one row from a copy of the item. The row has no update path for a changed item: the
// title's strike, the tick and the opacity are set from the state given here.
TodayTimelineEntry::TodayTimelineEntry(const CalendarDayItem &item, bool isLast, std::function<void()> onTap,
                                       std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent), _item(item), _isLast(isLast)
{
    const QColor color = calendarItemColor(item, parent ? parent : this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    // Reading order: the card, the node column, the time.
    auto *card = new CalendarTintedSurface(color, 0.08, this);
    card->setOnTap(std::move(onTap));
    _card = card;
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(10, 8, 10, 8);
    cardRow->setSpacing(10);
    auto *iconBox = new QLabel(card);
    QColor tint = color;
    tint.setAlphaF(0.14);
    iconBox->setStyleSheet(u"QLabel { background: %1; border-radius: 9px; }"_s.arg(tint.name(QColor::HexArgb)));
    iconBox->setPixmap(AppIcons::pixmap(todayItemIcon(item.type), 18, color, devicePixelRatioF()));
    iconBox->setAlignment(Qt::AlignCenter);
    iconBox->setFixedSize(32, 32);
    cardRow->addWidget(iconBox, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new TodayElidedLabel(item.title, card);
    // Strike-out repeats the completed state in the text, next to the tick and the opacity.
    QFont titleFont = _title->font();
    titleFont.setBold(true);
    titleFont.setStrikeOut(item.isCompleted);
    _title->setFont(titleFont);
    texts->addWidget(_title);
    if (item.goalId)
        texts->addWidget(new GoalReferenceLabel(item.goalId, item.milestoneId, true, {}, card));
    _subtitle = new TodayElidedLabel(item.subtitle, card);
    QPalette palette = _subtitle->palette();
    palette.setColor(QPalette::WindowText, mutedColor(parent ? parent : this));
    _subtitle->setPalette(palette);
    texts->addWidget(_subtitle);
    cardRow->addLayout(texts, 1);
    _chip = calendarBadge(calendarDayItemTypeLabel(item.type), color, card);
    cardRow->addWidget(_chip, 0, Qt::AlignTop);
    row->addWidget(card, 1);

    auto *nodeColumn = new QVBoxLayout;
    nodeColumn->setSpacing(0);
    // Having a callback is what makes an entry tickable; the node takes it over and calls it after
    // its animation.
    if (onToggle) {
        _node = new TodayCompletionNode(item.isCompleted, color, std::move(onToggle), this);
        nodeColumn->addWidget(_node);
    } else {
        nodeColumn->addWidget(new TimelineDot(color, this));
    }
    // The last entry gets a stretch in place of the line, which keeps its node at the top of the
    // column.
    if (!isLast)
        nodeColumn->addWidget(new TimelineLine(color, this), 1);
    else
        nodeColumn->addStretch(1);
    row->addLayout(nodeColumn);

    _time = plain(item.isAllDay ? u"تمام روز"_s : todayClock(item.start), this);
    // A clock time is forced left to right so that its parts keep their order inside the
    // right-to-left page; the all-day text keeps the page's direction.
    if (!item.isAllDay)
        _time->setLayoutDirection(Qt::LeftToRight);
    // A fixed width lines up the node columns of neighbouring entries, however wide their times
    // are.
    _time->setFixedWidth(56);
    _time->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _time->setContentsMargins(0, 8, 0, 0);
    row->addWidget(_time);
    setContentsMargins(0, 0, 0, 4);

    // The effect fades the entry together with its children. setGraphicsEffect() takes ownership
    // of it, and a widget has one such effect at a time.
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(targetOpacity());
    setGraphicsEffect(fade);
}

} // namespace vevuvi
