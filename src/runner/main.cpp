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
    // A link for an instance that already runs is handed to it; this process has nothing more to do.
    vevuvi::DeepLinkSource links(arguments);
    if (const std::optional<QUrl> link = links.initialLink()) {
        if (vevuvi::DeepLinkSource::offerToRunningInstance(link->toString(QUrl::FullyEncoded)))
            return 0;
    }

    vevuvi::VevuviApplication app(argc, argv);
    // SIGTERM and SIGINT quit the event loop: the program ends through its normal shut-down.
    const vevuvi::TerminationSignalHandler quitOnSignal;
    links.listen();
    vevuvi::startApp(*config, &vevuvi::configureApplication, &links, &vevuvi::setLocalStoreAside);
    return app.exec();
}
