/*
 * Turns the given sources into one function that starts a watch on each source present and returns
 * the handles. The lists a watch delivers are dropped: every callback ends in the same `changed`,
 * which says only that something moved, so the reader has to fetch the records again. Repositories
 * that return a WatchHandle are used directly, while subscriptions to the bus and to the trips are
 * wrapped so that their handle cancels them.
 */
#include "features/home_widgets/snapshot/home_widget_live_data.h"

#include "core/datetime/day_boundary.h"
#include "core/events/event_bus.h"
#include "features/books/domain/book_repository.h"
#include "features/budget/domain/budget_repository.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/notes/domain/repositories/note_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/travel/domain/travel_repository.h"

namespace vevuvi {

namespace {

// Adapts a held object with a `cancel()` to a WatchHandle. The shared pointer keeps the lambda
// copyable even when `Held` can only be moved, and lets the lambda, which is not mutable, call a
// `cancel()` that is not const.
template <typename Held>
WatchHandle heldWatch(Held held)
{
    auto kept = std::make_shared<Held>(std::move(held));
    return WatchHandle([kept] { kept->cancel(); });
}

// An error is not a change, so it does not ask for a refresh.
void ignoreError(std::exception_ptr) {}

} // namespace

HomeWidgetLiveDataSubscriber homeWidgetLiveData(HomeWidgetLiveDataSources sources)
{
    // The lambda owns the shared pointers, so the repositories live as long as the subscriber
    // does. A call does not use them up: it can be repeated for a new day, and each call starts a
    // separate set of watches.
    return [sources = std::move(sources)](DateTime todayStart, std::function<void()> changed) {
        std::vector<WatchHandle> watches;
        if (sources.tasks)
            watches.push_back(heldWatch(sources.tasks->watchTasks(
                TaskFilter{}, [changed](const QList<Task> &) { changed(); }, ignoreError)));
        if (sources.habits) {
            watches.push_back(sources.habits->watchHabits(
                false, [changed](const QList<Habit> &) { changed(); }, ignoreError));
            watches.push_back(sources.habits->watchCompletions([changed](const QList<HabitCompletion> &) { changed(); },
                                                               ignoreError));
        }
        if (sources.calendar) {
            // The day is fixed when the watch starts, with its end excluded. The watch does not
            // move on at midnight, so the subscriber must be called again with the new day's
            // start.
            const DayBoundary today = DayBoundary::forDate(todayStart);
            watches.push_back(sources.calendar->watchEvents(
                today.start(), today.endExclusive(), [changed](const QList<CalendarEvent> &) { changed(); },
                ignoreError));
        }
        if (sources.focus)
            watches.push_back(
                sources.focus->watchSessions([changed](const QList<FocusSession> &) { changed(); }, ignoreError));
        if (sources.goals)
            watches.push_back(sources.goals->watchGoals(
                false, [changed](const QList<Goal> &) { changed(); }, ignoreError));
        if (sources.notes)
            watches.push_back(sources.notes->watchNotes([changed](const QList<Note> &) { changed(); }, ignoreError));
        if (sources.books) {
            watches.push_back(sources.books->watchBooks([changed](const QList<Book> &) { changed(); }, ignoreError));
            watches.push_back(sources.books->watchProgressEntries(
                [changed](const QList<ReadingProgressEntry> &) { changed(); }, ignoreError));
        }
        if (sources.travel) {
            // The stream follows its box while it is held: the handle keeps it.
            std::shared_ptr<TravelTripsStream> trips = sources.travel->watchTrips();
            if (trips) {
                // Shared for the same reason as in `heldWatch`, but written out because this
                // handle has to hold the stream as well as the subscription.
                auto listening =
                    std::make_shared<Subscription>(trips->listen([changed](const QList<Trip> &) { changed(); }));
                watches.emplace_back([trips, listening] { listening->cancel(); });
            }
        }
        if (sources.budget)
            watches.push_back(sources.budget->watchChanges([changed] { changed(); }));
        if (sources.reviews)
            watches.push_back(
                sources.reviews->watchReviews([changed](const QList<NightlyReview> &) { changed(); }, ignoreError));
        // Listens for the base event type. A change that is told both here and by a repository's
        // watch calls `changed` twice, so the callback must bear repeated calls.
        if (sources.bus)
            watches.push_back(
                heldWatch(sources.bus->on<AppEvent>().listen([changed](const AppEvent &) { changed(); })));
        return watches;
    };
}

} // namespace vevuvi
