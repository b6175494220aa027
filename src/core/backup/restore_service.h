#pragma once

namespace vevuvi {

// Registered with the container; restoring a backup into the store has no working path yet,
// so it offers no operations.
class RestoreService {
public:
    virtual ~RestoreService() = default;
};

} // namespace vevuvi
