// The water tracker and history pages over a water machine the test sets: the glasses, the
// next drink, the tip, the numbers, the quick-add buttons, the feedback and its actions, the
// day grouping and the history built as it scrolls.
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/water/ui/pages/water_history_page.h"
#include "features/water/ui/pages/water_tracker_page.h"
#include "features/water/ui/pages/water_tracker_parts.h"
#include "features/water/ui/sheets/water_sheets.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/pill_window.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

namespace wt = water_tracker;

// Holds the state the test sets and records every event.
class SetWaterMachine final : public WaterBlocPort {
public:
    // Only records: the state does not change in answer to an event, so a test that wants the
    // machine to move on calls set itself.
    void add(WaterEvent event) override { events.push_back(std::move(event)); }
    // Hands the state to the port's emitState, which is how a test puts new data before the pages
    // under test.
    void set(WaterMachineState next) { emitState(std::move(next)); }
    std::vector<WaterEvent> events;
};

WaterIntake intake(const QString &id, double ml, DateTime at)
{
    return WaterIntake{id, ml, at, HealthRecordSource::manual};
}

// The same list serves as the day's entries and as the history. A test that needs a long history
// leaves today empty and fills waterHistoryEntries itself.
WaterMachineState ready(double goalMl, QList<WaterIntake> today, DateTime day)
{
    WaterMachineState state;
    state.status = WaterStatus::ready;
    state.selectedDate = day;
    state.hydrationSettings.dailyGoalMl = goalMl;
    state.waterEntries = today;
    state.waterHistoryEntries = today;
    return state;
}

// The amount in the tank reads on the water: in the dark theme the light water takes the dark
// ink once it covers the amount, and the theme's own text colour comes back as it falls.
TEST(WaterReservoirTest, TheAmountUnderTheWaterOfTheDarkThemeTakesTheDarkInk)
{
    // With motion reduced the water reaches its new level without a running animation, so pumping
    // the event loop is enough before the colours are read.
    AppMotionPolicy::setPlatformReduceMotion(true);
    // Copies the theme instead of keeping the pointer, because the loop below applies other themes
    // over the current one.
    const std::optional<AppThemeData> before = AppTheme::current() ? std::optional(*AppTheme::current()) : std::nullopt;
    const struct {
        Brightness brightness;
        double fill;
        bool darkInk;
    } cases[] = {{Brightness::dark, 1.0, true},
                 {Brightness::dark, 0.1, false},
                 {Brightness::light, 1.0, false},
                 {Brightness::light, 0.1, false}};
    // Each case runs twice: once at its own fill, then at the opposite one, so the colour is
    // checked both when the water covers the amount and when it leaves it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fill);
        const AppThemeData theme = buildAppTheme(AppPalette{}, c.brightness);
        AppTheme::apply(theme);
        AnimatedWaterReservoir reservoir;
        reservoir.resize(320, 222);
        reservoir.show();
        reservoir.setValues(c.fill, 2500 * c.fill, 2500);
        testing::pumpTurns();
        // The colour is optional in the style. The assertion comes first because the next line
        // dereferences it.
        const std::optional<QColor> shown = reservoir.amountText()->effectiveStyle().color;
        ASSERT_TRUE(shown);
        // Compares two booleans, so a case fails both when the dark ink is missing and when it
        // appears where the theme's own colour belongs.
        EXPECT_EQ(*shown == theme.colorScheme.onPrimary, c.darkInk);
        EXPECT_EQ(reservoir.unitText()->effectiveStyle().color, shown);
        // The same after the water moves the other way.
        reservoir.setValues(1.0 - c.fill, 2500, 2500);
        testing::pumpTurns();
        // The expectation flips only in the dark theme: a fill of 0.1 becomes 0.9 and now needs
        // the dark ink, while 1.0 becomes 0 and loses it. In the light theme neither level uses
        // it.
        EXPECT_EQ(reservoir.amountText()->effectiveStyle().color == theme.colorScheme.onPrimary,
                  c.brightness == Brightness::dark && !c.darkInk);
    }
    if (before)
        AppTheme::apply(*before);
    AppMotionPolicy::setPlatformReduceMotion(false);
}

TEST(WaterTrackerFiguresTest, GlassesFollowTheGoalAndTheAmountDrunk)
{
    struct Case {
        double goal;
        double consumed;
        int total;
        int filled;
    };
    // The figures fit glasses of 250 ml. 2600 / 250 = 10.4 rounds up to 11 glasses, and 620 / 250
    // = 2.48 rounds down to 2 full ones. A goal of 10000 would need 40 and stops at 16; a goal of
    // zero or less falls back to 8. 5000 ml would fill 20 glasses but stops at the 10 that exist.
    // A goal of 100 still gets one glass, which 100 ml does not fill.
    for (const Case &c : {Case{2600, 620, 11, 2}, Case{10000, 0, 16, 0}, Case{0, 300, 8, 1}, Case{-5, 0, 8, 0},
                          Case{2500, 5000, 10, 10}, Case{100, 100, 1, 0}}) {
        EXPECT_EQ(wt::glassTotal(c.goal), c.total) << c.goal;
        EXPECT_EQ(wt::glassesFilled(c.consumed, wt::glassTotal(c.goal)), c.filled) << c.goal;
    }
    // The index counts from zero, so glass 2 covers 500 to 750 ml: (620 - 500) / 250 = 0.48. Glass
    // 3 starts at 750 and stays empty, and glass 1 ends at 500 and is held at 1.
    EXPECT_DOUBLE_EQ(wt::glassFill(620, 2), 0.48);
    EXPECT_DOUBLE_EQ(wt::glassFill(620, 3), 0);
    EXPECT_DOUBLE_EQ(wt::glassFill(620, 1), 1);
}

