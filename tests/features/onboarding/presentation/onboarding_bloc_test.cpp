/*
 * Sends events to the onboarding machine and checks the state it reaches, the profiles it stores
 * and the permission requests it makes. A test first places a profile in the store or leaves it
 * empty, then starts the machine for "u1" and sends the answers one at a time, with the queue
 * worked off after each. An answer is saved together with the step that follows it, and the status
 * passes through saving to its result. Failures are switched on and off through flags on the
 * fakes, which lets one machine fail and then succeed.
 */
#include "features/onboarding/presentation/onboarding_bloc.h"

#include "core/permissions/desktop_permission_platform.h"
#include "features/onboarding/onboarding_machine_fixture.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using State = OnboardingNotificationPermissionState;

// The helper does not check how the start went: when the read fails it still returns a machine,
// and its state tells of the failure.
class OnboardingBlocTest : public testing::OnboardingMachineFixture {
protected:
    // A machine started for "u1".
    std::shared_ptr<OnboardingBloc> started(std::shared_ptr<PermissionPlatform> permissionPlatform = nullptr)
    {
        auto bloc = makeBloc(std::move(permissionPlatform));
        send(*bloc, OnboardingStarted{u"u1"_s});
        return bloc;
    }
};

TEST_F(OnboardingBlocTest, WithoutAStoredProfile_StartsFromAnUnsavedDefaultOnWelcome)
{
    auto bloc = started();
    const OnboardingState &state = bloc->state();
    EXPECT_EQ(state.status, OnboardingViewStatus::ready);
    ASSERT_TRUE(state.profile.has_value());
    EXPECT_EQ(state.profile->userId, u"u1"_s);
    // value(0) gives an empty id when none was generated, so the comparison fails instead of
    // reading past the end of the list.
    EXPECT_EQ(state.profile->id, uuids->generated().value(0));
    // In the text form of a UUID, index 14 comes after 8 digits, a hyphen, 4 digits and another
    // hyphen, and holds the version digit. The id must therefore be of version 7.
    EXPECT_EQ(state.profile->id.at(14), u'7');
    EXPECT_EQ(state.profile->currentStep, OnboardingStep::welcome);
    EXPECT_EQ(state.profile->baselineEnergy, 6);
    EXPECT_EQ(state.profile->createdAt, clock->utcNow());
    EXPECT_EQ(state.profile->updatedAt, clock->utcNow());
    EXPECT_EQ(state.notificationPermissionState, State::unknown);
    // The default profile lives in the state alone; starting the machine reads once and writes
    // nothing.
    EXPECT_TRUE(profiles->saved.isEmpty());
    EXPECT_EQ(profiles->reads, QStringList{u"u1"_s});
}

// The name the account was given at profile completion starts a new profile; a stored one
// keeps its own, and nothing is stored before the welcome answer.
TEST_F(OnboardingBlocTest, TheAccountsNameStartsANewProfile_AStoredProfileKeepsItsOwn)
{
    auto fresh = makeBloc();
    // The outer spaces are dropped and the one between the two words stays.
    send(*fresh, OnboardingStarted{u"u1"_s, u"  سارا رضایی "_s});
    ASSERT_TRUE(fresh->state().profile.has_value());
    EXPECT_EQ(fresh->state().profile->displayName, u"سارا رضایی"_s);
    EXPECT_TRUE(profiles->saved.isEmpty());

    OnboardingProfile stored = storedProfile(OnboardingStep::energy);
    stored.displayName = u"سارا"_s;
    // storedProfile() has already stored a copy without the name, so the edited one has to be put
    // in its place.
    profiles->stored = stored;
    auto resumed = makeBloc();
    // A name different from the stored one, so that the check shows which of the two won.
    send(*resumed, OnboardingStarted{u"u1"_s, u"Sara A"_s});
    ASSERT_TRUE(resumed->state().profile.has_value());
    EXPECT_EQ(resumed->state().profile->displayName, u"سارا"_s);
}

