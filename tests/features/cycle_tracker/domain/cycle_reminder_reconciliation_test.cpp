/*
 * Runs reconcileCycleReminders() against recording fakes and checks which reminder calls come out.
 * Four read use cases over one FakeCycles supply settings, profile, cycles and day logs; these go
 * into EchoPrediction with the clock's time, and the outcome reaches RecordingCycleReminders
 * through sync(). Order matters: standing reminders are suspended before a user's own are planned
 * or cancelled, and a blank user ends after the suspension without a read. The last test checks on
 * its own how ongoingPeriod() picks the open cycle.
 */
#include "features/cycle_tracker/domain/cycle_reminder_reconciliation.h"

#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_tracking_queries.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The fakes return copies: QCoro moves from what `co_return` names.
class FakeCycles final : public CycleRepository {
public:
    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        // Noted before the failure below and with the id as received, so one list shows both the
        // order of the reads and that the id arrives trimmed.
        asked << u"settings:"_s + userId;
        if (fail)
            throw std::runtime_error("cycles unreadable");
        // The flag is switched on so that these settings can be recognised at the prediction and
        // again in sync().
        co_return CycleSettings({.userId = userId, .dailyLogReminderEnabled = true});
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override
    {
        asked << u"profile:"_s + userId;
        co_return CycleProfile({.id = u"p"_s, .userId = userId, .mode = mode});
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override
    {
        asked << u"cycles:"_s + userId;
        QList<MenstrualCycle> copy = cycles;
        co_return copy;
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) override
    {
        asked << u"dayLogs:"_s + userId;
        QList<CycleDayLog> copy = dayLogs;
        co_return copy;
    }

    bool fail = false;
    CycleTrackingMode mode = CycleTrackingMode::cycleTracking;
    QStringList asked;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> dayLogs;
};

// Predicts from what it is given, so the test sees the inputs reach the prediction.
class EchoPrediction final : public CalculateCyclePrediction {
public:
    CyclePrediction call(const QList<MenstrualCycle> &cycles, const DateTime &now, const QList<CycleDayLog> &dayLogs,
                         const std::optional<CycleProfile> &profile, const CycleSettings &settings) const override
    {
        // Sizes and flags are enough to tell which inputs arrived. The member is mutable because
        // call() is const.
        seen = {int(cycles.size()), int(dayLogs.size()), profile.has_value(), settings.dailyLogReminderEnabled()};
        // The start is tied to the given now, so the value that reaches sync() also shows that the
        // clock's time was used.
        return CyclePrediction(CyclePredictionBasis::observedHistory, PredictionConfidence::medium, {}, now, 1, 2,
                               {.mostLikelyNextPeriodStart = now + 24h});
    }
    mutable std::tuple<int, int, bool, bool> seen;
};

class RecordingCycleReminders final : public CycleNotificationCoordinator {
public:
    // The base gets null, which the overrides below never touch: each one records its call and
    // finishes at once.
    RecordingCycleReminders() : CycleNotificationCoordinator(nullptr) {}

    QCoro::Task<void> sync(std::optional<MenstrualCycle> ongoing, std::optional<CyclePrediction> prediction,
                           CycleSettings settings, DateTime now, QString userId) override
    {
        ++syncs;
        calls << u"sync:"_s + userId;
        lastOngoing = ongoing;
        lastPrediction = prediction;
        lastSettings = settings;
        lastNow = now;
        lastUser = userId;
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        calls << u"suspendAll"_s;
        co_return;
    }
    QCoro::Task<void> cancelAllForUser(QString userId) override
    {
        calls << u"cancel:"_s + userId;
        co_return;
    }

