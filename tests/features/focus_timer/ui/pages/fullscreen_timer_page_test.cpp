// The running timer on a real FocusBloc: the clock in the ring, the controls, and what follows
// a session's end (the summary, the task question, the follow-up of a book).
#include "features/focus_timer/ui/pages/fullscreen_timer_page.h"

#include "features/focus_timer/presentation/focus_follow_ups.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"

#include "../focus_page_fixture.h"
#include "support/persian_text.h"
#include "support/row_lines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

class FullscreenTimerPageTest : public testing::FocusPageFixture {
protected:
    // Opens the page with a follow-up that notes the session's id and a close callback that
    // counts. The lambda waits for nothing, so the id is noted during the call.
    FullscreenTimerPage *open()
    {
        FullscreenTimerPage::Inputs inputs{[this](QWidget *, FocusSession session) -> QCoro::Task<void> {
                                               followUps << session.id;
                                               co_return;
                                           },
                                           [this] { ++closed; }};
        return show(new FullscreenTimerPage(std::move(inputs), bloc, FullscreenTimerPage::Services{repository}));
    }
    // Answers the task question with the button of that name.
    void answerTaskQuestion(const QString &button)
    {
        // Looks up the host from the page the fixture holds, so open or show must have run before.
        OverlayHost *host = OverlayHost::of(page.get());
        // The question appears some event turns after the session's end, so its arrival is polled
        // for.
        ASSERT_TRUE(pumpUntil([&] { return host && host->hasModal(); }));
        auto *choice = host->topSurface()->findChild<AppButton *>(button);
        ASSERT_NE(choice, nullptr);
        // Outside clicks must not close the question; it needs an answer before the follow-up may
        // run.
        EXPECT_FALSE(host->topSurface()->isDismissible());
        choice->click();
        settle();
    }
    // Ids in the order the follow-ups ran. A second run for the same session would show as a
    // second entry.
    QStringList followUps;
    int closed = 0;
};

TEST_F(FullscreenTimerPageTest, TheRingShowsTheTimeLeftAndPauseSwapsForResume)
{
    send(FocusSessionStartRequested{60, 5, 15, 4, std::nullopt, u"book"_s, u"b1"_s, u" کیمیاگر "_s});
    FullscreenTimerPage *timer = open();
    ASSERT_EQ(timer->view(), FullscreenTimerPage::View::timer);
    EXPECT_PERSIAN_EQ(timer->phaseText()->text(), u"تمرکز"_s);
    EXPECT_PERSIAN_EQ(timer->roundText()->text(), u"راند ۱ از ۴"_s);
    EXPECT_TRUE(timer->sourceChip()->isVisible());
    // A full hour is written with an hours part, 1:00:00. One second later that part is gone and
    // the clock reads 59:59.
    EXPECT_EQ(timer->circularTimer()->clockText(), u"۱:۰۰:۰۰"_s);
    EXPECT_EQ(timer->circularTimer()->progress(), 0.0);
    // The clock moves before the timers, so a tick fired by the second call reads the later time.
    // In the other order it would still see the full hour.
    clock->advance(1s);
    timers->advance(1s);
    settle();
    EXPECT_EQ(timer->circularTimer()->clockText(), u"۵۹:۵۹"_s);
    EXPECT_PERSIAN_EQ(timer->circularTimer()->runningText(), u"در حال تمرکز"_s);

    timer->pauseButton()->click();
    settle();
    EXPECT_FALSE(timer->pauseButton()->isVisible());
    EXPECT_TRUE(timer->resumeButton()->isVisible());
    EXPECT_PERSIAN_EQ(timer->circularTimer()->runningText(), u"متوقف"_s);
    timer->resumeButton()->click();
    settle();
    EXPECT_TRUE(timer->pauseButton()->isVisible());
}

// The controls stay centred on every line when a narrow window wraps them.
TEST_F(FullscreenTimerPageTest, WrappedControlsAreCentredOnEachLine)
{
    send(FocusSessionStartRequested{60, 5, 15, 4, std::nullopt, u"book"_s, u"b1"_s, u"کیمیاگر"_s});
    FullscreenTimerPage *timer = open();
    timer->setLayoutDirection(Qt::RightToLeft);
    timer->resize(260, 900);
    settle();
    const QList<int> imbalances = testing::lineImbalances(timer->pauseButton()->parentWidget());
    // More than one line is required here, otherwise the row did not wrap and the check below
    // would say nothing about wrapped lines.
    ASSERT_GT(imbalances.size(), 1);
    // One pixel is allowed because odd leftover space cannot be halved: 7 pixels split into 3 and
    // 4.
    for (const int imbalance : imbalances)
        EXPECT_LE(std::abs(imbalance), 1) << imbalance;
}

