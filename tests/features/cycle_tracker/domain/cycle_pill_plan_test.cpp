// The pill pack's day arithmetic, its breaks and its checks, and the day logs of a range.
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include "core/errors/core_error.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "support/expect_throws.h"
#include "support/no_cycles_repository.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;
using Fields = CycleContraceptivePillPlan::Fields;

// Offsets count from 1 March 2026, the start that fields21Plus7() sets. Outside March they rely on
// DateTime::local carrying the surplus over: day(-1) asks for 0 March and means 28 February,
// day(40) asks for 41 March and means 10 April.
DateTime day(int offset, int hour = 0)
{
    return DateTime::local(2026, 3, 1 + offset, hour);
}

// Only the name and the start are set. The 21 hormone days, the 7 pill-free days and the cyclic
// kind come from the defaults of Fields, so the numbers expected below move if those defaults do.
Fields fields21Plus7()
{
    return Fields{.displayName = u"LD"_s, .startedOn = day(0)};
}

// The change runs on the fields before the constructor checks them, so a change that breaks a rule
// throws out of this helper. An empty function, as in the table rows with empty braces, leaves the
// 21 + 7 pack as it is.
CycleContraceptivePillPlan plan(const std::function<void(Fields &)> &change = {})
{
    Fields fields = fields21Plus7();
    if (change)
        change(fields);
    return CycleContraceptivePillPlan(std::move(fields));
}

TEST(CyclePillPlan, ACyclicPackCountsItsDaysAndItsBreak)
{
    const CycleContraceptivePillPlan pack = plan();
    struct Case {
        int offset;
        std::optional<int> regimenDay;
        CyclePillTimelineState state;
        std::optional<int> pill;
        std::optional<int> inactiveDay;
    };
    // The rows sit on both sides of each edge. Offset 20 is regimen day 21, the last pill; offset
    // 21 is day 22, so inactive day 22 - 21 = 1; offset 28 wraps, as 28 mod 28 = 0, back to day 1.
    const Case cases[] = {
        {-1, std::nullopt, CyclePillTimelineState::beforeStart, std::nullopt, std::nullopt},
        {0, 1, CyclePillTimelineState::activeHormone, 1, std::nullopt},
        {20, 21, CyclePillTimelineState::activeHormone, 21, std::nullopt},
        {21, 22, CyclePillTimelineState::hormoneFree, std::nullopt, 1},
        {27, 28, CyclePillTimelineState::hormoneFree, std::nullopt, 7},
        {28, 1, CyclePillTimelineState::activeHormone, 1, std::nullopt},
    };
    for (const Case &c : cases) {
        // Any time of the day counts as that day, across the spring clock change too.
        const DateTime date = day(c.offset, 23);
        // At 23:00 the first row is one hour before the start. Whole 24-hour spans cut toward zero
        // would make that day 0; counting calendar days keeps it before the start.
        EXPECT_EQ(pack.regimenDayOn(date), c.regimenDay) << c.offset;
        EXPECT_EQ(pack.stateOn(date), c.state) << c.offset;
        EXPECT_EQ(pack.activePillNumberOn(date), c.pill) << c.offset;
        EXPECT_EQ(pack.inactiveDayNumberOn(date), c.inactiveDay) << c.offset;
    }
    // Placebo pills change the name of the state, not the count: offset 23 is regimen day 24, the
    // third after the 21 hormone days.
    const CycleContraceptivePillPlan placebo =
        plan([](Fields &f) { f.inactiveDayMode = CyclePillInactiveDayMode::placeboPills; });
    EXPECT_EQ(placebo.stateOn(day(21)), CyclePillTimelineState::placebo);
    EXPECT_EQ(placebo.inactiveDayNumberOn(day(23)), 3);
}

TEST(CyclePillPlan, AContinuousPackCountsThroughPacks)
{
    // inactiveDays has to go to 0 together with the kind, because the constructor refuses a
    // continuous plan that keeps the default break.
    const CycleContraceptivePillPlan continuous = plan([](Fields &f) {
        f.regimenKind = CyclePillRegimenKind::continuous;
        f.activeHormoneDays = 28;
        f.inactiveDays = 0;
    });
    EXPECT_TRUE(continuous.isContinuous());
    // The two counters part here. The regimen day runs on without wrapping, 40 + 1 = 41, while the
    // pill number restarts with each pack of 28: 40 mod 28 = 12, so pill 13.
    EXPECT_EQ(continuous.regimenDayOn(day(40)), 41);
    EXPECT_EQ(continuous.activePillNumberOn(day(40)), 13);
    EXPECT_EQ(continuous.stateOn(day(40)), CyclePillTimelineState::activeHormone);
    EXPECT_EQ(continuous.inactiveWindowOnOrAfter(day(3)), std::nullopt);

    // A cyclic plan without pill-free days is continuous as well.
    const CycleContraceptivePillPlan noBreak = plan([](Fields &f) { f.inactiveDays = 0; });
    EXPECT_TRUE(noBreak.isContinuous());
    EXPECT_EQ(noBreak.stateOn(day(25)), CyclePillTimelineState::activeHormone);
    // The pack is now 21 days long with no gap after it: 25 mod 21 = 4, so the fifth pill of the
    // second pack.
    EXPECT_EQ(noBreak.activePillNumberOn(day(25)), 5);
    EXPECT_EQ(noBreak.inactiveWindowOnOrAfter(day(3)), std::nullopt);
}

