/*
 * Sets up the settings use cases for tests: services run over fake platform parts, and a
 * repository that counts saves holds the record. Members are built in declaration order, then the
 * constructor initializes the notifications and adds two reconcile hooks. A derived test takes
 * makeUpdate() for the notification use case alone or dependencies() for a whole SettingsBloc;
 * both draw on the same repository, so the test steers and checks the outcome through the
 * fixture's fields.
 */
#pragma once

#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/privacy_manager.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/settings/domain/usecases/enable_auto_backup.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/domain/usecases/manage_api_access.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_permission_platform.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/wait_for.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace vevuvi::testing {

// The settings record in memory; saves can be made to fail and are counted.
class CountingSettings final : public SettingsRepository {
public:
    AppSettings settings;
    int saves = 0;
    bool failSaves = false;
    bool failReads = false;

    QCoro::Task<AppSettings> getSettings() override
    {
        // The body is a coroutine, so the exception is kept in the task and comes out where the
        // task is awaited, not at the call itself.
        if (failReads)
            throw std::runtime_error("settings unreadable");
        const AppSettings copy = settings;
        co_return copy;
    }
    // A refused save throws before the count and the record change, so both stay as they were. A
    // good one replaces the whole record and returns it.
    QCoro::Task<AppSettings> saveSettings(AppSettings next) override
    {
        if (failSaves)
            throw std::runtime_error("settings not saved");
        ++saves;
        settings = next;
        co_return next;
    }
};

// The settings use cases over fakes: the notification permission, the local notifications
// of a fake facility, the secure storage behind the privacy switch and the lock.
class SettingsMachineFixture : public ::testing::Test {
protected:
    SettingsMachineFixture()
    {
        testing::waitFor(notifications->initialize());
        // Both hooks note that they ran, so reconciled shows which were called and in what order.
        // The lambdas hold this, so they must not run after the fixture is gone.
        hooks->add({.featureId = QStringLiteral("tasks"), .reconcileReminders = [this]() -> QCoro::Task<void> {
                        reconciled << QStringLiteral("tasks");
                        co_return;
                    }});
        hooks->add({.featureId = QStringLiteral("habit_tracker"), .reconcileReminders = [this]() -> QCoro::Task<void> {
                        // The entry is the label "habits", not the feature id "habit_tracker".
                        reconciled << QStringLiteral("habits");
                        co_return;
                    }});
    }

    std::shared_ptr<UpdateNotifications> makeUpdate()
    {
        return std::make_shared<UpdateNotifications>(repository, permission, scheduler, hooks, clock);
    }

    SettingsBloc::Dependencies dependencies()
    {
        SettingsBloc::Dependencies d;
        d.getSettings = std::make_shared<GetSettings>(repository);
        d.updateNotifications = makeUpdate();
        d.manageApiAccess = std::make_shared<ManageApiAccess>(repository);
        // The flag is read when a schedule is requested, so a test may set it after building the
        // bloc. The throw comes before the push, so a refused schedule is not listed.
        d.enableAutoBackup = std::make_shared<EnableAutoBackup>(repository, [this](const BackupSchedule &schedule) {
            if (failBackupSchedule)
                throw std::runtime_error("no backup schedule");
            schedules.push_back(schedule);
        });
        d.repository = repository;
        d.privacyManager = privacy;
        d.biometricLock = lock;
        return d;
    }

    // The ids of the notifications pending now.
    QList<int> pendingIds()
    {
        QList<int> ids;
        for (const PendingAppNotification &pending : testing::waitFor(notifications->pendingNotifications()))
            ids << pending.id;
        // Sorted so that a test can compare with a fixed list, whatever order the notifications
        // come in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Must stay above notifications, scheduler and lock: their initializers take this pointer, and
    // members are built in declaration order.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2024, 3, 20, 7, 0));
    std::shared_ptr<CountingSettings> repository = std::make_shared<CountingSettings>();
    std::shared_ptr<FakePermissionPlatform> platform = std::make_shared<FakePermissionPlatform>();
    std::shared_ptr<NotificationPermission> permission =
        std::make_shared<NotificationPermission>(std::make_shared<PermissionService>(platform));
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(notifications, clock);
    std::shared_ptr<AccountHooks> hooks = std::make_shared<AccountHooks>();
    QStringList reconciled;
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeLocalAuthenticator> authenticator = std::make_shared<FakeLocalAuthenticator>();
    std::shared_ptr<PrivacyManager> privacy = std::make_shared<PrivacyManager>(
        storage, std::make_shared<FakeShellWindowLifecycle>(), std::make_shared<FakeClipboard>());
    // Works on the same fake storage as privacy, so one test can look at what both keep there.
    std::shared_ptr<BiometricLockService> lock = std::make_shared<BiometricLockService>(storage, authenticator, clock);
    std::vector<BackupSchedule> schedules;
    bool failBackupSchedule = false;
};

} // namespace vevuvi::testing
