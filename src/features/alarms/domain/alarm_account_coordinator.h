#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AlarmPlatformBridge;

// Binds the alarm bridge to the signed-in account (none for the guest). Never fails.
class AlarmAccountCoordinator {
public:
    explicit AlarmAccountCoordinator(std::shared_ptr<AlarmPlatformBridge> bridge);
    virtual ~AlarmAccountCoordinator() = default;

    // A blank id counts as signed out. Hands the bridge the account, then follows its record.
    virtual QCoro::Task<void> activate(std::optional<QString> userId);

protected:
    // For stand-ins that record the calls.
    AlarmAccountCoordinator() = default;

private:
    std::shared_ptr<AlarmPlatformBridge> _bridge;
};

} // namespace vevuvi
