#pragma once

namespace vevuvi {

// Registered with the container; it offers no operations (restoring a backup into the store has
// no working path).
class RestoreService {
public:
    virtual ~RestoreService() = default;
};

} // namespace vevuvi
