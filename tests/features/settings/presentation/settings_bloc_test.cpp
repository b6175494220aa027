/*
 * Drives the settings state machine with events and checks the states it passes through, the saved
 * record and the side effects. Events are queued and worked off in turn, and a change is applied
 * to a freshly read record before it is saved. Side effects such as the backup schedule, the
 * privacy mode and the lock come before the save, so their failure leaves the record alone, and a
 * failed save takes privacy mode and lock back. The state then carries either a numbered
 * confirmation or a failure.
 */
#include "features/settings/presentation/settings_bloc.h"

#include "core/security/biometric_lock_service.h"
#include "features/settings/settings_machine_fixture.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Records a copy of the state at each change signal, so tests can check the steps in between as
// well as the final state.
class SettingsBlocTest : public testing::SettingsMachineFixture {
protected:
    void SetUp() override
    {
        bloc = std::make_shared<SettingsBloc>(dependencies());
        // The machine is also the context object, so the connection ends with it. The lambda
        // writes to this fixture, which still exists when TearDown closes the machine.
        QObject::connect(bloc.get(), &StateMachineBase::changed, bloc.get(),
                         [this] { states.push_back(bloc->state()); });
    }
    void TearDown() override { bloc->close(); }

    // Adds the event and waits until the machine has handled everything queued.
    void handle(SettingsEvent event)
    {
        bloc->add(std::move(event));
        // Ends only this helper when it fails; the test itself continues.
        ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    }

    // The state before the first event is not included, because it is not announced by a change
    // signal.
    std::vector<SettingsViewStatus> statuses() const
    {
        std::vector<SettingsViewStatus> out;
        for (const SettingsState &state : states)
            out.push_back(state.status);
        return out;
    }

    std::shared_ptr<SettingsBloc> bloc;
    std::vector<SettingsState> states;
};

TEST_F(SettingsBlocTest, StartedLoadsTheRecordAndAFailedReadIsAFailure)
{
    repository->settings.displayName = u"سارا"_s;
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::initial);
    handle(SettingsStarted{});
    EXPECT_EQ(statuses(), (std::vector{SettingsViewStatus::loading, SettingsViewStatus::ready}));
    EXPECT_EQ(bloc->state().settings.displayName, u"سارا"_s);
    EXPECT_FALSE(bloc->state().message);

    // A failed reload must not blank the page: the name loaded earlier is still in the state next
    // to the failure.
    repository->failReads = true;
    handle(SettingsStarted{});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::failure);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_EQ(bloc->state().settings.displayName, u"سارا"_s);
}

// The permission error keeps its code and text on the way into the state, so the page can tell
// this refusal from other failures.
TEST_F(SettingsBlocTest, RefusedPermissionIsAFailureWithItsMessageAndChangesNothing)
{
    repository->settings.notificationPreferences.enabled = false;
    platform->requestStatus = PlatformPermissionStatus::denied;
    handle(SettingsNotificationsChanged{.enabled = true});
    EXPECT_EQ(statuses(), (std::vector{SettingsViewStatus::saving, SettingsViewStatus::failure}));
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_EQ(bloc->state().failure->kind(), FailureKind::permission);
    EXPECT_EQ(bloc->state().failure->code(), u"notification_permission_denied"_s);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"برای فعالشدن یادآوریها باید مجوز اعلان داده شود."_s);
    EXPECT_FALSE(bloc->state().message);
    EXPECT_EQ(repository->saves, 0);
    EXPECT_TRUE(facility->scheduled.isEmpty());
    EXPECT_TRUE(reconciled.isEmpty());
}

TEST_F(SettingsBlocTest, TheConfirmationFollowsOnlyASaveAndTheNextSaveClearsIt)
{
    handle(SettingsStarted{});
    handle(SettingsAutoBackupChanged{.enabled = true});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::ready);
    ASSERT_TRUE(bloc->state().message);
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"تنظیمات ذخیره شد."_s);
    // Two equal confirmations have the same text, so this number is what tells a new one from one
    // already shown.
    const quint64 firstNumber = bloc->state().messageNumber;

    // The next save starts without the message and a failed one leaves none.
    states.clear();
    repository->failSaves = true;
    handle(SettingsApiAccessChanged{.allowCellularData = true});
    ASSERT_EQ(statuses(), (std::vector{SettingsViewStatus::saving, SettingsViewStatus::failure}));
    // The first recorded state is the saving one: the old confirmation goes when the save starts,
    // not when it ends.
    EXPECT_FALSE(states[0].message);
    EXPECT_FALSE(states[1].message);
    // The requested value must not stay in the state once the save has failed.
    EXPECT_FALSE(bloc->state().settings.apiAccessSettings.allowCellularData);

    // A reload keeps a message; the failure goes.
    repository->failSaves = false;
    // Confirmations are counted, not attempts: the failed save in between used no number, so this
    // one is exactly one higher.
    handle(SettingsApiAccessChanged{.backgroundSyncEnabled = true});
    // The same confirmation again is a new message.
    EXPECT_EQ(bloc->state().messageNumber, firstNumber + 1);
    handle(SettingsStarted{});
    EXPECT_TRUE(bloc->state().message);
    EXPECT_EQ(bloc->state().messageNumber, firstNumber + 1) << "a kept message is not told again";
    EXPECT_FALSE(bloc->state().failure);
}

