#pragma once

#include "core/shared/broadcast.h"
#include "features/app_updates/domain/app_update_info.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
class AppUpdateInstaller;
class AppUpdateRepository;

// What the last answer says of an update that must be installed before the app may be used.
struct RequiredAppUpdate {
    // The version label of the answer ("جدید" when it has none).
    QString versionLabel;
    std::optional<QString> forceUpdateMessage;
    QStringList releaseNotes;

    bool operator==(const RequiredAppUpdate &) const = default;
};

// The build this program is, as the update check sends it.
struct AppUpdateClientBuild {
    QString platform;
    int buildNumber = 0;
    QString versionName;
};

// The one holder of the update check's last answer. Listeners are told after every change of
// the answer, the checking flag or the dismissed build.
class AppUpdateController {
public:
    static constexpr const char16_t *dismissedBuildKey = u"dismissed_optional_update_build_v1";

    AppUpdateController(std::shared_ptr<AppUpdateRepository> repository, AppUpdateClientBuild build,
                        std::shared_ptr<AppDatabase> database);
    virtual ~AppUpdateController();
    AppUpdateController(const AppUpdateController &) = delete;
    AppUpdateController &operator=(const AppUpdateController &) = delete;

    // Once per controller: reads the dismissed optional build, then checks.
    virtual QCoro::Task<void> initialize();
    // The answer, or none when the check failed (the previous answer stays). A call while a
    // check runs returns the previous answer without a second request.
    virtual QCoro::Task<std::optional<AppUpdateInfo>> check();

    // The required update the last answer announced, if any.
    virtual std::optional<RequiredAppUpdate> requiredUpdate() const;
    // A check is running.
    virtual bool isChecking() const { return _checking; }

    const std::optional<AppUpdateInfo> &latest() const noexcept { return _latest; }
    // Why the last check gave none; null after a check that was answered.
    const std::exception_ptr &lastCheckFailure() const noexcept { return _lastCheckFailure; }
    std::optional<qint64> dismissedOptionalBuild() const noexcept { return _dismissedOptionalBuild; }
    bool initialized() const noexcept { return _initialized; }
    const AppUpdateClientBuild &clientBuild() const noexcept { return _build; }
    // An optional answer offers a build the user has not dismissed.
    bool showOptionalBanner() const;
    // Hides the optional banner for the offered build, for this installation.
    void dismissOptional();

    // What the download control opens; none leaves it disabled.
    const std::shared_ptr<AppUpdateInstaller> &installer() const noexcept { return _installer; }
    void setInstaller(std::shared_ptr<AppUpdateInstaller> installer) { _installer = std::move(installer); }

    // Called after every change.
    [[nodiscard]] Subscription listen(std::function<void()> onChange)
    {
        return _changes.listen([onChange = std::move(onChange)](const bool &) {
            if (onChange)
                onChange();
        });
    }

protected:
    // For stand-ins that answer themselves: no repository, so every check gives none.
    AppUpdateController();
    explicit AppUpdateController(AppUpdateClientBuild build);
    void notifyListeners() { _changes.add(true); }
    void setLastCheckFailure(std::exception_ptr failure) { _lastCheckFailure = std::move(failure); }
    void setLatest(std::optional<AppUpdateInfo> latest)
    {
        _latest = std::move(latest);
        notifyListeners();
    }

private:
    std::shared_ptr<AppUpdateRepository> _repository;
    AppUpdateClientBuild _build;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<AppUpdateInstaller> _installer;
    std::optional<AppUpdateInfo> _latest;
    std::optional<qint64> _dismissedOptionalBuild;
    std::exception_ptr _lastCheckFailure;
    bool _checking = false;
    bool _initialized = false;
    Broadcast<bool> _changes{BroadcastDelivery::sync};
};

} // namespace vevuvi
