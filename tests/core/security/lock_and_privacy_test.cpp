/*
 * Runs the lock service and the privacy manager against fakes, so tests control time, storage, the
 * platform prompt, the window lifecycle and the clipboard. The lock tests unlock, move the shared
 * fake clock and then ask whether a new authentication is due, with background() playing the part
 * of the app leaving the foreground. The privacy tests push lifecycle states at a started manager
 * and look at the clipboard, the cover flag and the stored switch. Both fixtures keep their own
 * pointers to the fakes, so a test can change or inspect state behind the object it exercises.
 */
#include "core/security/biometric_lock_service.h"
#include "core/security/privacy_manager.h"

#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

class BiometricLockTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so lock already exists when the switch is stored.
    // The tests therefore need the service to read the switch on use, not in its constructor.
    BiometricLockTest() { storage->entries.insert(u"biometric_lock_enabled"_s, u"true"_s); }

    bool shouldAuthenticate() { return testing::waitFor(lock.shouldAuthenticate()); }
    BiometricAuthenticationResult authenticate(bool biometricOnly = false)
    {
        return testing::waitFor(lock.authenticate(BiometricLockService::defaultReason(), biometricOnly));
    }
    // The window leaves the foreground as the app status machine sees it.
    void background()
    {
        // The service has to be asked first: invalidateUnlock() drops the unlock without regard to
        // a running trusted activity.
        if (!lock.shouldSuppressBackgroundLock())
            lock.invalidateUnlock();
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeLocalAuthenticator> platform = std::make_shared<testing::FakeLocalAuthenticator>();
    // Has to stay below the three fakes, because members are built in declaration order and this
    // one takes them as arguments.
    BiometricLockService lock{storage, platform, clock};
};

TEST_F(BiometricLockTest, ShouldAuthenticate_FallsDueAtThreeHundredSeconds)
{
    EXPECT_TRUE(shouldAuthenticate());
    ASSERT_EQ(authenticate(), BiometricAuthenticationResult::authenticated);
    clock->advance(299s);
    EXPECT_FALSE(shouldAuthenticate());
    // 299 s + 1 s is exactly 300 s, so the limit is inclusive: the unlock is already stale at 300
    // s, not only after it.
    clock->advance(1s);
    EXPECT_TRUE(shouldAuthenticate());
}

TEST_F(BiometricLockTest, Background_WithoutTrustedActivityForgetsTheUnlock)
{
    authenticate();
    clock->advance(3s); // past the prompt's own focus change
    background();
    EXPECT_TRUE(shouldAuthenticate());
}

TEST_F(BiometricLockTest, TrustedActivity_BackgroundUpToTwoSecondsAfterItKeepsTheUnlock)
{
    authenticate();
    clock->advance(10s);
    lock.beginTrustedExternalActivity();
    clock->advance(5s);
    lock.endTrustedExternalActivity();
    // The activity ends at 15 s and the window leaves at 17 s. A gap of exactly 2 s still counts
    // as part of the activity.
    clock->advance(2s);
    background();
    EXPECT_FALSE(shouldAuthenticate());
    // The trusted resume can be used once: the first call takes it and the second finds nothing
    // left.
    EXPECT_TRUE(lock.consumeTrustedExternalResume());
    EXPECT_FALSE(lock.consumeTrustedExternalResume());
}

TEST_F(BiometricLockTest, TrustedActivity_BackgroundJustPastTwoSecondsLocks)
{
    authenticate();
    clock->advance(10s);
    lock.beginTrustedExternalActivity();
    lock.endTrustedExternalActivity();
    // One microsecond past the inclusive 2 s limit. The activity itself took no time, so only the
    // gap after its end decides.
    clock->advance(2s + 1us);
    background();
    EXPECT_TRUE(shouldAuthenticate());
    EXPECT_FALSE(lock.consumeTrustedExternalResume());
}

TEST_F(BiometricLockTest, TrustedActivity_OpenForThreeHundredSecondsForgetsTheUnlock)
{
    authenticate();
    lock.beginTrustedExternalActivity();
    // The unlock and the activity start at the same instant, so both are 300 s old when the
    // activity ends. No background() is needed for the unlock to lapse, and no trusted resume is
    // granted.
    clock->advance(300s);
    lock.endTrustedExternalActivity();
    EXPECT_TRUE(shouldAuthenticate());
    EXPECT_FALSE(lock.consumeTrustedExternalResume());
}

TEST_F(BiometricLockTest, TrustedActivity_NestedOnlyTheOuterEndCounts)
{
    authenticate();
    clock->advance(10s);
    lock.beginTrustedExternalActivity();
    lock.beginTrustedExternalActivity();
    lock.endTrustedExternalActivity();
    // Ten seconds are far more than the 2 s allowance, so background() would lock here if the
    // inner end had closed the activity.
    clock->advance(10s);
    background(); // still inside the outer one
    EXPECT_FALSE(shouldAuthenticate());
    lock.endTrustedExternalActivity();
    // Begins and ends are counted, 2 - 2 = 0, and the 2 s allowance runs from the end that reaches
    // zero.
    EXPECT_EQ(lock.trustedActivityDepth(), 0);
    clock->advance(2s + 1us);
    background();
    EXPECT_TRUE(shouldAuthenticate());
}