TEST(WaterTrackerFiguresTest, NumbersGroupThousandsWithTheArabicSeparator)
{
    EXPECT_EQ(wt::formatNumber(2500), u"۲٬۵۰۰"_s);
    EXPECT_EQ(wt::formatNumber(980), u"۹۸۰"_s);
    // Rounding comes before grouping: 1249.6 becomes 1250 and then gets its separator. In the same
    // way 0.4 below becomes a plain zero.
    EXPECT_EQ(wt::formatNumber(1249.6), u"۱٬۲۵۰"_s);
    EXPECT_EQ(wt::formatNumber(1234567), u"۱٬۲۳۴٬۵۶۷"_s);
    EXPECT_EQ(wt::formatNumber(0.4), u"۰"_s);
}

TEST(WaterTrackerFiguresTest, QuickAddKeepsTheFirstSixOrOffersTheDefaults)
{
    HydrationSettings settings;
    // Eight amounts, two more than are offered: 400 and 450 are dropped from the end, with the
    // user's order kept.
    settings.quickAddAmountsMl = {100, 150, 200, 250, 300, 350, 400, 450};
    EXPECT_EQ(wt::quickAddAmounts(settings), (QList<double>{100, 150, 200, 250, 300, 350}));
    // An empty list does not mean no buttons: it brings back the three default amounts.
    settings.quickAddAmountsMl.clear();
    EXPECT_EQ(wt::quickAddAmounts(settings), (QList<double>{250, 500, 1000}));
}

TEST(WaterTrackerFiguresTest, TheTipChangesDailyBySeed)
{
    // These two moments are two minutes apart with midnight between them, so the index follows the
    // local calendar day and not the hours that have passed.
    EXPECT_EQ(wt::tipIndex(DateTime::local(2025, 3, 21, 23, 59)), 4);
    EXPECT_EQ(wt::tipIndex(DateTime::local(2025, 3, 22, 0, 1)), 5);
    EXPECT_PERSIAN_EQ(
        wt::tip(4),
        u"قرار دادن آب در دسترس، اصطکاک این عادت ساده را کمتر می‌کند."_s);
}

struct NextDrinkCase {
    // Becomes part of the test's name through the generator at the end of the instantiation, so
    // each must be unique and made of characters GoogleTest accepts in a name.
    const char *name;
    int nowHour;
    int nowMinute;
    // Hour and minute of the latest drink. Without a value the day has no entries at all, and
    // consumed is then not used.
    std::optional<std::pair<int, int>> lastDrink;
    bool yesterday;
    double consumed;
    bool reminders;
    QString expected;
};

class WaterNextDrinkTest : public ::testing::TestWithParam<NextDrinkCase> {};

TEST_P(WaterNextDrinkTest, MirrorsTheFirstPlannedReminder)
{
    const NextDrinkCase &c = GetParam();
    const DateTime now = DateTime::local(2025, 6, 15, c.nowHour, c.nowMinute);
    WaterMachineState state;
    state.status = WaterStatus::ready;
    // Moves only the selected day back; now and the drinks stay on 15 June, so the case shows what
    // the page says while another day is selected.
    state.selectedDate = c.yesterday ? now.subtract(std::chrono::hours(24)) : now;
    state.hydrationSettings.dailyGoalMl = 2500;
    state.hydrationSettings.remindersEnabled = c.reminders;
    state.hydrationSettings.reminderStartHour = 8;
    state.hydrationSettings.reminderEndHour = 23;
    state.hydrationSettings.minimumReminderGapMinutes = 120;
    // The amount is split over two drinks so that their sum is what counts: 2600 gives 1300 +
    // 1300, which passes the goal of 2500.
    if (c.lastDrink) {
        // An earlier drink after the latest one in the list: the latest time counts.
        state.waterEntries.append(
            intake(u"b"_s, c.consumed / 2, DateTime::local(2025, 6, 15, c.lastDrink->first, c.lastDrink->second)));
        // Comes last in the list but first in time. If the last element were taken as the latest
        // drink, 07:00 plus 120 minutes would be overdue at 11:00 and the first case would not
        // give 12:15.
        state.waterEntries.append(intake(u"a"_s, c.consumed / 2, DateTime::local(2025, 6, 15, 7, 0)));
    }
    EXPECT_EQ(wt::nextDrinkText(state, now), c.expected);
}

