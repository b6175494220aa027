#include "app/bootstrap/bootstrap.h"

#include "app/bootstrap/startup_marks.h"

#include "core/errors/exception_info.h"
#include "core/shared/spawn.h"

#include <QApplication>
#include <QDebug>
#include <QMutex>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One-shot completion of the start: success, or the first reported error.
struct StartSignal {
    bool completed = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;

    void complete(std::exception_ptr failure)
    {
        if (completed)
            return;
        completed = true;
        error = std::move(failure);
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

struct StartSignalAwaiter {
    StartSignal &signal;

    bool await_ready() const noexcept { return signal.completed; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { signal.waiter = handle; }
    void await_resume() const
    {
        if (signal.error)
            std::rethrow_exception(signal.error);
    }
};

// What the guard of one bootstrap holds for the rest of the process.
struct Guard {
    ErrorCallback onError;
    StartSignal signal;
};

QMutex guardMutex;
std::shared_ptr<Guard> currentGuard;

std::shared_ptr<Guard> activeGuard()
{
    QMutexLocker lock(&guardMutex);
    return currentGuard;
}

void setActiveGuard(std::shared_ptr<Guard> guard)
{
    QMutexLocker lock(&guardMutex);
    currentGuard = std::move(guard);
}

QString errorText(const std::exception_ptr &error)
{
    return exceptionText(error).value_or(exceptionTypeName(error));
}

// The error's own stack for a core::Error, else the current one.
StackTrace errorStack(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::Error &e) {
        if (!e.stackTrace().isEmpty())
            return e.stackTrace();
    } catch (...) {
    }
    return StackTrace::current(1);
}

void printStack(const StackTrace &stack)
{
    QString text = stack.toString();
    if (text.endsWith(u'\n'))
        text.chop(1);
    qDebug().noquote() << text;
}

// Set while a report is handled: toolkit messages printed meanwhile are not reported again.
thread_local bool reporting = false;

// The report step: the callback first, then the start signal with the first error.
void reportTo(Guard &guard, const std::exception_ptr &error, const StackTrace &stack)
{
    const bool outer = !reporting;
    reporting = true;
    try {
        if (guard.onError)
            guard.onError(error, stack);
    } catch (...) {
        const std::exception_ptr handlerError = std::current_exception();
        qDebug().noquote() << u"Bootstrap error handler failed: "_s + errorText(handlerError);
        printStack(errorStack(handlerError));
    }
    if (outer)
        reporting = false;
    guard.signal.complete(error);
}

// The report function while a guard is installed; reports from other threads are delivered on
// the application's thread.
void reportToActiveGuard(std::exception_ptr error, StackTrace stack)
{
    if (!error)
        return;
    if (stack.isEmpty())
        stack = errorStack(error);
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [error, stack] { reportToActiveGuard(error, stack); }, Qt::QueuedConnection);
        return;
    }
    if (const auto guard = activeGuard())
        reportTo(*guard, error, stack);
}

// Reports on the calling thread, whatever it is: for the last moments of a process.
void reportBeforeAbort(const std::exception_ptr &error)
{
    if (const auto guard = activeGuard())
        reportTo(*guard, error, errorStack(error));
    else
        reportError(error);
}

QtMessageHandler previousMessageHandler = nullptr;

// Prints every message as before; critical and fatal ones are framework errors and are reported.
void guardMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousMessageHandler) {
        previousMessageHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        std::fflush(stderr);
    }
    if (reporting || (type != QtCriticalMsg && type != QtFatalMsg))
        return;
    const auto error = std::make_exception_ptr(FrameworkError(message));
    if (type == QtFatalMsg)
        reportBeforeAbort(error); // Qt aborts once this handler returns
    else
        reportError(error);
}

std::terminate_handler previousTerminateHandler = nullptr;

[[noreturn]] void guardTerminateHandler()
{
    static std::atomic_flag entered = ATOMIC_FLAG_INIT;
    if (!entered.test_and_set()) {
        if (const std::exception_ptr error = std::current_exception()) {
            try {
                reportBeforeAbort(error);
            } catch (...) {
            }
        }
    }
    if (previousTerminateHandler)
        previousTerminateHandler();
    std::abort();
}

void installGuard(std::shared_ptr<Guard> guard)
{
    setActiveGuard(std::move(guard));
    setReportFunction(&reportToActiveGuard);

    const QtMessageHandler previousMessages = qInstallMessageHandler(guardMessageHandler);
    if (previousMessages != guardMessageHandler)
        previousMessageHandler = previousMessages;

    const std::terminate_handler previousTerminate = std::set_terminate(guardTerminateHandler);
    if (previousTerminate != guardTerminateHandler)
        previousTerminateHandler = previousTerminate;
}

// The guarded part of the start; every error it meets goes to the report step.
QCoro::Task<void> runStart(std::shared_ptr<Guard> guard, RootViewBuilder builder, AppConfig config,
                           ConfigureStep configure)
{
    try {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!app)
            throw StateError(u"bootstrap needs a QApplication."_s);

        markStartup("main");
        if (configure)
            co_await configure(config);
        markStartup("container");

        std::unique_ptr<QWidget> built = builder ? builder(config) : nullptr;
        if (!built)
            throw StateError(u"The root view builder made no view."_s);
        // The root view lives until the event loop has ended.
        QWidget *root = built.release();
        QObject::connect(app, &QCoreApplication::aboutToQuit, root, &QObject::deleteLater);
        markFirstPaint(root, "first-paint-window");
        root->show();
        markStartup("root-shown");

        guard->signal.complete({});
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        reportTo(*guard, error, errorStack(error));
    }
}

} // namespace

QCoro::Task<void> bootstrap(RootViewBuilder builder, AppConfig config, ConfigureStep configure, ErrorCallback onError)
{
    auto guard = std::make_shared<Guard>();
    guard->onError = std::move(onError);
    installGuard(guard);

    // Runs on by itself: an error reported before the view is handed over ends this wait, not the
    // start, which goes on to its end.
    runStart(guard, std::move(builder), std::move(config), std::move(configure));

    co_await StartSignalAwaiter{guard->signal};
}

} // namespace vevuvi
