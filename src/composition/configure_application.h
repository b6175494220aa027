#pragma once

#include <QCoroTask>

namespace vevuvi {

class AppConfig;

// The program's configure step: fills the process's container over this machine's platform
// layers, then, in a test-environment build, seeds the local test account.
QCoro::Task<void> configureApplication(const AppConfig &config);

} // namespace vevuvi
