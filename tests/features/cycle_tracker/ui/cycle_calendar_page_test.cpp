// The calendar section: the day tile's look and label, the legend, and what the page sends as
// the user moves through months, picks days and leaves.
#include "features/cycle_tracker/ui/cycle_calendar_page.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "features/cycle_tracker/ui/cycle_month_calendar.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/animation_time.h"
#include "support/event_pump.h"

#include <QGridLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

// The tests name days in the Persian calendar, while states and events carry Gregorian values, so
// dates pass through here before they are set or compared. For example, 1404/1/1 becomes 21 March
// 2025.
DateTime calendarJalali(int year, int month, int day)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

// Checks the painted look and the spoken label together, because some facts reach only one of
// them: a positive ovulation test lengthens the label but adds no mark. The pill state after the
// end of the plan changes neither.
TEST(CycleCalendarDayTileLook, MarksFillsBordersAndLabels)
{
    // Selection and today are separate from the projected day and go to the tile as flags of their
    // own. The marks are compared in order, so a swapped pair fails just as a missing one does.
    struct Case {
        const char *name;
        CycleCalendarDay day;
        bool selected;
        bool today;
        bool filled;
        double borderWidth;
        bool dashed;
        QStringList marks;
        QString label;
    };
    const DateTime date = DateTime::local(2025, 6, 5);
    const Case cases[] = {
        {"nothing projected", CycleCalendarDay{.date = date}, false, false, false, 1, false, {}, u"روز ۵"_s},
        {"today selected", CycleCalendarDay{.date = date}, true, true, true, 1.35, false, {}, u"روز ۵"_s},
        {"hormonal observed",
         CycleCalendarDay{.date = date,
                          .isObservedPeriod = true,
                          .observedBleedingContext = CycleBleedingContext::hormonalRegimen,
                          .hasLog = true},
         false,
         false,
         true,
         1,
         false,
         {u"log"_s},
         u"روز ۵، خونریزی ثبت\u200cشده در برنامه قرص، دارای ثبت روزانه"_s},
        {"predicted and fertile",
         CycleCalendarDay{.date = date,
                          .isPredictedPeriod = true,
                          .fertilityLikelihood = CycleFertilityLikelihood::peakEstimate,
                          .isEstimatedOvulation = true,
                          .observedFertilitySignal = CycleObservedFertilitySignal::positiveLh},
         false,
         false,
         true,
         1,
         true,
         {u"peak"_s, u"ovulation"_s},
         u"روز ۵، پریود تخمینی، بیشترین احتمال تخمینی بارداری، بازه احتمالی تخمک\u200cگذاری، تست تخمک\u200cگذاری مثبت"_s},
        {"placebo",
         CycleCalendarDay{.date = date, .pillTimelineState = CyclePillTimelineState::placebo},
         false,
         false,
         false,
         1,
         false,
         {u"medication"_s},
         u"روز ۵، روز قرص غیرفعال"_s},
        {"active",
         CycleCalendarDay{.date = date, .pillTimelineState = CyclePillTimelineState::activeHormone},
         false,
         false,
         false,
         1,
         false,
         {u"medication"_s},
         u"روز ۵، روز مصرف قرص فعال"_s},
        {"hormone free",
         CycleCalendarDay{.date = date, .pillTimelineState = CyclePillTimelineState::hormoneFree},
         false,
         false,
         false,
         1,
         false,
         {u"pause"_s},
         u"روز ۵، فاصله بین بسته\u200cها"_s},
        {"after the end",
         CycleCalendarDay{.date = date, .pillTimelineState = CyclePillTimelineState::afterEnd},
         false,
         false,
         false,
         1,
         false,
         {},
         u"روز ۵"_s},
    };
    for (const Case &c : cases) {
        // All rows run inside one test, so without the name a failure would not tell which row
        // broke.
        SCOPED_TRACE(c.name);
        CycleCalendarDayTile tile(5, c.selected, c.today, c.day);
        const CycleCalendarDayTile::Look look = tile.look();
        // Only the presence of a fill is compared here; which fill wins is settled after the loop.
        // The observed and the predicted row are filled without being selected, and of the two
        // only the predicted one has a dashed border.
        EXPECT_EQ(look.fill.has_value(), c.filled);
        EXPECT_DOUBLE_EQ(look.borderWidth, c.borderWidth);
        EXPECT_EQ(look.dashed, c.dashed);
        EXPECT_EQ(look.marks, c.marks);
        EXPECT_EQ(tile.accessibleName(), c.label);
    }
    // Today's border over an observed fill: the period's fill wins over the selection's.
    CycleCalendarDayTile selected(5, true, true, CycleCalendarDay{.date = date});
    // The flags equal those of the tile above, so the observed period is the only difference. A
    // changed fill can come only from it, and the equal border shows that it leaves the border of
    // today alone.
    CycleCalendarDayTile observed(5, true, true, CycleCalendarDay{.date = date, .isObservedPeriod = true});
    EXPECT_NE(selected.look().fill, observed.look().fill);
    EXPECT_EQ(selected.look().border, observed.look().border);
    // Qt reads a dash pattern in multiples of the pen width, so with a pen 1.4 wide these values
    // draw dashes of 4.5 and gaps of 3.
    EXPECT_EQ(CycleCalendarDayTile::dashPattern(), (QList<qreal>{4.5 / 1.4, 3 / 1.4}));
}

// The recorded period comes first and the daily log last in both lists spelled out here; the flags
// decide what stands between them. The first flag alone adds the predicted period, while the
// second and third together add the pill plan and no estimate.
TEST(CycleCalendarLegendItems, FollowWhatIsShown)
{
    const QString observed = u"پریود ثبت\u200cشده"_s;
    const QString logged = u"دارای ثبت روزانه"_s;
    EXPECT_EQ(CycleCalendarLegend(false, true, true).labels(), (QStringList{observed, u"برنامه قرص"_s, logged}));
    EXPECT_EQ(CycleCalendarLegend(true, false, false).labels(), (QStringList{observed, u"پریود تخمینی"_s, logged}));
    EXPECT_EQ(CycleCalendarLegend(true, true, false).labels().size(), 6);
}

TEST(CycleMonthGrid, SaturdayFirstWithLeadingBlanksAndNoNeighbouringDays)
{
    // Farvardin 1404 starts on a Friday: six blanks, 31 days.
    const DateTime first = calendarJalali(1404, 1, 1);
    // The anchor is the 10th, yet the grid must begin at the 1st: any day of a month stands for
    // the whole month.
    CycleMonthCalendar grid(calendarJalali(1404, 1, 10), CycleCalendarSystem::persian, first, first, {}, {});
    EXPECT_EQ(grid.leadingBlanks(), 6);
    ASSERT_EQ(grid.tiles().size(), 31);
    int row = 0, column = 0, span = 0;
    // Columns count from 0 at Saturday, which puts Friday in column 6, right after the six blanks.
    // The first day sits in row 1, not row 0. Both spans are written to the same variable because
    // neither is checked.
    grid.grid()->getItemPosition(grid.grid()->indexOf(grid.tiles().front()), &row, &column, &span, &span);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 6);
    EXPECT_TRUE(grid.tiles().front()->isToday());
    // The last tile is the 31st itself, so no day of the following month fills up the final row.
    EXPECT_EQ(grid.tiles().back()->dayNumber(), 31);
}

class CycleCalendarViewTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed. Events still queued by a closed view are
    // delivered while the machine and the section list exist; without the extra turns they could
    // arrive after both are gone.
    ~CycleCalendarViewTest() override { testing::pumpTurns(5, 5); }

    // Gives a test a view that has finished its opening traffic. The state is set before the view
    // is built, so the view starts from it and not from the default of the machine.
    std::unique_ptr<CycleCalendarView> open(CycleTrackingState state)
    {
        machine->set(std::move(state));
        auto view = std::make_unique<CycleCalendarView>(machine, [this](CycleSection s) { sections.push_back(s); });
        // A new view asks for the days of its month by itself, and the request arrives only after
        // some turns of the event loop. Waiting for it here keeps it from landing later among the
        // events a test counts.
        testing::pumpUntil([&] { return machine->sent<CycleCalendarRangeRequested>() > 0; });
        // From here on the list holds only what the test itself causes, which is why tests can use
        // fixed indexes and exact counts.
        machine->events.clear();
        return view;
    }
    // Searches from the newest event back, so an older event of the same type does not hide the
    // latest. Throws if none was sent, which fails the test. The reference points into the event
    // list, so read it before the list is cleared or grows.
    template <typename E>
    const E &lastSent() const
    {
        for (auto it = machine->events.rbegin(); it != machine->events.rend(); ++it) {
            if (std::holds_alternative<E>(*it))
                return std::get<E>(*it);
        }
        throw std::runtime_error("not sent");
    }

    // Shared with the view and also held here, so a test can still read what was sent after the
    // view is destroyed.
    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
    std::vector<CycleSection> sections;
};