TEST_F(OnboardingBlocTest, AStoredCompletedProfileLoadsAsCompleted_AndAFailedFirstReadLeavesNoProfile)
{
    OnboardingProfile done = storedProfile(OnboardingStep::completed);
    // The step alone does not finish the onboarding: after the notifications answer the machine is
    // on the completed step with the status ready. A loaded profile needs its completion time as
    // well to count as completed.
    done.completedAt = DateTime::utc(2024, 3, 19, 7, 0);
    profiles->stored = done;
    EXPECT_EQ(started()->state().status, OnboardingViewStatus::completed);

    // Switched on after the first machine has loaded, so it hits the first read of the second one,
    // which has no earlier profile to fall back on.
    profiles->failReads = true;
    auto failed = started();
    EXPECT_EQ(failed->state().status, OnboardingViewStatus::failure);
    EXPECT_FALSE(failed->state().profile.has_value());
    ASSERT_TRUE(failed->state().failure.has_value());
    EXPECT_PERSIAN_EQ(failed->state().failure->message(), u"پروفایل خوانده نشد."_s);
}

TEST_F(OnboardingBlocTest, TheWelcomeAndEnergyAnswersAreStoredWithTheNextStep)
{
    auto bloc = started();
    QList<OnboardingViewStatus> seen;
    // Connected after the start, so the list holds the changes caused by the answers and none from
    // loading.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] { seen << bloc->state().status; });

    send(*bloc, OnboardingWelcomeSubmitted{u"  سارا  "_s});
    // Exactly two changes for one answer; an extra notification in between would break this.
    EXPECT_EQ(seen, (QList{OnboardingViewStatus::saving, OnboardingViewStatus::ready}));
    ASSERT_EQ(profiles->saved.size(), 1);
    EXPECT_EQ(profiles->saved[0].displayName, u"سارا"_s);
    // The answer and the next step travel in one save, so someone who leaves now resumes on the
    // energy step with the name kept.
    EXPECT_EQ(profiles->saved[0].currentStep, OnboardingStep::energy);

    send(*bloc, OnboardingEnergySubmitted{Chronotype::nightOwl, 10});
    ASSERT_EQ(profiles->saved.size(), 2);
    EXPECT_EQ(profiles->saved[1].chronotype, Chronotype::nightOwl);
    EXPECT_EQ(profiles->saved[1].baselineEnergy, 10);
    EXPECT_EQ(profiles->saved[1].currentStep, OnboardingStep::notifications);
    EXPECT_EQ(bloc->state().profile->updatedAt, profiles->now);
}

struct NotificationsCase {
    const char *name;
    bool wants;
    // None: a platform without a notification permission to ask for.
    std::optional<PlatformPermissionStatus> answer;
    // Counted on the fixture's fake platform, so it is 0 both when nothing is asked and when
    // another platform is in use.
    int requests;
    bool enabled;
    State state;
};

class OnboardingBlocNotificationsTest : public OnboardingBlocTest,
                                        public ::testing::WithParamInterface<NotificationsCase> {};

TEST_P(OnboardingBlocNotificationsTest, StoresTheDecisionTheMinutesAndTheCompletedStep)
{
    const NotificationsCase &c = GetParam();
    // This fills the store directly and adds nothing to profiles->saved, so the single save
    // expected below is the machine's own.
    storedProfile(OnboardingStep::notifications);
    if (c.answer)
        platform->requestStatus = *c.answer;
    // Without a scripted answer the machine runs on the desktop platform, which replaces the fake
    // entirely.
    auto bloc = c.answer ? started() : started(std::make_shared<DesktopPermissionPlatform>());

    // 420 and 1350 differ from the 480 and 1260 a new profile shows, so finding them in the save
    // proves that they came from this event.
    send(*bloc, OnboardingNotificationsSubmitted{c.wants, 420, 1350});

    EXPECT_EQ(platform->requestCount, c.requests);
    ASSERT_EQ(profiles->saved.size(), 1);
    const OnboardingProfile &saved = profiles->saved[0];
    EXPECT_EQ(saved.notificationsEnabled, c.enabled);
    EXPECT_EQ(saved.morningReminderMinuteOfDay, 420);
    EXPECT_EQ(saved.nightlyReminderMinuteOfDay, 1350);
    EXPECT_EQ(saved.currentStep, OnboardingStep::completed);
    // The last answer moves the step to completed but leaves the status at ready; finishing takes
    // a separate OnboardingCompletionRequested.
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::ready);
    EXPECT_EQ(bloc->state().notificationPermissionState, c.state);
}

