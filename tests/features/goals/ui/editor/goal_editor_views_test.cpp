/*
 * Builds the goal editor's widgets directly and checks their Persian wording, their visibility and
 * the values they hand back. Three parameterized suites run one body over a table: the bottom bar,
 * the milestone weight total and the submit of the milestone sheet. The other tests build one
 * widget, or a whole page on a stack, drive it by state, size, clicks or typed keys, then read its
 * accessors. Widgets that are not shown are asked isVisibleTo(parent), since isVisible() is false
 * for them whatever their own flag says.
 */
#include "features/goals/ui/editor/goal_editor_views.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/ui/editor/goal_advanced_settings_sheet.h"
#include "features/goals/ui/editor/goal_editor_page.h"
#include "features/goals/ui/editor/goal_editor_steps.h"
#include "features/goals/ui/editor/goal_milestones_step.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using goal_editor::GoalMilestoneDraft;

// One row of the bar table. editing decides whether the state starts from an existing goal, and
// back is whether the labelled back button is expected at a width of 700.
struct BarCase {
    GoalEditorStep step;
    bool editing;
    bool busy;
    QString label;
    bool back;
};

class GoalEditorBottomBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(GoalEditorBottomBarTest, TheButtonNamesTheNextMove)
{
    // The state starts from a goal only when editing, which is what turns the review label from
    // creating into saving changes. The step is then overwritten, so a row can reach any step
    // without walking through the earlier ones.
    GoalEditorState state = GoalEditorState::initial(
        GetParam().editing ? std::optional<Goal>(Goal::create(testing::goalFields())) : std::nullopt);
    state.currentStep = GetParam().step;
    GoalEditorBottomBar bar({[] {}, [] {}, [] {}});
    bar.resize(700, 80);
    bar.render(state, GetParam().busy);
    EXPECT_PERSIAN_EQ(bar.primary()->label(), GetParam().label);
    EXPECT_EQ(bar.primary()->isEnabled(), !GetParam().busy);
    // The bar is never shown here, so this asks whether the button would appear if the bar did. At
    // 700 wide the icon variant has to stay hidden on every step, even where no back button is
    // expected.
    EXPECT_EQ(bar.back()->isVisibleTo(&bar), GetParam().back);
    EXPECT_FALSE(bar.backIcon()->isVisibleTo(&bar));
}

// The first step has nothing to go back to, so it alone expects no back button. The three review
// rows differ only in editing and busy: create, save changes, and the saving text with the button
// disabled.
INSTANTIATE_TEST_SUITE_P(Table, GoalEditorBottomBarTest,
                         ::testing::Values(BarCase{GoalEditorStep::identity, false, false, u"ادامه؛ روش پیشرفت"_s,
                                                   false},
                                           BarCase{GoalEditorStep::progress, false, false, u"ادامه؛ اولین قدم"_s, true},
                                           BarCase{GoalEditorStep::review, false, false, u"ساخت هدف"_s, true},
                                           BarCase{GoalEditorStep::review, true, false, u"ذخیره تغییرات"_s, true},
                                           BarCase{GoalEditorStep::review, true, true, u"در حال ذخیره..."_s, true}));

TEST(GoalEditorViewsTest, ANarrowBar_ShowsTheBackAsAnIcon)
{
    GoalEditorState state;
    state.currentStep = GoalEditorStep::progress;
    GoalEditorBottomBar bar({[] {}, [] {}, [] {}});
    bar.render(state, false);
    // The width comes after render(), so the bar has to choose between icon and label again on
    // resize. Qt holds back the resize event of a hidden widget until show(), which is why the
    // checks follow it.
    bar.resize(519, 80);
    bar.show();
    EXPECT_TRUE(bar.backIcon()->isVisible());
    EXPECT_FALSE(bar.back()->isVisible());
    EXPECT_PERSIAN_EQ(bar.backIcon()->toolTip(), u"مرحله قبلی"_s);
}

TEST(GoalEditorViewsTest, TheHeaderOnReview_CountsThreeOfThree_AndChecksTheEarlierChips)
{
    QList<GoalEditorStep> asked;
    // The header reports the wish to move through this callback; the list records which step was
    // asked for.
    GoalEditorStepHeader header([&asked](GoalEditorStep step) { asked.append(step); });
    header.setStep(GoalEditorStep::review);
    EXPECT_PERSIAN_EQ(header.counter()->text(), u"۳ از ۳"_s);
    // Review is the third of three steps, so the progress is 3 / 3 = 1.0.
    EXPECT_DOUBLE_EQ(header.progress(), 1.0);
    EXPECT_EQ(header.chips()[0]->iconName(), u"check_rounded"_s);
    EXPECT_EQ(header.chips()[1]->iconName(), u"check_rounded"_s);
    // Only steps before the current one get the check mark; the current chip must keep another
    // icon.
    EXPECT_NE(header.chips()[2]->iconName(), u"check_rounded"_s);
    header.chips()[0]->click();
    EXPECT_EQ(asked, QList<GoalEditorStep>{GoalEditorStep::identity});
}

