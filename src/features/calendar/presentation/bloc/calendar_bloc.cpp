/*
 * Turns calendar screen events into state changes. Date and range events go straight to load,
 * which fetches events and accounts. The others wrap one use case or repository call in a closure
 * for mutate, which shows a busy status, runs it, reloads the current range and then sets a
 * success message. Both take a fresh copy of the state after waiting, so that changes made by
 * another handler in the meantime are not overwritten with old values.
 */
#include "features/calendar/presentation/bloc/calendar_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/shared/clock_service.h"
#include "core/shared/stack_trace.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/calendar/domain/usecases/disconnect_external_calendar.h"
#include "features/calendar/domain/usecases/export_task_to_calendar.h"
#include "features/calendar/domain/usecases/get_calendar_events.h"
#include "features/calendar/domain/usecases/sync_external_calendar.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Joins several lambdas into one callable, so std::visit picks the handler by the event's type and
// an event type without a handler does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A fixed 24 hours, not a calendar day, so adding it across a clock change shifts the local time
// of day.
constexpr Duration kDay = 24h;

} // namespace

CalendarBloc::CalendarBloc(Dependencies dependencies)
    : Bloc(CalendarState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

CalendarBloc::~CalendarBloc() = default;

QCoro::Task<> CalendarBloc::onEvent(CalendarPresentationEvent event)
{
    auto handle = Overloaded{
        [this](CalendarStarted &e) {
            // Without a date the current month is loaded. A date of 15 December gives 1 December
            // to day 1 of month 13, which counts on DateTime::local carrying into January.
            const DateTime day = e.date ? *e.date : _d.clock->now();
            return load(DateTime::local(day.year(), day.month(), 1), DateTime::local(day.year(), day.month() + 1, 1));
        },
        [this](CalendarRangeChanged &e) { return load(e.from, e.to); },
        [this](CalendarSyncRequested &e) {
            const std::shared_ptr<SyncExternalCalendar> sync = _d.sync;
            // The window a working sync would cover; the ports of this system fail first.
            const DateTime now = _d.clock->now();
            const DateTime windowStart = state().from.value_or(now.subtract(30 * kDay));
            const DateTime windowEnd = state().to.value_or(now.add(90 * kDay));
            Q_UNUSED(windowStart);
            Q_UNUSED(windowEnd);
            return mutate([sync, id = e.accountId]() -> QCoro::Task<void> { co_await sync->call(id); },
                          u"همگام‌سازی انجام شد."_s, CalendarViewStatus::syncing);
        },
        [this](CalendarDisconnectRequested &e) {
            const std::shared_ptr<DisconnectExternalCalendar> disconnect = _d.disconnect;
            return mutate([disconnect, id = e.accountId]() -> QCoro::Task<void> { co_await disconnect->call(id); },
                          u"حساب تقویم جدا شد."_s, CalendarViewStatus::saving);
        },
        [this](CalendarEventSaved &e) {
            const std::shared_ptr<CalendarRepository> repository = _d.repository;
            return mutate(
                [repository, saved = e.event]() -> QCoro::Task<void> { co_await repository->saveEvent(saved); },
                u"رویداد ذخیره شد."_s, CalendarViewStatus::saving);
        },
        [this](CalendarEventDeleted &e) {
            const std::shared_ptr<CalendarRepository> repository = _d.repository;
            return mutate([repository, id = e.eventId]() -> QCoro::Task<void> { co_await repository->deleteEvent(id); },
                          u"رویداد حذف شد."_s, CalendarViewStatus::saving);
        },
        [this](CalendarTaskExportRequested &e) {
            const std::shared_ptr<ExportTaskToCalendar> exportTask = _d.exportTask;
            return mutate([exportTask, id = e.taskId]() -> QCoro::Task<void> { co_await exportTask->call(id); },
                          u"کار به تقویم اضافه شد."_s, CalendarViewStatus::saving);
        },
    };
    // The handlers take references into `event`, which stays in this frame until the chosen task
    // has finished.
    co_await std::visit(handle, event);
}

QCoro::Task<> CalendarBloc::load(DateTime from, DateTime to)
{
    const std::shared_ptr<GetCalendarEvents> getEvents = _d.getEvents;
    const std::shared_ptr<CalendarRepository> repository = _d.repository;
    // Starts from the current state, so the events already loaded stay in it while the new range
    // is read.
    CalendarState loading = state();
    loading.status = CalendarViewStatus::loading;
    loading.from = from;
    loading.to = to;
    loading.failure.reset();
    emitState(std::move(loading));
    std::exception_ptr error;
    try {
        QList<CalendarEvent> events = co_await getEvents->call(from, to);
        // The bloc may be closed during either await, so both are followed by this check before
        // going on.
        if (isClosed())
            co_return;
        QList<ExternalCalendarAccount> accounts = co_await repository->getExternalAccounts();
        if (isClosed())
            co_return;
        CalendarState ready = state();
        ready.status = CalendarViewStatus::ready;
        ready.events = std::move(events);
        ready.accounts = std::move(accounts);
        // Set again because another load may have changed the range while this one was waiting,
        // and the range must match the events stored with it.
        ready.from = from;
        ready.to = to;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed()) {
        CalendarState failed = state();
        failed.status = CalendarViewStatus::failure;
        failed.failure = ErrorMapper::map(error, StackTrace::current());
        emitState(std::move(failed));
    }
}

QCoro::Task<> CalendarBloc::mutate(Work work, QString message, CalendarViewStatus busy)
{
    CalendarState busyState = state();
    busyState.status = busy;
    busyState.failure.reset();
    // Clears the last success message so that it does not linger through this operation.
    busyState.message.reset();
    emitState(std::move(busyState));
    std::exception_ptr error;
    try {
        // `work` is a parameter and so lives in this frame until the await ends. A coroutine
        // lambda reads its captures through the closure, which must therefore outlive it.
        co_await work();
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        // A failed operation ends here without a reload; the events and range in the state stay as
        // they are.
        CalendarState failed = state();
        failed.status = CalendarViewStatus::failure;
        failed.failure = ErrorMapper::map(error, StackTrace::current());
        emitState(std::move(failed));
        co_return;
    }
    const DateTime now = _d.clock->now();
    // With no range loaded yet, the reload covers the 30 days from now, and load then stores that
    // as the current range.
    const DateTime from = state().from.value_or(now);
    const DateTime to = state().to.value_or(now.add(30 * kDay));
    co_await load(from, to);
    if (isClosed())
        co_return;
    // Copied after load, so the message is added to the state load left behind instead of
    // replacing it with the one from before.
    CalendarState done = state();
    done.message = message;
    emitState(std::move(done));
}

} // namespace vevuvi
