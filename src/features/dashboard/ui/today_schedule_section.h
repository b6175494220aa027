#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/bloc/task_event.h"

#include "core/shared/broadcast.h"
#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/education/domain/education_setup.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace vevuvi {

class AllTasksHolder;
class ClockService;
class EventBus;
class GetEducationSetup;
template <typename S>
class Cubit;

// The machines the schedule reads and the events it sends them; any may be missing (that
// source is empty, its events go nowhere).
struct TodayScheduleMachines {
    std::shared_ptr<Cubit<CalendarState>> calendar;
    std::function<void(CalendarPresentationEvent)> sendCalendar;
    // Every task of the store; ticks go to the task machine through `sendTask`.
    std::shared_ptr<AllTasksHolder> tasks;
    std::function<void(TaskEvent)> sendTask;
    std::shared_ptr<Cubit<HabitState>> habits;
    std::function<void(HabitEvent)> sendHabit;
    // The system clock when none.
    std::shared_ptr<ClockService> clock;
};

// What the today page hands the schedule; replaced in place by setInputs.
struct TodayScheduleInputs {
    OpenById openTask;
    OpenById openHabit;
    OpenAction openSchedule;
    OpenAction openFitness;
    // The focus setup with nothing chosen.
    OpenAction openFocusSetup;
    // The focus setup with the task of that id chosen.
    OpenById startFocus;
    OpenAction openEducation;
    // Both given when education shows in today; its changes on the bus load the setup again.
    std::shared_ptr<GetEducationSetup> educationSetup;
    std::shared_ptr<EventBus> eventBus;
    // The page is 1024 wide or wider: the workspace layout, else the compact one.
    bool wide = false;
};

// Today's schedule: the day's timed tasks, habits, events and education items on one
// timeline with the current time marked, the now-and-next card and, on the workspace layout,
// the tasks and habits without a time. Ticks go to the task and habit machines.
class TodayNowAndNextCard;
class TodayUnscheduledHabitTile;
class TodayUnscheduledTaskTile;
class TodayTimelineEntry;
class TodayCurrentTimeMarker;
class TodayWorkspacePanel;

class TodayScheduleSection : public QWidget {
    Q_OBJECT

public:
    TodayScheduleSection(TodayScheduleInputs inputs, TodayScheduleMachines machines, QWidget *parent = nullptr);
    ~TodayScheduleSection() override;

    // New inputs from a rebuild of the page; the day and the expanded panel stay.
    void setInputs(TodayScheduleInputs inputs);
    const TodayScheduleInputs &inputs() const noexcept { return _inputs; }

    // Local midnight of the day the section was inserted on; fixed while it lives.
    const DateTime &selectedDate() const noexcept { return _day; }
    const QList<CalendarDayItem> &items() const noexcept { return _items; }
    const QList<Task> &unscheduledTasks() const noexcept { return _unscheduledTasks; }
    const QList<Habit> &unscheduledHabits() const noexcept { return _unscheduledHabits; }
    const QSet<QString> &completedHabitIds() const noexcept { return _completedHabits; }
    bool unscheduledExpanded() const noexcept { return _expanded; }
    // How many times the lists were worked out and drawn.
    int builds() const noexcept { return _builds; }

    // The shown parts of the current build (null or empty when not shown).
    QList<TodayTimelineEntry *> timelineEntries() const;
    TodayCurrentTimeMarker *currentTimeMarker() const;
    TodayNowAndNextCard *nowAndNextCard() const;
    TodayWorkspacePanel *timelinePanel() const noexcept { return _timelinePanel; }
    TodayWorkspacePanel *unscheduledPanel() const noexcept { return _unscheduledPanel; }
    QList<TodayUnscheduledTaskTile *> unscheduledTaskTiles() const;
    QList<TodayUnscheduledHabitTile *> unscheduledHabitTiles() const;
    // "مشاهده همه N مورد در برنامه" of the workspace, or null.
    QAbstractButton *openAllButton() const noexcept { return _openAll; }
    // The unscheduled panel's show-more button, or null.
    QAbstractButton *unscheduledToggle() const noexcept { return _toggle; }
    // The workspace's panels stand side by side.
    bool panelsSideBySide() const noexcept { return _sideBySide; }

