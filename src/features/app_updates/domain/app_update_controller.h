#pragma once

#include <QCoroTask>

namespace vevuvi {

// Checks the server for a newer build. This one knows of none: both calls complete at once.
class AppUpdateController {
public:
    virtual ~AppUpdateController() = default;

    // Reads the dismissed optional build and checks once.
    virtual QCoro::Task<void> initialize() { co_return; }
    virtual QCoro::Task<void> check() { co_return; }
};

} // namespace vevuvi
