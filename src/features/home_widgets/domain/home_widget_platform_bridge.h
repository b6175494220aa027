#pragma once

#include "core/shared/broadcast.h"
#include "features/home_widgets/domain/home_widget_action_payload.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// What the widget host reports itself. On this desktop widgets speak only through links, so
// the bridge never has a destination or an action and its streams stay silent.
class HomeWidgetPlatformBridge {
public:
    virtual ~HomeWidgetPlatformBridge() = default;

    // A destination or an action is waiting to be consumed.
    Broadcast<QString> &destinationOpens() noexcept { return _destinationOpens; }
    Broadcast<QString> &actionOpens() noexcept { return _actionOpens; }

    // Something reads the snapshot; while nothing does, a refresh builds none and only clears.
    virtual bool hasReader() const { return true; }
    // Hands the snapshot's JSON text to the widget provider; throws when it cannot be written.
    virtual QCoro::Task<void> publishSnapshot(QString json)
    {
        Q_UNUSED(json);
        co_return;
    }
    // Leaves no account's data for the provider.
    virtual QCoro::Task<void> clearSnapshot() { co_return; }

    virtual QCoro::Task<std::optional<QString>> consumePendingDestination() { co_return std::nullopt; }
    virtual QCoro::Task<std::optional<HomeWidgetActionPayload>> consumePendingAction() { co_return std::nullopt; }

private:
    Broadcast<QString> _destinationOpens{BroadcastDelivery::sync};
    Broadcast<QString> _actionOpens{BroadcastDelivery::sync};
};

} // namespace vevuvi