// The gap is 120 minutes and the window runs from 8 to 23. A drink at 10:15 gives 12:15; at 12:30
// that has passed, so the gap counts from now and gives 14:30. With no drink at 07:00 it counts
// from the start of the window: 08:00 + 2 h = 10:00. A drink at 21:00 gives 23:00, which is the
// end itself and no longer allowed, so a dash is shown. A reached goal and switched-off reminders
// each have their own word instead of a time.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterNextDrinkTest,
    ::testing::Values(NextDrinkCase{"gapAfterLast", 11, 0, std::pair{10, 15}, false, 500, true, u"۱۲:۱۵"_s},
                      NextDrinkCase{"overdueFromNow", 12, 30, std::pair{10, 15}, false, 500, true, u"۱۴:۳۰"_s},
                      NextDrinkCase{"noneBeforeStart", 7, 0, std::nullopt, false, 0, true, u"۱۰:۰۰"_s},
                      NextDrinkCase{"candidateAtEnd", 22, 10, std::pair{21, 0}, false, 500, true, u"—"_s},
                      NextDrinkCase{"afterEnd", 23, 0, std::nullopt, false, 0, true, u"—"_s},
                      NextDrinkCase{"anotherDay", 11, 0, std::pair{10, 15}, true, 500, true, u"—"_s},
                      NextDrinkCase{"goalReached", 11, 0, std::pair{10, 15}, false, 2600, true, u"کامل"_s},
                      NextDrinkCase{"remindersOff", 11, 0, std::pair{10, 15}, false, 500, false, u"خاموش"_s}),
    [](const auto &info) { return std::string(info.param.name); });

class WaterPagesTest : public ::testing::Test {
protected:
    // The motion policy and the feedback controller are reached through static calls, so each test
    // sets its own here and TearDown must undo both, or they would leak into the next test.
    void SetUp() override
    {
        AppMotionPolicy::setPlatformReduceMotion(true);
        // Built on the fake clock and timers, so a test decides when a message runs out and never
        // waits in real time.
        feedback = std::make_shared<AppFeedbackController>(clock, timers);
        AppFeedback::setController(feedback);
    }
    void TearDown() override
    {
        // Takes the test's controller out of the static slot before the fixture, with its clock
        // and timers, is destroyed.
        AppFeedback::setController(nullptr);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }
    // Returns a page that is already shown and has had its first turns of the event loop. Pages
    // from repeated calls share one machine, as two visits to the tracker would.
    std::unique_ptr<WaterTrackerPage> tracker(int width = 390)
    {
        auto page = std::make_unique<WaterTrackerPage>(machine, clock);
        page->setLayoutDirection(Qt::RightToLeft);
        page->resize(width, 900);
        page->show();
        testing::pumpTurns();
        return page;
    }

    // Eleven in the morning on 15 June 2025. The tests below place their drinks around this
    // moment, so moving it changes which of them count as today's.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 11, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<SetWaterMachine> machine = std::make_shared<SetWaterMachine>();
};

TEST_F(WaterPagesTest, TrackerStartsAnUnstartedMachineOnlyAndShowsLoadingThenContent)
{
    auto page = tracker();
    // Exactly one event, because the machine still has the status it was created with when the
    // page opens.
    ASSERT_EQ(machine->events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<WaterStarted>(machine->events.front()));
    EXPECT_EQ(page->body(), WaterTrackerPage::Body::loading);
    machine->set(ready(2500, {}, clock->now()));
    EXPECT_EQ(page->body(), WaterTrackerPage::Body::content);
    // The machine is now ready, so a second page must not start it again: the count stays at the
    // one event the first page sent.
    auto again = tracker();
    EXPECT_EQ(machine->events.size(), 1u);

    WaterMachineState failed;
    failed.status = WaterStatus::failure;
    failed.message = u"اطلاعات آب بارگذاری نشد."_s;
    machine->set(failed);
    EXPECT_EQ(page->body(), WaterTrackerPage::Body::failure);
}

TEST_F(WaterPagesTest, HeroAndStripOfTwiceTheGoal)
{
    auto page = tracker();
    const DateTime now = clock->now();
    machine->set(ready(2500, {intake(u"a"_s, 2500, now), intake(u"b"_s, 2500, now)}, now));
    // The card shows the true count, 5000 / 250 = 20 glasses, while the strip and the percentage
    // below stop at the goal: 10 of 10 and 100 %.
    EXPECT_EQ(page->hero()->glassesCard()->valueText()->text(), u"۲۰"_s);
    EXPECT_EQ(page->glassesStrip()->countText()->text(), u"۱۰ از ۱۰"_s);
    EXPECT_EQ(page->hero()->percentText()->text(), u"۱۰۰٪"_s);
    EXPECT_EQ(page->hero()->nextDrinkCard()->valueText()->text(), u"کامل"_s);
    EXPECT_PERSIAN_EQ(page->hero()->goalText()->text(), u"از ۲٬۵۰۰ میلی‌لیتر هدف روزانه"_s);
    // The accessible name carries the amounts in Latin digits without a separator, unlike the text
    // on the screen.
    EXPECT_EQ(page->hero()->reservoir()->accessibleName(),
              u"5000 میلی‌لیتر از 2500 میلی‌لیتر آب امروز"_s);

    machine->set(ready(2600, {intake(u"a"_s, 620, now)}, now));
    EXPECT_EQ(page->glassesStrip()->countText()->text(), u"۲ از ۱۱"_s);
    ASSERT_EQ(page->glassesStrip()->glasses().size(), 11);
    // The third glass: 620 - 2 × 250 = 120 ml of its 250, which is 0.48. The half-full name below
    // belongs to the same glass.
    EXPECT_DOUBLE_EQ(page->glassesStrip()->glasses()[2]->fill(), 0.48);
    EXPECT_EQ(page->glassesStrip()->glasses()[2]->accessibleName(), u"لیوان نیمه‌پر"_s);

    // A goal of zero is the case where a plain division would go wrong: the strip falls back to 8
    // glasses, and both the percentage and the water stay at 0.
    machine->set(ready(0, {}, now));
    EXPECT_EQ(page->glassesStrip()->glasses().size(), 8);
    EXPECT_EQ(page->hero()->percentText()->text(), u"۰٪"_s);
    EXPECT_EQ(page->hero()->reservoir()->shownFill(), 0);
}

