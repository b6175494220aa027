// The gate around the cycle owner's home: nothing is built before the settings are known, the
// tracker's lock asks once by itself and again after each move away, the cover hides the home
// while the app is away, and the lock's own prompt or a file dialog never relocks.
#include "features/cycle_tracker/ui/cycle_privacy_gate.h"

#include "core/design_system/buttons/app_button.h"
#include "core/security/biometric_lock_service.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_window_lifecycle.h"
#include "support/persian_text.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using GateFace = CyclePrivacyGate::Face;
using testing::loadedCycleState;

// Joins a real BiometricLockService to fakes for storage, authenticator, clock and app lifecycle.
// Each test builds its gate as a local, so the gate is destroyed before the fixture that its home
// builder points into.
class CyclePrivacyGateTest : public ::testing::Test {
protected:
    // Every test starts with one enrolled fingerprint and the app in front. The member
    // initializers have already run here, so the pointers can be used.
    CyclePrivacyGateTest()
    {
        authenticator->enrolled = {BiometricType::fingerprint};
        lifecycle->setState(AppLifecycleState::resumed);
    }

    // The builder counts its calls, so homeBuilds tells whether, and how often, the gate made the
    // home.
    std::unique_ptr<CyclePrivacyGate> makeGate()
    {
        return std::make_unique<CyclePrivacyGate>(machine, lock, lifecycle, [this]() -> QWidget * {
            ++homeBuilds;
            return new QLabel(u"home"_s);
        });
    }
    // Lets the scheduled check and its answer run.
    void settle() { testing::pumpTurns(10, 10); }

    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeLocalAuthenticator> authenticator =
        std::make_shared<testing::FakeLocalAuthenticator>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    // Built from the three members above it; members are initialized in declaration order, so it
    // has to stay below them.
    std::shared_ptr<BiometricLockService> lock = std::make_shared<BiometricLockService>(storage, authenticator, clock);
    std::shared_ptr<testing::FakeWindowLifecycle> lifecycle = std::make_shared<testing::FakeWindowLifecycle>();
    int homeBuilds = 0;
};

TEST_F(CyclePrivacyGateTest, WithoutSettings_NothingIsBuiltOrChecked_AFailedFirstLoadOffersARetry)
{
    auto gate = makeGate();
    settle();
    EXPECT_EQ(gate->face(), GateFace::waiting);
    EXPECT_EQ(homeBuilds, 0);
    EXPECT_EQ(authenticator->prompts, 0);

    // The failed state carries a user id but no settings, so the gate offers the retry and takes
    // the id for the new start event from this state.
    CycleTrackingState failed;
    failed.status = CycleTrackingStatus::failure;
    failed.userId = u"u1"_s;
    machine->set(failed);
    EXPECT_EQ(gate->face(), GateFace::loadFailed);
    EXPECT_EQ(homeBuilds, 0);
    gate->retryButton()->click();
    testing::pumpUntil([&] { return machine->sent<CycleTrackingStarted>() == 1; });
    // An assertion, because the next line reads the last event and needs one to exist.
    ASSERT_EQ(machine->sent<CycleTrackingStarted>(), 1);
    EXPECT_EQ(std::get<CycleTrackingStarted>(machine->events.back()).userId, u"u1"_s);
}

TEST_F(CyclePrivacyGateTest, LockOff_OpensAtOnceWithoutACheck_AndBuildsTheHomeOnce)
{
    auto gate = makeGate();
    // The first argument is the lock setting, the optional second one the cover. The face is read
    // without pumping events, so with the lock off the gate must open within this call.
    machine->set(loadedCycleState(false));
    EXPECT_EQ(gate->face(), GateFace::open);
    // An equal state arriving again must leave the existing home in place.
    machine->set(loadedCycleState(false));
    settle();
    EXPECT_EQ(homeBuilds, 1);
    EXPECT_EQ(authenticator->prompts, 0);
}