    // Shared by the three methods, so the order between a suspension and a sync or cancel can be
    // compared; the counters alone would lose it.
    QStringList calls;
    int syncs = 0;
    int suspends = 0;
    std::optional<MenstrualCycle> lastOngoing;
    std::optional<CyclePrediction> lastPrediction;
    CycleSettings lastSettings{u"nobody"_s};
    std::optional<DateTime> lastNow;
    QString lastUser;
};

// Days are in March 2024. An ended period gets its end two days after its start, so one from the
// 25th ends on the 27th; with any other status the end stays empty. nextDay marks the cycle as
// followed by a newer one, independently of the status.
MenstrualCycle cycle(const QString &id, int day, PeriodEndStatus status, std::optional<int> nextDay = std::nullopt)
{
    const DateTime start = DateTime::utc(2024, 3, day);
    return MenstrualCycle(
        {.id = id,
         .userId = u"u1"_s,
         .startDate = start,
         .periodEndDate =
             status == PeriodEndStatus::ended ? std::optional(DateTime::utc(2024, 3, day + 2)) : std::nullopt,
         .periodEndStatus = status,
         .nextCycleStartDate = nextDay ? std::optional(DateTime::utc(2024, 3, *nextDay)) : std::nullopt,
         .createdAt = start,
         .updatedAt = start});
}

class CycleReminderReconciliationTest : public ::testing::Test {
protected:
    // The four read use cases share one FakeCycles, which puts their reads into one list.
    // GoogleTest builds a new fixture for each test, so lists and counters start empty.
    CycleReminderParts parts()
    {
        return CycleReminderParts{.reminders = cycleReminders,
                                  .getCycleProfile = std::make_shared<GetCycleProfile>(cycles),
                                  .getCycleSettings = std::make_shared<GetCycleSettings>(cycles),
                                  .getMenstrualCycles = std::make_shared<GetMenstrualCycles>(cycles),
                                  .getCycleDayLogs = std::make_shared<GetCycleDayLogs>(cycles),
                                  .calculateCyclePrediction = prediction,
                                  .clock = clock};
    }