TEST_F(WaterPagesTest, QuickAddButtonsAddTheirAmountAndWaitWhileSaving)
{
    auto page = tracker();
    WaterMachineState state = ready(2500, {}, clock->now());
    // The two amounts lie on either side of the point where the icon changes, so 850 gets the
    // outlined drop and 1000 the filled one.
    state.hydrationSettings.quickAddAmountsMl = {850, 1000};
    machine->set(state);
    const QList<AppCard *> &buttons = page->quickAddPanel()->buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->findChild<AppIconView *>(u"waterQuickAddIcon"_s)->iconName(), u"water_drop_outlined"_s);
    EXPECT_EQ(buttons[1]->findChild<AppIconView *>(u"waterQuickAddIcon"_s)->iconName(), u"water_drop_rounded"_s);
    EXPECT_EQ(buttons[1]->semanticsLabel(), std::optional<QString>(u"افزودن 1000 میلی‌لیتر آب"_s));
    // Opening the page over an unstarted machine has already recorded an event; clearing the list
    // leaves the add as the only one.
    machine->events.clear();
    page->addWater(850);
    ASSERT_EQ(machine->events.size(), 1u);
    const auto *added = std::get_if<WaterIntakeAdded>(&machine->events.front());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->amountMl, 850);
    // The page leaves the time empty instead of stamping it, so choosing the moment of the drink
    // is left to whoever handles the event.
    EXPECT_FALSE(added->consumedAt.has_value());

    state.status = WaterStatus::saving;
    machine->set(state);
    // Asks the panel for its buttons again after the new state, and expects the amounts and the
    // edit button to be blocked together.
    EXPECT_FALSE(page->quickAddPanel()->buttons()[0]->isEnabled());
    EXPECT_FALSE(page->quickAddPanel()->editButton()->isEnabled());
}