// In declinedAsksNothing the platform would grant, yet a wish of false means 0 requests and
// skipped. The refused rows ask once and store the reminders as off. The notRequired row goes
// through the desktop platform and switches them on without a prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnboardingBlocNotificationsTest,
    ::testing::Values(NotificationsCase{"declinedAsksNothing", false, PlatformPermissionStatus::granted, 0, false,
                                        State::skipped},
                      NotificationsCase{"denied", true, PlatformPermissionStatus::denied, 1, false, State::denied},
                      NotificationsCase{"granted", true, PlatformPermissionStatus::granted, 1, true, State::granted},
                      NotificationsCase{"permanentlyDenied", true, PlatformPermissionStatus::permanentlyDenied, 1,
                                        false, State::requiresSettings},
                      NotificationsCase{"notRequired", true, std::nullopt, 0, true, State::granted}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OnboardingBlocTest, AFailedSaveKeepsTheProfileOnItsStep_AndTheNextTryGoesOn)
{
    auto bloc = started();
    profiles->failSaves = true;
    send(*bloc, OnboardingWelcomeSubmitted{u"سارا"_s});
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::failure);
    ASSERT_TRUE(bloc->state().profile.has_value());
    // The step moves on with a successful save, so after a failure the same answer can be sent
    // again.
    EXPECT_EQ(bloc->state().profile->currentStep, OnboardingStep::welcome);
    ASSERT_TRUE(bloc->state().failure.has_value());
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"ذخیره نشد."_s);

    profiles->failSaves = false;
    send(*bloc, OnboardingWelcomeSubmitted{u"سارا"_s});
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::ready);
    // A successful save must also clear the old failure, or its message would stay beside a ready
    // status.
    EXPECT_FALSE(bloc->state().failure.has_value());
    EXPECT_EQ(bloc->state().profile->currentStep, OnboardingStep::energy);
}

TEST_F(OnboardingBlocTest, BackOnWelcomeChangesNothing_OnNotificationsStoresEnergy)
{
    storedProfile(OnboardingStep::welcome);
    auto bloc = started();
    // Welcome has no step before it, so going back neither saves nor disturbs the status.
    send(*bloc, OnboardingBackRequested{});
    EXPECT_TRUE(profiles->saved.isEmpty());
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::ready);

    storedProfile(OnboardingStep::notifications);
    // The machine still holds the welcome profile. Starting it again makes it read the store and
    // take up the new step.
    send(*bloc, OnboardingStarted{u"u1"_s});
    send(*bloc, OnboardingBackRequested{});
    ASSERT_EQ(profiles->saved.size(), 1);
    EXPECT_EQ(profiles->saved[0].currentStep, OnboardingStep::energy);
}

TEST_F(OnboardingBlocTest, CompletionRunsSavingThenCompleted_AndAFailureKeepsTheIncompleteProfile)
{
    storedProfile(OnboardingStep::completed);
    auto bloc = started();
    // Here the failure comes from the settings save inside the completing use case, while the
    // profile store itself works.
    settings->failSaves = true;
    send(*bloc, OnboardingCompletionRequested{});
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::failure);
    // Both the machine's profile and the stored one stay without a completion time, so the request
    // can simply be repeated.
    EXPECT_FALSE(bloc->state().profile->completedAt.has_value());
    EXPECT_FALSE(profiles->stored->completedAt.has_value());

    settings->failSaves = false;
    QList<OnboardingViewStatus> seen;
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] { seen << bloc->state().status; });
    send(*bloc, OnboardingCompletionRequested{});
    // The status goes straight from saving to completed; a ready in between would be an extra
    // entry.
    EXPECT_EQ(seen, (QList{OnboardingViewStatus::saving, OnboardingViewStatus::completed}));
    EXPECT_EQ(bloc->state().profile->completedAt, profiles->now);
    EXPECT_FALSE(bloc->state().failure.has_value());
}

TEST_F(OnboardingBlocTest, WithoutAProfileTheAnswersAndCompletionDoNothing)
{
    // Made but never started, so no profile has been loaded.
    auto bloc = makeBloc();
    send(*bloc, OnboardingWelcomeSubmitted{u"سارا"_s});
    send(*bloc, OnboardingNotificationsSubmitted{true, 480, 1260});
    send(*bloc, OnboardingCompletionRequested{});
    send(*bloc, OnboardingNotificationSettingsRequested{});
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::initial);
    // The notifications answer above did wish for reminders. That the platform was still not asked
    // shows that the missing profile stops the event before the prompt.
    EXPECT_EQ(platform->requestCount, 0);
    EXPECT_TRUE(profiles->saved.isEmpty());
}

} // namespace
} // namespace vevuvi