    void openItem(const CalendarDayItem &item);
    void toggleTimelineItem(const CalendarDayItem &item);
    void toggleUnscheduledTask(const Task &task);
    void recordUnscheduledHabit(const Habit &habit);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DateTime now() const;
    const QList<Task> &tasks() const;
    void bindEducation();
    static QCoro::Task<void> reloadEducation(QPointer<TodayScheduleSection> section);
    void watch();
    void rebuild();
    void arrange();
    QList<QWidget *> timelineWidgets(const QList<CalendarDayItem> &items, QWidget *parent);
    QWidget *buildCompact();
    QWidget *buildWorkspace();

    TodayScheduleInputs _inputs;
    TodayScheduleMachines _machines;
    DateTime _day;
    bool _expanded = false;
    bool _shownOnce = false;
    EducationSetup _education;
    Subscription _educationChanges;
    // The lists the last build read, to rebuild only when one is another list.
    QList<CalendarEvent> _seenEvents;
    QList<Habit> _seenHabits;
    QList<HabitCompletion> _seenCompletions;
    QList<CalendarDayItem> _items;
    QList<Task> _unscheduledTasks;
    // The task list and day _unscheduledTasks was worked out from.
    QList<Task> _unscheduledFrom;
    std::optional<DateTime> _unscheduledDay;
    QList<Habit> _unscheduledHabits;
    QSet<QString> _completedHabits;
    int _builds = 0;
    QVBoxLayout *_root = nullptr;
    QWidget *_content = nullptr;
    QBoxLayout *_panels = nullptr;
    TodayWorkspacePanel *_timelinePanel = nullptr;
    TodayWorkspacePanel *_unscheduledPanel = nullptr;
    QAbstractButton *_openAll = nullptr;
    QAbstractButton *_toggle = nullptr;
    bool _sideBySide = false;
};

// The round tick of a timeline task or habit: drawn over one animation value, filled with the
// item's colour and checked from 0.52 up; a tap animates, then calls the toggle.
class TodayCompletionNode : public QAbstractButton {
    Q_OBJECT

public:
    TodayCompletionNode(bool completed, QColor color, std::function<void()> onToggle, QWidget *parent = nullptr);

    bool isCompletedFlag() const noexcept { return _completed; }
    bool isBusy() const noexcept { return _busy; }
    double value() const noexcept { return _value; }
    // A rebuild with another flag animates there unless a tap is running.
    void setCompletedFlag(bool completed);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    void toggle();
    void runTo(double target, int milliseconds, QEasingCurve curve, std::function<void()> then);
    void announce();

    bool _completed;
    QColor _color;
    std::function<void()> _onToggle;
    bool _busy = false;
    double _value;
    QVariantAnimation *_animation;
};

// The "now" rule: a line, "اکنون HH:MM" in a rounded label, a line, in the error colours.
class TodayCurrentTimeMarker : public QWidget {
    Q_OBJECT

public:
    TodayCurrentTimeMarker(const DateTime &now, QWidget *parent = nullptr);

    const QString &text() const noexcept { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};

// One timeline entry: the card (icon, title, goal, subtitle, the type's word), the node
// column (a tick for tasks and habits, else a dot, and a line down unless last) and the time.
class TodayTimelineEntry : public QWidget {
    Q_OBJECT

public:
    TodayTimelineEntry(const CalendarDayItem &item, bool isLast, std::function<void()> onTap,
                       std::function<void()> onToggle, QWidget *parent = nullptr);

    const CalendarDayItem &item() const noexcept { return _item; }
    bool isLast() const noexcept { return _isLast; }
    TodayCompletionNode *node() const noexcept { return _node; }
    QLabel *timeLabel() const noexcept { return _time; }
    QLabel *titleLabel() const noexcept { return _title; }
    QLabel *subtitleLabel() const noexcept { return _subtitle; }
    QLabel *chip() const noexcept { return _chip; }
    QWidget *card() const noexcept { return _card; }
    // 0.68 for a completed entry, else 1.
    double targetOpacity() const noexcept { return _item.isCompleted ? 0.68 : 1.0; }

private:
    CalendarDayItem _item;
    bool _isLast;
    TodayCompletionNode *_node = nullptr;
    QLabel *_time = nullptr;
    QLabel *_title = nullptr;
    QLabel *_subtitle = nullptr;
    QLabel *_chip = nullptr;
    QWidget *_card = nullptr;
};

} // namespace vevuvi
