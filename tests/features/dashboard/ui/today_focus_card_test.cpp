// The focus card over a real focus machine: running and paused sessions, the round line, the
// ring, and the abandon confirmation.
#include "features/dashboard/ui/today_cards.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "features/focus_timer/ui/focus_page_fixture.h"

#include "support/persian_text.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::pumpUntil;

class TodayFocusCardTest : public testing::FocusPageFixture {
protected:
    // The card reads the fixture's machine, so a test sends its session events first and the card
    // opens on that state. The callback counts how often the card asks for the timer page.
    FocusQuickStartCard *card()
    {
        return show(new FocusQuickStartCard(bloc, [this] { ++timerOpens; }), QSize(400, 700));
    }
    // Presses the dialog's button with that label.
    void answer(FocusQuickStartCard *shown, const QString &label)
    {
        OverlayHost *host = OverlayHost::of(shown);
        // The dialog may need several event turns to open, so this waits for it before looking for
        // buttons.
        ASSERT_TRUE(pumpUntil([&] { return host && host->hasModal(); }));
        AppButton *chosen = nullptr;
        // Only the top surface is searched. The card has a button with the same رها کردن label,
        // and a wider search could press that one instead of the dialog's.
        for (AppButton *button : host->topSurface()->findChildren<AppButton *>()) {
            if (samePersianText(button->label(), label))
                chosen = button;
        }
        ASSERT_NE(chosen, nullptr);
        chosen->click();
        settle();
    }
    int timerOpens = 0;
};

TEST_F(TodayFocusCardTest, ARunningSessionShowsItsPhaseClockAndPause_AndPausingSwapsTheButtons)
{
    // 25 gives the starting clock of 25:00 and 4 the number of rounds in the round line. The task
    // id adds the part that says the session is linked to a task.
    send(FocusSessionStartRequested{25, 5, 15, 4, u"t1"_s});
    FocusQuickStartCard *shown = card();
    ASSERT_FALSE(shown->isIdle());
    EXPECT_PERSIAN_EQ(shown->titleText()->text(), u"در حال تمرکز"_s);
    EXPECT_PERSIAN_EQ(shown->roundText()->text(), u"راند ۱ از ۴ · متصل به کار"_s);
    EXPECT_EQ(shown->clockText()->text(), u"۲۵:۰۰"_s);
    EXPECT_EQ(shown->ring()->value(), 0.0);
    EXPECT_FALSE(shown->abandonButton());
    // Clock and timers move by the same amount, so the elapsed time and the ticks agree: 25:00
    // less 55 seconds is 24:05.
    clock->advance(55s);
    timers->advance(55s);
    settle();
    EXPECT_EQ(shown->clockText()->text(), u"۲۴:۰۵"_s);
    EXPECT_GT(shown->ring()->value(), 0.0);
    EXPECT_PERSIAN_EQ(shown->toggleButton()->label(), u"مکث"_s);
    shown->openButton()->click();
    EXPECT_EQ(timerOpens, 1);

    shown->toggleButton()->click();
    settle();
    EXPECT_PERSIAN_EQ(shown->titleText()->text(), u"تمرکز در حالت مکث"_s);
    EXPECT_PERSIAN_EQ(shown->toggleButton()->label(), u"ادامه"_s);
    // The abandon button was missing while the session ran and appears once it is paused.
    ASSERT_TRUE(shown->abandonButton());
    EXPECT_PERSIAN_EQ(shown->abandonButton()->label(), u"رها کردن"_s);
    EXPECT_EQ(shown->ring()->iconName(), u"pause_rounded"_s);
}

TEST_F(TodayFocusCardTest, TheAbandonConfirmationSendsOneAbandonOnlyOnYes)
{
    send(FocusSessionStartRequested{25, 5, 15, 4});
    // Paused before the card is built, because a running session has no abandon button to press.
    send(FocusPauseRequested{});
    FocusQuickStartCard *shown = card();
    ASSERT_TRUE(shown->abandonButton());

    shown->abandonButton()->click();
    answer(shown, u"ادامه جلسه"_s);
    ASSERT_TRUE(bloc->state().activeSession);
    // Choosing to continue keeps the session but does not resume it; it is still paused, so the
    // abandon button can be pressed again below.
    EXPECT_EQ(bloc->state().activeSession->status, FocusSessionStatus::paused);

    shown->abandonButton()->click();
    answer(shown, u"رها کردن"_s);
    ASSERT_TRUE(pumpUntil([&] { return !bloc->state().activeSession.has_value(); }));
    EXPECT_TRUE(shown->isIdle());
}

} // namespace
} // namespace vevuvi
