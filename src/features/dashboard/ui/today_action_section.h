#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/tasks/presentation/bloc/task_event.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vevuvi {

class AllTasksHolder;
class ClockService;
template <typename S>
class Cubit;

// The machines today's actions read and the events they send; any may be missing.
struct TodayActionMachines {
    // Every task of the store; ticks go to the task machine through `sendTask`.
    std::shared_ptr<AllTasksHolder> tasks;
    std::function<void(TaskEvent)> sendTask;
    std::shared_ptr<Cubit<HabitState>> habits;
    std::function<void(HabitEvent)> sendHabit;
    // The system clock when none.
    std::shared_ptr<ClockService> clock;
};

// What the today page hands the actions; replaced in place by setInputs.
struct TodayActionInputs {
    OpenById openTask;
    OpenAction openTasks;
    OpenById openHabit;
    OpenAction openHabits;
    // Rows shown per card while collapsed: 4 from 1024 wide, else 3.
    int itemCount = 3;
    // The page is narrower than 1024: undated open tasks are listed and the cards offer
    // their show-more button.
    bool narrow = true;
};

// Today's actions: the progress of the day's tasks and habits, a card of the day's tasks and
// one of its habits, each ticked with one tap.
class TodayActionSection : public QWidget {
    Q_OBJECT

public:
    TodayActionSection(TodayActionInputs inputs, TodayActionMachines machines, QWidget *parent = nullptr);
    ~TodayActionSection() override;

    // New inputs from a rebuild of the page; the expanded flags stay.
    void setInputs(TodayActionInputs inputs);
    const TodayActionInputs &inputs() const noexcept { return _inputs; }

private:
    TodayActionInputs _inputs;
    TodayActionMachines _machines;
};

} // namespace vevuvi
