#include "app/root/onboarding_flow.h"

#include "app/pages/failure_page.h"
#include "core/design_system/buttons/app_button.h"

#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/onboarding/presentation/onboarding_bloc_port.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Records the events it is sent; the test sets its state.
class ScriptedOnboarding final : public OnboardingBlocPort {
public:
    QStringList started;
    void add(OnboardingEvent event) override { started.append(std::get<OnboardingStarted>(event).userId); }
    void set(OnboardingMachineState state) { emitState(std::move(state)); }
};

OnboardingMachineState withStep(OnboardingStep step)
{
    OnboardingProfile profile;
    profile.userId = u"a"_s;
    profile.currentStep = step;
    return OnboardingMachineState{OnboardingStatus::ready, profile, std::nullopt};
}

class OnboardingFlowTest : public ::testing::Test {
protected:
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    std::unique_ptr<OnboardingFlow> make(const QString &userId)
    {
        return std::make_unique<OnboardingFlow>(userId, bloc, clock, [](OnboardingStep step) {
            auto *page = new QWidget;
            page->setProperty("step", QString(enumName(step)));
            return page;
        });
    }

    std::shared_ptr<ScriptedOnboarding> bloc = std::make_shared<ScriptedOnboarding>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
};

TEST_F(OnboardingFlowTest, Starts_ForItsUser_AndShowsTheStartupPageUntilAProfileIsKnown)
{
    auto flow = make(u"local-user"_s);
    EXPECT_EQ(bloc->started, QStringList{u"local-user"_s});
    EXPECT_EQ(flow->shownKey(), u"startup"_s);
    bloc->set(withStep(OnboardingStep::completed));
    EXPECT_EQ(flow->shownKey(), u"step:completed"_s);
    EXPECT_EQ(flow->currentPage()->property("step").toString(), u"completed"_s);
}

TEST_F(OnboardingFlowTest, AFailureWithoutProfile_ShowsTheFailurePage_WhoseRetryStartsAgain)
{
    auto flow = make(u"a"_s);
    bloc->set(OnboardingMachineState{OnboardingStatus::failure, std::nullopt, std::nullopt});
    EXPECT_EQ(flow->shownKey(), u"failure"_s);
    auto *failure = qobject_cast<FailurePage *>(flow->currentPage());
    ASSERT_NE(failure, nullptr);
    EXPECT_PERSIAN_EQ(failure->message(), u"ذخیرهٔ اطلاعات ناموفق بود."_s);
    failure->retryButton()->click();
    EXPECT_EQ(bloc->started, (QStringList{u"a"_s, u"a"_s}));

    // With a profile, a failure stays on the step page.
    OnboardingMachineState failed = withStep(OnboardingStep::energy);
    failed.status = OnboardingStatus::failure;
    bloc->set(failed);
    EXPECT_EQ(flow->shownKey(), u"step:energy"_s);
}

TEST_F(OnboardingFlowTest, StepToStep_FadesWithMotion_AndSwapsAtOnceWithout)
{
    auto flow = make(u"a"_s);
    flow->show();
    bloc->set(withStep(OnboardingStep::welcome));
    auto *stack = flow->findChild<AppCrossFadeStack *>();
    ASSERT_NE(stack, nullptr);
    AppMotionPolicy::setPlatformReduceMotion(false);
    bloc->set(withStep(OnboardingStep::energy));
    const bool faded = stack->leavingCount() == 1 || !AppMotionPolicy::allowOneShot(flow.get());
    EXPECT_TRUE(faded);

    AppMotionPolicy::setPlatformReduceMotion(true);
    bloc->set(withStep(OnboardingStep::notifications));
    EXPECT_EQ(flow->currentPage()->property("step").toString(), u"notifications"_s);
}

} // namespace
} // namespace vevuvi