// A saving machine dims the quick-add buttons to 55 %: over 150 ms, or at once without motion.
TEST_F(WaterPagesTest, QuickAddButtonsFadeWhileSavingThroughTheMotionPolicy)
{
    auto page = tracker();
    WaterMachineState state = ready(2500, {}, clock->now());
    machine->set(state);
    // A card without an opacity effect is drawn at full strength, so a missing effect reads as
    // 1.0.
    const auto shownOpacity = [&page] {
        const auto *effect =
            qobject_cast<QGraphicsOpacityEffect *>(page->quickAddPanel()->buttons().front()->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    // Stops the policy from following the real application's state, and the next line reports it
    // active, so that the fade does not depend on whether the test's window has focus.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        state.status = WaterStatus::saving;
        machine->set(state);
        // Read before time has moved: without motion the card is already at 0.55, with motion it
        // has not left 1.0.
        EXPECT_DOUBLE_EQ(shownOpacity(), reduced ? 0.55 : 1.0);
        testing::advanceAnimations(std::chrono::milliseconds(100));
        // Halfway the fade is under way, unless there is no motion.
        if (!reduced) {
            EXPECT_GT(shownOpacity(), 0.55);
            EXPECT_LT(shownOpacity(), 1.0);
        }
        // 200 ms in all, past the 150 ms the fade takes, so both modes have arrived at 0.55.
        testing::advanceAnimations(std::chrono::milliseconds(100));
        EXPECT_DOUBLE_EQ(shownOpacity(), 0.55);
        state.status = WaterStatus::ready;
        machine->set(state);
        // The way back gets a full 200 ms too, so the next round starts from 1.0.
        testing::advanceAnimations(std::chrono::milliseconds(200));
        EXPECT_DOUBLE_EQ(shownOpacity(), 1.0);
    }
    // Gives the policy back to the real application state. TearDown restores reduced motion but
    // not these two settings.
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(WaterPagesTest, TrackerFeedbackOffersUndoOnlyForAnUndoableAddAndNeverRepeats)
{
    auto page = tracker();
    WaterMachineState state = ready(2500, {}, clock->now());
    machine->set(state);

    state.message = u"آب ثبت شد."_s;
    state.undoableWaterEntryId = u"x"_s;
    machine->set(state);
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    machine->events.clear();
    // Runs the action directly, as pressing the label would, and the page must turn it into an
    // undo request to the machine.
    feedback->currentItem()->onAction();
    ASSERT_EQ(machine->events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<WaterIntakeUndoRequested>(machine->events.front()));

    // The same message again is not told again.
    feedback->dismiss();
    machine->set(state);
    EXPECT_FALSE(feedback->currentItem());

    // Without an undoable id: no action, gone after 1600 ms (and the pill's morph).
    state.message.reset();
    // A state without a message in between makes the same text count as a new message when it
    // comes again.
    machine->set(state);
    // Moves the clock so that the second message does not come at the same instant as the first.
    clock->advance(std::chrono::seconds(1));
    state.message = u"آب ثبت شد."_s;
    state.undoableWaterEntryId.reset();
    machine->set(state);
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_FALSE(feedback->currentItem()->actionLabel);
    // One millisecond before the end: 1599 ms plus the morph. The 2 ms below carry it to 1601,
    // just past the limit, which pins the length from both sides.
    timers->advance(std::chrono::milliseconds(1599) + AppFeedbackController::morphLength);
    EXPECT_TRUE(feedback->currentItem());
    timers->advance(std::chrono::milliseconds(2));
    EXPECT_FALSE(feedback->currentItem());
}

TEST_F(WaterPagesTest, ReminderOptionsOpenTheAlarmEditorOrTheReminderSheet)
{
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    // Owned by the window, so the stack and what it holds go when the window does.
    window->resize(800, 900);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(800, 900);
    int alarms = 0;
    WaterTrackerCallbacks callbacks;
    // The co_return makes this lambda a coroutine. It has nothing to wait for, so it counts the
    // call and finishes at once.
    callbacks.openAlarmEditor = [&alarms]() -> QCoro::Task<void> {
        ++alarms;
        co_return;
    };
    auto *page = new WaterTrackerPage(machine, clock, callbacks);
    stack->setRoot(page);
    window->show();
    WaterMachineState state = ready(2500, {}, clock->now());
    state.hydrationSettings.remindersEnabled = true;
    machine->set(state);
    EXPECT_EQ(page->reminderButton()->toolTip(), u"یادآوری آب فعال است"_s);

    // Opens the options and presses one row, found by its object name. The task is started without
    // waiting for it, because it ends only after the choice made a few lines further down. An
    // ASSERT inside leaves just this lambda, which must return void for that to compile.
    const auto choose = [&](const QString &row) {
        spawnReported(page->openReminderOptions());
        testing::pumpTurns();
        auto *card = stack->host()->findChild<AppCard *>(row);
        ASSERT_NE(card, nullptr) << row.toStdString();
        testing::clickWidget(card->tactileSurface());
        testing::pumpTurns();
    };
    choose(u"waterReminderAlarm"_s);
    EXPECT_EQ(alarms, 1);

    // Drops what was recorded so far, so the one event expected below can only come from the
    // reminder sheet.
    machine->events.clear();
    choose(u"waterReminderNotification"_s);
    // Still one: the notification row must not open the alarm editor as well.
    EXPECT_EQ(alarms, 1);
    auto *sheet = stack->host()->findChild<HydrationReminderSheet *>();
    ASSERT_NE(sheet, nullptr);
    sheet->chooseGap(90);
    ASSERT_TRUE(sheet->submit());
    testing::pumpTurns();
    ASSERT_EQ(machine->events.size(), 1u);
    const auto *changed = std::get_if<HydrationSettingsChanged>(&machine->events.front());
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->settings.minimumReminderGapMinutes, 90);
    // Changing the gap must carry the rest of the settings along: reminders that were on stay on.
    EXPECT_TRUE(changed->settings.remindersEnabled);
    // Closes what is still open and lets the event loop finish with it while the window, the page
    // and the counter still exist.
    stack->host()->dismissAll();
    testing::pumpTurns();
}

TEST_F(WaterPagesTest, RecentHistoryKeepsTheNewestThree)
{
    auto page = tracker();
    const DateTime day = DateTime::local(2025, 6, 15);
    QList<WaterIntake> all;
    // The amount is a hundred times the hour, so a row's text tells which drink it is. The list is
    // out of order on purpose: by time the newest are 10, 9 and 8, and the 700 ml of seven o'clock
    // falls away.
    for (int hour : {9, 7, 10, 8})
        all.append(intake(QString::number(hour), hour * 100, day.add(std::chrono::hours(hour))));
    WaterMachineState state = ready(2500, all, clock->now());
    machine->set(state);
    const QStringList rows = page->recentHistory()->rowTexts();
    ASSERT_EQ(rows.size(), 3);
    // The rows write a thousand without a separator, unlike the goal text in the hero.
    EXPECT_TRUE(rows[0].contains(u"۱۰۰۰"_s));
    EXPECT_TRUE(rows[1].contains(u"۹۰۰"_s));
    EXPECT_TRUE(rows[2].contains(u"۸۰۰"_s));
}

// Each save hands the card the whole log: it shows the newest three of every list, in any
// order the list comes, and keeps its row widgets (none is built again or thrown away).
TEST_F(WaterPagesTest, RecentHistoryFollowsEachListWithTheRowsItBuiltOnce)
{
    auto page = tracker();
    const DateTime day = DateTime::local(2025, 6, 15);
    const auto at = [&](int hour) { return day.add(std::chrono::hours(hour)); };
    // The steps run on one page in this order, so each one also tests the change from the list
    // before it: growing, a tie, losing a row, emptying and filling again.
    const struct {
        const char *name;
        QList<WaterIntake> log;
        QStringList rows;
    } steps[] = {
        {"two", {intake(u"a"_s, 100, at(7)), intake(u"b"_s, 200, at(8))}, {u"۲۰۰"_s, u"۱۰۰"_s}},
        {"four out of order",
         {intake(u"c"_s, 900, at(9)), intake(u"a"_s, 100, at(7)), intake(u"d"_s, 1000, at(10)),
          intake(u"b"_s, 200, at(8))},
         {u"۱۰۰۰"_s, u"۹۰۰"_s, u"۲۰۰"_s}},
        // Of two drunk at the same time the earlier in the list comes first.
        {"a tie",
         {intake(u"a"_s, 100, at(7)), intake(u"e"_s, 500, at(10)), intake(u"d"_s, 1000, at(10)),
          intake(u"c"_s, 900, at(9))},
         {u"۵۰۰"_s, u"۱۰۰۰"_s, u"۹۰۰"_s}},
        {"one new",
         {intake(u"c"_s, 900, at(9)), intake(u"d"_s, 1000, at(10)), intake(u"f"_s, 300, at(11))},
         {u"۳۰۰"_s, u"۱۰۰۰"_s, u"۹۰۰"_s}},
        {"none", {}, {}},
        {"one again", {intake(u"g"_s, 250, at(6))}, {u"۲۵۰"_s}},
    };
    // A QPointer turns null when its object is deleted, which is how a row that was thrown away
    // would show up in a later step.
    QList<QPointer<AppText>> built;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        machine->set(ready(2500, step.log, clock->now()));
        testing::pumpTurns();
        WaterRecentHistoryCard *card = page->recentHistory();
        ASSERT_NE(card, nullptr);
        const QStringList rows = card->rowTexts();
        ASSERT_EQ(rows.size(), step.rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(rows[i].contains(step.rows[i])) << rows[i].toStdString();
        const QList<AppText *> texts = card->findChildren<AppText *>();
        // The empty-state text is found by its first word. It must exist in each step, since it is
        // hidden and shown, not created on demand.
        const auto empty = std::find_if(texts.cbegin(), texts.cend(),
                                        [](const AppText *text) { return text->text().startsWith(u"هنوز"_s); });
        ASSERT_NE(empty, texts.cend());
        EXPECT_EQ((*empty)->isVisible(), step.rows.isEmpty());
        // Counts over the life of the card: six lists have passed by the end, and still no more
        // than three rows were built.
        EXPECT_LE(card->rowsBuilt(), 3);
        // The texts built for the earlier steps are all still there.
        for (const QPointer<AppText> &text : built)
            EXPECT_FALSE(text.isNull());
        // Remembers each text once, so the check above covers the widgets of all earlier steps and
        // not just those of the last.
        for (AppText *text : texts)
            if (!built.contains(text))
                built.append(text);
    }
}

TEST(WaterHistoryGroupingTest, DaysNewestFirstWithTheirRowsNewestFirst)
{
    // The input is already newest first. The last drink is ten minutes before midnight, so it must
    // open a second group although it is less than a day from the others.
    const QList<WaterIntake> newestFirst{
        intake(u"c"_s, 300, DateTime::local(2025, 6, 15, 21, 30)),
        intake(u"b"_s, 200, DateTime::local(2025, 6, 15, 13, 0)),
        intake(u"a"_s, 100, DateTime::local(2025, 6, 15, 8, 0)),
        intake(u"z"_s, 1249.6, DateTime::local(2025, 6, 14, 23, 50)),
    };
    const QList<WaterDayGroup> groups = groupWaterByDay(newestFirst);
    ASSERT_EQ(groups.size(), 2);
    // A group's date is the time of its newest intake, 21:30, not midnight.
    EXPECT_EQ(groups[0].date, DateTime::local(2025, 6, 15, 21, 30));
    ASSERT_EQ(groups[0].intakes.size(), 3);
    EXPECT_EQ(groups[0].intakes[0].id, u"c"_s);
    EXPECT_EQ(groups[0].intakes[2].id, u"a"_s);
    // The total keeps its fraction; rounding to 1250 is left to the text that shows it.
    EXPECT_DOUBLE_EQ(groups[1].totalMl(), 1249.6);
}

TEST_F(WaterPagesTest, HistoryBuildsItsDayCardsAsTheyScrollIn)
{
    WaterMachineState state = ready(2500, {}, clock->now());
    // A year, eight intakes a day, oldest first as the machine holds them.
    const DateTime first = DateTime::local(2024, 6, 16, 8, 0);
    // Day 0 is 16 June 2024 and day 364 is 15 June 2025. The eight drinks run hourly from 08:00 to
    // 15:00, far enough from midnight that a clock change of an hour cannot push one into another
    // day. That makes 2920 intakes.
    for (int day = 0; day < 365; ++day)
        for (int k = 0; k < 8; ++k)
            state.waterHistoryEntries.append(
                intake(u"%1-%2"_s.arg(day).arg(k), 250, first.add(std::chrono::hours(24 * day + k))));
    machine->set(state);
    WaterHistoryPage page(machine, clock);
    page.resize(390, 844);
    page.show();
    testing::pumpTurns();
    EXPECT_FALSE(page.showsEmpty());
    // All 365 days count as rows at once, while the two checks below allow fewer than 20 of them
    // to exist as widgets on a page 844 high.
    ASSERT_EQ(page.dayList()->rowCount(), 365);
    EXPECT_GE(page.dayList()->builtCount(), 1);
    EXPECT_LT(page.dayList()->builtCount(), 20);
    // Row 0 is the newest day: its total is 8 × 250 = 2000 ml.
    auto *total = page.dayList()->builtRow(0)->findChild<AppText *>(u"waterDayTotal"_s);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), u"۲۰۰۰ میلی‌لیتر"_s);
    // The last intake appended comes first on the page, which shows that the machine's
    // oldest-first order is turned round.
    EXPECT_EQ(page.groups().front().intakes.front().id, u"364-7"_s);

    // A machine with nothing gives the empty view.
    state.waterHistoryEntries.clear();
    machine->set(state);
    EXPECT_TRUE(page.showsEmpty());
}

