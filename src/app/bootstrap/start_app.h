#pragma once

#include "app/config/app_config.h"

#include <QCoro/QCoroTask>

namespace vevuvi {

// Starts the program inside the running VevuviApplication: right to left, the bootstrap's error
// guard reporting to reportUncaughtError, and the root window (buildAppRootWindow). A failed start
// ends the event loop with exit code 1 once it runs.
QCoro::Task<void> startApp(AppConfig config);

} // namespace vevuvi
