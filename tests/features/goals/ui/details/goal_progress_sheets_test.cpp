/*
 * Covers the sheet that explains how a goal's progress is made up, the breakdown card for its
 * criteria, and the sheet that records new progress. Builders create a numeric goal, a manual goal
 * and progress entries, whose criteria and status decide which buttons and inputs exist. Where a
 * sheet is shown in an overlay, Running holds the task, and its done() and state->value are read
 * after the event loop has settled. Sheets built directly are read through their accessors and
 * through the texts found in their widget tree.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/details/goal_progress_explanation_texts.h"
#include "features/goals/ui/details/goal_criterion_breakdown.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"
#include "features/goals/ui/details/goal_manual_progress_sheet.h"
#include "features/goals/ui/details/goal_progress_explanation_sheet.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

// Looks through the texts gathered from the widget tree and accepts one that samePersianText
// considers equal. Texts are compared one by one, so a sentence split over two widgets is not
// found.
bool hasText(const QWidget &root, const QString &text)
{
    const QStringList texts = goal_details::textsOf(&root);
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return samePersianText(t, text); });
}

// Each character as a key press carrying its text, as a keyboard (or an input method) types it.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Sending single key presses takes the path of real typing, where unwanted characters are
    // dropped one at a time; setting the text in one go would not test that.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and does not take ownership, so an event on the stack is fine
        // here.
        QApplication::sendEvent(edit, &press);
    }
}

// The unit is padded with spaces by default; the sheet is expected to show it as "km". Value 3 and
// target 10 reappear in the field and in the range text.
Goal numericGoal(GoalStatus status = GoalStatus::active, const QString &unit = u"  km "_s)
{
    GoalFields f = testing::goalFields(u"g"_s, u"دویدن"_s);
    f.type = GoalType::numeric;
    f.successCriteria = {GoalSuccessCriterion::numericTarget};
    f.currentValue = 3;
    f.targetValue = 10;
    f.unit = unit;
    f.status = status;
    return Goal::create(f);
}

Goal manualGoal(GoalStatus status, QList<GoalProgressEntry> entries = {})
{
    GoalFields f = testing::goalFields(u"g"_s, u"پایان‌نامه"_s);
    f.successCriteria = {GoalSuccessCriterion::manual};
    f.status = status;
    f.progressEntries = std::move(entries);
    return Goal::create(f);
}

// The day orders the entries by time. Either the ratio or the value may be absent, which is how a
// test makes an entry that carries no ratio.
GoalProgressEntry entry(const QString &id, int day, std::optional<double> ratio, std::optional<double> value)
{
    const DateTime at = DateTime::local(2025, 6, day, 9);
    return GoalProgressEntry(
        {.id = id, .recordedAt = at, .createdAt = at, .numericValue = value, .resultRatio = ratio});
}

// The explanation sheet and the breakdown card.

TEST(GoalProgressExplanationTest, WithoutCriteria_SaysSo_AndTheBreakdownTakesNoSpace)
{
    GoalProgress progress;
    GoalProgressExplanationSheet sheet(numericGoal(), progress);
    EXPECT_TRUE(hasText(sheet, u"هنوز داده کافی برای محاسبه پیشرفت وجود ندارد."_s));
    GoalCriterionBreakdown breakdown;
    breakdown.setProgress(progress);
    EXPECT_TRUE(breakdown.isHidden());
}

TEST(GoalProgressExplanationTest, RatiosAreClampedInPercentAndBar_TheBreakdownUpdatesInPlace)
{
    GoalProgress progress;
    // Both ratios lie outside 0 to 1: 1.3 must appear as 100 percent with a bar of 1.0, and -0.2
    // as 0 percent with a bar of 0.0.
    progress.criterionRatios = {{GoalSuccessCriterion::allMilestones, 1.3}, {GoalSuccessCriterion::manual, -0.2}};
    GoalFields f = testing::goalFields();
    f.successCriteria = {GoalSuccessCriterion::allMilestones, GoalSuccessCriterion::manual};
    GoalProgressExplanationSheet sheet(Goal::create(f), progress);
    QStringList percents;
    for (const AppText *text : sheet.findChildren<AppText *>(u"criterion-percent"_s))
        percents << text->text();
    // Compared as a list, so the rows must also keep the order of the goal's criteria.
    EXPECT_EQ(percents, (QStringList{u"۱۰۰٪"_s, u"۰٪"_s}));
    QList<double> bars;
    for (const goal_details::RatioBar *bar : sheet.findChildren<goal_details::RatioBar *>())
        bars << bar->ratio();
    EXPECT_EQ(bars, (QList<double>{1.0, 0.0}));
    EXPECT_TRUE(hasText(sheet, u"قدم‌های مسیر"_s));
    // Two criteria: the combination rule shows.
    EXPECT_TRUE(hasText(sheet, goal_explanation::combinationText(Goal::create(f))));

    // The card gets a parent that is never shown. A widget without a parent counts as hidden until
    // it is shown, while for this child isHidden() tells whether the card hid itself, and no
    // window appears.
    QWidget parent;
    auto *breakdown = new GoalCriterionBreakdown(&parent);
    breakdown->setProgress(progress);
    EXPECT_FALSE(breakdown->isHidden());
    // The card names the milestones criterion differently from the sheet above, so the two
    // expected texts are not interchangeable.
    EXPECT_TRUE(hasText(*breakdown, u"مراحل هدف"_s));
    EXPECT_TRUE(hasText(*breakdown, u"ثبت دستی نتیجه"_s));
    breakdown->setProgress(GoalProgress{});
    EXPECT_TRUE(breakdown->isHidden());
}

TEST(GoalProgressExplanationTest, AHybridGoalWithOneCriterionStillShowsTheCombination)
{
    GoalFields f = testing::goalFields();
    // One criterion alone would not call for a combination rule; the hybrid type is what makes it
    // appear.
    f.type = GoalType::hybrid;
    f.successCriteria = {GoalSuccessCriterion::allMilestones};
    GoalProgress progress;
    progress.criterionRatios = {{GoalSuccessCriterion::allMilestones, 0.5}};
    GoalProgressExplanationSheet sheet(Goal::create(f), progress);
    EXPECT_TRUE(hasText(sheet, goal_explanation::combinationText(Goal::create(f))));
}

TEST(GoalProgressExplanationTest, ButtonsOnlyForALiveGoal_AndTheyCloseWithTheirAction)
{
    GoalProgressExplanationSheet archived(numericGoal(GoalStatus::archived), GoalProgress{});
    EXPECT_EQ(archived.recordNumericButton(), nullptr);
    EXPECT_EQ(archived.recordManualButton(), nullptr);

    OverlayWindow window(700);
    Running<std::optional<GoalProgressExplanationAction>> running(
        GoalProgressExplanationSheet::show(window.host, numericGoal(), GoalProgress{}));
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalProgressExplanationSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    // The goal has numericTarget as its one criterion, so the manual button is not created.
    EXPECT_EQ(sheet->recordManualButton(), nullptr);
    ASSERT_NE(sheet->recordNumericButton(), nullptr);
    sheet->recordNumericButton()->click();
    OverlayWindow::settle();
    ASSERT_TRUE(running.done());
    EXPECT_EQ(running.state->value, GoalProgressExplanationAction::recordNumeric);

    Running<std::optional<GoalProgressExplanationAction>> closed(
        GoalProgressExplanationSheet::show(window.host, numericGoal(), GoalProgress{}));
    OverlayWindow::settle();
    // Closing without choosing must end the task with an empty optional, so callers can tell it
    // from an action.
    auto *close = window.top() ? window.top()->findChild<QAbstractButton *>(u"sheet-close"_s) : nullptr;
    ASSERT_NE(close, nullptr);
    close->click();
    OverlayWindow::settle();
    ASSERT_TRUE(closed.done());
    EXPECT_EQ(closed.state->value, std::nullopt);
}

// The manual progress sheet.

TEST(GoalManualProgressSheetTest, AnUnsupportedModeOpensNothing)
{
    OverlayWindow window(700);
    // A numeric goal without the manual criterion does not support this mode. The task still
    // finishes, with an empty result and no overlay, so a caller awaiting it is not left hanging.
    Running<std::optional<GoalProgressDraft>> running(
        GoalManualProgressSheet::show(window.host, numericGoal(), GoalProgressEntryMode::manual));
    OverlayWindow::settle();
    EXPECT_TRUE(running.done());
    EXPECT_EQ(running.state->value, std::nullopt);
    EXPECT_EQ(window.top(), nullptr);
}

TEST(GoalManualProgressSheetTest, TypingDropsForeignCharacters_ThenValidatesAndReturnsTheValue)
{
    OverlayWindow window(700);
    Running<std::optional<GoalProgressDraft>> running(
        GoalManualProgressSheet::show(window.host, numericGoal(), GoalProgressEntryMode::numeric));
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalManualProgressSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->valueField(), nullptr);
    EXPECT_EQ(sheet->slider(), nullptr);
    EXPECT_EQ(sheet->valueField()->text(), u"۳"_s);
    ASSERT_NE(sheet->unitSuffix(), nullptr);
    EXPECT_EQ(sheet->unitSuffix()->text(), u"km"_s);
    EXPECT_TRUE(hasText(*sheet, u"شروع: ۰  •  فعلی: ۳  •  مقصد: ۱۰ km"_s));

    QLineEdit *edit = sheet->valueField()->lineEdit();
    // An empty field and an unreadable number have separate messages; the next attempt triggers
    // the other one.
    edit->clear();
    sheet->submit();
    EXPECT_PERSIAN_EQ(sheet->valueField()->errorText().value_or(QString()), u"مقدار فعلی را وارد کن."_s);

    // Digits and dots pass the typing filter one by one, so the second dot is caught on submit and
    // not while typing.
    typeInto(edit, u"1.2.3"_s);
    sheet->submit();
    EXPECT_PERSIAN_EQ(sheet->valueField()->errorText().value_or(QString()), u"مقدار معتبر وارد کن."_s);
    EXPECT_FALSE(running.done());

    edit->clear();
    // Letters are dropped as typed; the Persian decimal separator stays.
    typeInto(edit, u"۱۲x\u066B۵"_s);
    // The x is gone and U+066B remains; on submit the Persian digits and this separator are read
    // as 12.5.
    EXPECT_EQ(edit->text(), u"۱۲\u066B۵"_s);
    sheet->noteField()->setPlainText(u"   "_s);
    sheet->submit();
    OverlayWindow::settle();
    ASSERT_TRUE(running.done());
    ASSERT_TRUE(running.state->value);
    EXPECT_EQ(running.state->value->numericValue, 12.5);
    EXPECT_EQ(running.state->value->resultRatio, std::nullopt);
    EXPECT_TRUE(running.state->value->note.isEmpty());
    // A blank note is trimmed to an empty string that is not null. QString tells the two apart, so
    // replacing it with a default QString would fail here.
    EXPECT_FALSE(running.state->value->note.isNull());
}

TEST(GoalManualProgressSheetTest, TheSliderStartsAtTheNewestRatioOrByStatus_AndReturnsAFraction)
{
    // e2 is newer but holds a value and no ratio, so it is passed over and the slider starts at
    // e1's 0.7, position 70. Without a ratio the status decides: 100 for a completed goal, 0 for
    // an active one.
    GoalManualProgressSheet fromEntry(
        manualGoal(GoalStatus::active, {entry(u"e1"_s, 1, 0.7, std::nullopt), entry(u"e2"_s, 2, std::nullopt, 4.0)}),
        GoalProgressEntryMode::manual);
    ASSERT_NE(fromEntry.slider(), nullptr);
    EXPECT_EQ(fromEntry.valueField(), nullptr);
    EXPECT_EQ(fromEntry.slider()->value(), 70);
    EXPECT_TRUE(hasText(fromEntry, u"۷۰٪"_s));
    EXPECT_EQ(GoalManualProgressSheet(manualGoal(GoalStatus::completed), GoalProgressEntryMode::manual).manualPercent(),
              100);
    EXPECT_EQ(GoalManualProgressSheet(manualGoal(GoalStatus::active), GoalProgressEntryMode::manual).manualPercent(),
              0);

    fromEntry.slider()->setValue(35);
    EXPECT_TRUE(hasText(fromEntry, u"۳۵٪"_s));
    fromEntry.noteField()->setPlainText(u"  فصل دوم  "_s);
    fromEntry.submit();
    ASSERT_TRUE(fromEntry.result());
    // This is an exact comparison of doubles: 35 / 100.0 gives the same double as the literal
    // 0.35.
    EXPECT_EQ(fromEntry.result()->resultRatio, 0.35);
    EXPECT_EQ(fromEntry.result()->numericValue, std::nullopt);
    EXPECT_EQ(fromEntry.result()->note, u"فصل دوم"_s);
}

} // namespace
} // namespace vevuvi