// The day cards' dates and totals, top to bottom, as far as they are built.
QStringList shownDays(WaterHistoryPage &page)
{
    QStringList days;
    // Stops at the built rows, since a row further down has no widget to read yet.
    for (int row = 0; row < page.dayList()->builtCount(); ++row) {
        QWidget *card = page.dayList()->builtRow(row);
        // The number of tiles is part of the line, so a card with the right total but a missing or
        // leftover tile still differs.
        days << card->findChild<AppText *>(u"waterDayDate"_s)->text() + u" "_s
                    + card->findChild<AppText *>(u"waterDayTotal"_s)->text() + u" "_s
                    + QString::number(card->findChildren<QWidget *>(u"waterHistoryTile"_s).size());
    }
    return days;
}

TEST_F(WaterPagesTest, HistoryAfterEachChangeShowsWhatAFreshPageShows)
{
    const DateTime day = DateTime::local(2025, 6, 15, 9, 0);
    // Counts back from 09:00 on 15 June and then forward by hours: daysBack(3, 5) is 12 June at
    // 14:00.
    const auto daysBack = [&](int n, int hours = 0) {
        return day.subtract(std::chrono::hours(24 * n)).add(std::chrono::hours(hours));
    };
    QList<WaterIntake> held;
    // Each amount is different, 200 + 10n + k, and so is each day's total: day 0 gives 200 + 201 =
    // 401 and day 3 gives 230 + 231 = 461. A card showing another day's data would be noticed.
    for (int n = 0; n < 6; ++n)
        for (int k = 0; k < 2; ++k)
            held.append(intake(u"%1-%2"_s.arg(n).arg(k), 200 + 10 * n + k, daysBack(n, k)));
    // Puts the oldest day first and the newest last, so removing the last element in the first
    // steps takes from 15 June.
    std::reverse(held.begin(), held.end());
    WaterMachineState state = ready(2500, {}, clock->now());
    state.waterHistoryEntries = held;
    machine->set(state);
    WaterHistoryPage page(machine, clock);
    // Much taller than a phone, so that many more day cards are built and can be compared than in
    // the usual size.
    page.resize(390, 2400);
    page.show();
    testing::pumpTurns();

    struct Step {
        const char *name;
        std::function<void(QList<WaterIntake> &)> change;
    };
    // The steps build on each other. The first two take the two drinks of 15 June one after the
    // other, so the second empties that day. The new drink on 12 June fills the day removed two
    // steps earlier. The changed amount keeps its id, so the card must notice 250 becoming 999 by
    // the value, and the day's total goes from 501 to 1250.
    const std::vector<Step> steps = {
        {"one of a day's two goes", [](QList<WaterIntake> &all) { all.removeAt(all.size() - 1); }},
        {"the newest day goes", [](QList<WaterIntake> &all) { all.removeAt(all.size() - 1); }},
        {"a middle day goes",
         [](QList<WaterIntake> &all) { all.removeIf([](const WaterIntake &i) { return i.id.startsWith(u"3-"_s); }); }},
        {"a new newest day",
         [&](QList<WaterIntake> &all) { all.append(intake(u"n"_s, 900, day.add(std::chrono::hours(24)))); }},
        {"a day between", [&](QList<WaterIntake> &all) { all.insert(3, intake(u"m"_s, 700, daysBack(3, 5))); }},
        {"an amount changes", [](QList<WaterIntake> &all) { all[0].amountMl = 999; }},
        {"everything goes", [](QList<WaterIntake> &all) { all.clear(); }},
        {"one comes back", [&](QList<WaterIntake> &all) { all.append(intake(u"b"_s, 250, day)); }},
    };
    for (const Step &step : steps) {
        step.change(held);
        // Restores the oldest-first order the machine holds, so a step may put its intake anywhere
        // in the list. Being stable, it leaves intakes of the same time as they were.
        std::stable_sort(held.begin(), held.end(), [](const WaterIntake &a, const WaterIntake &b) {
            return a.consumedAt.isBefore(b.consumedAt);
        });
        state.waterHistoryEntries = held;
        machine->set(state);
        testing::pumpTurns();
        // Built from the same state with no past of its own, so it serves as the expected result
        // for the page that has lived through all the changes.
        WaterHistoryPage fresh(machine, clock);
        fresh.resize(390, 2400);
        fresh.show();
        testing::pumpTurns();
        EXPECT_EQ(page.dayList()->rowCount(), fresh.dayList()->rowCount()) << step.name;
        // Compares the built cards of both pages, so the two must also have built the same number
        // of them.
        EXPECT_EQ(shownDays(page), shownDays(fresh)) << step.name;
        EXPECT_EQ(page.showsEmpty(), held.isEmpty()) << step.name;
    }
}