TEST_F(BiometricLockTest, TrustedResume_AfterThreeHundredSecondsAwayIsNotTrusted)
{
    authenticate();
    clock->advance(10s);
    lock.beginTrustedExternalActivity();
    background();
    lock.endTrustedExternalActivity();
    // Leaving inside the activity kept the unlock, but by now the activity ended 300 s ago and the
    // unlock is 310 s old, so neither helps.
    clock->advance(300s);
    EXPECT_FALSE(lock.consumeTrustedExternalResume());
    EXPECT_TRUE(shouldAuthenticate());
}

TEST_F(BiometricLockTest, Authenticate_BiometricOnlyWithoutEnrolledKindsIsUnavailable)
{
    EXPECT_EQ(authenticate(true), BiometricAuthenticationResult::unavailable);
    // The refusal comes before the platform is asked, so the user sees no prompt that could not
    // succeed.
    EXPECT_EQ(platform->prompts, 0);
}

TEST_F(BiometricLockTest, SetEnabled_WithoutCapabilityFailsAndStoresNothing)
{
    // Removes the entry the fixture stored, so that the emptiness check below can show that the
    // failed call wrote nothing.
    storage->entries.clear();
    platform->deviceSupported = false;
    try {
        testing::waitFor(lock.setEnabled(true));
        FAIL() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"Local authentication is unavailable on this device."_s);
    }
    EXPECT_TRUE(storage->entries.isEmpty());
    // With device support back on, the capability error alone must make the answer negative. It is
    // turned into a result and not thrown to the caller.
    platform->capabilityError = LocalAuthenticationError::Code::other;
    platform->deviceSupported = true;
    EXPECT_FALSE(testing::waitFor(lock.getCapability()).canAuthenticate());
}

TEST_F(BiometricLockTest, SetEnabled_OffIsKnownAndForgetsTheUnlock)
{
    authenticate();
    testing::waitFor(lock.setEnabled(false));
    // Switching off stores the text "false" and does not delete the entry.
    EXPECT_EQ(storage->entries.value(u"biometric_lock_enabled"_s), u"false"_s);
    EXPECT_TRUE(lock.isKnownDisabled());
    EXPECT_FALSE(lock.lastAuthenticatedAt().has_value());
    // No unlock is left, yet nothing is due: the disabled switch outweighs the missing unlock.
    EXPECT_FALSE(shouldAuthenticate());
}

class PrivacyManagerTest : public ::testing::Test {
protected:
    PrivacyManagerTest()
    {
        QObject::connect(&manager, &PrivacyManager::changed, [this] { ++notifications; });
    }

    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeShellWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeShellWindowLifecycle>();
    std::shared_ptr<testing::FakeClipboard> clipboard = std::make_shared<testing::FakeClipboard>();
    PrivacyManager manager{storage, lifecycle, clipboard};
    int notifications = 0;
};

TEST_F(PrivacyManagerTest, Background_ClearsOnlyOurOwnCopy)
{
    testing::waitFor(manager.start());
    clipboard->setText(u"secret note"_s);
    // Losing focus is enough to clear the copy; the app need not be hidden first.
    lifecycle->change(AppLifecycleState::inactive);
    EXPECT_EQ(clipboard->text, QString());

    lifecycle->change(AppLifecycleState::resumed);
    // This replaces the app's text, so the manager must notice that the clipboard content is no
    // longer its own before clearing.
    clipboard->copyFromElsewhere(u"another program's text"_s);
    lifecycle->change(AppLifecycleState::hidden);
    EXPECT_EQ(clipboard->text, u"another program's text"_s);
}

TEST_F(PrivacyManagerTest, Cover_ShowsOnlyWithPrivacyModeOn)
{
    testing::waitFor(manager.start());
    lifecycle->change(AppLifecycleState::inactive);
    EXPECT_FALSE(manager.shouldCover());
    lifecycle->change(AppLifecycleState::resumed);
    testing::waitFor(manager.setPrivacyModeEnabled(true));
    EXPECT_EQ(storage->entries.value(u"privacy_mode_enabled"_s), u"true"_s);
    lifecycle->change(AppLifecycleState::paused);
    EXPECT_TRUE(manager.shouldCover());
    lifecycle->change(AppLifecycleState::resumed);
    EXPECT_FALSE(manager.shouldCover());
}

TEST_F(PrivacyManagerTest, SetPrivacyMode_AFailingWritePropagatesWithoutNotification)
{
    testing::waitFor(manager.start());
    // Taken after start(), so a notification sent while starting does not affect the comparison.
    const int before = notifications;
    storage->failWith(testing::FakeSecureStorage::Operation::write,
                      SecureStorageError(SecureStorageError::Kind::failed, u"write"_s));
    EXPECT_ANY_THROW(testing::waitFor(manager.setPrivacyModeEnabled(true)));
    // The new value stays in memory even though the write threw; only the notification depends on
    // the write succeeding.
    EXPECT_TRUE(manager.privacyModeEnabled());
    EXPECT_EQ(notifications, before);
}

TEST_F(PrivacyManagerTest, Start_ReadsTheSwitchOnceAndDisposeStopsFollowing)
{
    storage->entries.insert(u"privacy_mode_enabled"_s, u"true"_s);
    testing::waitFor(manager.start());
    testing::waitFor(manager.start());
    EXPECT_TRUE(manager.privacyModeEnabled());
    // The second start() is harmless: it does not read the switch again.
    EXPECT_EQ(storage->calls.count(u"read privacy_mode_enabled"_s), 1);
    manager.dispose();
    lifecycle->change(AppLifecycleState::hidden);
    // The manager keeps the last state it knew, since the change to hidden no longer reaches it.
    EXPECT_EQ(manager.lifecycleState(), AppLifecycleState::resumed);
}

} // namespace
} // namespace vevuvi