TEST(CyclePillPlan, ActiveFromItsStartToItsEnd_BeforeItsStop)
{
    // The end is given at 15:00 and kept as its day. It is inclusive: the plan still runs at 22:00
    // on day 24 and is over on day 25.
    const CycleContraceptivePillPlan ending = plan([](Fields &f) { f.endsOn = day(24, 15); });
    EXPECT_EQ(ending.endsOn(), day(24));
    EXPECT_TRUE(ending.activeOn(day(24, 22)));
    EXPECT_FALSE(ending.activeOn(day(25)));
    EXPECT_EQ(ending.stateOn(day(25)), CyclePillTimelineState::afterEnd);

    // The stop is exclusive where the end is inclusive: stopped on day 23, the plan is last active
    // on 22, though its end would allow 23 and 24.
    const CycleContraceptivePillPlan stopped = plan([](Fields &f) {
        f.endsOn = day(24);
        f.stoppedOn = day(23);
    });
    EXPECT_TRUE(stopped.activeOn(day(22)));
    EXPECT_FALSE(stopped.activeOn(day(23)));
    // Stopped wins over ended.
    EXPECT_EQ(stopped.stateOn(day(26)), CyclePillTimelineState::stopped);
    EXPECT_EQ(stopped.regimenDayOn(day(23)), std::nullopt);

    // The bounds differ most on the start day: a stop there leaves no active day at all, an end
    // there leaves exactly one.
    EXPECT_FALSE(plan([](Fields &f) { f.stoppedOn = day(0); }).activeOn(day(0)));
    const CycleContraceptivePillPlan oneDay = plan([](Fields &f) { f.endsOn = day(0); });
    EXPECT_TRUE(oneDay.activeOn(day(0)));
    EXPECT_FALSE(oneDay.activeOn(day(1)));
}

TEST(CyclePillPlan, TheBreakOnOrAfterADay)
{
    using Window = std::optional<std::pair<int, int>>;
    // Numbers are offsets for day(). A window includes both its first and its last day.
    struct Case {
        const char *name;
        std::function<void(Fields &)> change;
        int from;
        Window window;
    };
    // Breaks repeat every 28 days, so the second runs from 21 + 28 = 49 to 55. Asked inside a
    // break, the answer is the whole break, even where it began before the asked day. An end on
    // day 24 stays in the window, a stop on 23 cuts it to 22, and a stop on 21 leaves no day and
    // so no window.
    const Case cases[] = {
        {"from the start", {}, 0, std::pair(21, 27)},
        {"inside the break", {}, 27, std::pair(21, 27)},
        {"after it, the next one", {}, 28, std::pair(49, 55)},
        {"before the start", {}, -5, std::pair(21, 27)},
        {"cut at the end", [](Fields &f) { f.endsOn = day(24); }, 0, std::pair(21, 24)},
        {"ended before the break", [](Fields &f) { f.endsOn = day(20); }, 0, std::nullopt},
        {"after the end", [](Fields &f) { f.endsOn = day(30); }, 31, std::nullopt},
        {"cut before the stop", [](Fields &f) { f.stoppedOn = day(23); }, 0, std::pair(21, 22)},
        {"stopped on its first day", [](Fields &f) { f.stoppedOn = day(21); }, 0, std::nullopt},
        {"asked after the stop", [](Fields &f) { f.stoppedOn = day(10); }, 12, std::nullopt},
    };
    for (const Case &c : cases) {
        const CycleContraceptivePillPlan pack = plan(c.change);
        // Asked at 18:00, while the expected bounds are midnights: the hour must neither reach the
        // result nor push a question on the last break day to the next pack.
        const std::optional<CyclePillWindow> window = pack.inactiveWindowOnOrAfter(day(c.from, 18));
        // A fatal check, since the block below reads c.window whenever a window came back.
        ASSERT_EQ(window.has_value(), c.window.has_value()) << c.name;
        if (window) {
            EXPECT_EQ(window->start, day(c.window->first)) << c.name;
            EXPECT_EQ(window->end, day(c.window->second)) << c.name;
        }
    }
}

