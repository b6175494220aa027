// The pill pack's day arithmetic and the day logs of a range.
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include "core/errors/core_error.h"
#include "features/cycle_tracker/data/empty_cycle_services.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "support/expect_throws.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

DateTime day(int offset, int hour = 0)
{
    return DateTime::local(2026, 3, 1 + offset, hour);
}

CycleContraceptivePillPlan plan21Plus7()
{
    return CycleContraceptivePillPlan{.displayName = u"LD"_s, .startedOn = day(0)};
}

TEST(CyclePillPlan, ACyclicPackCountsItsDaysAndItsBreak)
{
    CycleContraceptivePillPlan plan = plan21Plus7();
    struct Case {
        int offset;
        std::optional<int> regimenDay;
        CyclePillTimelineState state;
        std::optional<int> pill;
        std::optional<int> inactiveDay;
    };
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
        EXPECT_EQ(plan.regimenDayOn(date), c.regimenDay) << c.offset;
        EXPECT_EQ(plan.stateOn(date), c.state) << c.offset;
        EXPECT_EQ(plan.activePillNumberOn(date), c.pill) << c.offset;
        EXPECT_EQ(plan.inactiveDayNumberOn(date), c.inactiveDay) << c.offset;
    }
    plan.inactiveDayMode = CyclePillInactiveDayMode::placeboPills;
    EXPECT_EQ(plan.stateOn(day(21)), CyclePillTimelineState::placebo);
    EXPECT_EQ(plan.inactiveDayNumberOn(day(23)), 3);
}

TEST(CyclePillPlan, AContinuousPackCountsThroughPacks)
{
    CycleContraceptivePillPlan plan = plan21Plus7();
    plan.regimenKind = CyclePillRegimenKind::continuous;
    plan.activeHormoneDays = 28;
    plan.inactiveDays = 0;
    EXPECT_EQ(plan.regimenDayOn(day(40)), 41);
    EXPECT_EQ(plan.activePillNumberOn(day(40)), 13);
    EXPECT_EQ(plan.stateOn(day(40)), CyclePillTimelineState::activeHormone);

    // A cyclic plan without pill-free days is continuous as well.
    CycleContraceptivePillPlan noBreak = plan21Plus7();
    noBreak.inactiveDays = 0;
    EXPECT_EQ(noBreak.stateOn(day(25)), CyclePillTimelineState::activeHormone);
    EXPECT_EQ(noBreak.activePillNumberOn(day(25)), 5);
}

TEST(CyclePillPlan, ActiveFromItsStartToItsEnd_BeforeItsStop)
{
    CycleContraceptivePillPlan plan = plan21Plus7();
    plan.endsOn = day(24);
    EXPECT_TRUE(plan.activeOn(day(24, 22)));
    EXPECT_FALSE(plan.activeOn(day(25)));
    EXPECT_EQ(plan.stateOn(day(25)), CyclePillTimelineState::afterEnd);

    plan.stoppedOn = day(23);
    EXPECT_TRUE(plan.activeOn(day(22)));
    EXPECT_FALSE(plan.activeOn(day(23)));
    // Stopped wins over ended.
    EXPECT_EQ(plan.stateOn(day(26)), CyclePillTimelineState::stopped);
    EXPECT_EQ(plan.regimenDayOn(day(23)), std::nullopt);

    plan.stoppedOn = day(0);
    EXPECT_FALSE(plan.activeOn(day(0)));
}

class LoggedDays final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;

    QCoro::Task<CycleSettings> getSettings(QString) override { co_return CycleSettings{}; }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>{}; }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>(logs); }

    QList<CycleDayLog> logs;
};

TEST(CycleDayLogs, ARangeKeepsItsDaysBothEndsIncluded_OldestFirst)
{
    LoggedDays repository;
    repository.logs = {CycleDayLog{.date = day(5, 20)}, CycleDayLog{.date = day(2)}, CycleDayLog{.date = day(1, 23)},
                       CycleDayLog{.date = day(6)}};
    const QList<CycleDayLog> logs = wait(repository.getDayLogs(u"u1"_s, day(2, 12), day(5, 1)));
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs[0].date, day(2));
    EXPECT_EQ(logs[1].date, day(5, 20));

    EXPECT_THROW(wait(repository.getDayLogs(u"u1"_s, day(3), day(2))), ArgumentError);
}

TEST(CycleDayLogs, EndBeforeStartNamesTheRange_TheLeastFormListsNothing)
{
    EmptyCycleRepository repository;
    const auto error =
        testing::expectThrows<ArgumentError>([&] { wait(repository.getDayLogs(u"u1"_s, day(3), day(2))); });
    EXPECT_EQ(error.message(), u"Cycle log range end cannot be before start."_s);
    EXPECT_TRUE(wait(repository.getDayLogs(u"u1"_s, day(2), day(3))).isEmpty());
    EXPECT_TRUE(wait(repository.getDayLogs(u"u1"_s)).isEmpty());
}

} // namespace
} // namespace vevuvi
