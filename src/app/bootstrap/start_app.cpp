#include "app/bootstrap/start_app.h"

#include "app/bootstrap/bootstrap.h"
#include "app/bootstrap/report_uncaught_error.h"
#include "app/root/app_root_window.h"
#include "core/di/service_locator.h"

#include "core/errors/exception_info.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QCoro::Task<void> noConfiguration(const AppConfig &)
{
    co_return;
}

} // namespace

QCoro::Task<void> startApp(AppConfig config, ConfigureStep configure, DeepLinkSource *links)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    try {
        // Named, not built inside the co_await: g++ 12 destroys such a lambda (and the
        // configuration it holds) twice.
        ErrorCallback onError = [config](std::exception_ptr error, const StackTrace &stack) {
            reportUncaughtError(error, stack, config);
        };
        RootViewBuilder builder = [links](const AppConfig &built) {
            return buildVevuviApp(built, serviceLocator(), links);
        };
        QCoro::Task<void> started =
            bootstrap(std::move(builder), config, configure ? std::move(configure) : ConfigureStep(&noConfiguration),
                      std::move(onError));
        co_await started;
    } catch (...) {
        const QString reason = exceptionText(std::current_exception()).value_or(u"unknown error"_s);
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        const QString platform = QGuiApplication::platformName();
        if (platform != u"offscreen"_s && platform != u"minimal"_s)
            QMessageBox::critical(nullptr, u"Vevuvi"_s,
                                  u"راه‌اندازی برنامه ناموفق بود."_s + u"\n"_s + reason);
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

} // namespace vevuvi