TEST_F(WaterPagesTest, HistoryFeedbackOffersRestoreAndRetryOnlyWhileTheDeletedIntakeIsHeld)
{
    WaterMachineState state = ready(2500, {intake(u"a"_s, 250, clock->now())}, clock->now());
    machine->set(state);
    // Not shown at all: feedback follows the machine's state, not the page's visibility.
    WaterHistoryPage page(machine, clock);
    struct Case {
        QString message;
        bool held;
        std::optional<QString> action;
    };
    // Both the message and the held intake decide. The delete message gives restore with an intake
    // held and nothing without one, and the update message gives no action even though an intake
    // is held.
    for (const Case &c : {Case{u"رکورد آب حذف شد."_s, true, u"بازگردانی"_s},
                          Case{u"بازگردانی رکورد آب انجام نشد. دوباره تلاش کن."_s, true, u"تلاش دوباره"_s},
                          Case{u"رکورد آب حذف شد."_s, false, std::nullopt},
                          Case{u"ثبت آب به‌روزرسانی شد."_s, true, std::nullopt}}) {
        // Clears the message first, so that each case's text arrives as a new one.
        state.message.reset();
        machine->set(state);
        clock->advance(std::chrono::seconds(1));
        state.message = c.message;
        state.undoableDeletedWaterEntry =
            c.held ? std::optional<WaterIntake>(state.waterHistoryEntries.front()) : std::nullopt;
        machine->set(state);
        ASSERT_TRUE(feedback->currentItem()) << c.message.toStdString();
        // Compares the optionals themselves, so a case without an action fails if any label
        // appears.
        EXPECT_EQ(feedback->currentItem()->actionLabel, c.action) << c.message.toStdString();
        if (c.action) {
            machine->events.clear();
            feedback->currentItem()->onAction();
            ASSERT_EQ(machine->events.size(), 1u);
            // Restore and retry are two labels for one request: both send the same event.
            EXPECT_TRUE(std::holds_alternative<WaterIntakeDeleteUndoRequested>(machine->events.front()));
        }
        // Removes the message, so the next case cannot pass on the one left from this case.
        feedback->dismiss();
    }
}

