/*
 * Holds the compiled body of the progress interface's virtual destructor.
 */
#include "core/connectivity/sync_progress_source.h"

namespace vevuvi {

SyncProgressSource::~SyncProgressSource() = default;

} // namespace vevuvi
