#pragma once

#include <memory>

namespace vevuvi {

class RestoreService;

// Restoring a local backup from the settings; the restore itself runs elsewhere.
class RestoreBackup {
public:
    explicit RestoreBackup(std::shared_ptr<RestoreService> restore) : _restore(std::move(restore)) {}

private:
    std::shared_ptr<RestoreService> _restore;
};

} // namespace vevuvi
