#pragma once

#include <QString>

#include <functional>

namespace vevuvi {

// Where the sync engine's log lines go: the "Vevuvi.Sync" debug category unless replaced.
// Lines name boxes, keys and reasons, never record values.
using SyncLogSink = std::function<void(const QString &line)>;

struct SyncLogging {
    bool verbose = false;
    SyncLogSink sink;

    void write(const QString &line) const;
};

} // namespace vevuvi
