/*
 * Plans habit notifications through a single worker, drive, that runs one pass at a time. A full
 * pass (runOnce) reads everything, cancels all habit reminders and plans each habit again; a
 * narrow pass (runFor) does the same for the named habits. Both get a habit's plan from planFor
 * and carry it out with scheduleVerified. Public calls either start the worker or leave their
 * request in the shared State and wait on a future that the worker completes. The queue has no
 * lock, so it relies on its fields being changed together with no await in between.
 */
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"

#include "core/datetime/civil_calendar.h"
#include "core/errors/core_error.h"
#include "core/notifications/notification_copy.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/settings/domain/repositories/settings_repository.h"

#include <QSet>

#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Shared by the coordinator and the running drive. The services are set once; the fields from
// `running` on form the queue, which callers fill and drive empties.
struct HabitReminderCoordinator::State {
    std::shared_ptr<HabitRepository> habits;
    std::shared_ptr<SettingsRepository> settings;
    std::shared_ptr<NotificationScheduler> scheduler;
    std::shared_ptr<ClockService> clock;
    // True from the call that starts drive until drive finds nothing queued.
    bool running = false;
    // The run asked for while one was going; it starts when that one ends.
    std::optional<SharedFuture<void>> queued;
    // The habits asked for one by one while a run was going, planned after it.
    QSet<QString> queuedIds;
    // Set exactly while queuedIds holds something; one future serves all the callers of that
    // batch.
    std::optional<SharedFuture<void>> queuedIdsDone;
};

