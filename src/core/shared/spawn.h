#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/shared_future.h"
#include "core/shared/stack_trace.h"
#include "core/shared/timer_source.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace vevuvi {

// Receives every error that nothing else handles: failed spawned tasks, throwing
// listeners and timer callbacks, failing disposers.
using ReportFunction = std::function<void(std::exception_ptr, StackTrace)>;

// Installs the report function and returns the previous one. An empty function
// restores the default, which prints the error and its stack with qWarning.
ReportFunction setReportFunction(ReportFunction report);

// Hands an error to the report function. Never throws; a report function that
// throws is itself reported with qWarning.
void reportError(std::exception_ptr error, StackTrace stack);
// As above, with the error's own stack when it is a core::Error, else the current one.
void reportError(std::exception_ptr error);

namespace detail {

void reportSpawnFailure(std::exception_ptr error, const StackTrace &spawnedAt);
std::exception_ptr makeTimeoutError(Duration limit);

template <typename T>
QCoro::Task<void> runReported(QCoro::Task<T> task, StackTrace spawnedAt)
{
    try {
        co_await task;
    } catch (...) {
        reportSpawnFailure(std::current_exception(), spawnedAt);
    }
}

template <typename T>
QCoro::Task<void> runBestEffort(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
    }
}

} // namespace detail

// Lets a task run to its end without an awaiter; its failure goes to the report
// function (with the error's stack, or the stack of this call for errors that carry none).
template <typename T>
void spawnReported(QCoro::Task<T> task)
{
    detail::runReported(std::move(task), StackTrace::current(1));
}

// Lets a task run to its end without an awaiter; its result and failure are dropped
// silently. For background work that is best effort.
template <typename T>
void spawnBestEffort(QCoro::Task<T> task)
{
    detail::runBestEffort(std::move(task));
}

// As spawnBestEffort; with `verbose`, a failure is written as one debug line.
void spawnBestEffort(QCoro::Task<void> task, bool verbose);

// The task's outcome, or TimeoutError when `limit` passes first. The task itself is
// not stopped: it runs on, and its late result or failure is dropped. `timers` is
// used only during this call (the wait is armed before the first suspension).
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, Duration limit, TimerSource &timers)
{
    SharedFuture<T> outcome = SharedFuture<T>::fromTask(std::move(task));
    std::unique_ptr<Timer> deadline;
    if (!outcome.isCompleted()) {
        deadline = timers.startOneShot(
            limit, [outcome, limit]() mutable { outcome.completeWithError(detail::makeTimeoutError(limit)); });
    }
    co_return co_await outcome;
}

// As above, on Qt timers of the calling thread.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, Duration limit)
{
    QtTimerSource timers;
    co_return co_await withTimeout(std::move(task), limit, timers);
}

} // namespace vevuvi
