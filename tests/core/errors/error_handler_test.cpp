/*
 * Checks the handler that wraps a reported error with its context and passes it to subscribers and
 * to a fixed list of listeners. Listeners may be plain functions or coroutines, and they may fail
 * at once, later or before giving a task; none of this may reach the caller of report(). Several
 * tests use a gate, a future completed by hand, to hold a coroutine until report() has returned.
 * Others capture the global reports to show that listener failures don't end up there either.
 */
#include "core/errors/error_handler.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "support/report_capture.h"

#include <QCoroTask>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

std::exception_ptr failure(const QString &message)
{
    return std::make_exception_ptr(StateError(message));
}

// A constant clock makes the handler's time predictable.
DateTime fixedNow()
{
    return DateTime::utc(2024, 3, 20);
}

TEST(ErrorHandler, Report_WrapsErrorWithBootstrapContextNotFatal)
{
    ErrorHandler handler(fixedNow, {});
    const std::exception_ptr error = failure(u"boom"_s);
    const StackTrace stack = StackTrace::current();
    const HandledError handled = handler.report(error, stack);
    EXPECT_EQ(handled.error, error);
    EXPECT_EQ(handled.stackTrace.frameCount(), stack.frameCount());
    EXPECT_EQ(handled.context, u"Application bootstrap"_s);
    EXPECT_FALSE(handled.isFatal);
    EXPECT_EQ(handler.now(), fixedNow());
}

TEST(ErrorHandler, Report_SubscribersInsideReportThenEveryListener_ThrowsIgnored)
{
    testing::ReportCapture reports;
    QStringList log;
    // The listeners run in list order. The first two throw after logging, so the later entries in
    // the log prove that the handler went on to the next one.
    ErrorHandler handler(fixedNow, {
                                       [&](const HandledError &) {
                                           log << u"first"_s;
                                           throw StateError(u"listener broke"_s);
                                       },
                                       [&](const HandledError &) {
                                           log << u"second"_s;
                                           throw std::runtime_error("plain failure");
                                       },
                                       [&](const HandledError &) -> QCoro::Task<void> {
                                           log << u"third"_s;
                                           co_return;
                                       },
                                       [&](const HandledError &e) { log << e.context; },
                                   });
    const Subscription subscriber = handler.listen([&](const HandledError &) { log << u"subscriber"_s; });

    EXPECT_NO_THROW(handler.report(failure(u"x"_s), {}));
    // The subscriber was added last but is served first, before the listeners given to the
    // constructor.
    EXPECT_EQ(log, (QStringList{u"subscriber"_s, u"first"_s, u"second"_s, u"third"_s, u"Application bootstrap"_s}));
    EXPECT_EQ(reports.count(), 0);
}

// Takes the value by copy, so the coroutine frame owns it while the coroutine waits at the gate.
// The exception is thrown after report() has long returned and ends up in the task, which nobody
// awaits.
QCoro::Task<void> failAfter(SharedFuture<> gate, HandledError value, QStringList *log)
{
    co_await gate;
    *log << value.context;
    throw StateError(u"late failure"_s);
}

TEST(ErrorHandler, FailingListenerTasks_NeverEscape_NotAwaited)
{
    testing::ReportCapture reports;
    SharedFuture<> gate;
    QStringList log;
    ErrorHandler handler(fixedNow,
                         {
                             // Fails after report() has returned; its value must still be readable then.
                             [&log, gate](const HandledError &value) { return failAfter(gate, value, &log); },
                             // A coroutine that fails at once.
                             [](const HandledError &) -> QCoro::Task<void> {
                                 // The co_return after the throw is unreachable but needed: it
                                 // makes the lambda a coroutine, so the exception is stored in the
                                 // task instead of leaving the call directly.
                                 throw StateError(u"early failure"_s);
                                 co_return;
                             },
                             // A plain function that throws instead of giving its task.
                             [](const HandledError &) -> QCoro::Task<void> { throw std::runtime_error("no task"); },
                             [&](const HandledError &) { log << u"after"_s; },
                         });
    handler.report(failure(u"x"_s), {});
    // The first listener is still waiting at the gate, and report() did not wait for it.
    EXPECT_EQ(log, QStringList{u"after"_s});
    // Resumes the waiting coroutine before complete() returns, as the check on the next line
    // depends on that.
    gate.complete();
    EXPECT_EQ(log, (QStringList{u"after"_s, u"Application bootstrap"_s}));
    EXPECT_EQ(reports.count(), 0);
}

TEST(ErrorHandler, AsyncListenerTakingReference_ValueOutlivesReport)
{
    SharedFuture<> gate;
    QString seen;
    {
        // The coroutine frame holds just a reference to the value, and reaches seen and gate
        // through the lambda object. Both the value and the lambda must therefore outlive the
        // handler, which is destroyed at the end of this block while the coroutine still waits.
        ErrorHandler handler(fixedNow, {[&seen, gate](const HandledError &value) -> QCoro::Task<void> {
                                 co_await gate;
                                 seen = value.context;
                             }});
        handler.report(failure(u"x"_s), {});
    }
    gate.complete();
    EXPECT_EQ(seen, u"Application bootstrap"_s);
}

TEST(ErrorHandler, ThrowingSubscriber_IgnoredEvenWhenReportsComeBackToTheHandler)
{
    auto handler = std::make_shared<ErrorHandler>(fixedNow, std::vector<ErrorListener>{});
    testing::ReportCapture reports; // then route every report to the handler, as the application does
    // Reports now lead back into the same handler. If it reported a subscriber's exception, that
    // would call the subscriber again, which would throw again, and so on. The captured shared_ptr
    // keeps the handler alive while the function is installed.
    const ReportFunction previous = setReportFunction(
        [handler](std::exception_ptr e, StackTrace s) { handler->report(std::move(e), std::move(s)); });
    int calls = 0;
    const Subscription subscriber = handler->listen([&](const HandledError &) {
        ++calls;
        throw StateError(u"subscriber broke"_s);
    });
    handler->report(failure(u"x"_s), {});
    // Puts the earlier function back, so later reports don't go to this handler.
    setReportFunction(previous);
    EXPECT_EQ(calls, 1);
}

TEST(ErrorHandler, Dispose_ClosesOnce_ThenReportFails)
{
    QStringList log;
    ErrorHandler handler(fixedNow, {[&](const HandledError &) { log << u"listener"_s; }});
    // The second lambda is called when the handler closes the stream of reports.
    const Subscription subscriber =
        handler.listen([&](const HandledError &) { log << u"subscriber"_s; }, [&] { log << u"done"_s; });
    handler.dispose();
    EXPECT_TRUE(handler.isDisposed());
    EXPECT_EQ(log, QStringList{u"done"_s});
    EXPECT_NO_THROW(handler.dispose());
    try {
        handler.report(failure(u"x"_s), {});
        FAIL() << "report after dispose must throw";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"ErrorHandler has already been disposed."_s);
    }
    // The log is unchanged, so the refused report reached neither the listener nor the subscriber.
    EXPECT_EQ(log, QStringList{u"done"_s});
}

} // namespace
} // namespace vevuvi