TEST_F(CycleCalendarViewTest, NextFromEsfandSelectsFarvardinAndAsksForItsDays_TodayReturns)
{
    CycleTrackingState state = loadedCycleState(false);
    state.today = calendarJalali(1403, 12, 20);
    state.selectedDate = calendarJalali(1403, 12, 20);
    auto view = open(state);
    view->nextButton()->click();
    // A click does not send at once, so the test waits for both events before it looks at them.
    // The exact count that follows then shows that nothing more came with them.
    testing::pumpUntil([&] { return machine->events.size() >= 2; });
    ASSERT_EQ(machine->events.size(), 2U);
    // The selected day moves to the 1st of the new month, not to the 20th. It is sent before the
    // range, and the indexes hold that order.
    EXPECT_EQ(std::get<CycleTrackingDateChanged>(machine->events[0]).date, calendarJalali(1404, 1, 1));
    const auto &range = std::get<CycleCalendarRangeRequested>(machine->events[1]);
    EXPECT_EQ(range.start, calendarJalali(1404, 1, 1));
    EXPECT_EQ(range.end, calendarJalali(1404, 1, 31));
    EXPECT_EQ(view->monthGrid()->tiles().size(), 31);

    view->nextButton()->click();
    // Waits until the second click has sent its own pair, four events in all, before clearing. A
    // late event would otherwise be counted towards the press on today below.
    testing::pumpUntil([&] { return machine->events.size() >= 4; });
    machine->events.clear();
    view->todayButton()->click();
    testing::pumpUntil([&] { return machine->events.size() >= 2; });
    EXPECT_EQ(lastSent<CycleTrackingDateChanged>().date, calendarJalali(1403, 12, 20));
    EXPECT_EQ(lastSent<CycleCalendarRangeRequested>().start, calendarJalali(1403, 12, 1));
    // 1403 is a leap year in the Persian calendar, so Esfand has 30 days where it usually has 29.
    // A fixed month length would miss the last day here.
    EXPECT_EQ(lastSent<CycleCalendarRangeRequested>().end, calendarJalali(1403, 12, 30));

    // A tapped day is sent; the month stays.
    machine->events.clear();
    // Tiles count from 0 and hold no blanks, so index 4 is the 5th of the month.
    view->monthGrid()->tiles()[4]->click();
    testing::pumpUntil([&] { return !machine->events.empty(); });
    EXPECT_EQ(lastSent<CycleTrackingDateChanged>().date, calendarJalali(1403, 12, 5));
    EXPECT_EQ(view->monthAnchor(), calendarJalali(1403, 12, 20));
}

