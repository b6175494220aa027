#pragma once

#include "features/home_widgets/snapshot/home_widget_refresh_coordinator.h"

#include <memory>

namespace vevuvi {

class BookRepository;
class BudgetRepository;
class CalendarRepository;
class EventBus;
class FocusRepository;
class GoalRepository;
class HabitRepository;
class NightlyReviewRepository;
class NoteRepository;
class TaskRepository;
class TravelRepository;

// The account's records the widgets follow; a missing one is not followed. Features without a
// watch of their own (water, weight, medications, cycle and the others) are heard on the bus.
struct HomeWidgetLiveDataSources {
    std::shared_ptr<TaskRepository> tasks;
    std::shared_ptr<HabitRepository> habits;
    std::shared_ptr<CalendarRepository> calendar;
    std::shared_ptr<FocusRepository> focus;
    std::shared_ptr<GoalRepository> goals;
    std::shared_ptr<NoteRepository> notes;
    std::shared_ptr<BookRepository> books;
    std::shared_ptr<TravelRepository> travel;
    std::shared_ptr<BudgetRepository> budget;
    std::shared_ptr<NightlyReviewRepository> reviews;
    std::shared_ptr<EventBus> bus;
};

// Watches, in this order: the tasks, the habits and their completions, today's calendar
// events, the focus sessions, the goals, the notes, the books and their reading progress, the
// trips, the budget, the nightly reviews and every event of the bus. Errors of a watch are
// ignored.
HomeWidgetLiveDataSubscriber homeWidgetLiveData(HomeWidgetLiveDataSources sources);

} // namespace vevuvi
