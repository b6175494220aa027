#include "app/bootstrap/bootstrap.h"
#include "app/bootstrap/report_uncaught_error.h"
#include "app/bootstrap/vevuvi_application.h"
#include "app/config/app_config.h"
#include "app/lifecycle/termination_signal_handler.h"
#include "core/errors/core_error.h"

#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QMainWindow>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// "تارنل" for a Persian interface language of any region, "Vevuvi" otherwise.
QString windowTitle()
{
    return QLocale::system().language() == QLocale::Persian ? u"تارنل"_s : u"Vevuvi"_s;
}

void loadFonts()
{
    const QStringList weights{u"Regular"_s, u"Medium"_s, u"Bold"_s, u"Light"_s, u"ExtraBold"_s};
    for (const QString &weight : weights) {
        const QString path = u":/fonts/Vazirmatn-"_s + weight + u".ttf"_s;
        if (QFontDatabase::addApplicationFont(path) < 0)
            qWarning().noquote() << u"Could not load the font "_s + path;
    }
    QApplication::setFont(QFont(u"Vazirmatn"_s));
}

std::unique_ptr<QWidget> buildMainWindow(const vevuvi::AppConfig &)
{
    auto window = std::make_unique<QMainWindow>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->setWindowTitle(windowTitle());
    window->move(10, 10);
    window->resize(1280, 720);
    return window;
}

QCoro::Task<void> noConfiguration(const vevuvi::AppConfig &)
{
    co_return;
}

// Runs the start; a failed start ends the program with exit code 1 once the event loop runs.
QCoro::Task<void> start(vevuvi::AppConfig config)
{
    try {
        // Named, not built inside the co_await: g++ 12 destroys such a lambda (and the
        // configuration it holds) twice.
        vevuvi::ErrorCallback onError = [config](std::exception_ptr error, const vevuvi::StackTrace &stack) {
            vevuvi::reportUncaughtError(error, stack, config);
        };
        QCoro::Task<void> started = vevuvi::bootstrap(&buildMainWindow, config, &noConfiguration, std::move(onError));
        co_await started;
    } catch (...) {
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::optional<vevuvi::AppConfig> config;
    try {
        config = vevuvi::AppConfig::fromEnvironment();
    } catch (const vevuvi::core::Error &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    vevuvi::VevuviApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    loadFonts();
    // SIGTERM and SIGINT quit the event loop: the program ends through its normal shut-down.
    const vevuvi::TerminationSignalHandler quitOnSignal;

    start(*config);
    return app.exec();
}