namespace {

using StatePtr = std::shared_ptr<HabitReminderCoordinator::State>;
using Plan = std::function<QCoro::Task<void>()>;

struct TimeOfDay {
    int hour;
    int minute;
};

// Whole hours modulo 24 and whole minutes modulo 60, floored; seconds dropped.
TimeOfDay timeOfDay(Duration reminder)
{
    // A Duration counts microseconds, so 60,000,000 make a minute. 9 h 30 min becomes 570, then 9
    // and 30. Flooring keeps negative values in range: -30 minutes becomes hour 23, minute 30.
    const qint64 minutes = civil::floorDiv(reminder.count(), qint64(60'000'000));
    return {int(civil::floorMod(civil::floorDiv(minutes, 60), 24)), int(civil::floorMod(minutes, 60))};
}

bool isCompleteToday(const Habit &habit, HabitDay today, const QList<HabitCompletion> &completions)
{
    // A completion on a day the habit isn't scheduled for doesn't count as done.
    if (!habit.schedule().isScheduledOnDay(today))
        return false;
    // The largest value of the day decides, not the sum: 2 and 5 are judged as 5. Without a
    // completion the habit is judged on 0.
    double best = 0.0;
    bool any = false;
    for (const HabitCompletion &c : completions) {
        if (c.habitId == habit.id() && c.day() == today && (!any || c.value > best)) {
            best = c.value;
            any = true;
        }
    }
    return habit.isMetBy(best);
}

// Walks forward from today and stops at the day window or the occurrence limit, whichever comes
// first, so a habit due once a month ends up with about a dozen entries. The moments come out in
// ascending order.
QList<DateTime> nextMonthlyOccurrences(const DateTime &now, TimeOfDay at, const HabitSchedule &schedule, bool doneToday)
{
    const HabitDay today = HabitDay::of(now);
    QList<DateTime> occurrences;
    for (int offset = 0; offset < HabitReminderCoordinator::monthlyDayWindow
                         && occurrences.size() < HabitReminderCoordinator::monthlyOccurrenceLimit;
         ++offset) {
        // Completion affects today alone; later days are still planned.
        if (offset == 0 && doneToday)
            continue;
        const HabitDay day = today.plusDays(offset);
        if (!schedule.isScheduledOnDay(day))
            continue;
        const DateTime occurrence = DateTime::local(day.year, day.month, day.day, at.hour, at.minute);
        // Only today's moment can be dropped here: at 10:00 a 09:00 reminder is past, and one at
        // exactly 10:00 is left out too.
        if (occurrence.isAfter(now))
            occurrences.append(occurrence);
    }
    return occurrences;
}

// Runs the plan and asks the scheduler whether anything is pending for the habit, with one retry.
// The plan may therefore run twice, so it must own what it captures and not use it up.
QCoro::Task<void> scheduleVerified(std::shared_ptr<NotificationScheduler> scheduler, QString habitId, Plan plan)
{
    co_await plan();
    const int pending = co_await scheduler->pendingHabitReminderCount(habitId);
    if (pending >= 1)
        co_return;
    // Clears whatever the first attempt may have left, so the retry starts from nothing.
    co_await scheduler->cancelHabitReminders(habitId);
    co_await plan();
    const int pendingNow = co_await scheduler->pendingHabitReminderCount(habitId);
    if (pendingNow < 1)
        throw StateError(u"Habit reminder was not registered by the platform."_s);
}

// The plan of one habit, or none when it gets no reminder.
std::optional<Plan> planFor(const std::shared_ptr<NotificationScheduler> &scheduler, const Habit &habit,
                            const DateTime &now, const QList<HabitCompletion> &completions)
{
    const HabitSchedule &schedule = habit.schedule();
    // The full pass doesn't load archived habits, but the pass for single habits fetches by id and
    // can meet one, so the check is needed here.
    if (habit.isArchived() || !schedule.reminderTime())
        return std::nullopt;
    // A weekly habit without weekdays is never due; the scheduler would read {} as every day.
    if (schedule.recurrenceType() == HabitRecurrenceType::weekly && schedule.weekdays().isEmpty())
        return std::nullopt;
    const TimeOfDay at = timeOfDay(*schedule.reminderTime());
    const HabitDay today = HabitDay::of(now);
    const bool done = isCompleteToday(habit, today, completions);
    const QString body = NotificationCopy::habitBody(habit.id(), habit.title(), habit.unit(), habit.targetValue());
    const QString id = habit.id();
    const QString title = habit.title();
    if (schedule.recurrenceType() == HabitRecurrenceType::monthly) {
        // Monthly days are handed over as fixed moments, not as a repeating rule. The list runs
        // out in time, and a later reconcile extends it.
        const QList<DateTime> occurrences = nextMonthlyOccurrences(now, at, schedule, done);
        return Plan([scheduler, id, title, body, occurrences] {
            return scheduler->scheduleHabitOneOffReminders(id, title, body, occurrences);
        });
    }
    // This may already be past, for example 09:00 when it is now 10:00; it is passed on as it is.
    const DateTime first = DateTime::local(today.year, today.month, today.day, at.hour, at.minute);
    // When today is done, the end of today becomes the lower bound, which rules out a reminder
    // later today.
    const std::optional<DateTime> notBefore =
        done ? std::optional<DateTime>(DateTime::local(today.year, today.month, today.day, 23, 59, 59, 999))
             : std::nullopt;
    // Stays empty when all seven weekdays are present, which the scheduler takes as every day.
    // Going through a set ignores duplicates: 1, 1, 3 becomes 1, 3.
    QSet<int> days;
    if (QSet<int>(schedule.weekdays().cbegin(), schedule.weekdays().cend()).size() < 7)
        days = QSet<int>(schedule.weekdays().cbegin(), schedule.weekdays().cend());
    return Plan([scheduler, id, title, body, first, days, notBefore] {
        return scheduler->scheduleHabitReminders(id, title, body, first, days, notBefore);
    });
}

QCoro::Task<void> runOnce(StatePtr state)
{
    const std::shared_ptr<NotificationScheduler> scheduler = state->scheduler;
    bool enabled = false;
    QList<Habit> habits;
    QList<HabitCompletion> completions;
    DateTime now;
    try {
        // All reads come before the cancel, so an exception in any of them returns with the
        // planned reminders untouched.
        const AppSettings settings = co_await state->settings->getSettings();
        enabled = settings.notificationPreferences.enabled && settings.notificationPreferences.habitReminders;
        if (enabled) {
            habits = co_await state->habits->getHabits(false);
            // One reading of the clock serves the whole pass, so the completions loaded and the
            // plans made agree on which day is today.
            now = state->clock->now();
            const HabitDay today = HabitDay::of(now);
            completions = co_await state->habits->getAllCompletions(today.start(), today.lastMoment());
        }
        // Runs with reminders switched off as well; that is how turning the setting off removes
        // what was planned.
        co_await scheduler->cancelAllHabitReminders();
    } catch (...) {
        co_return;
    }
    if (!enabled)
        co_return;
    for (const Habit &habit : std::as_const(habits)) {
        // The try is inside the loop, so one habit's failure doesn't stop the rest.
        try {
            std::optional<Plan> plan = planFor(scheduler, habit, now, completions);
            if (plan)
                co_await scheduleVerified(scheduler, habit.id(), std::move(*plan));
        } catch (...) {
        }
    }
}

// Cancels and plans again the reminders of the named habits alone, from their stored records
// and today's completions of each.
QCoro::Task<void> runFor(StatePtr state, QSet<QString> ids)
{
    const std::shared_ptr<NotificationScheduler> scheduler = state->scheduler;
    const std::shared_ptr<HabitRepository> habits = state->habits;
    if (!scheduler || !habits || !state->settings)
        co_return;
    bool enabled = false;
    try {
        const AppSettings settings = co_await state->settings->getSettings();
        enabled = settings.notificationPreferences.enabled && settings.notificationPreferences.habitReminders;
    } catch (...) {
        co_return;
    }
    for (const QString &id : std::as_const(ids)) {
        try {
            std::optional<Habit> habit;
            QList<HabitCompletion> completions;
            const DateTime now = state->clock->now();
            // With reminders off the habit stays empty, so the code below cancels and plans
            // nothing. The same happens for a deleted habit.
            if (enabled) {
                habit = co_await habits->getHabitById(id);
                if (habit) {
                    const QStringList ids{id};
                    QCoro::Task<QList<HabitCompletion>> reading = habits->getCompletionsOnDay(ids, now);
                    completions = co_await std::move(reading);
                }
            }
            // Comes after the reads, so a failed read keeps this habit's old reminders.
            co_await scheduler->cancelHabitReminders(id);
            std::optional<Plan> plan = habit ? planFor(scheduler, *habit, now, completions) : std::nullopt;
            if (plan)
                co_await scheduleVerified(scheduler, id, std::move(*plan));
        } catch (...) {
        }
    }
}

// Runs the first reconcile, completes its callers, then each queued one in turn: a full run
// first (it covers the habits queued one by one), else the queued habits.
QCoro::Task<void> drive(StatePtr state, SharedFuture<void> first, std::optional<QSet<QString>> ids)
{
    if (ids)
        co_await runFor(state, std::move(*ids));
    else
        co_await runOnce(state);
    first.complete();
    // Requests can arrive during any await below, so the queue is checked again after each pass.
    while (state->queued || state->queuedIdsDone) {
        if (state->queued) {
            SharedFuture<void> next = *state->queued;
            // The queue is emptied before the pass starts. A request made during the pass opens a
            // new batch instead of joining one whose data may already have been read.
            state->queued.reset();
            std::optional<SharedFuture<void>> covered = std::exchange(state->queuedIdsDone, std::nullopt);
            state->queuedIds.clear();
            co_await runOnce(state);
            next.complete();
            if (covered)
                covered->complete();
        } else {
            SharedFuture<void> next = *state->queuedIdsDone;
            state->queuedIdsDone.reset();
            co_await runFor(state, std::exchange(state->queuedIds, {}));
            next.complete();
        }
    }
    // No await lies between the last check of the queue and this line, so no request can slip in
    // between and be left waiting.
    state->running = false;
}

} // namespace

