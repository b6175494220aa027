#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "core/shared/broadcast.h"
#include "features/calendar/domain/entities/calendar_day_item.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/education/domain/education_setup.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/tasks/presentation/bloc/task_event.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace vevuvi {

class CalendarPartnerCubit;
class EventBus;
class GetEducationSetup;
class AllTasksHolder;
class ClockService;
class MonthCalendar;
class ProgramScheduleView;
class SelectedDayTimelinePanel;
template <typename S>
class Cubit;

// The machines the month page reads and the events it sends them; any may be missing (that
// source is empty, its events go nowhere).
struct CalendarMonthPageMachines {
    std::shared_ptr<Cubit<CalendarState>> calendar;
    std::function<void(CalendarPresentationEvent)> sendCalendar;
    // Every task of the store; ticks go to the task machine through `sendTask`.
    std::shared_ptr<AllTasksHolder> tasks;
    std::function<void(TaskEvent)> sendTask;
    std::shared_ptr<Cubit<HabitState>> habits;
    std::function<void(HabitEvent)> sendHabit;
    std::shared_ptr<ClockService> clock;
    // With education on: its setup (loaded at start) and the bus whose education changes load
    // it again.
    std::shared_ptr<GetEducationSetup> education;
    std::shared_ptr<EventBus> bus;
};

// The calendar screen: the shown month, the selected day and the calendar system; every
// source merged into day items for the month, shown as the month grid beside (from 1024 wide)
// or above the selected day's timeline. Opening and ticking go to their own features.
class CalendarMonthPage : public QWidget {
    Q_OBJECT

public:
    CalendarMonthPage(CalendarPageInputs inputs, CalendarMonthPageMachines machines, QWidget *parent = nullptr);
    ~CalendarMonthPage() override;

    DateCalendarSystem calendarSystem() const noexcept { return _system; }
    const DateTime &monthStart() const noexcept { return _monthStart; }
    const DateTime &selectedDate() const noexcept { return _selected; }
    const QList<CalendarDayItem> &items() const noexcept { return _items; }
    bool isWide() const noexcept { return _wide; }
    // How many month spans the page has asked for.
    int rangeRequests() const noexcept { return _rangeRequests; }
    // How many times the page has merged its items.
    int rebuilds() const noexcept { return _rebuilds; }

    void selectDate(const DateTime &date);
    void goToToday();
    void changeMonth(int delta);
    void changeSystem(DateCalendarSystem system);
    // The planner's day (it may move across months); asks for a span only for a new month.
    void selectProgramDate(const DateTime &date);
    void openItem(const CalendarDayItem &item);
    void createShared();
    void toggleItem(const CalendarDayItem &item);

    // In program mode the planner shows instead of the grid and timeline (both null then).
    ProgramScheduleView *planner() const noexcept { return _planner; }
    MonthCalendar *grid() const noexcept { return _grid; }
    SelectedDayTimelinePanel *timeline() const noexcept { return _timeline; }
    QLabel *monthTitleLabel() const noexcept { return _title; }
    QPushButton *persianButton() const noexcept { return _persian; }
    QPushButton *gregorianButton() const noexcept { return _gregorian; }
    QToolButton *todayButton() const noexcept { return _todayButton; }
    QPushButton *sharedEventButton() const noexcept { return _sharedButton; }
    // The legend's labels, in order.
    QStringList legendLabels() const { return _legend; }

    // Replace what opening a shared or partner item and "برنامه مشترک جدید" do (the sheets and
    // the editor by default).
    std::function<void(const CalendarDayItem &)> onSharedEvent;
    std::function<void(const CalendarDayItem &)> onPartnerEvent;
    std::function<void()> onCreateShared;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DateTime now() const;
    void start();
    void requestRange();
    void rebuild();
    // One rebuild on the next turn of the event loop, however many ask before it.
    void rebuildSoon();
    void relayout();
    // The title bar's shared-event action, by the partner state; at once, not with the items.
    void showSharedButton();
    void showMessages();
    void scrollToTimeline();
    void bindEducation();
    static QCoro::Task<void> loadEducation(QPointer<CalendarMonthPage> page);
    QWidget *buildToolbar();
    QWidget *buildLegend();
    QWidget *buildAppBar();

    CalendarPageInputs _inputs;
    CalendarMonthPageMachines _m;
    DateCalendarSystem _system = DateCalendarSystem::persian;
    DateTime _monthStart;
    DateTime _selected;
    EducationSetup _education;
    QList<CalendarDayItem> _items;
    bool _wide = false;
    bool _started = false;
    bool _shownOnce = false;
    bool _rebuildQueued = false;
    int _rangeRequests = 0;
    int _rebuilds = 0;
    quint64 _lastCalendarMessageNumber = 0;
    std::optional<QString> _lastPartnerMessage;

    QScrollArea *_scroll = nullptr;
    QBoxLayout *_split = nullptr;
    MonthCalendar *_grid = nullptr;
    ProgramScheduleView *_planner = nullptr;
    SelectedDayTimelinePanel *_timeline = nullptr;
    QWidget *_timelineAnchor = nullptr;
    QLabel *_title = nullptr;
    QPushButton *_persian = nullptr;
    QPushButton *_gregorian = nullptr;
    QToolButton *_todayButton = nullptr;
    QPushButton *_sharedButton = nullptr;
    QPushButton *_syncButton = nullptr;
    QStringList _legend;
    Subscription _educationChanges;
};

} // namespace vevuvi
