// The full log page: the period card before and after a start, the day's summary lines, the
// quick-log button's label, and the state's day shown without a pick.
#include "features/cycle_tracker/ui/cycle_log_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/date_time_picker.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/domain/cycle_labels.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/animation_time.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// Checks the full log page through its summary function, its buttons and its fades. The log built
// here, dated 15 June 2025, serves all three tests, and the pages get a clock fixed to that same
// day. The page takes its state from a scripted machine; clicks come back either as machine events
// or as calls to the handlers passed in. The tests write the new period and log into the state
// themselves and set it again, which moves the page from its before-start look to its ongoing
// look.
CycleDayLog logPageLog(CycleDayObservations seen)
{
    CycleDayLog::Fields f;
    f.id = u"l1"_s;
    f.userId = u"u1"_s;
    f.date = DateTime::local(2025, 6, 15);
    f.observations = std::move(seen);
    f.createdAt = f.date;
    f.updatedAt = f.date;
    return CycleDayLog(f);
}

TEST(CycleLogSummaryTest, LinesOfADay)
{
    // Five locations go in, but the expected line names only the first three, in the order they
    // were added.
    CycleDayObservations fivePains;
    for (CyclePainLocation where : {CyclePainLocation::lowerAbdomen, CyclePainLocation::lowerBack,
                                    CyclePainLocation::pelvis, CyclePainLocation::head, CyclePainLocation::breasts})
        fivePains.pain << CyclePainEntry{where, CycleIntensity::mild};
    CycleDayObservations temperatureOnly;
    // A temperature has no summary line of its own, so the day falls back to the general saved
    // line instead of showing nothing.
    temperatureOnly.basalTemperatureCelsius = 36.6;
    CycleDayObservations unspecified;
    unspecified.bleeding = BleedingIntensity::unspecified;
    // The note's text stays out of the summary, which says only that a private note exists.
    unspecified.note = u" یادداشت "_s;
    struct Case {
        const char *name;
        CycleDayObservations seen;
        QStringList lines;
    };
    const Case cases[] = {
        {"five pains",
         fivePains,
         {u"درد: "_s + CycleLabels::painLocation(CyclePainLocation::lowerAbdomen) + u"، "_s
          + CycleLabels::painLocation(CyclePainLocation::lowerBack) + u"، "_s
          + CycleLabels::painLocation(CyclePainLocation::pelvis)}},
        {"temperature only", temperatureOnly, {CycleLogPage::savedLine}},
        {"unspecified with a note", unspecified, {u"خونریزی: ثبت شده"_s, u"یادداشت خصوصی ثبت شده"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cycleLogSummaryLines(logPageLog(c.seen)), c.lines);
    }
}

TEST(CycleLogPageTest, PeriodCardFollowsTheStart_TheButtonsWaitWhileSaving)
{
    auto machine = std::make_shared<testing::ScriptedCycleMachine>();
    CycleTrackingState state = loadedCycleState(false);
    machine->set(state);
    // The handlers hold references to these counters, so the counters are declared before the page
    // and outlive it.
    int quickLogs = 0;
    int trackingSettings = 0;
    CycleLogPage page({.machine = machine,
                       .openQuickLog = [&quickLogs](const CycleTrackingState &) { ++quickLogs; },
                       .openTrackingSettings = [&trackingSettings](const CycleTrackingState &) { ++trackingSettings; },
                       .now = [] { return DateTime::local(2025, 6, 15); }});
    // The bar's "تنظیم ثبت‌ها" opens the tracked fields' sheet.
    AppIconButton *tune = page.trackingSettingsButton();
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->toolTip(), u"تنظیم ثبت‌ها"_s);
    tune->click();
    EXPECT_EQ(trackingSettings, 1);
    EXPECT_EQ(page.periodIconName(), u"autorenew_rounded"_s);
    EXPECT_EQ(page.periodTitle()->text(), u"ثبت پریود"_s);
    EXPECT_EQ(page.periodButton()->label(), u"پریودم شروع شد"_s);
    EXPECT_EQ(page.quickLogButton()->label(), u"ثبت این روز"_s);
    // The resulting event is counted further down, after the loop has been pumped. The period
    // itself is added to the state by hand below.
    page.periodButton()->click();

    MenstrualCycle::Fields cycle;
    cycle.id = u"c1"_s;
    cycle.userId = u"u1"_s;
    // No end date or end status is given, and the page takes such a cycle as a period in progress.
    cycle.startDate = DateTime::local(2025, 6, 15);
    cycle.createdAt = cycle.startDate;
    cycle.updatedAt = cycle.startDate;
    state.cycles = {MenstrualCycle(cycle)};
    CycleDayObservations seen;
    seen.basalTemperatureCelsius = 36.6;
    // A log for the day turns the quick-log button from adding to editing, even when the summary
    // has only the saved line.
    state.dayLog = logPageLog(seen);
    machine->set(state);
    EXPECT_EQ(page.periodTitle()->text(), u"پریود در حال ثبت است"_s);
    EXPECT_EQ(page.periodIconName(), u"water_drop_rounded"_s);
    EXPECT_TRUE(page.periodLine()->text().startsWith(u"شروع ثبت‌شده: "_s));
    EXPECT_EQ(page.periodButton()->label(), u"پریودم تمام شد"_s);
    EXPECT_EQ(page.quickLogButton()->label(), u"ویرایش ثبت این روز"_s);
    EXPECT_EQ(page.summaryShown(), QStringList{CycleLogPage::savedLine});
    // The quick log opens through the handler, so this click shows in the counter and not in the
    // machine's events.
    page.quickLogButton()->click();
    EXPECT_EQ(quickLogs, 1);

    // Showing the state's day is no pick.
    testing::pumpTurns(3, 3);
    // Filling the picker from the state must not echo back as a date change, or each new state
    // could set off another one.
    EXPECT_EQ(machine->sent<CycleTrackingDateChanged>(), 0);
    EXPECT_EQ(page.dayPicker()->value(), std::optional<DateTime>(DateTime::local(2025, 6, 15)));
    EXPECT_EQ(machine->sent<CyclePeriodStartRequested>(), 1);

    // While a save runs, the period, quick-log and settings buttons are locked, but the day can
    // still be changed.
    state.status = CycleTrackingStatus::saving;
    machine->set(state);
    EXPECT_FALSE(page.periodButton()->isEnabled());
    EXPECT_FALSE(page.quickLogButton()->isEnabled());
    EXPECT_TRUE(page.dayPicker()->isEnabled());
    EXPECT_FALSE(tune->isEnabled());
}