TEST(CyclePillPlan, TheBreakStaysOnItsCalendarDaysAcrossClockChanges)
{
    // Started in Tehran's old summer time: the break of the pack across September starts at midnight.
    const CycleContraceptivePillPlan pack(Fields{.displayName = u"LD"_s, .startedOn = DateTime::local(2021, 9, 1)});
    // 29 September is offset 28, the first day of the second pack, so the first break is already
    // over.
    const std::optional<CyclePillWindow> window = pack.inactiveWindowOnOrAfter(DateTime::local(2021, 9, 29));
    ASSERT_TRUE(window);
    // The second break starts 49 days after 1 September: 50 September carries over to 20 October,
    // and 56 to the 26th. Where summer time ends in between, 49 times 24 hours would land at 23:00
    // on the 19th, so the days have to be added on the calendar.
    EXPECT_EQ(window->start, DateTime::local(2021, 9, 50));
    EXPECT_EQ(window->end, DateTime::local(2021, 9, 56));
}

TEST(CyclePillPlan, ABadPlanNamesItsFirstFailingField)
{
    struct Case {
        const char *name;
        std::function<void(Fields &)> change;
        QString field;
        // Picks the expected type: true for a RangeError, whose message starts with the field,
        // false for an ArgumentError, whose name() is the field.
        bool range;
    };
    const Case cases[] = {
        {"blank name", [](Fields &f) { f.displayName = u"  "_s; }, u"displayName"_s, false},
        {"not a pill, before the days",
         [](Fields &f) {
             // Two fields are wrong at once, so the expected name pins the order of the checks:
             // the method comes before the day counts.
             f.method = CycleContraceptionMethod::patch;
             f.activeHormoneDays = 0;
         },
         u"method"_s, false},
        {"no active day", [](Fields &f) { f.activeHormoneDays = 0; }, u"activeHormoneDays"_s, true},
        {"a year and a day", [](Fields &f) { f.activeHormoneDays = 366; }, u"activeHormoneDays"_s, true},
        {"too long a break", [](Fields &f) { f.inactiveDays = 91; }, u"inactiveDays"_s, true},
        {"hour 24", [](Fields &f) { f.reminderHour = 24; }, u"reminderHour"_s, true},
        {"minute 60", [](Fields &f) { f.reminderMinute = 60; }, u"reminderMinute"_s, true},
        {"ends before it starts", [](Fields &f) { f.endsOn = day(-1); }, u"endsOn"_s, false},
        {"stopped before it starts", [](Fields &f) { f.stoppedOn = day(-1); }, u"stoppedOn"_s, false},
    };
    for (const Case &c : cases) {
        Fields fields = fields21Plus7();
        c.change(fields);
        try {
            // Built only for its throw. ADD_FAILURE records an accepted row and carries on, so the
            // remaining rows still run.
            CycleContraceptivePillPlan{fields};
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const RangeError &error) {
            EXPECT_TRUE(c.range) << c.name;
            EXPECT_TRUE(error.message().startsWith(c.field)) << c.name << ": " << error.toString().toStdString();
        } catch (const ArgumentError &error) {
            EXPECT_FALSE(c.range) << c.name;
            EXPECT_EQ(error.name(), c.field) << c.name;
        }
    }
    // Here the kind and the day count are each valid alone and only the pair clashes: the default
    // 7 inactive days under a continuous kind. The error goes to inactiveDays, the field to
    // correct.
    const auto continuous = testing::expectThrows<ArgumentError>([] {
        Fields fields = fields21Plus7();
        fields.regimenKind = CyclePillRegimenKind::continuous;
        CycleContraceptivePillPlan{fields};
    });
    EXPECT_EQ(continuous.name(), u"inactiveDays"_s);
    EXPECT_EQ(continuous.message(), u"Continuous regimens cannot contain inactive days."_s);
}

