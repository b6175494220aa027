/*
 * Turns settings events into use case calls and reports their progress as states. An event that
 * changes something becomes an action returning the saved record; one shared routine shows saving,
 * awaits the action and ends in ready or failure. Loading has its own routine with the same shape.
 * Partial changes are laid over a freshly read record rather than the one in the state, which
 * serves only for display. Privacy changes also touch live services, so they undo themselves when
 * a step fails.
 */
#include "features/settings/presentation/settings_bloc.h"

#include "core/errors/core_error.h"
#include "core/errors/error_mapper.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/privacy_manager.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/enable_auto_backup.h"
#include "features/settings/domain/usecases/get_settings.h"
#include "features/settings/domain/usecases/manage_api_access.h"
#include "features/settings/domain/usecases/update_notifications.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Tests whether a value is present, not whether it is true: a given false is written, an empty
// optional leaves the field alone.
template <typename T>
void apply(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

bool switchedOn(const std::optional<bool> &change)
{
    return change.value_or(false);
}

} // namespace

SettingsState SettingsState::copyWith(SettingsViewStatus nextStatus, SettingsStateChange change) const
{
    SettingsState next;
    next.status = nextStatus;
    next.settings = change.settings ? *change.settings : settings;
    // The clear flag wins even over a new value given in the same change; with neither, the old
    // value is carried over.
    next.failure = change.clearFailure ? std::nullopt : change.failure ? change.failure : failure;
    next.message = change.clearMessage ? std::nullopt : change.message ? change.message : message;
    // A message given anew is a new one, also with the same text.
    next.messageNumber = change.message && !change.clearMessage ? messageNumber + 1 : messageNumber;
    return next;
}

NotificationPreferences SettingsNotificationsChanged::appliedTo(NotificationPreferences p) const
{
    apply(p.enabled, enabled);
    apply(p.taskReminders, taskReminders);
    apply(p.habitReminders, habitReminders);
    apply(p.partnerUpdates, partnerUpdates);
    apply(p.morningCheckIn, morningCheckIn);
    apply(p.nightlyReview, nightlyReview);
    // Runs after the single switches, so it has the last word: a change with enabled false and
    // taskReminders true ends with the master switch on. Switching categories off leaves the
    // master switch as it was.
    if (switchedOn(taskReminders) || switchedOn(habitReminders) || switchedOn(partnerUpdates)
        || switchedOn(morningCheckIn) || switchedOn(nightlyReview))
        p.enabled = true;
    return p;
}

// The clipboard and local-only preferences have no counterpart in the event and pass through
// unchanged.
PrivacyPreferences SettingsPrivacyChanged::appliedTo(PrivacyPreferences p) const
{
    apply(p.privacyModeEnabled, privacyModeEnabled);
    apply(p.biometricLockEnabled, biometricLockEnabled);
    apply(p.analyticsEnabled, analyticsEnabled);
    return p;
}

// The policy's own enabled flag cannot be changed by this event; it keeps its stored value.
ApiAccessSettings SettingsApiAccessChanged::appliedTo(ApiAccessSettings s) const
{
    apply(s.allowCellularData, allowCellularData);
    apply(s.backgroundSyncEnabled, backgroundSyncEnabled);
    return s;
}

SettingsBloc::SettingsBloc(Dependencies dependencies) : Bloc(SettingsState{}), _d(std::move(dependencies)) {}

QCoro::Task<> SettingsBloc::onEvent(SettingsEvent event)
{
    const Dependencies d = _d;
    // Each action is built into a named local before it is awaited (a temporary lambda
    // inside a co_await expression is destroyed twice by this compiler).
    if (std::holds_alternative<SettingsStarted>(event)) {
        co_await load();
    } else if (const auto *notifications = std::get_if<SettingsNotificationsChanged>(&event)) {
        const SettingsNotificationsChanged change = *notifications;
        // A coroutine lambda reads its captures from the closure object, not from its own frame.
        // The closure is moved into save's parameter, which stays alive until the task has
        // finished.
        auto action = [d, change]() -> QCoro::Task<AppSettings> {
            const AppSettings fresh = co_await d.repository->getSettings();
            co_return co_await d.updateNotifications->call(change.appliedTo(fresh.notificationPreferences));
        };
        co_await save(std::move(action));
    } else if (const auto *privacy = std::get_if<SettingsPrivacyChanged>(&event)) {
        const SettingsPrivacyChanged change = *privacy;
        auto action = [this, change] { return changePrivacy(change); };
        co_await save(std::move(action));
    } else if (const auto *api = std::get_if<SettingsApiAccessChanged>(&event)) {
        const SettingsApiAccessChanged change = *api;
        auto action = [d, change]() -> QCoro::Task<AppSettings> {
            const AppSettings fresh = co_await d.repository->getSettings();
            co_return co_await d.manageApiAccess->call(change.appliedTo(fresh.apiAccessSettings));
        };
        co_await save(std::move(action));
    } else if (const auto *backup = std::get_if<SettingsAutoBackupChanged>(&event)) {
        const bool enabled = backup->enabled;
        auto action = [d, enabled] { return d.enableAutoBackup->call(enabled); };
        co_await save(std::move(action));
    } else if (std::holds_alternative<SettingsRestoreRequested>(event)) {
        co_await restore();
    } else {
        // The theme, profile and nutrition changes save the record as it is read.
        auto action = [this] { return savedAsRead(); };
        co_await save(std::move(action));
    }
}

