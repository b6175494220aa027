#include "app/bootstrap/start_app.h"
#include "app/bootstrap/vevuvi_application.h"
#include "app/config/app_config.h"
#include "app/lifecycle/termination_signal_handler.h"
#include "app/root/deep_link_source.h"
#include "composition/configure_application.h"
#include "core/errors/core_error.h"

#include <QStringList>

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

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    vevuvi::DeepLinkSource links(arguments);
    vevuvi::VevuviApplication app(argc, argv);
    // SIGTERM and SIGINT quit the event loop: the program ends through its normal shut-down.
    const vevuvi::TerminationSignalHandler quitOnSignal;
    // Another copy serves this home, or is starting to: it takes the link or comes forward, and
    // this one never opens the store that copy holds.
    if (!links.listen() && links.servedElsewhere()) {
        if (vevuvi::DeepLinkSource::handOverToRunningInstance(links.initialLink(), links.serverName()))
            return 0;
        std::fprintf(stderr, "Another copy of Vevuvi runs for this home and did not answer.\n");
        return 1;
    }
    vevuvi::startApp(*config, &vevuvi::configureApplication, &links, &vevuvi::setLocalStoreAside);
    return app.exec();
}