TEST_F(CyclePrivacyGateTest, LockOn_OneCheckByItself_ACancelLeavesTheButton_TheButtonAsksAgain)
{
    // A refused answer plays the part of the user cancelling the prompt.
    authenticator->answer = false;
    auto gate = makeGate();
    machine->set(loadedCycleState(true));
    // Locked already before the event loop runs; the check itself is only scheduled and starts in
    // settle().
    EXPECT_EQ(gate->face(), GateFace::locked);
    settle();
    EXPECT_EQ(authenticator->prompts, 1);
    EXPECT_TRUE(authenticator->lastBiometricOnly);
    EXPECT_PERSIAN_EQ(authenticator->lastReason, u"برای مشاهده اطلاعات پریود، هویت خود را تأیید کنید."_s);
    EXPECT_EQ(gate->face(), GateFace::locked);
    EXPECT_TRUE(gate->unlockButton()->isEnabled());
    EXPECT_EQ(homeBuilds, 0);

    // Further states while resumed start no second check.
    machine->set(loadedCycleState(true));
    settle();
    EXPECT_EQ(authenticator->prompts, 1);

    // The one automatic check is used up, so it takes the button to ask again: 1 + 1 = 2 prompts.
    authenticator->answer = true;
    gate->unlockButton()->click();
    testing::pumpUntil([&] { return gate->isOpen(); });
    EXPECT_EQ(authenticator->prompts, 2);
    EXPECT_EQ(homeBuilds, 1);
}

TEST_F(CyclePrivacyGateTest, LockOn_AMoveAwayRelocks_AndTheReturnChecksOnce_TheHomeIsBuiltAfresh)
{
    auto gate = makeGate();
    machine->set(loadedCycleState(true));
    testing::pumpUntil([&] { return gate->isOpen(); });
    ASSERT_EQ(homeBuilds, 1);

    // Past the moments after the prompt in which its own focus changes are still trusted.
    clock->advance(std::chrono::seconds(3));
    // Losing the focus is enough to relock; the app need not be paused. The cover setting is off
    // here, so only the lock acts, and the home widget is removed at once.
    lifecycle->setState(AppLifecycleState::inactive);
    EXPECT_EQ(gate->face(), GateFace::locked);
    EXPECT_FALSE(gate->isCovered());
    EXPECT_EQ(gate->child(), nullptr);
    // Gives a wrongly scheduled check the chance to run: while the app is away the count must stay
    // at 1.
    settle();
    EXPECT_EQ(authenticator->prompts, 1);

    // The return brings the second prompt, and the second build shows that the old home was not
    // kept.
    lifecycle->setState(AppLifecycleState::resumed);
    testing::pumpUntil([&] { return gate->isOpen(); });
    EXPECT_EQ(authenticator->prompts, 2);
    EXPECT_EQ(homeBuilds, 2);
}

TEST_F(CyclePrivacyGateTest, TheLocksOwnPromptAndAFileDialog_NeitherRelockNorCover)
{
    // The fake now keeps its answer back until the test calls the authenticator's settle, which is
    // not the fixture's settle(). This leaves room for lifecycle changes while the prompt is open.
    authenticator->holdPrompt = true;
    auto gate = makeGate();
    // Lock and cover are both on, so a focus change handled wrongly would show up either as a
    // locked face or as a cover.
    machine->set(loadedCycleState(true, true));
    testing::pumpUntil([&] { return bool(authenticator->settle); });
    // The prompt takes the focus and gives it back.
    lifecycle->setState(AppLifecycleState::inactive);
    // The answer arrives while the app is still inactive. The gate opens on it, and the resume
    // that follows must not start another check.
    authenticator->settle(true);
    testing::pumpUntil([&] { return gate->isOpen(); });
    lifecycle->setState(AppLifecycleState::resumed);
    settle();
    EXPECT_TRUE(gate->isOpen());
    EXPECT_EQ(authenticator->prompts, 1);

    // Brackets the time a file dialog is open. The end comes before the resume, so the return must
    // cause no check even though the bracket is already closed.
    lock->beginTrustedExternalActivity();
    lifecycle->setState(AppLifecycleState::inactive);
    EXPECT_TRUE(gate->isOpen());
    EXPECT_FALSE(gate->isCovered());
    lock->endTrustedExternalActivity();
    lifecycle->setState(AppLifecycleState::resumed);
    settle();
    EXPECT_TRUE(gate->isOpen());
    EXPECT_EQ(authenticator->prompts, 1);
    EXPECT_EQ(homeBuilds, 1);
}

