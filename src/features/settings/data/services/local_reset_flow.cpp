#include "features/settings/data/services/local_reset_flow.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<void> runLocalReset(LocalResetSteps steps, std::optional<QString> userId)
{
    if (!steps.eraseStores)
        throw StateError(u"No local data reset is available."_s);
    if (steps.stopSync) {
        QCoro::Task<void> stop = steps.stopSync();
        co_await std::move(stop);
    }
    QCoro::Task<void> erase = steps.eraseStores(std::move(userId));
    co_await std::move(erase);
    if (steps.privacyOff) {
        try {
            QCoro::Task<void> off = steps.privacyOff();
            co_await std::move(off);
        } catch (...) {
            // The stored switch is gone with the secure entries; the next start reads it off.
        }
    }
    if (steps.forgetLockFlag)
        steps.forgetLockFlag();
    if (steps.resetTheme)
        steps.resetTheme();
}

} // namespace vevuvi
