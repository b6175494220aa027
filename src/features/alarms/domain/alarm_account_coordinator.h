#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// Binds the alarms to the active account (none for the guest). It keeps no alarms of its own:
// activation does nothing.
class AlarmAccountCoordinator {
public:
    virtual ~AlarmAccountCoordinator() = default;
    virtual QCoro::Task<void> activate(std::optional<QString>) { co_return; }
};

} // namespace vevuvi