QCoro::Task<void> SettingsBloc::load()
{
    const std::shared_ptr<GetSettings> getSettings = _d.getSettings;
    // Becomes null when the machine is destroyed during the await, so each later use of the state
    // is guarded by it.
    QPointer<SettingsBloc> self(this);
    emitState(state().copyWith(SettingsViewStatus::loading, {.clearFailure = true}));
    try {
        const AppSettings settings = co_await getSettings->call();
        if (self)
            emitState(state().copyWith(SettingsViewStatus::ready, {.settings = settings}));
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        if (self)
            emitState(state().copyWith(SettingsViewStatus::failure, {.failure = failure}));
    }
}

// Accepts a callable that returns a task of the saved record. On failure the state keeps its
// earlier settings, so the screen goes on showing the last record that was loaded or saved.
template <typename Action>
QCoro::Task<void> SettingsBloc::save(Action action)
{
    QPointer<SettingsBloc> self(this);
    emitState(state().copyWith(SettingsViewStatus::saving, {.clearFailure = true, .clearMessage = true}));
    try {
        // Called inside the try, so an error thrown before a task even exists also ends in the
        // failure state.
        QCoro::Task<AppSettings> running = action();
        const AppSettings saved = co_await std::move(running);
        if (self)
            emitState(
                state().copyWith(SettingsViewStatus::ready, {.settings = saved, .message = u"تنظیمات ذخیره شد."_s}));
    } catch (...) {
        const Failure failure = ErrorMapper::mapCurrent();
        if (self)
            emitState(state().copyWith(SettingsViewStatus::failure, {.failure = failure}));
    }
}

QCoro::Task<void> SettingsBloc::restore()
{
    emitState(state().copyWith(SettingsViewStatus::restoring, {.clearFailure = true}));
    // The restore of a backup runs outside the settings; the machine is ready again at once.
    emitState(state().copyWith(SettingsViewStatus::ready));
    // The body awaits nothing, so this statement is what makes it a coroutine.
    co_return;
}

// The content stays the same, but the repository stamps a new save time and the screen still gets
// its confirmation.
QCoro::Task<AppSettings> SettingsBloc::savedAsRead()
{
    const std::shared_ptr<SettingsRepository> repository = _d.repository;
    const AppSettings settings = co_await repository->getSettings();
    co_return co_await repository->saveSettings(settings);
}

QCoro::Task<AppSettings> SettingsBloc::changePrivacy(SettingsPrivacyChanged change)
{
    const std::shared_ptr<SettingsRepository> repository = _d.repository;
    const std::shared_ptr<PrivacyManager> privacy = _d.privacyManager;
    const std::shared_ptr<BiometricLockService> lock = _d.biometricLock;
    // Checked before anything is touched, so this error needs no undoing.
    if (!privacy || !lock)
        throw StateError(u"The privacy switches are not available."_s);
    AppSettings settings = co_await repository->getSettings();
    const PrivacyPreferences next = change.appliedTo(settings.privacyPreferences);
    // The mode to return to comes from the live manager, while the lock is compared with the
    // stored record.
    const bool earlierPrivacyMode = privacy->privacyModeEnabled();
    const bool lockChanges = next.biometricLockEnabled != settings.privacyPreferences.biometricLockEnabled;
    bool lockSet = false;
    // A catch block cannot contain co_await, so the error is kept here and the undoing happens
    // after the handler.
    std::exception_ptr error;
    try {
        co_await privacy->setPrivacyModeEnabled(next.privacyModeEnabled);
        // Only a change of the lock touches it: with the lock on and no way to authenticate
        // left, the other switches can still be saved.
        if (lockChanges) {
            co_await lock->setEnabled(next.biometricLockEnabled);
            // Set once the lock call has succeeded; a lock call that threw is not reversed.
            lockSet = true;
        }
        settings.privacyPreferences = next;
        // Awaited inside the try, so a failing save also leads to the undoing below.
        co_return co_await repository->saveSettings(settings);
    } catch (...) {
        error = std::current_exception();
    }
    // Nothing of a failed change stays: the earlier privacy mode and lock come back.
    if (privacy->privacyModeEnabled() != earlierPrivacyMode) {
        try {
            co_await privacy->setPrivacyModeEnabled(earlierPrivacyMode);
        } catch (...) {
        }
    }
    if (lockSet) {
        try {
            // The lock was touched because the value differed, so the negation is the earlier one:
            // stored false, requested true, back to false.
            co_await lock->setEnabled(!next.biometricLockEnabled);
        } catch (...) {
        }
    }
    // Errors from the undoing are dropped, so the caller sees the failure that started it.
    std::rethrow_exception(error);
}

} // namespace vevuvi
