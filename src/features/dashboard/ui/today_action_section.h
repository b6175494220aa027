#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/tasks/presentation/bloc/task_event.h"

#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QVBoxLayout;

namespace vevuvi {

class AllTasksHolder;
class AppCompletionIndicator;
class TodayHabitRow;
class TodayTaskRow;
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

    // The day's lists of the last build.
    const QList<Task> &dayTasks() const noexcept { return _tasks; }
    const QList<Habit> &dayHabits() const noexcept { return _habits; }
    bool tasksExpanded() const noexcept { return _tasksExpanded; }
    bool habitsExpanded() const noexcept { return _habitsExpanded; }

    // The shown parts of the current build.
    QString progressChipText() const;
    // done ÷ total the bar stands at.
    double progressFraction() const noexcept { return _fraction; }
    QList<TodayTaskRow *> taskRows() const;
    QList<TodayHabitRow *> habitRows() const;
    // The cards' show-more buttons, or null.
    QAbstractButton *tasksMoreButton() const noexcept { return _tasksMore; }
    QAbstractButton *habitsMoreButton() const noexcept { return _habitsMore; }
    // Every text the section shows now, in order.
    QStringList texts() const;

    void toggleTask(const Task &task);
    void changeHabit(const Habit &habit, int step);

private:
    DateTime now() const;
    void rebuild();
    QWidget *buildTaskCard(QWidget *parent);
    QWidget *buildHabitCard(QWidget *parent);

    TodayActionInputs _inputs;
    TodayActionMachines _machines;
    bool _tasksExpanded = false;
    bool _habitsExpanded = false;
    // The time of the section's last own build; new machine states reuse it.
    DateTime _reference;
    QList<Task> _tasks;
    // The task list, time and width _tasks was worked out from: a build for another habit
    // state keeps it.
    QList<Task> _tasksFrom;
    std::optional<std::pair<DateTime, bool>> _tasksFor;
    QList<Habit> _habits;
    QList<Habit> _doneHabits;
    QList<Habit> _seenHabits;
    QList<HabitCompletion> _seenCompletions;
    QHash<QString, double> _values;
    double _fraction = 0.0;
    QWidget *_content = nullptr;
    QVBoxLayout *_root = nullptr;
    QLabel *_chip = nullptr;
    QAbstractButton *_tasksMore = nullptr;
    QAbstractButton *_habitsMore = nullptr;
};

// One of the day's tasks: its tick, title, when it is and a chevron; a tap opens it.
class TodayTaskRow : public QWidget {
    Q_OBJECT

public:
    TodayTaskRow(const Task &task, std::function<void()> onToggle, std::function<void()> onOpen,
                 QWidget *parent = nullptr);

    const Task &task() const noexcept { return _task; }
    QAbstractButton *tickButton() const noexcept { return _tick; }
    QLabel *titleLabel() const noexcept { return _title; }
    QLabel *metadataLabel() const noexcept { return _metadata; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Task _task;
    std::function<void()> _onOpen;
    QAbstractButton *_tick = nullptr;
    QLabel *_title = nullptr;
    QLabel *_metadata = nullptr;
};

// One of the day's habits with its value: a tick for a single unit, else minus and plus.
class TodayHabitRow : public QWidget {
    Q_OBJECT

public:
    TodayHabitRow(const Habit &habit, double value, std::function<void(int step)> onChange,
                  std::function<void()> onOpen, QWidget *parent = nullptr);

    const Habit &habit() const noexcept { return _habit; }
    bool isDone() const noexcept { return _done; }
    // The single unit's tick, or null.
    QAbstractButton *tickButton() const noexcept { return _tick; }
    QAbstractButton *minusButton() const noexcept { return _minus; }
    QAbstractButton *plusButton() const noexcept { return _plus; }
    QLabel *lineLabel() const noexcept { return _line; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Habit _habit;
    bool _done = false;
    std::function<void()> _onOpen;
    QAbstractButton *_tick = nullptr;
    QAbstractButton *_minus = nullptr;
    QAbstractButton *_plus = nullptr;
    QLabel *_line = nullptr;
};

} // namespace vevuvi
