#pragma once

#include "core/shared/broadcast.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vevuvi {

// What the last answer says of an update that must be installed before the app may be used.
struct RequiredAppUpdate {
    // The version label of the answer ("جدید" when it has none).
    QString versionLabel;
    std::optional<QString> forceUpdateMessage;
    QStringList releaseNotes;

    bool operator==(const RequiredAppUpdate &) const = default;
};

// Checks the server for a newer build. This one knows of none: both calls complete at once
// and no update is ever required.
class AppUpdateController {
public:
    AppUpdateController() = default;
    virtual ~AppUpdateController() = default;
    AppUpdateController(const AppUpdateController &) = delete;
    AppUpdateController &operator=(const AppUpdateController &) = delete;

    // Reads the dismissed optional build and checks once.
    virtual QCoro::Task<void> initialize() { co_return; }
    virtual QCoro::Task<void> check() { co_return; }

    // The required update the last answer announced, if any.
    virtual std::optional<RequiredAppUpdate> requiredUpdate() const { return std::nullopt; }
    // A check is running.
    virtual bool isChecking() const { return false; }

    // Called after every change of the answer or of the checking flag.
    [[nodiscard]] Subscription listen(std::function<void()> onChange)
    {
        return _changes.listen([onChange = std::move(onChange)](const bool &) {
            if (onChange)
                onChange();
        });
    }

protected:
    void notifyListeners() { _changes.add(true); }

private:
    Broadcast<bool> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi
