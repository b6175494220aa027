#pragma once

#include "app/bootstrap/bootstrap.h"
#include "app/config/app_config.h"

#include <QCoro/QCoroTask>

namespace vevuvi {

class DeepLinkSource;

// Starts the program inside the running VevuviApplication: right to left, the bootstrap's error
// guard reporting to reportUncaughtError, and the root view over the process's container
// (buildVevuviApp) taking its links from `links`. A failed start
// ends the event loop with exit code 1 once it runs.
// `configure` fills the container before the window is built. A failed configuration prints
// its reason to stderr and, with a display, shows it in a message box before the exit.
QCoro::Task<void> startApp(AppConfig config, ConfigureStep configure = {}, DeepLinkSource *links = nullptr);

} // namespace vevuvi