    std::shared_ptr<FakeCycles> cycles = std::make_shared<FakeCycles>();
    std::shared_ptr<EchoPrediction> prediction = std::make_shared<EchoPrediction>();
    std::shared_ptr<RecordingCycleReminders> cycleReminders = std::make_shared<RecordingCycleReminders>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
};

TEST_F(CycleReminderReconciliationTest, FollowTheTrimmedUsersDataAndOngoingPeriod)
{
    // Two of the four fall out before the newest is picked: "closed" starts last, on the 25th, but
    // has ended, and "followed", from the 20th, is open but has a next cycle from the 28th. Of
    // "old", on the 1st, and "new", on the 10th, the later wins.
    cycles->cycles = {cycle(u"old"_s, 1, PeriodEndStatus::ongoing), cycle(u"closed"_s, 25, PeriodEndStatus::ended),
                      cycle(u"new"_s, 10, PeriodEndStatus::ongoing),
                      cycle(u"followed"_s, 20, PeriodEndStatus::ongoing, 28)};
    cycles->dayLogs = {CycleDayLog({.id = u"l"_s, .userId = u"u1"_s, .date = DateTime::utc(2024, 3, 11)})};
    const DateTime now = clock->now();
    testing::waitFor(reconcileCycleReminders(parts(), u" u1 "_s));

    EXPECT_EQ(cycles->asked, (QStringList{u"settings:u1"_s, u"profile:u1"_s, u"cycles:u1"_s, u"dayLogs:u1"_s}));
    // All four cycles reach the prediction, the closed and the followed one included; only the
    // choice of the ongoing period filters them.
    EXPECT_EQ(prediction->seen, std::make_tuple(4, 1, true, true));
    ASSERT_EQ(cycleReminders->syncs, 1);
    EXPECT_EQ(cycleReminders->calls, (QStringList{u"suspendAll"_s, u"sync:u1"_s}))
        << "a previous account's reminders go before this user's are planned";
    ASSERT_TRUE(cycleReminders->lastOngoing.has_value());
    EXPECT_EQ(cycleReminders->lastOngoing->id(), u"new"_s) << "the later of two open cycles";
    ASSERT_TRUE(cycleReminders->lastPrediction.has_value());
    // The prediction keeps its start as a calendar day, so the expected instant is cut to its day
    // before comparing.
    EXPECT_EQ(cycleReminders->lastPrediction->mostLikelyNextPeriodStart(), calendarDay(now + 24h));
    EXPECT_TRUE(cycleReminders->lastSettings.dailyLogReminderEnabled());
    EXPECT_EQ(*cycleReminders->lastNow, now);
    EXPECT_EQ(cycleReminders->lastUser, u"u1"_s);
}

TEST_F(CycleReminderReconciliationTest, PregnancyModeCancelsTheUsersRemindersInsteadOfPlanning)
{
    cycles->mode = CycleTrackingMode::pregnancy;
    testing::waitFor(reconcileCycleReminders(parts(), u"u1"_s));
    // The suspension comes first in this mode too. Comparing the whole list also rules out a
    // sync().
    EXPECT_EQ(cycleReminders->calls, (QStringList{u"suspendAll"_s, u"cancel:u1"_s}));
}

TEST_F(CycleReminderReconciliationTest, ABlankUserSuspendsThem)
{
    // One null string and one of whitespace only: both are blank after trimming, so the two rounds
    // give two suspensions.
    for (const QString &user : {QString(), u" \t"_s})
        testing::waitFor(reconcileCycleReminders(parts(), user));
    EXPECT_EQ(cycleReminders->suspends, 2);
    EXPECT_EQ(cycleReminders->syncs, 0);
    EXPECT_TRUE(cycles->asked.isEmpty());
}

TEST_F(CycleReminderReconciliationTest, FailingCycleDataFails)
{
    cycles->fail = true;
    // The read error has to reach the caller; swallowed, it could let reminders be planned from
    // data that was never read.
    EXPECT_ANY_THROW(testing::waitFor(reconcileCycleReminders(parts(), u"u1"_s)));
    EXPECT_EQ(cycleReminders->syncs, 0);
}

TEST(OngoingPeriodTest, TheNewestOpenCycleWithoutANextOne)
{
    EXPECT_FALSE(ongoingPeriod({}).has_value());
    EXPECT_FALSE(hasOngoingPeriod({}));
    // An older cycle left open but followed by a newer one never counts.
    EXPECT_EQ(ongoingPeriod({cycle(u"first"_s, 1, PeriodEndStatus::ongoing, 29),
                             cycle(u"second"_s, 29, PeriodEndStatus::ongoing)})
                  ->id(),
              u"second"_s);
    // The older cycle is open but has a next start, the newer one has ended: neither counts, so
    // nothing is ongoing.
    EXPECT_FALSE(hasOngoingPeriod(
        {cycle(u"first"_s, 1, PeriodEndStatus::ongoing, 29), cycle(u"second"_s, 29, PeriodEndStatus::ended)}));
    EXPECT_FALSE(ongoingPeriod({cycle(u"a"_s, 1, PeriodEndStatus::ended)}).has_value());
    EXPECT_FALSE(ongoingPeriod({cycle(u"a"_s, 1, PeriodEndStatus::ongoing, 29)}).has_value());
    // With two candidates the later start wins, 9 over 3.
    EXPECT_EQ(
        ongoingPeriod({cycle(u"a"_s, 3, PeriodEndStatus::ongoing), cycle(u"b"_s, 9, PeriodEndStatus::ongoing)})->id(),
        u"b"_s);
    // The same pair, but "b" now has a next start and drops out, which leaves the older "a". The
    // filter has to come before the choice of the newest, or the result would be empty.
    EXPECT_EQ(
        ongoingPeriod({cycle(u"a"_s, 3, PeriodEndStatus::ongoing), cycle(u"b"_s, 9, PeriodEndStatus::ongoing, 30)})
            ->id(),
        u"a"_s);
}

} // namespace
} // namespace vevuvi
