// Wellness in the running program: the configured container, a store in a temporary folder and
// an active account. A morning check-in made through the shell's energy machine reaches a live
// wellness watch of the last seven days. The fixture stores no session in the authentication
// repository, so the wellness reads go to "local-user" and the machine is started for it.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::runLoop;

class WellnessInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }
};

TEST_F(WellnessInTheProgramTest, AMorningCheckInReachesALiveWatch)
{
    const auto trend = container.get<WellnessTrendCoordinator>();
    ASSERT_NE(trend, nullptr);
    ASSERT_NE(container.get<WellnessInsightEngine>(), nullptr);
    const DateTime now = clock->now().toLocal();
    const DateTime today = DateTime::local(now.year(), now.month(), now.day());
    QList<WellnessPeriodSummary> summaries;
    int errors = 0;
    WatchHandle watch = trend->watchPeriodSummary(
        DateTime::local(today.year(), today.month(), today.day() - 6), today,
        [&](const WellnessPeriodSummary &s) { summaries.append(s); }, [&](std::exception_ptr) { ++errors; });
    ASSERT_TRUE(testing::pumpUntil([&] { return summaries.size() == 1; }));
    ASSERT_EQ(summaries[0].days.size(), 7);
    EXPECT_FALSE(summaries[0].days.last().energy);

    const std::shared_ptr<EnergyBloc> energy = scope->get<EnergyBloc>();
    ASSERT_NE(energy, nullptr);
    energy->add(EnergyStarted{u"local-user"_s});
    runLoop(40);
    energy->add(MorningCheckInRequested{.sleepMinutes = 420, .sleepQuality = 4, .moodScore = 7, .energyScore = 8});
    ASSERT_TRUE(testing::pumpUntil([&] { return summaries.last().days.last().checkInCount == 1; }));
    const WellnessDaySummary &day = summaries.last().days.last();
    EXPECT_EQ(day.energy, 8);
    EXPECT_EQ(day.morningMood, 7);
    EXPECT_EQ(day.sleepMinutes, 420);
    EXPECT_EQ(errors, 0);
}

} // namespace
} // namespace vevuvi
