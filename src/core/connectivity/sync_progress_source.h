#pragma once

#include "core/connectivity/sync_progress.h"
#include "core/shared/broadcast.h"

namespace vevuvi {

// What screens may read of the sync engine without linking it: the last progress, whether
// it is paused, and every progress as it is reported.
class SyncProgressSource {
public:
    virtual ~SyncProgressSource();

    // The last progress reported; idle with zero counts before the first.
    virtual SyncProgress currentProgress() const = 0;
    // True after a pause until the next resume.
    virtual bool isPaused() const = 0;
    virtual Broadcast<SyncProgress> &changes() = 0;
};

} // namespace vevuvi