TEST_F(WaterPagesTest, EachPageScrollsItsLastRowClearOfTheStatusPill)
{
    WaterMachineState state = ready(2500, {}, clock->now());
    const DateTime first = DateTime::local(2025, 6, 9, 8, 0);
    // Seven days of six drinks, every two hours from 08:00 to 18:00, which gives the history
    // enough cards to pass the bottom of the window.
    for (int day = 0; day < 7; ++day)
        for (int k = 0; k < 6; ++k)
            state.waterHistoryEntries.append(
                intake(u"%1-%2"_s.arg(day).arg(k), 250, first.add(std::chrono::hours(24 * day + 2 * k))));
    machine->set(state);
    // Each entry makes a new page when called, because a fresh one is needed for every width.
    const struct {
        const char *name;
        const char *scroll;
        std::function<QWidget *()> page;
    } pages[] = {
        {"tracker", "waterTrackerScroll", [this] { return new WaterTrackerPage(machine, clock); }},
        {"history", "waterHistoryScroll", [this] { return new WaterHistoryPage(machine, clock); }},
    };
    for (const auto &c : pages) {
        for (int width : {390, 800, 1500}) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << width);
            // Only 560 high, so that the content has to scroll even at the widest size.
            testing::PillWindow shown(width, 560);
            QWidget *page = c.page();
            shown.host->setContent(page);
            // Several turns, so that the layout and the scroll range have settled before they are
            // measured.
            testing::pumpTurns(3);
            auto *scroll = page->findChild<QScrollArea *>(QString::fromLatin1(c.scroll));
            ASSERT_TRUE(scroll);
            // Without something to scroll the overlap check below would pass and prove nothing.
            // The same holds for a hidden pill, checked next.
            ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
            ASSERT_TRUE(shown.feedback->island()->isVisible());
            // Measured with the page scrolled to its end: zero or less means the content stops at
            // or above the pill.
            EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
        }
    }
}

} // namespace
} // namespace vevuvi
