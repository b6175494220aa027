#pragma once

#include "core/permissions/app_permission.h"

#include <QCoroTask>
#include <QMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace vevuvi {

class AppIconView;
class AppSwitch;
class ClockService;
class NotificationPermission;
class NotificationService;
class PermissionService;
class SettingsBloc;
struct SettingsNotificationsChanged;

// The device's reminder switches: the master switch, a notice while the system permission is
// missing, five categories in three groups and two test notifications. Every change goes to
// the settings machine with only the changed switches; the switches show what was saved.
class NotificationSettingsPage final : public QWidget {
    Q_OBJECT

public:
    enum class Category { taskReminders, habitReminders, partnerUpdates, morningCheckIn, nightlyReview };

    // The services, each asked for at its use; the server sync gets the categories and the
    // master switch and is not awaited.
    struct Services {
        std::function<std::shared_ptr<NotificationPermission>()> permission;
        std::function<std::shared_ptr<NotificationService>()> notifications;
        std::function<std::shared_ptr<PermissionService>()> permissionService;
        std::function<void(QMap<QString, bool> categories, bool enabled)> syncServerPreferences;
        std::shared_ptr<ClockService> clock;
    };

    static constexpr int testNowId = 19090;
    static constexpr int testLaterId = 19091;

    NotificationSettingsPage(std::shared_ptr<SettingsBloc> bloc, Services services, QWidget *parent = nullptr);

    AppSwitch *masterSwitch() const noexcept { return _master; }
    AppIconView *masterIcon() const noexcept { return _masterIcon; }
    AppSwitch *categorySwitch(Category category) const;
    // The permission notice, or null while none is shown; its button.
    QWidget *permissionNotice() const noexcept { return _notice; }
    QAbstractButton *noticeButton() const noexcept { return _noticeButton; }
    QAbstractButton *testNowButton() const noexcept { return _testNow; }
    QAbstractButton *testLaterButton() const noexcept { return _testLater; }

    // What the switches and buttons run.
    QCoro::Task<void> setEnabled(bool value);
    QCoro::Task<void> setCategory(Category category, bool value);
    QCoro::Task<void> showTestNotificationNow();
    QCoro::Task<void> scheduleTestReminder();
    QCoro::Task<void> refreshPermission();

private:
    void render();
    void renderNotice();
    QCoro::Task<bool> ensurePermission();
    QCoro::Task<void> openSystemSettings();
    void save(const SettingsNotificationsChanged &change);
    void message(const QString &text);

    std::shared_ptr<SettingsBloc> _bloc;
    Services _services;
    std::optional<PermissionResult> _permission;
    AppSwitch *_master;
    AppIconView *_masterIcon = nullptr;
    QMap<Category, AppSwitch *> _switches;
    QVBoxLayout *_noticeSlot;
    QWidget *_notice = nullptr;
    QAbstractButton *_noticeButton = nullptr;
    std::optional<AppPermissionStatus> _noticeShownFor;
    QAbstractButton *_testNow;
    QAbstractButton *_testLater;
};

} // namespace vevuvi
