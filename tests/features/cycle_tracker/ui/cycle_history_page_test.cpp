// The history section: the summary and card texts, logs grouped by cycle, the detail sheet, the
// correction it sends, and a page that builds only what it shows and rebuilds only on change.
#include "features/cycle_tracker/ui/cycle_history_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/ui/scripted_cycle_machine.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::loadedCycleState;

const DateTime historyStart = DateTime::local(2025, 1, 1);

// Days are offsets from 1 January 2025, which is day 0, so day 28 is 29 January. This keeps
// lengths and gaps readable as plain differences.
DateTime hd(int days)
{
    return addCalendarDays(historyStart, days);
}

// Start, end and next are day offsets. The end is the last day of the period itself, so 0 to 4
// lasts five days, while next is the first day of the following one, so 0 and 28 are 28 days
// apart.
MenstrualCycle historyCycle(const QString &id, int start, std::optional<int> end, std::optional<int> next,
                            CycleBleedingContext context = CycleBleedingContext::naturalCycle,
                            std::optional<PeriodEndStatus> status = std::nullopt)
{
    // A status that is passed in wins. Without one, an end means ended and no end means ongoing,
    // so a period whose end is unknown has to be asked for explicitly.
    return MenstrualCycle(
        {.id = id,
         .userId = u"u1"_s,
         .startDate = hd(start),
         .periodEndDate = end ? std::optional(hd(*end)) : std::nullopt,
         .periodEndStatus = status ? status : (end ? PeriodEndStatus::ended : PeriodEndStatus::ongoing),
         .nextCycleStartDate = next ? std::optional(hd(*next)) : std::nullopt,
         .bleedingContext = context,
         .createdAt = hd(start),
         .updatedAt = hd(start)});
}

// The id carries the day, so a test can tell from the ids alone which logs landed where. Without a
// cycle id, only the date can tie a log to a cycle.
CycleDayLog historyLog(int day, std::optional<QString> cycleId = std::nullopt, CycleDayObservations observations = {})
{
    return CycleDayLog({.id = u"log-%1"_s.arg(day),
                        .userId = u"u1"_s,
                        .date = hd(day),
                        .cycleId = cycleId,
                        .observations = std::move(observations),
                        .createdAt = hd(day),
                        .updatedAt = hd(day)});
}