HabitReminderCoordinator::HabitReminderCoordinator(std::shared_ptr<HabitRepository> habits,
                                                   std::shared_ptr<SettingsRepository> settings,
                                                   std::shared_ptr<NotificationScheduler> scheduler,
                                                   std::shared_ptr<ClockService> clock)
    : _state(std::make_shared<State>(
        State{std::move(habits), std::move(settings), std::move(scheduler), std::move(clock), false, std::nullopt}))
{
}

// A drive still going holds its own reference to the state and can finish after the coordinator is
// gone.
HabitReminderCoordinator::~HabitReminderCoordinator() = default;

QCoro::Task<void> HabitReminderCoordinator::reconcileAll()
{
    const StatePtr state = _state;
    if (state->running) {
        if (!state->queued)
            state->queued = SharedFuture<void>();
        const SharedFuture<void> next = *state->queued;
        co_await next;
        co_return;
    }
    // Set before drive starts, so a call that arrives during its first await queues up.
    state->running = true;
    const SharedFuture<void> mine;
    // The worker runs apart from this call, which waits for its own pass only and not for those
    // queued later.
    spawnReported(drive(state, mine, std::nullopt));
    co_await mine;
}

QCoro::Task<void> HabitReminderCoordinator::reconcileHabit(QString habitId)
{
    const StatePtr state = _state;
    if (state->running) {
        // The waiting full run has not read anything yet, so it will see this habit's change.
        if (state->queued) {
            const SharedFuture<void> next = *state->queued;
            co_await next;
            co_return;
        }
        // The pass under way may have read the habit before it changed, so the id is planned again
        // afterwards. Repeated requests for one id merge into one.
        state->queuedIds.insert(habitId);
        if (!state->queuedIdsDone)
            state->queuedIdsDone = SharedFuture<void>();
        const SharedFuture<void> next = *state->queuedIdsDone;
        co_await next;
        co_return;
    }
    state->running = true;
    const SharedFuture<void> mine;
    spawnReported(drive(state, mine, QSet<QString>{habitId}));
    co_await mine;
}

} // namespace vevuvi
