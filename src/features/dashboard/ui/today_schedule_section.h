#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/tasks/presentation/bloc/task_event.h"

#include <QWidget>

#include <functional>
#include <memory>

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
class TodayScheduleSection : public QWidget {
    Q_OBJECT

public:
    TodayScheduleSection(TodayScheduleInputs inputs, TodayScheduleMachines machines, QWidget *parent = nullptr);
    ~TodayScheduleSection() override;

    // New inputs from a rebuild of the page; the day and the expanded panel stay.
    void setInputs(TodayScheduleInputs inputs);
    const TodayScheduleInputs &inputs() const noexcept { return _inputs; }

private:
    TodayScheduleInputs _inputs;
    TodayScheduleMachines _machines;
};

} // namespace vevuvi