TEST(CycleHistoryTexts, SummaryStatusesAndPills)
{
    const QList<MenstrualCycle> three{
        historyCycle(u"a"_s, 0, 4, 28), historyCycle(u"b"_s, 28, 32, 57),
        historyCycle(u"c"_s, 57, std::nullopt, 85, CycleBleedingContext::hormonalRegimen)};
    // All three periods are counted but only two gaps. The third cycle also has a next start, day
    // 85, yet it belongs to the pill regimen, and its distance is not counted as a complete gap.
    EXPECT_EQ(cycleHistorySummaryText(three), u"۳ پریود ذخیره\u200cشده • ۲ فاصله کامل ثبت\u200cشده"_s);

    // The card and the sheet have a column each because their wording differs for hormonal
    // bleeding: the card names the pill plan, while the sheet uses the general period text.
    struct Case {
        const char *name;
        MenstrualCycle cycle;
        QString card;
        QString sheet;
        QStringList pills;
    };
    const Case cases[] = {
        {"ongoing",
         historyCycle(u"o"_s, 0, std::nullopt, std::nullopt),
         u"پریود جاری"_s,
         u"پریود جاری"_s,
         {u"فاصله تا پریود بعدی: در حال تکمیل"_s, u"پایان پریود ثبت نشده"_s}},
        {"complete",
         historyCycle(u"c"_s, 0, 4, 28),
         u"فاصله کامل\u200cشده"_s,
         u"فاصله کامل\u200cشده"_s,
         {u"فاصله تا پریود بعدی: ۲۸ روز"_s, u"پریود: ۵ روز"_s}},
        {"hormonal",
         historyCycle(u"h"_s, 0, 3, std::nullopt, CycleBleedingContext::hormonalRegimen),
         u"خونریزی ثبت\u200cشده در برنامه قرص"_s,
         u"پریود ثبت\u200cشده"_s,
         {u"خونریزی: ۴ روز"_s}},
        {"hormonal ongoing",
         historyCycle(u"ho"_s, 0, std::nullopt, std::nullopt, CycleBleedingContext::hormonalRegimen),
         u"خونریزی جاری در برنامه قرص"_s,
         u"پریود جاری"_s,
         {u"پایان خونریزی ثبت نشده"_s}},
        {"unknown end",
         historyCycle(u"u"_s, 0, std::nullopt, std::nullopt, CycleBleedingContext::naturalCycle,
                      PeriodEndStatus::unknown),
         u"شروع پریود ثبت شده"_s,
         u"شروع پریود ثبت شده"_s,
         {u"فاصله تا پریود بعدی: در حال تکمیل"_s, u"پایان پریود ثبت نشده"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CycleHistoryCard card(c.cycle, {}, CycleCalendarSystem::persian, {});
        EXPECT_EQ(card.status(), c.card);
        // The pills are compared as a whole list, so the hormonal rows also prove that no distance
        // to a next period is shown. The length counts both ends: days 0 to 3 read as four days.
        EXPECT_EQ(card.pills(), c.pills);
        EXPECT_EQ(CycleDetailSheet::statusLabel(c.cycle), c.sheet);
        EXPECT_EQ(card.card()->semanticsLabel()->startsWith(
                      c.cycle.bleedingContext() == CycleBleedingContext::hormonalRegimen ? u"خونریزی "_s : u"پریود "_s),
                  true);
    }
}

TEST(CycleHistoryLogs, GroupedOnceByIdOrSpan)
{
    // The old cycle covers days 0 to 27, since day 28 already starts the new one. The new cycle
    // has no next start and so stays open at its end.
    const QList<MenstrualCycle> cycles{historyCycle(u"new"_s, 28, 32, std::nullopt), historyCycle(u"old"_s, 0, 4, 28)};
    // Day 30 lies in "new" but names "old"; day 27 is the old span's last day; day 28 starts new.
    const QList<CycleDayLog> logs{historyLog(30, u"old"_s), historyLog(27), historyLog(28), historyLog(2),
                                  historyLog(40, u"gone"_s)};
    const auto grouped = groupCycleLogs(cycles, logs);
    QStringList oldIds, newIds;
    for (const CycleDayLog &log : grouped.value(u"old"_s))
        oldIds << log.id();
    for (const CycleDayLog &log : grouped.value(u"new"_s))
        newIds << log.id();
    // The input order is 30, 27, 28, 2, 40, so this also shows that each group comes out sorted by
    // day. The log of day 30 follows the id it names, even though its date falls in the other
    // cycle.
    EXPECT_EQ(oldIds, (QStringList{u"log-2"_s, u"log-27"_s, u"log-30"_s}));
    // Day 40 lies in the open span of the new cycle but names a cycle that is not in the list. It
    // must not fall back to its date, so day 28 stays alone here.
    EXPECT_EQ(newIds, QStringList{u"log-28"_s});
}

TEST(CycleHistoryCorrection, EndStatusFollowsTheRangeAndTheCycle)
{
    const MenstrualCycle ongoing = historyCycle(u"o"_s, 0, std::nullopt, std::nullopt);
    const MenstrualCycle ended = historyCycle(u"e"_s, 0, 4, 28);
    EXPECT_EQ(cyclePeriodCorrection(ended, hd(1), hd(5)).periodEndStatus, PeriodEndStatus::ended);
    // Taking the end away from a period that was over does not make it ongoing again: it is over,
    // but its last day is no longer known. Only a cycle that was ongoing before keeps that status,
    // as the last check shows.
    const CyclePastPeriodUpdated unknown = cyclePeriodCorrection(ended, hd(1), std::nullopt);
    EXPECT_EQ(unknown.periodEndStatus, PeriodEndStatus::unknown);
    EXPECT_FALSE(unknown.endDate.has_value());
    EXPECT_EQ(unknown.cycleId, u"e"_s);
    EXPECT_EQ(cyclePeriodCorrection(ongoing, hd(1), std::nullopt).periodEndStatus, PeriodEndStatus::ongoing);
}

TEST(CycleHistoryDetailSheet, DistinctChips_EditOnlyWithAnEnd)
{
    // Five days carry the same pain and the same two symptoms, which makes five pain entries and
    // ten symptom entries. The sheet must merge them into one chip and two, while still counting
    // five days with a log.
    QList<CycleDayLog> logs;
    for (int day = 0; day < 5; ++day) {
        logs << historyLog(day, std::nullopt,
                           {.pain = {CyclePainEntry{CyclePainLocation::lowerBack, CycleIntensity::mild}},
                            .symptoms = {CycleSymptomEntry{CycleSymptomType::headache, CycleIntensity::mild},
                                         CycleSymptomEntry{CycleSymptomType::fatigue, CycleIntensity::mild}}});
    }
    // Declared before the sheet, whose callback writes to it by reference, so that it outlives the
    // sheet.
    std::vector<std::optional<CycleDetailAction>> closed;
    const CycleDetailSheet sheet(historyCycle(u"e"_s, 0, 4, 28), logs, CycleCalendarSystem::persian,
                                 [&](std::optional<CycleDetailAction> action) { closed.push_back(action); });
    EXPECT_EQ(sheet.symptomChips().size(), 2);
    EXPECT_EQ(sheet.painChips().size(), 1);
    EXPECT_TRUE(sheet.rows().contains(u"روزهای دارای ثبت: ۵"_s));
    ASSERT_NE(sheet.editButton(), nullptr);
    sheet.editButton()->click();
    sheet.closeButton()->click();
    // The close button reports an empty value and not an action, which is how the caller tells a
    // plain close from a request to edit.
    EXPECT_EQ(closed, (std::vector<std::optional<CycleDetailAction>>{CycleDetailAction::editPeriod, std::nullopt}));

    const CycleDetailSheet open(historyCycle(u"o"_s, 0, std::nullopt, std::nullopt), {}, CycleCalendarSystem::persian,
                                {});
    EXPECT_EQ(open.editButton(), nullptr);
    EXPECT_TRUE(open.symptomChips().isEmpty());
}

class CycleHistoryViewTest : public ::testing::Test {
protected:
    // The views are locals of the tests and are gone by now. The turns let what they left queued
    // run while the machine and the section list still exist.
    ~CycleHistoryViewTest() override { testing::pumpTurns(5, 5); }

    std::shared_ptr<testing::ScriptedCycleMachine> machine = std::make_shared<testing::ScriptedCycleMachine>();
    std::vector<CycleSection> sections;
};

TEST_F(CycleHistoryViewTest, EmptyThenCards_RebuildsOnlyOnItsFields_OpensTheStartDay)
{
    CycleTrackingState state = loadedCycleState(false);
    machine->set(state);
    CycleHistoryView view(machine, [this](CycleSection s) { sections.push_back(s); });
    EXPECT_NE(view.emptyCard(), nullptr);
    EXPECT_EQ(view.summary(), nullptr);

    state.cycles = {historyCycle(u"old"_s, 0, 4, 28), historyCycle(u"new"_s, 28, 32, std::nullopt)};
    machine->set(state);
    // The first build happened in the constructor with the empty state, so the new cycles make it
    // two.
    EXPECT_EQ(view.buildCount(), 2);
    EXPECT_EQ(view.emptyCard(), nullptr);
    // The state lists the older cycle first, but the page puts the newest at the top. Row indexes
    // therefore follow the shown order, not the order in the state.
    EXPECT_EQ(view.cycleAt(0).id(), u"new"_s);
    // The same lists again, with another selected day: no rebuild.
    state.selectedDate = hd(3);
    // The whole state is replaced, yet only the selected day differs. The count must stay, or each
    // tap on a day would build every card anew.
    machine->set(state);
    EXPECT_EQ(view.buildCount(), 2);
    state.analyticsLogs = {historyLog(2)};
    machine->set(state);
    EXPECT_EQ(view.buildCount(), 3);

    // Row 1 is the older cycle, so the day sent must be its start, day 0. The event arrives
    // through the event loop, so the end of the task is not enough and the list is polled as well.
    testing::waitFor(view.applyDetailAction(1, CycleDetailAction::openStart));
    testing::pumpUntil([&] { return !machine->events.empty(); });
    ASSERT_EQ(machine->events.size(), 1U);
    EXPECT_EQ(std::get<CycleTrackingDateChanged>(machine->events[0]).date, hd(0));
    EXPECT_EQ(sections, std::vector<CycleSection>{CycleSection::today});
}

TEST_F(CycleHistoryViewTest, TheCorrectionSendsTheNewRange)
{
    CycleTrackingState state = loadedCycleState(false);
    state.cycles = {historyCycle(u"old"_s, 0, 4, 28)};
    machine->set(state);
    CycleHistoryView view(machine, {},
                          [](QWidget *, CycleCalendarSystem,
                             const MenstrualCycle &) -> QCoro::Task<std::optional<CycleHistoryView::PeriodRange>> {
                              // Stands in for the range picker and answers at once, so no dialog
                              // opens. It moves the start to day 1 and gives no end; the stored
                              // period had one, so the status sent must be unknown.
                              co_return CycleHistoryView::PeriodRange{hd(1), std::nullopt};
                          });
    testing::waitFor(view.applyDetailAction(0, CycleDetailAction::editPeriod));
    testing::pumpUntil([&] { return !machine->events.empty(); });
    ASSERT_EQ(machine->events.size(), 1U);
    const auto &sent = std::get<CyclePastPeriodUpdated>(machine->events[0]);
    EXPECT_EQ(sent.startDate, hd(1));
    EXPECT_EQ(sent.periodEndStatus, PeriodEndStatus::unknown);
}

TEST_F(CycleHistoryViewTest, TenYearsBuildOnlyTheFirstScreen)
{
    CycleTrackingState state = loadedCycleState(false);
    // 130 cycles of 28 days make 3640 days, just under ten years. Each one ends where the next
    // begins, so there are no holes between them.
    for (int i = 0; i < 130; ++i)
        state.cycles << historyCycle(u"c%1"_s.arg(i), i * 28, i * 28 + 4, (i + 1) * 28);
    machine->set(state);
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto *view = new CycleHistoryView(machine, {});
    // The scroll area takes ownership of the view, which is why the view is created with new and
    // never deleted here.
    scroll.setWidget(view);
    scroll.resize(390, 700);
    scroll.show();
    testing::pumpTurns(10, 5);
    ASSERT_NE(view->cards(), nullptr);
    // The row count covers all the cycles the page knows, and the built count only the cards that
    // exist as widgets.
    EXPECT_EQ(view->cards()->rowCount(), 130);
    // The lower bound matters too: a page that built nothing at all would pass the upper one.
    EXPECT_GT(view->cards()->builtCount(), 0);
    EXPECT_LT(view->cards()->builtCount(), 20);
}

} // namespace
} // namespace vevuvi