TEST(CyclePillPlan, TheNextPackStartAndTheDaysADoseIsDue)
{
    // A 21 + 7 pack from 1 March 2026 (day 0).
    struct Case {
        const char *name;
        std::function<void(Fields &)> change;
        int from;
        std::optional<int> start;
    };
    // Packs start at 0, 28, 56 and so on, and the asked day itself counts. A start is dropped when
    // the plan no longer runs on it: an end on 27 rules out 28, an end on 28 keeps it. A
    // continuous plan reports no pack start, though its pill numbers do restart.
    const Case cases[] = {
        {"before the start", {}, -9, 0},
        {"on the start", {}, 0, 0},
        {"the day after", {}, 1, 28},
        {"on the next start", {}, 28, 28},
        {"stopped before the next pack", [](Fields &f) { f.stoppedOn = day(19); }, 1, std::nullopt},
        {"asked after the stop", [](Fields &f) { f.stoppedOn = day(40); }, 45, std::nullopt},
        {"ended before the next pack", [](Fields &f) { f.endsOn = day(27); }, 1, std::nullopt},
        {"ended on the next pack", [](Fields &f) { f.endsOn = day(28); }, 1, 28},
        {"continuous",
         [](Fields &f) {
             f.regimenKind = CyclePillRegimenKind::continuous;
             f.inactiveDays = 0;
         },
         1, std::nullopt},
    };
    for (const Case &c : cases) {
        // Asked at 15:00, the row on the start still gets day 0 at midnight, so the comparison is
        // by day and not by instant.
        const std::optional<DateTime> start = plan(c.change).nextPackStartOnOrAfter(day(c.from, 15));
        EXPECT_EQ(start, c.start ? std::optional(day(*c.start)) : std::nullopt) << c.name;
    }

    // Both packs have the same break; whether a dose is due in it depends on the mode. Before the
    // start none is due, even with placebos.
    const CycleContraceptivePillPlan pillFree = plan();
    const CycleContraceptivePillPlan placebo =
        plan([](Fields &f) { f.inactiveDayMode = CyclePillInactiveDayMode::placeboPills; });
    EXPECT_TRUE(pillFree.doseExpectedOn(day(20)));
    EXPECT_FALSE(pillFree.doseExpectedOn(day(21)));
    EXPECT_TRUE(placebo.doseExpectedOn(day(21)));
    EXPECT_FALSE(placebo.doseExpectedOn(day(-1)));
}

TEST(CyclePillPlan, ACopyClearsItsDaysOnlyWhenAsked)
{
    const CycleContraceptivePillPlan stopped = plan([](Fields &f) {
        f.endsOn = day(90);
        f.stoppedOn = day(30);
        f.medicationId = u"m1"_s;
    });
    // copyWith() must tell a field left out from one given as empty: here the stop is left out and
    // stays, in the next copy it is given as nullopt and is cleared, with the end untouched.
    const CycleContraceptivePillPlan kept = stopped.copyWith({.reminderMode = CyclePillReminderMode::alarm});
    EXPECT_EQ(kept.stoppedOn(), day(30));
    EXPECT_EQ(kept.endsOn(), day(90));
    EXPECT_EQ(kept.medicationId(), u"m1"_s);
    EXPECT_EQ(kept.reminderMode(), CyclePillReminderMode::alarm);
    const CycleContraceptivePillPlan resumed = stopped.copyWith({.stoppedOn = std::nullopt});
    EXPECT_EQ(resumed.stoppedOn(), std::nullopt);
    EXPECT_EQ(resumed.endsOn(), day(90));
    // A copy is checked like a new plan, so an end before the start is refused here as well.
    EXPECT_THROW(stopped.copyWith({.endsOn = day(-1)}), ArgumentError);
}

// Answers the per-user reads only. The range form of getDayLogs() is the base class's own and is
// what gets tested; the using line brings it back into view, as overriding one overload hides the
// others.
class LoggedDays final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;

    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>{}; }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>(logs); }

    QList<CycleDayLog> logs;
};

CycleDayLog loggedOn(const QString &id, const DateTime &date)
{
    return CycleDayLog({.id = id, .userId = u"u1"_s, .date = date});
}

TEST(CycleDayLogs, ARangeKeepsItsDaysBothEndsIncluded_OldestFirst)
{
    LoggedDays repository;
    repository.logs = {loggedOn(u"5"_s, day(5, 20)), loggedOn(u"2"_s, day(2)), loggedOn(u"1"_s, day(1, 23)),
                       loggedOn(u"6"_s, day(6))};
    // The range runs from day 2 at 12:00 to day 5 at 01:00. Log 2, at midnight, lies before the
    // first instant and log 5, at 20:00, after the last, yet both belong because whole days are
    // compared. The list above is out of order, so the sorting shows too.
    const QList<CycleDayLog> logs = wait(repository.getDayLogs(u"u1"_s, day(2, 12), day(5, 1)));
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs[0].id(), u"2"_s);
    EXPECT_EQ(logs[1].id(), u"5"_s);

    EXPECT_THROW(wait(repository.getDayLogs(u"u1"_s, day(3), day(2))), ArgumentError);
}

TEST(CycleDayLogs, EndBeforeStartNamesTheRange_TheLeastFormListsNothing)
{
    testing::NoCyclesRepository repository;
    const auto error =
        testing::expectThrows<ArgumentError>([&] { wait(repository.getDayLogs(u"u1"_s, day(3), day(2))); });
    EXPECT_EQ(error.message(), u"Cycle log range end cannot be before start."_s);
    // The same repository with the ends in order lists nothing, so the error above comes from the
    // range and not from the missing logs.
    EXPECT_TRUE(wait(repository.getDayLogs(u"u1"_s, day(2), day(3))).isEmpty());
    EXPECT_TRUE(wait(repository.getDayLogs(u"u1"_s)).isEmpty());
}

} // namespace
} // namespace vevuvi
