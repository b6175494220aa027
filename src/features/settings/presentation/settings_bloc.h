#pragma once

#include "core/errors/failure.h"
#include "core/shared/state_machine.h"
#include "features/settings/domain/entities/app_settings.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class BiometricLockService;
class EnableAutoBackup;
class GetSettings;
class ManageApiAccess;
class PrivacyManager;
class RestoreBackup;
class SettingsRepository;
class ThemeCubit;
class UpdateNotifications;
class UpdateTheme;

enum class SettingsViewStatus { initial, loading, ready, saving, restoring, failure };

// What a copy of the state changes besides the status.
struct SettingsStateChange {
    std::optional<AppSettings> settings;
    std::optional<Failure> failure;
    std::optional<QString> message;
    bool clearFailure = false;
    bool clearMessage = false;
};

struct SettingsState {
    SettingsViewStatus status = SettingsViewStatus::initial;
    AppSettings settings;
    std::optional<Failure> failure;
    // A one-shot confirmation for the screen.
    std::optional<QString> message;
    // Grows with each message given; the screens tell each number once.
    quint64 messageNumber = 0;

    // The new status; the settings unless new ones are given; the failure and the message
    // dropped by their clear flag, else the new value, else the old one.
    SettingsState copyWith(SettingsViewStatus nextStatus, SettingsStateChange change = {}) const;
};

// Loads the record.
struct SettingsStarted {};
// The theme lives in the theme machine; the record is saved as it is read.
struct SettingsThemeChanged {};
// The switches that changed; the rest come from a fresh read of the record. A category
// switched on switches the master switch on.
struct SettingsNotificationsChanged {
    std::optional<bool> enabled;
    std::optional<bool> taskReminders;
    std::optional<bool> habitReminders;
    std::optional<bool> partnerUpdates;
    std::optional<bool> morningCheckIn;
    std::optional<bool> nightlyReview;

    NotificationPreferences appliedTo(NotificationPreferences preferences) const;
};
struct SettingsPrivacyChanged {
    std::optional<bool> privacyModeEnabled;
    std::optional<bool> biometricLockEnabled;
    std::optional<bool> analyticsEnabled;

    PrivacyPreferences appliedTo(PrivacyPreferences preferences) const;
};
struct SettingsApiAccessChanged {
    std::optional<bool> allowCellularData;
    std::optional<bool> backgroundSyncEnabled;

    ApiAccessSettings appliedTo(ApiAccessSettings settings) const;
};
// The profile is edited in the account; the record is saved as it is read.
struct SettingsProfileChanged {};
// The nutrition switch lives in the feature flags; the record is saved as it is read.
struct SettingsNutritionChanged {};
struct SettingsAutoBackupChanged {
    bool enabled = false;
};
// Runs under `restoring`, then the machine is ready again.
struct SettingsRestoreRequested {};

using SettingsEvent = std::variant<SettingsStarted, SettingsThemeChanged, SettingsNotificationsChanged,
                                   SettingsPrivacyChanged, SettingsApiAccessChanged, SettingsProfileChanged,
                                   SettingsNutritionChanged, SettingsAutoBackupChanged, SettingsRestoreRequested>;

// The settings screens' state machine: loads the record and applies each change through its
// use case, with "تنظیمات ذخیره شد." after every successful save. Events are handled one at a
// time, each on a fresh read of the record, so quick changes do not undo each other.
class SettingsBloc final : public Bloc<SettingsState, SettingsEvent> {
public:
    struct Dependencies {
        std::shared_ptr<GetSettings> getSettings;
        std::shared_ptr<UpdateTheme> updateTheme;
        std::shared_ptr<UpdateNotifications> updateNotifications;
        std::shared_ptr<ManageApiAccess> manageApiAccess;
        std::shared_ptr<EnableAutoBackup> enableAutoBackup;
        std::shared_ptr<RestoreBackup> restoreBackup;
        std::shared_ptr<SettingsRepository> repository;
        std::shared_ptr<ThemeCubit> themeCubit;
        std::shared_ptr<PrivacyManager> privacyManager;
        std::shared_ptr<BiometricLockService> biometricLock;
    };

    explicit SettingsBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(SettingsEvent event) override;

private:
    template <typename Action>
    QCoro::Task<void> save(Action action);
    QCoro::Task<void> load();
    QCoro::Task<void> restore();
    QCoro::Task<AppSettings> savedAsRead();
    QCoro::Task<AppSettings> changePrivacy(SettingsPrivacyChanged change);

    Dependencies _d;
};

} // namespace vevuvi
