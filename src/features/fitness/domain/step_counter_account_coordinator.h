#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// Binds step counting to the active account (none for the guest). This desktop counts no
// steps: activation does nothing.
class StepCounterAccountCoordinator {
public:
    virtual ~StepCounterAccountCoordinator() = default;
    virtual QCoro::Task<void> activate(std::optional<QString>) { co_return; }
};

// Binds walk tracking to the active account (none for the guest); nothing to track here.
class WalkingTrackingAccountCoordinator {
public:
    virtual ~WalkingTrackingAccountCoordinator() = default;
    virtual QCoro::Task<void> activate(std::optional<QString>) { co_return; }
};

} // namespace vevuvi
