#pragma once

#include <QCoroTask>

namespace vevuvi {

class AppConfig;

// The program's configure step: fills the process's container over this machine's platform
// layers, then, in a test-environment build, seeds the local test account.
QCoro::Task<void> configureApplication(const AppConfig &config);

// Sets the process's store folder aside (nothing is deleted), so that the next start begins
// with an empty store: the reset the failure page offers for a store that cannot be read.
void setLocalStoreAside();

} // namespace vevuvi
