#include "app/bootstrap/start_app.h"
#include "app/bootstrap/vevuvi_application.h"
#include "app/config/app_config.h"
#include "app/lifecycle/termination_signal_handler.h"
#include "app/platform/configure_application.h"
#include "core/errors/core_error.h"

#include <cstdio>
#include <optional>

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
    // SIGTERM and SIGINT quit the event loop: the program ends through its normal shut-down.
    const vevuvi::TerminationSignalHandler quitOnSignal;
    vevuvi::startApp(*config, &vevuvi::configureApplication);
    return app.exec();
}
