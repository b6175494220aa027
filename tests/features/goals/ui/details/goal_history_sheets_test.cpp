/*
 * Checks the sheets and cards through which a goal is reviewed, restored, completed and reported
 * on. Small builders make goals, reviews and summaries with predictable numbers, and the tests
 * compare the Persian text those numbers turn into. Some widgets are built directly and read at
 * once. Others are opened through their static show in an OverlayWindow, where Running holds the
 * pending result and done() tells whether the sheet has closed. After show or a click, the overlay
 * must be settled before its widgets or its result are read. The revision tests also run on a bloc
 * and stored goals from their fixture.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/extensions/string_x.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/goal_bloc_fixture.h"
#include "features/goals/ui/details/goal_change_history.h"
#include "features/goals/ui/details/goal_completion_sheet.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"
#include "features/goals/ui/details/goal_report_sheet.h"
#include "features/goals/ui/details/goal_revision_sheet.h"
#include "features/goals/ui/details/goal_weekly_review.h"
#include "features/tasks/ui/overlay_window.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QDateTime>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

QStringList textsOf(const QWidget &root)
{
    return goal_details::textsOf(&root);
}

// Compares whole texts through samePersianText rather than by plain equality, so a fragment of a
// longer label does not count as a match.
bool hasText(const QWidget &root, const QString &text)
{
    const QStringList texts = textsOf(root);
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return samePersianText(t, text); });
}

// Unlike hasText this is a literal prefix match, so the prefix must be spelled exactly as the
// widget spells it. A label counts once for each time it appears.
int countStartingWith(const QWidget &root, const QString &prefix)
{
    const QStringList texts = textsOf(root);
    return int(std::count_if(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(prefix); }));
}

// The id g1 is the one the reviews below carry as their goalId, so a goal and its reviews belong
// together.
Goal goalOf(GoalStatus status = GoalStatus::active)
{
    GoalFields f = testing::goalFields(u"g1"_s, u"زبان"_s);
    f.status = status;
    return Goal::create(f);
}

// Numbering starts at 0 and the title ends in a Persian digit: two insights are titled with ۰ and
// ۱, so a check for ۱ looks for the second one.
GoalInsight insight(int i)
{
    return GoalInsight{.id = QString::number(i),
                       .severity = GoalInsightSeverity::suggestion,
                       .title = u"هشدار "_s + StringX::toPersianDigits(QString::number(i)),
                       .body = u"متن"_s};
}

// Every value grows with the week number, so a higher week is a newer review. Week 6 gives a ratio
// of 0.6, while week 20 would give 2.0 and is capped at 1.0. Day numbers run past the end of
// January from week 4 on (4 + 28 = 32), so the dates depend on DateTime::local carrying them into
// later months.
GoalWeeklyReview review(int week, GoalReviewAdjustment adjustment = GoalReviewAdjustment::noChange,
                        std::optional<DateTime> proposed = std::nullopt, const QString &note = {})
{
    return GoalWeeklyReview({.id = u"w"_s + QString::number(week),
                             .goalId = u"g1"_s,
                             .weekStart = DateTime::local(2025, 1, 4 + week * 7),
                             .weekEnd = DateTime::local(2025, 1, 10 + week * 7),
                             .resultRatio = std::min(1.0, 0.1 * week),
                             .adjustment = adjustment,
                             .proposedTargetDate = proposed,
                             .note = note});
}

GoalWeeklyReviewSummary summaryWith(int insights, std::optional<GoalWeeklyReview> current = std::nullopt)
{
    GoalWeeklyReviewSummary s;
    s.weekStart = DateTime::local(2025, 6, 14);
    s.weekEnd = DateTime::local(2025, 6, 20);
    // Result 0.4 against planned 0.28 leaves a gap of 0.12, which the card test expects as +12
    // percent. The growth of the week is not set here, and the card is expected to show it as +0
    // percent.
    s.progress.resultRatio = 0.4;
    s.progress.plannedRatio = 0.28;
    for (int i = 0; i < insights; ++i)
        s.insights.append(insight(i));
    s.currentReview = std::move(current);
    return s;
}

// The weekly review sheet.

TEST(GoalWeeklyReviewSheetTest, AHeldDateSurvivesSwitchingAndIsSent_ThisWeeksReviewFillsTheForm)
{
    const DateTime held = DateTime::local(2030, 2, 1);
    // The summary already holds a review for this week, so the form must open filled with its
    // adjustment, date and note, and the submit button must speak of saving changes instead of
    // recording a new review.
    GoalWeeklyReviewSheet sheet(goalOf(),
                                summaryWith(2, review(20, GoalReviewAdjustment::changeDeadline, held, u"هفته خوب"_s)));
    EXPECT_EQ(sheet.adjustment(), GoalReviewAdjustment::changeDeadline);
    EXPECT_EQ(sheet.proposedDate(), held);
    EXPECT_EQ(sheet.noteField()->toPlainText(), u"هفته خوب"_s);
    EXPECT_PERSIAN_EQ(sheet.submitButton()->text(), u"ذخیره تغییرات مرور"_s);
    ASSERT_NE(sheet.deadlineButton(), nullptr);
    EXPECT_TRUE(sheet.deadlineButton()->text().startsWith(u"مهلت جدید: "_s));
    EXPECT_TRUE(hasText(sheet, u"جمع‌بندی الگوریتمی"_s));
    EXPECT_TRUE(hasText(sheet, u"هشدار ۱"_s));

    // Leaving changeDeadline takes the deadline button away but must not drop the date behind it.
    // The draft below still carries the held date next to lighten.
    sheet.setAdjustment(GoalReviewAdjustment::lighten);
    EXPECT_EQ(sheet.deadlineButton(), nullptr);
    // A note of nothing but spaces must come back as an empty string in the draft.
    sheet.noteField()->setPlainText(u"  "_s);
    sheet.submit();
    ASSERT_TRUE(sheet.result());
    EXPECT_EQ(*sheet.result(), (GoalWeeklyReviewDraft{GoalReviewAdjustment::lighten, held, QString()}));
}

// Submitting is refused while changeDeadline has no date: the sheet stays open, a message appears,
// and the same button works once a date is set. With no insights in the summary, the heading of
// the insight block must be missing too.
TEST(GoalWeeklyReviewSheetTest, ChangingTheDeadlineWithoutADate_WarnsForFourSecondsAndStaysOpen)
{
    OverlayWindow window(700);
    Running<std::optional<GoalWeeklyReviewDraft>> running(
        GoalWeeklyReviewSheet::show(window.host, goalOf(), summaryWith(0)));
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalWeeklyReviewSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(hasText(*sheet, u"جمع‌بندی الگوریتمی"_s));
    EXPECT_PERSIAN_EQ(sheet->submitButton()->text(), u"ثبت مرور هفتگی"_s);
    sheet->setAdjustment(GoalReviewAdjustment::changeDeadline);
    ASSERT_NE(sheet->deadlineButton(), nullptr);
    EXPECT_PERSIAN_EQ(sheet->deadlineButton()->text(), u"انتخاب مهلت جدید"_s);
    // The first click has no date to send. The result must still be pending afterwards, which
    // shows that the sheet did not close with an incomplete draft.
    sheet->submitButton()->click();
    OverlayWindow::settle();
    EXPECT_FALSE(running.done());
    const std::optional<AppFeedbackItem> &shown = AppFeedback::controller()->currentItem();
    ASSERT_TRUE(shown);
    EXPECT_PERSIAN_EQ(shown->message, u"مهلت جدید را انتخاب کن."_s);
    // Feedback is reached through static calls and not through this window, so the message is
    // dismissed here instead of being left showing for whatever runs next.
    AppFeedback::dismiss();

    sheet->setProposedDate(DateTime::local(2031, 1, 1));
    sheet->submitButton()->click();
    OverlayWindow::settle();
    ASSERT_TRUE(running.done());
    ASSERT_TRUE(running.state->value);
    EXPECT_EQ(running.state->value->proposedTargetDate, DateTime::local(2031, 1, 1));
}

// The picker opens over the review sheet, so from then on window.top() is the picker. The sheet
// pointer taken earlier is kept in order to read the chosen date after the picker has closed.
TEST(GoalWeeklyReviewSheetTest, ThePickerOpensAMonthAheadWithinTwentyYears_AndItsDayIsHeld)
{
    OverlayWindow window(700);
    Running<std::optional<GoalWeeklyReviewDraft>> running(
        GoalWeeklyReviewSheet::show(window.host, goalOf(), summaryWith(0)));
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalWeeklyReviewSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    sheet->setAdjustment(GoalReviewAdjustment::changeDeadline);
    sheet->deadlineButton()->click();
    OverlayWindow::settle();
    auto *picker = window.top() ? window.top()->findChild<AppCalendarPickerSheet *>() : nullptr;
    ASSERT_NE(picker, nullptr);
    // The expected bounds are worked out from the current day, because the picker starts from the
    // real date. On 10 May 2025 it would open at 9 June 2025 and end at 31 December 2045. The last
    // day follows the Gregorian year although the picker displays the Persian calendar.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(picker->firstDate(), today);
    EXPECT_EQ(picker->selectedDate(), today.addDays(30));
    EXPECT_EQ(picker->lastDate(), QDate(today.year() + 20, 12, 31));
    EXPECT_EQ(picker->system(), DateCalendarSystem::persian);
    picker->selectDay(today.addDays(3));
    auto *confirm = window.top()->findChild<QAbstractButton *>(u"calendarConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    OverlayWindow::settle();
    // Confirming the picker only fills in the form. The date is held and shown on the button, but
    // the review itself is not sent, so the result stays pending.
    ASSERT_TRUE(sheet->proposedDate());
    EXPECT_EQ(toQDateTime(*sheet->proposedDate()).date(), today.addDays(3));
    ASSERT_NE(sheet->deadlineButton(), nullptr);
    EXPECT_TRUE(sheet->deadlineButton()->text().startsWith(u"مهلت جدید: "_s));
    EXPECT_FALSE(running.done());
}

// The weekly review card and history.

TEST(GoalWeeklyReviewCardTest, ShowsFourInsightsAndCountsTheRest_OrTheCalmLine)
{
    GoalWeeklyReviewCard card;
    card.setData(goalOf(), summaryWith(6), false);
    // Six insights leave four visible and two counted in the closing line, so both the limit and
    // the remainder are checked.
    EXPECT_EQ(countStartingWith(card, u"هشدار "_s), 4);
    EXPECT_TRUE(hasText(card, u"۲ مورد دیگر در فرم مرور نمایش داده می‌شود."_s));
    // The characters U+2066 and U+2069 isolate the signed percentage as left-to-right text, which
    // keeps the sign and the percent mark in their places inside a Persian sentence.
    EXPECT_TRUE(hasText(card, u"اختلاف مسیر: \u2066+۱۲٪\u2069"_s));
    EXPECT_TRUE(hasText(card, u"رشد این هفته: \u2066+۰٪\u2069"_s));
    EXPECT_TRUE(hasText(card, u"نیاز به مرور"_s));

    // Exactly four insights is the edge of the limit. There must be no line about zero more, and
    // the line about two more from the previous data must be gone, since the same card is reused.
    card.setData(goalOf(), summaryWith(4), false);
    EXPECT_EQ(countStartingWith(card, u"هشدار "_s), 4);
    EXPECT_EQ(countStartingWith(card, u"۰ مورد"_s) + countStartingWith(card, u"۲ مورد"_s), 0);

    card.setData(goalOf(), summaryWith(0), false);
    EXPECT_TRUE(
        hasText(card, u"در حال حاضر هشدار الگوریتمی مهمی دیده نمی‌شود."_s));
    EXPECT_FALSE(hasText(card, u"موارد نیازمند توجه"_s));
}

// One card goes through three states. The last argument of setData marks it as busy, which both
// shows the loading state and disables the button. A completed goal disables the button without
// that flag.
TEST(GoalWeeklyReviewCardTest, ButtonCallsBackForALiveGoal_DisabledWhenFinished_SpinsWhenBusy)
{
    int reviews = 0;
    GoalWeeklyReviewCard card;
    card.onReview = [&] { ++reviews; };
    card.setData(goalOf(), summaryWith(0, review(20, GoalReviewAdjustment::lighten, std::nullopt, u"کمی خسته"_s)),
                 false);
    EXPECT_TRUE(hasText(card, u"انجام شد"_s));
    EXPECT_TRUE(hasText(card, u"تصمیم این هفته: هفته بعد سبک‌تر شود"_s));
    EXPECT_TRUE(hasText(card, u"کمی خسته"_s));
    // A review already made for this week changes the button from starting a review to editing it,
    // and the goal being active keeps it clickable.
    EXPECT_PERSIAN_EQ(card.reviewButton()->text(), u"ویرایش مرور این هفته"_s);
    card.reviewButton()->click();
    EXPECT_EQ(reviews, 1);

    card.setData(goalOf(GoalStatus::completed), summaryWith(0), false);
    EXPECT_PERSIAN_EQ(card.reviewButton()->text(), u"مرور این هفته"_s);
    EXPECT_FALSE(card.reviewButton()->isEnabled());
    card.setData(goalOf(), summaryWith(0), true);
    EXPECT_TRUE(card.reviewButton()->isLoading());
    EXPECT_FALSE(card.reviewButton()->isEnabled());
}

// The reviews are given oldest first with ratios from 0 to 0.6. The six newest are weeks 6 down to
// 1, so the rings must read 60 to 10 percent, and week 0 with its 0 percent falls away.
TEST(GoalWeeklyReviewHistoryTest, SevenReviewsShowTheSixNewestNewestFirst)
{
    QList<GoalWeeklyReview> reviews;
    for (int week = 0; week < 7; ++week)
        reviews.append(review(week, GoalReviewAdjustment::pause));
    GoalWeeklyReviewHistory history;
    history.setReviews(reviews);
    QStringList centres;
    // findChildren returns siblings in the order the parent holds them, so the ring texts also
    // tell the order of the rows.
    for (const goal_details::RatioRing *ring : history.findChildren<goal_details::RatioRing *>())
        centres << ring->centreText();
    EXPECT_EQ(centres, (QStringList{u"۶۰٪"_s, u"۵۰٪"_s, u"۴۰٪"_s, u"۳۰٪"_s, u"۲۰٪"_s, u"۱۰٪"_s}));
    EXPECT_TRUE(hasText(history, u"رشد \u2066+۰٪\u2069 • پایبندی ۰٪ • توقف موقت"_s));
}

// Revisions.

class GoalRevisionSheetTest : public testing::GoalBlocFixture {
protected:
    // Leaves goal g1 at revision 2 with the new title and one stored revision behind it, the one
    // with the old title. The tests rely on exactly one, hence the assertion at the end.
    void SetUp() override
    {
        GoalBlocFixture::SetUp();
        const Goal stored = storeGoal(testing::goalFields(u"g1"_s, u"قدیم"_s));
        GoalPatch patch;
        patch.title = u"جدید"_s;
        patch.revision = 2;
        goals->update(stored.copyWith(patch));
        ASSERT_EQ(revisionCount(), 1);
    }
    // The window is destroyed before the base class tears down, because the sheet inside it was
    // opened with the fixture's bloc.
    void TearDown() override
    {
        window.reset();
        GoalBlocFixture::TearDown();
    }

    // Creates the window first, since show needs its host, then starts the sheet and settles the
    // fixture and the overlay before searching for it. The caller owns the running result as an
    // empty optional, because it can only be filled once the window exists. Returns null when no
    // sheet is found, so callers assert on it.
    GoalRevisionSheet *open(std::optional<Running<void>> &running, const QString &goalId = u"g1"_s)
    {
        window = std::make_unique<OverlayWindow>(700);
        running.emplace(GoalRevisionSheet::show(window->host, bloc, goalId));
        settle();
        OverlayWindow::settle();
        return window->top() ? window->top()->findChild<GoalRevisionSheet *>() : nullptr;
    }

    std::unique_ptr<OverlayWindow> window;
};

// Restoring asks for confirmation first. Cancelling must leave both the sheet and the new title as
// they were; confirming must bring back the old title and close the sheet.
TEST_F(GoalRevisionSheetTest, CancelSendsNothing_ConfirmRestoresOnceAndCloses)
{
    std::optional<Running<void>> running;
    GoalRevisionSheet *sheet = open(running);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->restoreButtons().size(), 1);
    EXPECT_TRUE(hasText(*sheet, u"نسخه ۱"_s));

    sheet->restoreButtons().front()->click();
    OverlayWindow::settle();
    ASSERT_NE(window->buttonInTop(u"انصراف"_s), nullptr);
    window->buttonInTop(u"انصراف"_s)->click();
    settle();
    OverlayWindow::settle();
    EXPECT_FALSE(running->done());
    EXPECT_EQ(goal().title(), u"جدید"_s);

    sheet->restoreButtons().front()->click();
    OverlayWindow::settle();
    ASSERT_NE(window->buttonInTop(u"بازیابی"_s), nullptr);
    window->buttonInTop(u"بازیابی"_s)->click();
    settle();
    OverlayWindow::settle();
    EXPECT_TRUE(running->done());
    EXPECT_EQ(goal().title(), u"قدیم"_s);
}

// States are handed straight to showState, so combinations of status, loading and held revisions
// can be tried without driving the bloc into them.
TEST_F(GoalRevisionSheetTest, SpinnerOnlyWhileNothingIsHeld_HeldRevisionsCannotBeRestoredWhileBusy)
{
    std::optional<Running<void>> running;
    GoalRevisionSheet *sheet = open(running);
    ASSERT_NE(sheet, nullptr);
    const GoalRevision held = bloc->state().revisions.front();
    const auto shown = [&](GoalViewStatus status, bool loading, QList<GoalRevision> revisions) {
        GoalState state;
        state.status = status;
        state.revisionsLoading = loading;
        state.revisions = std::move(revisions);
        sheet->showState(state);
        // A hidden one is an earlier one on its way out.
        const QList<QWidget *> spinners = sheet->findChildren<QWidget *>(u"revisions-loading"_s);
        // A child made under a visible parent reports itself hidden until it is first shown. Only
        // one that was explicitly shown or hidden can be judged by isHidden, so a spinner without
        // that mark counts as present.
        const bool spinner = std::any_of(spinners.cbegin(), spinners.cend(), [](const QWidget *w) {
            return !w->testAttribute(Qt::WA_WState_ExplicitShowHide) || !w->isHidden();
        });
        // Each restore button adds one character, plus for enabled and minus for disabled, so the
        // string gives both the number of rows and their state. Two held revisions on an idle
        // sheet read as two plus signs.
        QString buttons;
        for (const AppButton *button : sheet->restoreButtons())
            buttons += button->isEnabled() ? u'+' : u'-';
        OverlayWindow::settle();
        return std::pair{spinner, buttons};
    };
    EXPECT_EQ(shown(GoalViewStatus::ready, true, {}), (std::pair{true, QString()}));
    EXPECT_EQ(shown(GoalViewStatus::ready, true, {held}), (std::pair{false, u"-"_s}));
    EXPECT_EQ(shown(GoalViewStatus::saving, false, {held}), (std::pair{false, u"-"_s}));
    EXPECT_EQ(shown(GoalViewStatus::ready, false, {held, held}), (std::pair{false, u"++"_s}));
}

// Goal g2 is stored but not updated, so it has no earlier version. The fixture's g1 does have one,
// so the test also shows that revisions of another goal are not listed.
TEST_F(GoalRevisionSheetTest, AGoalWithoutRevisionsSaysSo)
{
    storeGoal(testing::goalFields(u"g2"_s, u"تازه"_s));
    std::optional<Running<void>> running;
    GoalRevisionSheet *sheet = open(running, u"g2"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->restoreButtons().isEmpty());
    EXPECT_TRUE(hasText(*sheet, u"هنوز نسخه قبلی ثبت نشده است."_s));
}

// Completion.

TEST(GoalCompletionSheetTest, NoOpenTasksStillSelectable_CancelGivesNothing)
{
    // Only the goal is given, so there are no linked tasks or habits. The descriptions for those
    // options must then say that choosing them changes nothing, yet the options stay selectable.
    GoalConnections connections{.goal = goalOf()};
    OverlayWindow window(700);
    Running<std::optional<GoalCompletionConnectionAction>> running(
        GoalCompletionSheet::show(window.host, goalOf(), connections));
    OverlayWindow::settle();
    auto *sheet = window.top() ? window.top()->findChild<GoalCompletionSheet *>() : nullptr;
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->descriptions().size(), 4);
    EXPECT_PERSIAN_EQ(
        sheet->descriptions()[1],
        u"کار بازی وجود ندارد؛ این گزینه تغییری ایجاد نمی‌کند."_s);
    EXPECT_PERSIAN_EQ(
        sheet->descriptions()[2],
        u"عادت متصلی وجود ندارد؛ این گزینه تغییری ایجاد نمی‌کند."_s);
    // The tile is chosen from the keyboard as by a tap.
    QWidget *tile = nullptr;
    // The tile is found by its accessible name, the text a screen reader would use, and the space
    // key is sent to it directly.
    for (QWidget *child : sheet->findChildren<QWidget *>()) {
        if (samePersianText(child->accessibleName(), u"کارهای باز مستقل شوند"_s))
            tile = child;
    }
    ASSERT_NE(tile, nullptr);
    testing::pressKey(tile, Qt::Key_Space);
    OverlayWindow::settle();
    ASSERT_TRUE(running.done());
    EXPECT_EQ(running.state->value, GoalCompletionConnectionAction::unlinkOpenTasks);

    Running<std::optional<GoalCompletionConnectionAction>> cancelled(
        GoalCompletionSheet::show(window.host, goalOf(), connections));
    OverlayWindow::settle();
    ASSERT_NE(window.buttonInTop(u"انصراف"_s), nullptr);
    window.buttonInTop(u"انصراف"_s)->click();
    OverlayWindow::settle();
    // An empty value is the result of cancelling, so done() is what proves that the sheet has
    // closed.
    ASSERT_TRUE(cancelled.done());
    EXPECT_EQ(cancelled.state->value, std::nullopt);
}

// Report and change history.

TEST(GoalReportSheetTest, AListReportShowsTheEmptyForms)
{
    // The text is valid JSON, but its root is a list and not an object. The sheet must fall back
    // to a generic title, zero figures and the line for no milestones.
    GoalReportSheet sheet(u"[1, 2, 3]"_s);
    EXPECT_TRUE(hasText(sheet, u"هدف"_s));
    EXPECT_EQ(textsOf(sheet).count(u"۰٪"_s), 2);
    EXPECT_EQ(textsOf(sheet).count(u"۰/۰"_s), 2);
    EXPECT_TRUE(hasText(sheet, u"قدمی برای این هدف ثبت نشده است."_s));
}

TEST(GoalReportSheetTest, MilestonesShowWeightStatusAndProgress)
{
    GoalReportSheet sheet(
        uR"({"goal": {"title": "کنکور"}, "milestones": [{"title": "الف", "weight": 33.333, "status": "inProgress", "progress": 0.5}]})"_s);
    EXPECT_TRUE(hasText(sheet, u"کنکور"_s));
    EXPECT_TRUE(hasText(sheet, u"وزن ۳۳٫۳٪ · inProgress"_s));
    EXPECT_TRUE(hasText(sheet, u"۵۰٪"_s));
    EXPECT_FALSE(hasText(sheet, u"قدمی برای این هدف ثبت نشده است."_s));
}

// Records 0 to 14 fall on successive days and are given oldest first. The card keeps 14 down to 3.
// Record 14 has no description, so eleven descriptions remain for twelve titles.
TEST(GoalChangeHistoryTest, FifteenRecordsShowTheTwelveNewest_ABlankDescriptionIsLeftOut)
{
    QList<GoalChangeRecord> history;
    for (int i = 0; i < 15; ++i)
        history.append(GoalChangeRecord(QString::number(i), DateTime::local(2025, 3, 1 + i, 10, 30),
                                        u"تغییر "_s + QString::number(i), GoalChangeType::edited,
                                        i == 14 ? QString() : u"شرح"_s));
    GoalChangeHistory card;
    card.setHistory(history);
    QStringList titles;
    for (const QString &text : textsOf(card)) {
        // The prefix is five letters and a space, so mid(6) leaves just the record number.
        if (text.startsWith(u"تغییر "_s))
            titles << text.mid(6);
    }
    EXPECT_EQ(titles, (QStringList{u"14"_s, u"13"_s, u"12"_s, u"11"_s, u"10"_s, u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s,
                                   u"4"_s, u"3"_s}));
    EXPECT_EQ(textsOf(card).count(u"شرح"_s), 11);
}

} // namespace
} // namespace vevuvi
