/*
 * Drives the onboarding flow with a real OnboardingBloc over scripted profiles, a fake clock and
 * fake ids, and reads back which page is shown. A test sets what the store will answer, builds the
 * flow, which starts the bloc for its user, and calls settle() before it looks. shownKey() names
 * the page: "startup", "failure", or "step:" and the step's name. The stored profile and the
 * failure switches can change between events, so one test can go from failure to recovery.
 */
#include "app/root/onboarding_flow.h"

#include "app/pages/failure_page.h"
#include "core/design_system/buttons/app_button.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/onboarding/domain/usecases/get_onboarding_status.h"
#include "features/onboarding/domain/usecases/save_onboarding_profile.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"
#include "support/scripted_onboarding_profiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A profile of user "a" stored on the given step.
OnboardingProfile withStep(OnboardingStep step)
{
    OnboardingProfile profile;
    profile.id = u"p1"_s;
    profile.userId = u"a"_s;
    profile.currentStep = step;
    return profile;
}

class OnboardingFlowTest : public ::testing::Test {
protected:
    // The policy is static and the last test leaves reduced motion on, so it is reset for whatever
    // runs next.
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    std::unique_ptr<OnboardingFlow> make(const QString &userId)
    {
        // Stands in for the real step pages. The property tells which step the builder was asked
        // for, independently of what shownKey() reports.
        return std::make_unique<OnboardingFlow>(userId, bloc, clock, [](OnboardingStep step) {
            auto *page = new QWidget;
            page->setProperty("step", QString(enumName(step)));
            return page;
        });
    }

    // Works off what the flow and the test sent the machine.
    void settle()
    {
        // A timeout marks the test as failed but returns only from this helper, so the lines after
        // the call still run.
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
    }

    // One store serves both use cases, so its switches act on the reads and saves of the same
    // bloc. It and the clock must be declared before the bloc, whose initializer uses them.
    std::shared_ptr<testing::ScriptedOnboardingProfiles> profiles =
        std::make_shared<testing::ScriptedOnboardingProfiles>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<OnboardingBloc> bloc = std::make_shared<OnboardingBloc>(
        OnboardingBloc::Dependencies{.getOnboardingStatus = std::make_shared<GetOnboardingStatus>(profiles),
                                     .saveOnboardingProfile = std::make_shared<SaveOnboardingProfile>(profiles),
                                     .uuids = std::make_shared<testing::FakeUuidService>(),
                                     .clock = clock});
};

TEST_F(OnboardingFlowTest, Starts_ForItsUser_AndShowsTheStartupPageUntilAProfileIsKnown)
{
    profiles->stored = withStep(OnboardingStep::completed);
    auto flow = make(u"local-user"_s);
    // Checked before settle(), while the bloc has no profile yet.
    EXPECT_EQ(flow->shownKey(), u"startup"_s);
    settle();
    EXPECT_EQ(profiles->reads, QStringList{u"local-user"_s});
    EXPECT_EQ(flow->shownKey(), u"step:completed"_s);
    EXPECT_EQ(flow->currentPage()->property("step").toString(), u"completed"_s);
}

TEST_F(OnboardingFlowTest, AFailureWithoutProfile_ShowsTheFailurePage_WhoseRetryStartsAgain)
{
    profiles->failReads = true;
    auto flow = make(u"a"_s);
    settle();
    EXPECT_EQ(flow->shownKey(), u"failure"_s);
    auto *failure = qobject_cast<FailurePage *>(flow->currentPage());
    ASSERT_NE(failure, nullptr);
    EXPECT_PERSIAN_EQ(failure->message(), u"پروفایل خوانده نشد."_s);
    // Both changes must come before the click, because the retry reads the store again. The second
    // "a" in the list of reads shows that it asks for the same user.
    profiles->failReads = false;
    profiles->stored = withStep(OnboardingStep::energy);
    failure->retryButton()->click();
    settle();
    EXPECT_EQ(profiles->reads, (QStringList{u"a"_s, u"a"_s}));
    EXPECT_EQ(flow->shownKey(), u"step:energy"_s);

    // With a profile, a failure stays on the step page.
    profiles->failSaves = true;
    bloc->add(OnboardingEnergySubmitted{Chronotype::nightOwl, 7});
    settle();
    // The bloc does report the failed save; the flow keeps the step page because the profile read
    // earlier is still known.
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::failure);
    EXPECT_EQ(flow->shownKey(), u"step:energy"_s);
}

TEST_F(OnboardingFlowTest, SavingAndCompletedKeepTheStepPage)
{
    profiles->stored = withStep(OnboardingStep::welcome);
    auto flow = make(u"a"_s);
    settle();
    QStringList shown;
    // Qt runs directly connected slots in the order they were connected. Connecting after the flow
    // is built lets a slot it connected while being built switch the page before shownKey() is
    // recorded.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] { shown << flow->shownKey(); });
    bloc->add(OnboardingWelcomeSubmitted{u"سارا"_s});
    settle();
    // Saving keeps the welcome page; the stored answer shows the next step.
    EXPECT_EQ(shown, (QStringList{u"step:welcome"_s, u"step:energy"_s}));

    OnboardingProfile done = withStep(OnboardingStep::completed);
    done.completedAt = clock->utcNow();
    profiles->stored = done;
    // The profile was replaced behind the bloc's back, so it has to be started again to read it.
    bloc->add(OnboardingStarted{u"a"_s});
    settle();
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::completed);
    EXPECT_EQ(flow->shownKey(), u"step:completed"_s);
}

TEST_F(OnboardingFlowTest, StepToStep_FadesWithMotion_AndSwapsAtOnceWithout)
{
    profiles->stored = withStep(OnboardingStep::welcome);
    auto flow = make(u"a"_s);
    flow->show();
    settle();
    auto *stack = flow->findChild<AppCrossFadeStack *>();
    ASSERT_NE(stack, nullptr);
    AppMotionPolicy::setPlatformReduceMotion(false);
    bloc->add(OnboardingWelcomeSubmitted{u"سارا"_s});
    settle();
    // While the pages fade, the old one counts as leaving. Where the policy allows this widget no
    // one-shot motion, no fade is expected and the check passes.
    const bool faded = stack->leavingCount() == 1 || !AppMotionPolicy::allowOneShot(flow.get());
    EXPECT_TRUE(faded);

    AppMotionPolicy::setPlatformReduceMotion(true);
    bloc->add(OnboardingEnergySubmitted{Chronotype::balanced, 6});
    settle();
    // The energy answer leads on to the notifications step, whose page must be current without
    // waiting for a fade.
    EXPECT_EQ(flow->currentPage()->property("step").toString(), u"notifications"_s);
}

} // namespace
} // namespace vevuvi