TEST(GoalEditorViewsTest, TheBadge_IsAbsentWhileIdle_AndTellsTheLastSave)
{
    QWidget window;
    window.resize(400, 300);
    auto *badge = new GoalDraftStatusBadge(&window);
    window.show();
    EXPECT_FALSE(badge->isVisible());
    badge->setStatus(GoalDraftSaveStatus::saved, DateTime::local(2026, 5, 10, 14, 5));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_PERSIAN_EQ(badge->label(), u"ذخیره شد"_s);
    EXPECT_PERSIAN_EQ(badge->toolTip(), u"ذخیره شد؛ آخرین ذخیره ۱۴:۰۵"_s);
    // label() returns the text even when it is not drawn. At 400 wide the words are left to the
    // tooltip, and at 430 they appear beside the icon.
    EXPECT_FALSE(badge->showsLabel());
    // Nothing pumps events between this resize and the next check, so the badge has to react
    // within the resize itself.
    window.resize(430, 300);
    EXPECT_TRUE(badge->showsLabel());
}

TEST(GoalEditorViewsTest, TypeCards_StandInTwoColumnsFrom720)
{
    GoalTypeSelector selector([](GoalType) {});
    selector.resize(700, 600);
    selector.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(selector.grid()->columns(), 1);
    // The limit is inclusive: 700 still gives one column, exactly 720 gives two. Events are
    // processed after each resize so that the layout has run before the count is read.
    selector.resize(720, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(selector.grid()->columns(), 2);
}

// shown is the total as printed, without the percent sign; suggested is the weight proposed for
// the next milestone.
struct WeightCase {
    QList<double> weights;
    QString shown;
    bool balanced;
    double suggested;
};

class GoalMilestoneWeightTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(GoalMilestoneWeightTest, TheTotalAndTheProposedWeight)
{
    QList<GoalMilestoneDraft> milestones;
    double total = 0;
    for (const double weight : GetParam().weights) {
        // The running total serves as the id. With weights 50 and 49.995 the ids are "0" and "50",
        // so they stay distinct as long as no weight is zero.
        milestones.append(GoalMilestoneDraft{.id = QString::number(total), .title = u"گام"_s, .weight = weight});
        total += weight;
    }
    GoalMilestonesStep step({});
    step.render(milestones, total);
    EXPECT_PERSIAN_EQ(step.weightSummary()->text(), u"مجموع وزن‌ها: "_s + GetParam().shown + u"٪"_s);
    // Balance is judged on the exact total, not on the printed one. 99.995 and 99.98 both print as
    // 100.0, yet a gap of 0.005 is accepted and a gap of 0.02 is not.
    EXPECT_EQ(step.isBalanced(), GetParam().balanced);
    // The proposal is what is left up to 100 and never negative: 50 + 49.98 leaves 0.02, while 70
    // + 60 = 130 gives 0. The tolerance absorbs floating-point error in the subtraction.
    EXPECT_NEAR(step.suggestedWeight(), GetParam().suggested, 1e-9);
    EXPECT_EQ(step.emptyCard()->isVisibleTo(&step), milestones.isEmpty());
    EXPECT_EQ(step.distributeButton()->isVisibleTo(&step), !milestones.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, GoalMilestoneWeightTest,
                         ::testing::Values(WeightCase{{}, u"۰"_s, false, 100.0},
                                           WeightCase{{50, 49.995}, u"۱۰۰٫۰"_s, true, 0.005},
                                           WeightCase{{50, 49.98}, u"۱۰۰٫۰"_s, false, 0.02},
                                           WeightCase{{100}, u"۱۰۰"_s, true, 0.0},
                                           WeightCase{{70, 60}, u"۱۳۰"_s, false, 0.0}));

TEST(GoalEditorViewsTest, AMilestoneOfAThirdWeight_ShowsTwoDecimalsInTheSheetAndOneOnItsTile)
{
    const GoalMilestoneDraft third{.id = u"m"_s, .title = u"گام"_s, .weight = 33.333};
    GoalMilestoneEditorSheet sheet(third, 33.333);
    EXPECT_EQ(sheet.weightField()->text(), u"۳۳٫۳۳"_s);
    GoalMilestonesStep step({});
    step.render({third}, 33.333);
    EXPECT_EQ(step.tileWeights(), QStringList{u"۳۳٫۳٪"_s});
}

// An empty error means that submit() must return a draft.
struct SheetCase {
    QString title;
    QString weight;
    std::optional<QString> error;
};

class GoalMilestoneSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(GoalMilestoneSheetTest, Submit_ChecksTitleAndWeight)
{
    GoalMilestoneEditorSheet sheet(std::nullopt, 100);
    sheet.titleField()->setText(GetParam().title);
    sheet.weightField()->setText(GetParam().weight);
    const std::optional<GoalMilestoneDraft> draft = sheet.submit(DateTime::local(2026, 5, 10));
    ASSERT_EQ(draft.has_value(), !GetParam().error.has_value());
    if (GetParam().error) {
        EXPECT_PERSIAN_EQ(sheet.errorText()->text(), *GetParam().error);
    }
}

// A title of one space counts as missing, and a comma is accepted as decimal separator. 100 is
// still in range and 100.5 is not. An empty weight gets the range message instead of being read as
// zero.
INSTANTIATE_TEST_SUITE_P(Table, GoalMilestoneSheetTest,
                         ::testing::Values(SheetCase{u" "_s, u"10"_s, u"عنوان مرحله را وارد کن."_s},
                                           SheetCase{u"گام"_s, u"12,5"_s, std::nullopt},
                                           SheetCase{u"گام"_s, u"100"_s, std::nullopt},
                                           SheetCase{u"گام"_s, u"100.5"_s, u"وزن مرحله باید بین ۰ تا ۱۰۰ باشد."_s},
                                           SheetCase{u"گام"_s, u""_s, u"وزن مرحله باید بین ۰ تا ۱۰۰ باشد."_s}));

TEST(GoalEditorViewsTest, ReopeningACompletedMilestone_ResetsItsProgress)
{
    GoalMilestoneDraft done{
        .id = u"m"_s, .title = u"گام"_s, .status = MilestoneStatus::completed, .weight = 10, .progress = 1};
    done.completedAt = DateTime::local(2026, 5, 1);
    GoalMilestoneEditorSheet reopen(done, 10);
    // Leaving the completed status must clear both the progress of 1 and the completion date, or
    // an open milestone would still count as done.
    reopen.setStatus(MilestoneStatus::inProgress);
    const std::optional<GoalMilestoneDraft> open = reopen.submit(DateTime::local(2026, 5, 10));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->progress, 0.0);
    EXPECT_FALSE(open->completedAt);
    GoalMilestoneEditorSheet again(done, 10);
    // Submitted unchanged on 10 May, the milestone keeps 1 May: the submit time must not replace
    // an existing completion date.
    EXPECT_EQ(again.submit(DateTime::local(2026, 5, 10))->completedAt, DateTime::local(2026, 5, 1));
}

TEST(GoalEditorViewsTest, TheFieldsFilterWhatIsTyped)
{
    auto cubit = std::make_shared<GoalEditorCubit>();
    GoalProgressMethodStep step(cubit, {[](GoalProgressMethod) {}, [](const QString &) {}, [] {}});
    // Keys arrive one at a time, as in real typing. The fourth decimal is refused, so 12.3456
    // stops at 12.345 in both the field and the cubit.
    QTest::keyClicks(step.targetValue()->lineEdit(), u"12.3456"_s);
    EXPECT_EQ(step.targetValue()->text(), u"12.345"_s);
    EXPECT_EQ(cubit->state().targetValueText, u"12.345"_s);
    // The refused letter does not end the input: the 0 typed after it is still taken, giving 30.
    QTest::keyClicks(step.habitDays()->lineEdit(), u"3x0"_s);
    EXPECT_EQ(cubit->state().targetHabitDaysText, u"30"_s);
}

TEST(GoalEditorViewsTest, TheAdvancedSheet_IgnoresTapsOutsideAndDrags)
{
    AppMotionPolicy::setFollowApplicationState(false);
    // The motion policy is static, so reduced motion is set before the sheet opens and switched
    // off again at the end of the test.
    AppMotionPolicy::setPlatformReduceMotion(true);
    QWidget window;
    window.resize(390, 800);
    auto *stack = new testing::TestPageStack(&window);
    stack->setRoot(new QWidget);
    window.show();
    GoalEditorPageServices services;
    services.timers = std::make_shared<testing::FakeTimerSource>();
    services.clock = std::make_shared<testing::FakeClockService>();
    auto *page = new GoalEditorPage(std::nullopt, services);
    stack->setRoot(page);
    page->openAdvancedSettings();
    // The surface is read only after some event turns, and the same wait follows the close button
    // below.
    testing::pumpTurns();
    OverlaySurface *surface = stack->host()->topSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->isDismissible());
    ASSERT_NE(page->advancedSheet(), nullptr);
    EXPECT_FALSE(page->advancedSheet()->sections()[0]->isExpanded());
    page->advancedSheet()->colorOptions()[0]->click();
    // Picking a colour must be reflected in the subtitle of the second section, which then reads
    // as customised.
    EXPECT_PERSIAN_EQ(page->advancedSheet()->sections()[1]->subtitle(), u"شخصی‌سازی شده"_s);
    page->advancedSheet()->closeButton()->click();
    testing::pumpTurns();
    EXPECT_EQ(stack->host()->topSurface(), nullptr);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

} // namespace
} // namespace vevuvi