// Each event names a single switch and leaves the others unset. If the second event were built on
// the settings from before the first, it would write the old value back; reading the record again
// for each event prevents that.
TEST_F(SettingsBlocTest, TwoQuickTogglesAreBothKept)
{
    handle(SettingsStarted{});
    // Four events are queued before the machine gets a chance to run, unlike handle, which waits
    // after each one.
    bloc->add(SettingsNotificationsChanged{.taskReminders = false});
    bloc->add(SettingsNotificationsChanged{.habitReminders = false});
    bloc->add(SettingsApiAccessChanged{.allowCellularData = true});
    bloc->add(SettingsApiAccessChanged{.backgroundSyncEnabled = true});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    const AppSettings stored = repository->settings;
    EXPECT_FALSE(stored.notificationPreferences.taskReminders);
    EXPECT_FALSE(stored.notificationPreferences.habitReminders);
    // Switching categories off does not touch the master switch.
    EXPECT_TRUE(stored.notificationPreferences.enabled);
    EXPECT_TRUE(stored.apiAccessSettings.allowCellularData);
    EXPECT_TRUE(stored.apiAccessSettings.backgroundSyncEnabled);
    EXPECT_EQ(bloc->state().settings, stored);
}

TEST_F(SettingsBlocTest, AChangeStartsFromAFreshReadAndACategorySwitchedOnSwitchesTheMasterOn)
{
    handle(SettingsStarted{});
    // Saved by another caller (the task editor) since the load.
    repository->settings.notificationPreferences = {.enabled = false, .partnerUpdates = true};
    // The event names only the habit switch. partnerUpdates survives because the record is read
    // again, and the master goes on because a category is of no use without it.
    handle(SettingsNotificationsChanged{.habitReminders = true});
    const NotificationPreferences stored = repository->settings.notificationPreferences;
    EXPECT_TRUE(stored.enabled);
    EXPECT_TRUE(stored.habitReminders);
    EXPECT_TRUE(stored.partnerUpdates);

    // Switching one off leaves the master as it is.
    handle(SettingsNotificationsChanged{.enabled = false});
    // The master was switched off just before, so this would turn it back on if any category
    // change did so instead of only a switch-on.
    handle(SettingsNotificationsChanged{.partnerUpdates = false});
    EXPECT_FALSE(repository->settings.notificationPreferences.enabled);
}

// Someone whose device can no longer authenticate must still be able to change the other switches,
// so the lock is handled only when the event names it.
TEST_F(SettingsBlocTest, WithTheLockOnAndNoAuthenticationLeftOtherPrivacySwitchesAreSaved)
{
    repository->settings.privacyPreferences.biometricLockEnabled = true;
    authenticator->deviceSupported = false;
    handle(SettingsPrivacyChanged{.analyticsEnabled = false});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::ready);
    EXPECT_FALSE(repository->settings.privacyPreferences.analyticsEnabled);
    EXPECT_TRUE(repository->settings.privacyPreferences.biometricLockEnabled);
    // The stored flag is not even rewritten with its old value. The list of calls is printed when
    // this fails.
    EXPECT_FALSE(storage->calls.contains(u"write biometric_lock_enabled"_s))
        << storage->calls.join(u", "_s).toStdString();
}

