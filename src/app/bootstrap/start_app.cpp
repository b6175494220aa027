#include "app/bootstrap/start_app.h"

#include "app/bootstrap/bootstrap.h"
#include "app/bootstrap/report_uncaught_error.h"
#include "app/root/app_root_window.h"

#include <QApplication>

namespace vevuvi {

namespace {

QCoro::Task<void> noConfiguration(const AppConfig &)
{
    co_return;
}

} // namespace

QCoro::Task<void> startApp(AppConfig config)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    try {
        // Named, not built inside the co_await: g++ 12 destroys such a lambda (and the
        // configuration it holds) twice.
        ErrorCallback onError = [config](std::exception_ptr error, const StackTrace &stack) {
            reportUncaughtError(error, stack, config);
        };
        QCoro::Task<void> started = bootstrap(&buildAppRootWindow, config, &noConfiguration, std::move(onError));
        co_await started;
    } catch (...) {
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

} // namespace vevuvi
