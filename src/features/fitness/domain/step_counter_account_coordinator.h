#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class StepCounterPort;
class WalkingTrackingPort;

// Binds step counting to the active account: the trimmed id, none for the guest or a blank id.
// Never fails; a port that throws keeps whatever binding it had.
class StepCounterAccountCoordinator {
public:
    // Without a port activation does nothing.
    explicit StepCounterAccountCoordinator(std::shared_ptr<StepCounterPort> port = {});
    virtual ~StepCounterAccountCoordinator() = default;
    virtual QCoro::Task<void> activate(std::optional<QString> userId);

private:
    std::shared_ptr<StepCounterPort> _port;
};

// Binds walk tracking to the active account: the trimmed id, none for the guest or a blank id.
// Never fails; a port that throws keeps whatever binding it had.
class WalkingTrackingAccountCoordinator {
public:
    // Without a port activation does nothing.
    explicit WalkingTrackingAccountCoordinator(std::shared_ptr<WalkingTrackingPort> port = {});
    virtual ~WalkingTrackingAccountCoordinator() = default;
    virtual QCoro::Task<void> activate(std::optional<QString> userId);

private:
    std::shared_ptr<WalkingTrackingPort> _port;
};

} // namespace vevuvi