TEST_F(CyclePrivacyGateTest, CoverOnLockOff_CoversWhileAway_AndGoesOnResumeWithoutACheck)
{
    auto gate = makeGate();
    machine->set(loadedCycleState(false, true));
    // Each way of being away has to cover the home by itself, so the app resumes between them. The
    // gate stays open underneath, which is why one build serves all three rounds.
    for (const AppLifecycleState away :
         {AppLifecycleState::inactive, AppLifecycleState::paused, AppLifecycleState::hidden}) {
        SCOPED_TRACE(enumName(away).toStdString());
        lifecycle->setState(away);
        EXPECT_TRUE(gate->isOpen());
        EXPECT_TRUE(gate->isCovered());
        lifecycle->setState(AppLifecycleState::resumed);
        EXPECT_FALSE(gate->isCovered());
    }
    settle();
    EXPECT_EQ(authenticator->prompts, 0);
    EXPECT_EQ(homeBuilds, 1);

    // The setting is followed while the gate is open: with the cover off, the next move away
    // leaves the home visible.
    machine->set(loadedCycleState(false, false));
    lifecycle->setState(AppLifecycleState::inactive);
    EXPECT_FALSE(gate->isCovered());
}

// The first three flags describe the device, the last three fields what the gate must do with it.
struct CapabilityCase {
    const char *name;
    bool deviceSupported;
    bool biometrics;
    bool enrolled;
    int prompts;
    bool biometricOnly;
    bool unavailable;
};

class CyclePrivacyGateCapabilityTest : public CyclePrivacyGateTest,
                                       public ::testing::WithParamInterface<CapabilityCase> {};

TEST_P(CyclePrivacyGateCapabilityTest, TheCheckFollowsWhatTheDeviceCanDo)
{
    const CapabilityCase &c = GetParam();
    // The device is described before the loaded state is set, because that state schedules the
    // check which reads it. This also replaces the fingerprint enrolled by the fixture.
    authenticator->deviceSupported = c.deviceSupported;
    authenticator->biometrics = c.biometrics;
    authenticator->enrolled = c.enrolled ? QList<BiometricType>{BiometricType::fingerprint} : QList<BiometricType>{};
    auto gate = makeGate();
    machine->set(loadedCycleState(true));
    settle();
    EXPECT_EQ(authenticator->prompts, c.prompts);
    // Without a prompt there is no recorded mode to compare, so the row with 0 prompts skips this.
    if (c.prompts > 0) {
        EXPECT_EQ(authenticator->lastBiometricOnly, c.biometricOnly);
    }
    EXPECT_EQ(gate->showsUnavailable(), c.unavailable);
    // The fake grants each prompt here, so every device that can be asked ends open and only the
    // one that cannot stays shut.
    EXPECT_EQ(gate->isOpen(), !c.unavailable);
    if (c.unavailable) {
        // Asking again changes nothing: it never opens.
        gate->authenticate();
        settle();
        EXPECT_FALSE(gate->isOpen());
        EXPECT_EQ(homeBuilds, 0);
    }
}

// An enrolled biometric is asked for alone, a device with just a password is asked without that
// limit, and a device with neither is not asked. The names become part of the test names, so they
// must keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, CyclePrivacyGateCapabilityTest,
                         ::testing::Values(CapabilityCase{"enrolledBiometric", true, true, true, 1, true, false},
                                           CapabilityCase{"passwordOnly", true, false, false, 1, false, false},
                                           CapabilityCase{"nothing", false, false, false, 0, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CyclePrivacyGateTest, AnAnswerAfterTheGateWent_IsDropped)
{
    authenticator->holdPrompt = true;
    auto gate = makeGate();
    machine->set(loadedCycleState(true));
    testing::pumpUntil([&] { return bool(authenticator->settle); });
    // The gate goes while its prompt is still waiting. The late approval then must neither reach
    // the destroyed gate nor build a home.
    gate.reset();
    authenticator->settle(true);
    settle();
    EXPECT_EQ(homeBuilds, 0);
}

TEST_F(CyclePrivacyGateTest, SettingsGoneAgain_CountAsLocked)
{
    auto gate = makeGate();
    machine->set(loadedCycleState(false));
    ASSERT_TRUE(gate->isOpen());
    // A default state has no settings, so even with the lock off before, the gate falls back to
    // waiting and removes the home.
    machine->set(CycleTrackingState{});
    EXPECT_EQ(gate->face(), GateFace::waiting);
    EXPECT_EQ(gate->child(), nullptr);
}

} // namespace
} // namespace vevuvi
