/*
 * Runs one start attempt, from configuration to a visible window, and turns a failed attempt into
 * a failure window that can launch the next one. The callbacks given to the bootstrap are made
 * here, and the error callback carries its own copy of the configuration. A retry calls startApp
 * again with the same arguments, so everything in it is repeated for each attempt.
 */
#include "app/bootstrap/start_app.h"

#include "app/bootstrap/bootstrap.h"
#include "app/bootstrap/report_uncaught_error.h"
#include "app/bootstrap/start_failure.h"
#include "app/bootstrap/startup_marks.h"
#include "app/root/app_root_window.h"
#include "core/di/service_locator.h"
#include "core/shared/first_frame_gate.h"

#include "core/errors/exception_info.h"

#include <QApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QCoro::Task<void> noConfiguration(const AppConfig &)
{
    co_return;
}

} // namespace

QCoro::Task<void> startApp(AppConfig config, ConfigureStep configure, DeepLinkSource *links,
                           std::function<void()> resetStore)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The account's reconcile and the reminders' re-plan wait for the main shell's first frame.
    FirstFrameGate::shared().hold(std::chrono::seconds(3));
    std::exception_ptr failure;
    try {
        // Named, not built inside the co_await: g++ 12 destroys such a lambda (and the
        // configuration it holds) twice.
        ErrorCallback onError = [config](std::exception_ptr error, const StackTrace &stack) {
            reportUncaughtError(error, stack, config);
        };
        RootViewBuilder builder = [links](const AppConfig &built) {
            // The builder runs after the configure step; before it, the event bus might not be
            // registered yet and markSavesOf would return without subscribing.
            markSavesOf(serviceLocator());
            return buildVevuviApp(built, serviceLocator(), links);
        };
        // Copied, not moved: the retry below needs the same step again.
        ConfigureStep step = configure ? configure : ConfigureStep(&noConfiguration);
        QCoro::Task<void> started = bootstrap(std::move(builder), config, std::move(step), std::move(onError));
        co_await started;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const QString reason = exceptionText(failure).value_or(u"unknown error"_s);
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    // Captures by value because this coroutine has ended by the time the button is pressed. QCoro
    // tasks start at once and run on after their Task object is gone, so the new attempt need not
    // be kept.
    const std::function<void()> retry = [config, configure, links, resetStore] {
        QCoro::Task<void> again = startApp(config, configure, links, resetStore);
        Q_UNUSED(again);
    };
    showStartFailureWindow(failure, retry, resetStore);
}

} // namespace vevuvi
