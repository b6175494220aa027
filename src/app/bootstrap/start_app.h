#pragma once

#include "app/bootstrap/bootstrap.h"
#include "app/config/app_config.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace vevuvi {

class DeepLinkSource;

// Starts the program inside the running VevuviApplication: right to left, the bootstrap's error
// guard reporting to reportUncaughtError, and the root view over the process's container
// (buildVevuviApp) taking its links from `links`. A failed start
// ends the event loop with exit code 1 once it runs.
// `configure` fills the container before the window is built. A failed start prints its reason
// to stderr and shows the failure page in a window of its own: the cause in Persian, "try again",
// and for an unreadable store `resetStore` (sets the store's files aside) once confirmed.
QCoro::Task<void> startApp(AppConfig config, ConfigureStep configure = {}, DeepLinkSource *links = nullptr,
                           std::function<void()> resetStore = {});

} // namespace vevuvi
