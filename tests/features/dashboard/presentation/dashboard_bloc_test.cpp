#include "core/errors/app_database_exception.h"
#include "features/dashboard/dashboard_fixture.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

// The real dashboard repository, recording each build, holding it back for a while or
// failing it when told to. Its results carry which call made them in their focus minutes.
class ScriptedDashboards final : public DashboardRepository {
public:
    explicit ScriptedDashboards(std::shared_ptr<DashboardRepository> inner) : _inner(std::move(inner)) {}

    QStringList calls;
    int finished = 0;
    int startDelayMs = 0;
    bool failRefresh = false;

    QCoro::Task<DailyDashboard> getDailyDashboard(DateTime date, QString userId) override
    {
        calls << u"get "_s + userId;
        const int delay = startDelayMs;
        co_return co_await built(_inner->getDailyDashboard(date, userId), delay, false, 1);
    }
    QCoro::Task<DailyDashboard> refreshDashboard(DateTime date, QString userId) override
    {
        calls << u"refresh "_s + userId;
        co_return co_await built(_inner->refreshDashboard(date, userId), 0, failRefresh, 2);
    }

private:
    QCoro::Task<DailyDashboard> built(QCoro::Task<DailyDashboard> building, int delayMs, bool fail, int mark)
    {
        DailyDashboard d = co_await std::move(building);
        d.progress.focusMinutes = mark;
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        ++finished;
        if (fail)
            throw AppDatabaseException(DatabaseFailureType::read, u"خواندن ناموفق بود."_s, u"read values"_s,
                                       u"vevuvi_preferences"_s);
        co_return d;
    }

    std::shared_ptr<DashboardRepository> _inner;
};

class DashboardBlocTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        scripted = std::make_shared<ScriptedDashboards>(repository);
        bloc = std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
            .clock = clock,
            .getDashboard = std::make_shared<GetDailyDashboard>(scripted, goalRows),
            .refresh = std::make_shared<RefreshDashboard>(scripted, goalRows),
            .changes = std::make_shared<WatchDashboardChanges>(database),
            .timers = timers,
        });
        QObject::connect(bloc.get(), &DashboardBloc::changed, [this] { statuses << bloc->state().status; });
    }
    void TearDown() override
    {
        bloc->close();
        bloc.reset();
        DashboardFixture::TearDown();
    }

    void startAndWait(const QString &userId = u"local-user"_s)
    {
        bloc->add(DashboardStarted{userId});
        ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == DashboardViewStatus::ready; }));
        scripted->calls.clear();
        statuses.clear();
    }
    void writeTask(const QString &id)
    {
        storeTask(id);
        pumpTurns(0, 3); // the box's change events arrive on the loop
    }

    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<ScriptedDashboards> scripted;
    std::shared_ptr<DashboardBloc> bloc;
    QList<DashboardViewStatus> statuses;
};

TEST_F(DashboardBlocTest, ABurstOfChangesGivesOneSilentRefreshAfterTheLast)
{
    startAndWait();
    for (int i = 0; i < 10; ++i) {
        writeTask(u"t%1"_s.arg(i));
        timers->advance(std::chrono::milliseconds(10));
    }
    timers->advance(std::chrono::milliseconds(129)); // 139 ms after the last write
    pumpTurns(0, 3);
    EXPECT_TRUE(scripted->calls.isEmpty());

    timers->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(pumpUntil([&] { return scripted->finished == 2 && !statuses.isEmpty(); }));
    EXPECT_EQ(scripted->calls, QStringList{u"refresh local-user"_s});
    EXPECT_EQ(statuses, QList<DashboardViewStatus>{DashboardViewStatus::ready});
    EXPECT_EQ(bloc->state().dashboard->progress.focusMinutes, 2);
}

TEST_F(DashboardBlocTest, AChangeBeforeTheFirstDashboardLoadsNothing)
{
    writeTask(u"t1"_s);
    timers->advance(std::chrono::milliseconds(200));
    pumpTurns();
    EXPECT_TRUE(scripted->calls.isEmpty());
    EXPECT_EQ(bloc->state().status, DashboardViewStatus::initial);
}

TEST_F(DashboardBlocTest, ClosingWithAPendingChangeSendsNothing)
{
    startAndWait();
    writeTask(u"t1"_s);
    EXPECT_EQ(timers->activeTimerCount(), 1);
    bloc->close();
    EXPECT_EQ(timers->activeTimerCount(), 0);
    timers->advance(std::chrono::milliseconds(200));
    pumpTurns();
    EXPECT_TRUE(scripted->calls.isEmpty());
}

TEST_F(DashboardBlocTest, ARefreshDuringAStartShowsOnlyTheRefresh)
{
    scripted->startDelayMs = 60;
    bloc->add(DashboardStarted{u"local-user"_s});
    bloc->add(DashboardRefreshRequested{u"local-user"_s});
    ASSERT_TRUE(pumpUntil([&] { return scripted->finished == 2; }));
    pumpTurns();
    EXPECT_EQ(statuses, (QList<DashboardViewStatus>{DashboardViewStatus::loading, DashboardViewStatus::refreshing,
                                                    DashboardViewStatus::ready}));
    ASSERT_TRUE(bloc->state().dashboard);
    EXPECT_EQ(bloc->state().dashboard->progress.focusMinutes, 2); // the refresh's
}

TEST_F(DashboardBlocTest, AFailingRefreshKeepsTheDashboard)
{
    startAndWait();
    scripted->failRefresh = true;
    bloc->add(DashboardRefreshRequested{u"local-user"_s});
    ASSERT_TRUE(pumpUntil([&] { return bloc->state().status == DashboardViewStatus::failure; }));
    EXPECT_TRUE(bloc->state().dashboard);
    ASSERT_TRUE(bloc->state().failure);
    EXPECT_FALSE(bloc->state().failure->message().isEmpty());
    EXPECT_EQ(bloc->state().selectedDate, clock->now());

    // A failing silent refresh changes nothing.
    statuses.clear();
    bloc->add(DashboardDependenciesChanged{u"local-user"_s});
    ASSERT_TRUE(pumpUntil([&] { return scripted->finished == 3; }));
    pumpTurns();
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(DashboardBlocTest, ASignedInUsersCheckInIsFoundAndKeptForChangeRefreshes)
{
    storeCheckIn(u"account-7"_s, DateTime::local(2025, 6, 15, 7), 8, 6);
    startAndWait(u"account-7"_s);
    ASSERT_TRUE(bloc->state().dashboard->morningCheckIn);
    EXPECT_EQ(bloc->state().dashboard->morningCheckIn->energyScore, 8);

    writeTask(u"t1"_s);
    timers->advance(DashboardBloc::changeDelay);
    ASSERT_TRUE(pumpUntil([&] { return !scripted->calls.isEmpty(); }));
    EXPECT_EQ(scripted->calls, QStringList{u"refresh account-7"_s});
}

} // namespace
} // namespace vevuvi::testing