// A period's start cross-fades the card's title and line; a new log of the day cross-fades the
// summary (both 260 ms); a state that changes neither fades nothing; reduced motion swaps at once.
TEST(CycleLogPageTest, PeriodTextsAndSummaryCrossFadeOnAChange)
{
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        // Set before the page is built, so the page lives under one motion setting from start to
        // end.
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        auto machine = std::make_shared<testing::ScriptedCycleMachine>();
        CycleTrackingState state = loadedCycleState(false);
        machine->set(state);
        CycleLogPage page({.machine = machine, .now = [] { return DateTime::local(2025, 6, 15); }});
        page.resize(800, 1200);
        page.show();
        testing::pumpTurns(5, 3);
        // Both stacks are taken once and used after later states, so the page has to keep its
        // switchers and not rebuild them.
        AppCrossFadeStack *period = page.periodSwitch()->stack();
        AppCrossFadeStack *summary = page.summarySwitch()->stack();

        // The same state again: a fade started here would mean the page reacts to every update and
        // not only to a changed text.
        machine->set(state);
        EXPECT_EQ(period->leavingCount() + summary->leavingCount(), 0);

        MenstrualCycle::Fields cycle;
        cycle.id = u"c1"_s;
        cycle.userId = u"u1"_s;
        cycle.startDate = DateTime::local(2025, 6, 15);
        cycle.createdAt = cycle.startDate;
        cycle.updatedAt = cycle.startDate;
        state.cycles = {MenstrualCycle(cycle)};
        CycleDayObservations seen;
        // Bleeding alone yields exactly one summary line.
        seen.bleeding = BleedingIntensity::medium;
        state.dayLog = logPageLog(seen);
        // The period and the log arrive in one state, so both fades start together and can be
        // checked side by side.
        machine->set(state);
        EXPECT_EQ(page.periodTitle()->text(), u"پریود در حال ثبت است"_s);
        EXPECT_EQ(page.summaryShown().size(), 1);
        if (reduced) {
            // Neither count can go below zero, so a sum of zero means both stacks are at rest.
            EXPECT_EQ(period->leavingCount() + summary->leavingCount(), 0);
            continue;
        }
        ASSERT_EQ(period->leavingCount(), 1);
        ASSERT_EQ(summary->leavingCount(), 1);
        EXPECT_EQ(period->enteringDriver()->animation()->duration(), 260);
        EXPECT_EQ(summary->enteringDriver()->animation()->duration(), 260);
        // 300 ms covers both 260 ms fades, so one step must finish them.
        testing::advanceAnimations(300ms);
        EXPECT_EQ(period->leavingCount() + summary->leavingCount(), 0);
    }
    // The policy is shared by the whole process; later tests expect motion allowed and the
    // application state followed.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

} // namespace
} // namespace vevuvi