// Goes through the three outcomes of one request: the lock fails, the save fails, and both
// succeed.
TEST_F(SettingsBlocTest, AFailingLockGivesThePrivacyModeItsEarlierFlagBack)
{
    authenticator->deviceSupported = false;
    handle(SettingsPrivacyChanged{.privacyModeEnabled = true, .biometricLockEnabled = true});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::failure);
    EXPECT_FALSE(privacy->privacyModeEnabled());
    // An absent key would give an empty string, so the flag really is stored as false.
    EXPECT_EQ(storage->entries.value(u"privacy_mode_enabled"_s), u"false"_s);
    // The lock comes before the save, so its failure means that no save is tried.
    EXPECT_EQ(repository->saves, 0);

    // A failing save undoes both the privacy mode and the lock.
    authenticator->deviceSupported = true;
    repository->failSaves = true;
    // Now the lock succeeds and the save fails, so there are two finished steps to take back.
    handle(SettingsPrivacyChanged{.privacyModeEnabled = true, .biometricLockEnabled = true});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::failure);
    EXPECT_FALSE(privacy->privacyModeEnabled());
    EXPECT_EQ(storage->entries.value(u"biometric_lock_enabled"_s), u"false"_s);

    repository->failSaves = false;
    // The same request goes through once nothing fails, which shows that the earlier undoing left
    // no state that blocks it.
    handle(SettingsPrivacyChanged{.privacyModeEnabled = true, .biometricLockEnabled = true});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::ready);
    EXPECT_TRUE(privacy->privacyModeEnabled());
    EXPECT_EQ(storage->entries.value(u"biometric_lock_enabled"_s), u"true"_s);
    EXPECT_EQ(repository->settings.privacyPreferences,
              (PrivacyPreferences{.privacyModeEnabled = true, .biometricLockEnabled = true}));
}

// The schedule is applied first and the record follows, so the switch in the record cannot claim a
// schedule that was refused.
TEST_F(SettingsBlocTest, AutomaticBackupUsesTheStandardScheduleBeforeTheRecordChanges)
{
    handle(SettingsAutoBackupChanged{.enabled = true});
    ASSERT_EQ(schedules.size(), 1u);
    const BackupSchedule &schedule = schedules.front();
    EXPECT_TRUE(schedule.enabled);
    EXPECT_EQ(schedule.frequency, BackupScheduleFrequency::daily);
    // 120 minutes after midnight is 02:00, and the interval below, 86400 seconds, is one day.
    EXPECT_EQ(schedule.minuteOfDay, 120);
    EXPECT_EQ(schedule.weekday, 7);
    EXPECT_EQ(schedule.customInterval, std::chrono::seconds(86400));
    EXPECT_EQ(schedule.keepLatest, 14);
    EXPECT_EQ(schedule.protection, BackupProtection::deviceKey);
    EXPECT_TRUE(repository->settings.autoBackupEnabled);

    failBackupSchedule = true;
    handle(SettingsAutoBackupChanged{.enabled = false});
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::failure);
    // Switching off was asked for, but the schedule refused, so the record still says on.
    EXPECT_TRUE(repository->settings.autoBackupEnabled);
}

TEST_F(SettingsBlocTest, ThemeProfileAndNutritionSaveTheRecordAsReadAndRestoreComesBackReady)
{
    repository->settings.displayName = u"نیما"_s;
    // Each element is wrapped in SettingsEvent because a braced list needs one common type. The
    // loop copies it, as list elements are const and handle takes its event by value.
    for (SettingsEvent event : {SettingsEvent(SettingsThemeChanged{}), SettingsEvent(SettingsProfileChanged{}),
                                SettingsEvent(SettingsNutritionChanged{})}) {
        states.clear();
        handle(event);
        EXPECT_EQ(statuses(), (std::vector{SettingsViewStatus::saving, SettingsViewStatus::ready}));
        EXPECT_EQ(bloc->state().settings.displayName, u"نیما"_s);
    }
    // One save for each of the three events, counted before the restore is requested.
    EXPECT_EQ(repository->saves, 3);
    states.clear();
    handle(SettingsRestoreRequested{});
    EXPECT_EQ(statuses(), (std::vector{SettingsViewStatus::restoring, SettingsViewStatus::ready}));
}

// With both a new message and its clear flag given, the flag wins and the message is empty. With
// only the new text, that text is used; with neither, the old one stays.
TEST(SettingsStateTest, CopyTakesTheClearFlagThenTheNewValueThenTheOldOne)
{
    SettingsState state;
    state.message = u"پیام"_s;
    state.failure = UnknownFailure(u"خطا"_s, u"unknown"_s);
    // No changes are passed besides the status, so message and failure must both carry over.
    const SettingsState kept = state.copyWith(SettingsViewStatus::ready);
    EXPECT_EQ(kept.message, state.message);
    EXPECT_TRUE(kept.failure);
    const SettingsState cleared =
        state.copyWith(SettingsViewStatus::saving, {.message = u"تازه"_s, .clearFailure = true, .clearMessage = true});
    EXPECT_FALSE(cleared.message);
    EXPECT_FALSE(cleared.failure);
    EXPECT_EQ(state.copyWith(SettingsViewStatus::ready, {.message = u"تازه"_s}).message, u"تازه"_s);
}

} // namespace
} // namespace vevuvi
