/*
 * Passes log lines to the replacement sink or else the debug category, and only when verbose.
 */
#include "core/sync/sync_log.h"

#include <QLoggingCategory>

namespace vevuvi {

namespace {
Q_LOGGING_CATEGORY(syncLog, "Vevuvi.Sync")
}

void SyncLogging::write(const QString &line) const
{
    if (!verbose)
        return;
    if (sink)
        sink(line);
    else
        qCDebug(syncLog).noquote() << line;
}

} // namespace vevuvi