TEST_F(FullscreenTimerPageTest, AFinishedBookSessionAsksForTheTaskFirstThenRunsTheFollowUpOnce)
{
    send(FocusSessionStartRequested{25, 5, 15, 1, u"t1"_s, u"book"_s, u"b1"_s, u"کیمیاگر"_s});
    const QString id = bloc->state().activeSession->id;
    FullscreenTimerPage *timer = open();
    // Moves the clock without firing timers. Completing the session 12 minutes into its 25 must
    // record those 12 minutes and not the planned length.
    clock->advance(12min);
    timer->completeButton()->click();
    settle();
    EXPECT_EQ(timer->view(), FullscreenTimerPage::View::summary);
    ASSERT_NE(timer->summaryMinutes(), nullptr);
    EXPECT_PERSIAN_EQ(timer->summaryMinutes()->text(), u"۱۲ دقیقه تمرکز ثبت‌شده"_s);
    EXPECT_TRUE(followUps.isEmpty()); // the task question comes first
    answerTaskQuestion(u"task-done"_s);
    // The follow-up is started by the answer and may need further turns, so it is waited for.
    ASSERT_TRUE(pumpUntil([&] { return !followUps.isEmpty(); }));
    // Comparing the whole list checks the id and that there was a single run.
    EXPECT_EQ(followUps, QStringList{id});
    EXPECT_EQ(closed, 0); // the summary stays until the user leaves
    timer->backButton()->click();
    EXPECT_EQ(closed, 1);
}

// The follow-ups a feature added for a source type: the one of the session's source runs once
// the session ends, the others not.
TEST_F(FullscreenTimerPageTest, TheFollowUpAddedForTheSessionsSourceRunsAfterItEnds)
{
    FocusFollowUps sources;
    QStringList ran;
    for (const QString &type : {u"book"_s, u"education_study"_s}) {
        // The type is captured by value because the loop variable refers to an element of a list
        // that is gone after the loop.
        sources.add(type, [&ran, type](QWidget *timerPage, FocusSession session) -> QCoro::Task<void> {
            // Adds " without a page" when no widget was passed, so the exact comparison at the end
            // also proves that the page reached the follow-up.
            ran << type + u":"_s + session.id + (timerPage ? u""_s : u" without a page"_s);
            co_return;
        });
    }
    send(FocusSessionStartRequested{25, 5, 15, 1, std::nullopt, u"book"_s, u"b1"_s, u"کیمیاگر"_s});
    const QString id = bloc->state().activeSession->id;
    FullscreenTimerPage::Inputs inputs{
        [&sources](QWidget *timerPage, FocusSession session) { return sources.run(timerPage, std::move(session)); },
        {}};
    FullscreenTimerPage *timer =
        show(new FullscreenTimerPage(std::move(inputs), bloc, FullscreenTimerPage::Services{repository}));
    clock->advance(10min);
    // Gives a follow-up that starts too early the chance to show itself before the check.
    pumpTurns(10, 5);
    EXPECT_TRUE(ran.isEmpty()) << "not before the session ends";
    timer->completeButton()->click();
    settle();
    ASSERT_TRUE(pumpUntil([&] { return !ran.isEmpty(); }));
    // More turns after the first run, so that a repeated run or one for the other source would be
    // in the list when it is compared.
    pumpTurns(10, 5);
    EXPECT_EQ(ran, QStringList{u"book:"_s + id});
}

TEST_F(FullscreenTimerPageTest, ASessionCancelledElsewhereStillAsksButGetsNoFollowUp)
{
    send(FocusSessionStartRequested{25, 5, 15, 1, u"t1"_s, u"book"_s, u"b1"_s, u"کیمیاگر"_s});
    const QString id = bloc->state().activeSession->id;
    open();
    clock->advance(5min);
    // Ends the session through the repository and not through the page's button. The bloc does not
    // know of it until the FocusStarted sent next makes it load again.
    testing::waitFor(EndFocusSession(repository, clock).call(id, FocusSessionStatus::cancelled));
    send(FocusStarted{});
    answerTaskQuestion(u"task-not-done"_s);
    // That something does not happen cannot be polled for, so a fixed number of turns passes
    // before the check.
    pumpTurns(30, 10);
    EXPECT_TRUE(followUps.isEmpty());
}

TEST_F(FullscreenTimerPageTest, ASessionWithoutFocusTimeShowsNoMinutesAndGetsNoFollowUp)
{
    send(FocusSessionStartRequested{25, 5, 15, 1, std::nullopt, u"book"_s, u"b1"_s, u"کیمیاگر"_s});
    // The clock is not moved between start and completion, so the session ends with no focus time
    // at all.
    FullscreenTimerPage *timer = open();
    timer->completeButton()->click();
    settle();
    pumpTurns(30, 10);
    EXPECT_EQ(timer->view(), FullscreenTimerPage::View::summary);
    // The minutes line exists on the summary but is hidden, so it is asked for its visibility and
    // not compared with null.
    EXPECT_FALSE(timer->summaryMinutes()->isVisible());
    EXPECT_TRUE(followUps.isEmpty());
}

TEST_F(FullscreenTimerPageTest, OpenedWithoutASessionItClosesItselfOnceLoaded)
{
    FullscreenTimerPage *timer = open();
    // The page may not close before the bloc has loaded, since until then it cannot tell a missing
    // session from one not read yet. The wait therefore runs until the close callback has counted
    // once.
    ASSERT_TRUE(pumpUntil([&] { return closed == 1; }));
    EXPECT_EQ(timer->view(), FullscreenTimerPage::View::none);
}

} // namespace
} // namespace vevuvi