// Another month cross-fades its title (190 ms) and its grid (260 ms); a new state of the same month
// is drawn in place; under reduced motion the new month is there at once.
TEST_F(CycleCalendarViewTest, AnotherMonthCrossFadesTitleAndGrid_TheSameMonthStaysInPlace)
{
    // The motion policy is static and outlives this test, so it is detached from the real
    // application state here and attached again at the end. Otherwise the focus of the test window
    // could decide whether the fades run.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        const CycleTrackingState state = loadedCycleState(false);
        auto view = open(state);
        view->resize(700, 1400);
        view->show();
        testing::pumpTurns(5, 3);
        AppCrossFadeStack *title = view->monthTitleSwitch()->stack();
        AppCrossFadeStack *grid = view->monthGridSwitch()->stack();

        // Setting an equal state must not start a fade: nothing is leaving, and the switch still
        // holds the grid that the view reports as current.
        machine->set(state);
        EXPECT_EQ(title->leavingCount() + grid->leavingCount(), 0) << "the same month is redrawn in place";
        EXPECT_EQ(view->monthGridSwitch()->child(), view->monthGrid());

        const QString before = view->monthTitle()->text();
        view->nextButton()->click();
        // No turn of the event loop lies between the click and this check, so the title must
        // change within the click itself, before the machine has answered.
        EXPECT_NE(view->monthTitle()->text(), before);
        if (reduced) {
            EXPECT_EQ(title->leavingCount() + grid->leavingCount(), 0);
            EXPECT_EQ(view->monthGridSwitch()->child(), view->monthGrid());
            continue;
        }
        ASSERT_EQ(title->leavingCount(), 1);
        ASSERT_EQ(grid->leavingCount(), 1);
        EXPECT_EQ(title->enteringDriver()->animation()->duration(), 190);
        EXPECT_EQ(grid->enteringDriver()->animation()->duration(), 260);
        // 128 of 260 ms is 0.49 of the way, close enough to one half for the tolerance of 0.05.
        // The old grid must be near one half as well, which shows the two fades running against
        // each other.
        testing::advanceAnimations(128ms, 8ms);
        EXPECT_NEAR(grid->enteringDriver()->value(), 0.5, 0.05);
        EXPECT_NEAR(grid->leavingDrivers().front()->value(), 0.5, 0.05);
        // A state that arrives mid-fade keeps the fade going.
        machine->set(state);
        EXPECT_EQ(grid->leavingCount(), 1);
        // Together with the first step 328 ms have passed, more than the longer fade of 260 ms, so
        // both the title and the grid must have dropped what was leaving.
        testing::advanceAnimations(200ms);
        EXPECT_EQ(title->leavingCount() + grid->leavingCount(), 0);
        EXPECT_DOUBLE_EQ(grid->enteringDriver()->value(), 1.0);
        EXPECT_EQ(view->monthGridSwitch()->child(), view->monthGrid());
        view.reset();
        // The click above sends a range request. Left in the list, it would end the wait in the
        // next opening before the new view has sent its own.
        machine->events.clear();
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(CycleCalendarViewTest, LeavingWithAFutureDayReturnsToToday_APastDayStays)
{
    for (const int offset : {3, -3, 0}) {
        SCOPED_TRACE(offset);
        CycleTrackingState state = loadedCycleState(false);
        // The offsets give 18, 12 and 15 June. The last is today itself, which marks the border:
        // only a day strictly after today is sent back.
        state.selectedDate = DateTime::local(2025, 6, 15 + offset);
        auto view = open(state);
        // Destroying the view is how the user leaves the page in this test. The correction may
        // still be queued at that point, so some turns must run before the events are counted.
        view.reset();
        testing::pumpTurns(5, 5);
        EXPECT_EQ(machine->sent<CycleTrackingDateChanged>(), offset > 0 ? 1 : 0);
        machine->events.clear();
    }
}

TEST_F(CycleCalendarViewTest, PillPregnancyOrPredictionsOff_HideEveryEstimate)
{
    const CyclePrediction prediction(CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {},
                                     DateTime::local(2025, 5, 20), 3, 4,
                                     {.mostLikelyNextPeriodStart = DateTime::local(2025, 6, 16),
                                      .nextPeriodWindowStart = DateTime::local(2025, 6, 15),
                                      .nextPeriodWindowEnd = DateTime::local(2025, 6, 18)});
    struct Case {
        const char *name;
        bool pill;
        bool pregnancy;
        bool predictions;
        bool estimated;
    };
    const Case cases[] = {
        {"shown", false, false, true, true},
        {"pill", true, false, true, false},
        {"pregnancy", false, true, true, false},
        {"off", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CycleTrackingState state = loadedCycleState(false);
        // The settings are changed by taking out a copy of the fields, altering it and building a
        // new object from it.
        CycleSettings::Fields fields = state.settings->fields();
        fields.showPredictions = c.predictions;
        if (c.pill)
            fields.pillPlan =
                CycleContraceptivePillPlan({.displayName = u"pill"_s, .startedOn = DateTime::local(2025, 6, 1)});
        state.settings = CycleSettings(fields);
        if (c.pregnancy)
            state.profile = CycleProfile({.id = u"u1"_s,
                                          .userId = u"u1"_s,
                                          .mode = CycleTrackingMode::pregnancy,
                                          .pregnancyStartedOn = DateTime::local(2025, 5, 1),
                                          .createdAt = DateTime::local(2025, 1, 1),
                                          .updatedAt = DateTime::local(2025, 1, 1)});
        state.prediction = prediction;
        // The 16th is the most likely start and lies inside the predicted window of 15 to 18 June,
        // so an estimate that is not hidden must show on the selected day.
        state.selectedDate = DateTime::local(2025, 6, 16);
        auto view = open(state);
        EXPECT_EQ(view->legend()->labels().contains(u"پریود تخمینی"_s), c.estimated);
        if (c.estimated) {
            EXPECT_EQ(view->selectedDayTexts(), QStringList{u"پریود تخمینی"_s});
        } else if (!c.pill) {
            // With the estimate hidden the day must read as one without any record. The pill row
            // is left out of this check, and only the legend is compared for it.
            EXPECT_EQ(view->selectedDayTexts(), QStringList{CycleCalendarView::noStateRecordedText});
        }
        EXPECT_EQ(view->suppressedNotice(), nullptr);
        // The selected day lies after today: no way to log it.
        EXPECT_EQ(view->openDayButton(), nullptr);
    }
}

TEST_F(CycleCalendarViewTest, BusyDisablesTheSwitchOnly_TheCardOpensToday)
{
    CycleTrackingState state = loadedCycleState(false);
    state.status = CycleTrackingStatus::saving;
    auto view = open(state);
    EXPECT_FALSE(view->calendarSwitch()->isEnabled());
    EXPECT_TRUE(view->nextButton()->isEnabled());
    EXPECT_TRUE(view->todayButton()->isEnabled());
    EXPECT_TRUE(view->monthGrid()->tiles().front()->isEnabled());
    ASSERT_NE(view->openDayButton(), nullptr);
    view->openDayButton()->click();
    testing::pumpTurns(5, 5);
    EXPECT_EQ(sections, std::vector<CycleSection>{CycleSection::today});
    // Opening the selected day goes through the section callback alone: the day is already the
    // selected one, so the machine has nothing to be told.
    EXPECT_TRUE(machine->events.empty());

    // Another calendar: the change, then the month of the selected day in that calendar.
    state.status = CycleTrackingStatus::ready;
    // The switch is disabled while saving, so the state returns to ready before another calendar
    // is chosen.
    machine->set(state);
    view->chooseCalendar(CycleCalendarSystem::gregorian);
    testing::pumpUntil([&] { return machine->sent<CycleCalendarRangeRequested>() > 0; });
    EXPECT_EQ(std::get<CycleCalendarSystemChanged>(machine->events.front()).calendarSystem,
              CycleCalendarSystem::gregorian);
    // The bounds are those of June as a whole. Khordad 1404 runs from 22 May to 21 June, so a
    // range still cut by the Persian month would fail at both ends.
    EXPECT_EQ(lastSent<CycleCalendarRangeRequested>().start, DateTime::local(2025, 6, 1));
    EXPECT_EQ(lastSent<CycleCalendarRangeRequested>().end, DateTime::local(2025, 6, 30));
}

// "مشاهده و ثبت این روز" stands at the end of the line: the left edge of its card under right-to-left.
TEST_F(CycleCalendarViewTest, TheOpenDayButtonStandsAtTheLineEnd)
{
    auto view = open(loadedCycleState(false));
    ASSERT_EQ(view->layoutDirection(), Qt::RightToLeft);
    // Lets Qt lay the view out as if shown, without putting a window on the screen; the positions
    // below need a finished layout.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(700, 1600);
    view->show();
    testing::pumpTurns(30, 20);
    auto *card = view->findChild<QWidget *>(u"cycle-selected-day"_s);
    ASSERT_NE(card, nullptr);
    AppButton *button = view->openDayButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label(), CycleCalendarView::openDayLabel);
    EXPECT_EQ(button->iconName().value_or(QString()), u"edit_note_rounded"_s);
    // The button may sit several widgets deep, so its corner is mapped into the coordinates of the
    // card before the two are compared.
    const QRect shown(button->mapTo(card, QPoint(0, 0)), button->size());
    // The width is checked as well as the place, since a button stretched over the line would also
    // touch the left edge.
    EXPECT_LT(shown.width(), card->width() / 2);
    EXPECT_LT(shown.right(), card->width() / 2);
}

} // namespace
} // namespace vevuvi
