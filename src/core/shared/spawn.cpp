/*
 * Sends failures that no awaiter receives to one process-wide, replaceable function, or to
 * qWarning when none is installed. The one-argument reportError() and reportSpawnFailure() only
 * choose a stack trace and then go through the two-argument reportError(). The installed function
 * is shared state behind one mutex, held just long enough to swap or copy it.
 */
#include "core/shared/spawn.h"

#include "core/errors/core_error.h"
#include "core/errors/exception_info.h"

#include <QtDebug>

#include <chrono>
#include <mutex>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

std::mutex &reportMutex()
{
    static std::mutex mutex;
    return mutex;
}

ReportFunction &installedReport()
{
    static ReportFunction report;
    return report;
}

QString describe(const std::exception_ptr &error)
{
    if (!error)
        return u"(no error)"_s;
    return exceptionText(error).value_or(u"unknown exception"_s);
}

// Rethrowing is how the type behind an exception_ptr is found out. Null comes back both for an
// empty pointer and for an error of another type.
const core::Error *asCoreError(const std::exception_ptr &error)
{
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const core::Error &e) {
        // The exception object lives as long as `error` does.
        return &e;
    } catch (...) {
        return nullptr;
    }
}

void printReport(const std::exception_ptr &error, const StackTrace &stack)
{
    const QString trace = stack.toString();
    if (trace.isEmpty())
        qWarning().noquote() << u"Uncaught error: "_s + describe(error);
    else
        qWarning().noquote() << u"Uncaught error: "_s + describe(error) + u'\n' + trace;
}

} // namespace

ReportFunction setReportFunction(ReportFunction report)
{
    std::lock_guard lock(reportMutex());
    ReportFunction previous = std::move(installedReport());
    installedReport() = std::move(report);
    return previous;
}

void reportError(std::exception_ptr error, StackTrace stack)
{
    ReportFunction report;
    {
        // The function is copied under the lock and called after it is released. The mutex is not
        // recursive, so a report function that calls setReportFunction() or reportError() would
        // otherwise deadlock.
        std::lock_guard lock(reportMutex());
        report = installedReport();
    }
    try {
        if (report)
            report(error, stack);
        else
            printReport(error, stack);
    } catch (...) {
        // Building this message can throw as well, for example when memory runs out; the inner
        // catch keeps that from leaving the function.
        try {
            qWarning().noquote() << u"The report function failed ("_s + describe(std::current_exception())
                                        + u") while reporting: "_s + describe(error);
        } catch (...) {
        }
    }
}

void reportError(std::exception_ptr error)
{
    const core::Error *coreError = asCoreError(error);
    reportError(error, coreError ? coreError->stackTrace() : StackTrace::current(1));
}

namespace detail {

void reportSpawnFailure(std::exception_ptr error, const StackTrace &spawnedAt)
{
    const core::Error *coreError = asCoreError(error);
    // Unlike reportError(error), a core::Error with an empty trace also falls back, here to the
    // place where the task was spawned.
    reportError(error, coreError && !coreError->stackTrace().isEmpty() ? coreError->stackTrace() : spawnedAt);
}

std::exception_ptr makeTimeoutError(Duration limit)
{
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
    return std::make_exception_ptr(TimeoutError(u"The operation did not complete within %1 ms"_s.arg(ms), ms));
}

} // namespace detail

void spawnBestEffort(QCoro::Task<void> task, bool verbose)
{
    if (!verbose) {
        spawnBestEffort(std::move(task));
        return;
    }
    // The task is passed as an argument, not captured: a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda at the end of this statement,
    // before a suspended task resumes.
    spawnBestEffort([](QCoro::Task<void> work) -> QCoro::Task<void> {
        try {
            co_await work;
        } catch (const std::exception &error) {
            qDebug().noquote() << "Background work failed:" << error.what();
        } catch (...) {
            qDebug().noquote() << "Background work failed.";
        }
    }(std::move(task)));
}

} // namespace vevuvi
