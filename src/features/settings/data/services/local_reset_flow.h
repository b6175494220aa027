#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// The steps of a full local reset around the erasing of the stores: sync stops first, so no
// running pass writes pulled records or its queue into the emptied boxes; after a successful
// erase the program forgets what it holds in memory of the erased choices. A missing step is
// skipped.
struct LocalResetSteps {
    std::function<QCoro::Task<void>()> stopSync;
    std::function<QCoro::Task<void>(std::optional<QString> userId)> eraseStores;
    // Privacy mode off; a failure is ignored.
    std::function<QCoro::Task<void>()> privacyOff;
    std::function<void()> forgetLockFlag;
    std::function<void()> resetTheme;
};

// Runs the steps in order; a failing sync stop or erase ends the reset with its error and
// nothing after it runs.
QCoro::Task<void> runLocalReset(LocalResetSteps steps, std::optional<QString> userId);

} // namespace vevuvi
