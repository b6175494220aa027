/*
 * Gives the today section tests a world they control: held calendar and habit states, a task store
 * that is a plain list, a fake clock and fake timers. Data goes in through setTasks(), setHabits()
 * and setEvents(), which replace the whole state and tell whoever listens. What a section asks for
 * comes out in the three lists of sent events, filled by callbacks the test connects. Feedback
 * messages pass through the app-wide controller, which SetUp() installs and TearDown() removes.
 */
#pragma once

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/shared/state_machine.h"
#include "features/calendar/presentation/bloc/calendar_presentation_event.h"
#include "features/calendar/presentation/bloc/calendar_state.h"
#include "features/dashboard/today_samples.h"
#include "features/habit_tracker/presentation/bloc/habit_event.h"
#include "features/habit_tracker/presentation/bloc/habit_state.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_event.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vevuvi::testing {

// A machine with no logic: it starts from a default state and emits whatever a test hands it.
template <typename S>
class HeldState final : public Cubit<S> {
public:
    HeldState() : Cubit<S>(S{}) {}
    void set(S state) { this->emitState(std::move(state)); }
};

// Every task at once, as the store's watch gives them; nothing is written through it.
class ListedTodayTasks final : public TaskRepository {
public:
    QList<Task> tasks;
    TasksListener listener;
    QList<TaskFilter> filters;

    // Stores the list first and then tells the listener, if there is one, so it also works before
    // anything watches.
    void replace(QList<Task> next)
    {
        tasks = std::move(next);
        if (listener)
            listener(tasks);
    }

    // There is no co_ keyword in this body, so it is an ordinary function and throws at the call
    // itself.
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { throw std::logic_error("unused"); }
    // Answers at once with the current list, before the handle is returned. It keeps one listener:
    // a second watch would replace the first, and ending either handle clears it.
    TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener) override
    {
        filters << filter;
        listener = onData;
        onData(tasks);
        return TaskWatch([this] { listener = {}; });
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> createTask(Task) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> updateTask(Task) override { throw std::logic_error("unused"); }
    QCoro::Task<void> deleteTask(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// Held machine states, the task holder over a listed store and every event sent, with the
// clock at 2025-06-15 10:00 local, motion off and the feedback pill recorded.
class TodaySectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        // The signal also comes when no item is up, for instance after one is gone; such changes
        // add nothing to shown.
        QObject::connect(feedback.get(), &AppFeedbackController::changed, [this] {
            if (feedback->currentItem())
                shown << feedback->currentItem()->message;
        });
        AppFeedback::setController(feedback);
    }

    void TearDown() override
    {
        // The controller and the motion policy are shared by the whole program, so they must not
        // carry over into the next test.
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    void setTasks(QList<Task> tasks) { repository->replace(std::move(tasks)); }

    void setHabits(QList<Habit> habitList, QList<HabitCompletion> completions = {})
    {
        // Starts from a fresh state, so completions left out of the call are cleared and not kept
        // from before.
        HabitState s;
        s.status = HabitViewStatus::ready;
        s.habits = std::move(habitList);
        s.completions = std::move(completions);
        habits->set(std::move(s));
    }

    // The range tells which days the state covers. The default, 1 June up to 1 July, includes the
    // clock's day; a test passes another range to move the calendar away.
    void setEvents(QList<CalendarEvent> events, DateTime from = DateTime::local(2025, 6, 1),
                   DateTime to = DateTime::local(2025, 7, 1))
    {
        CalendarState s;
        s.status = CalendarViewStatus::ready;
        s.from = from;
        s.to = to;
        s.events = std::move(events);
        calendar->set(std::move(s));
    }

    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(todayAt(10));
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<HeldState<CalendarState>> calendar = std::make_shared<HeldState<CalendarState>>();
    std::shared_ptr<HeldState<HabitState>> habits = std::make_shared<HeldState<HabitState>>();
    std::shared_ptr<ListedTodayTasks> repository = std::make_shared<ListedTodayTasks>();
    // Members are initialized in the order they are declared, so the repository must stay above
    // the holder that is built from it.
    std::shared_ptr<AllTasksHolder> holder = std::make_shared<AllTasksHolder>(repository);
    QList<CalendarPresentationEvent> calendarSent;
    QList<TaskEvent> taskSent;
    QList<HabitEvent> habitSent;
    QStringList shown;
};

} // namespace vevuvi::testing
