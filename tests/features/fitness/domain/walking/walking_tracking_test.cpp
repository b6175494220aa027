// The unsupported walk recorder and its account binding, the walk coordinator over a scripted
// recorder, step counter and store, and the walk texts.
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/fitness/domain/walking/walking_session_coordinator.h"
#include "features/fitness/domain/walking/walking_tracking_port.h"
#include "features/fitness/presentation/walking_session_display.h"

#include "core/errors/core_error.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"
#include "support/step_counter_port_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// A recorder whose answers a test sets; it remembers what it was asked.
class ScriptedWalkRecorder final : public WalkingTrackingPort {
public:
    // Counted so that a test can show the coordinator refused a call before it asked the recorder
    // anything.
    QCoro::Task<WalkingTrackingAvailability> availability() override
    {
        ++availabilityCalls;
        co_return answer;
    }
    // Throws before recording, so `bound` holds only bindings that went through. As this is a
    // coroutine, the exception is kept in the task and surfaces when it is awaited.
    QCoro::Task<void> bindUser(std::optional<QString> userId) override
    {
        if (throwOnBind)
            throw std::runtime_error("bind");
        bound.append(userId);
        co_return;
    }
    QCoro::Task<WalkingTrackingSnapshot> current() override { co_return WalkingTrackingSnapshot(held); }
    Subscription watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                       std::function<void()> onDone) override
    {
        return live.listen(std::move(onSnapshot), std::move(onDone));
    }
    // Overwrites the identity, status and baseline of `held`, but leaves its distance and active
    // duration as the test set them. The baseline day doubles as the start time. The stored
    // baseline is what `baselineFromSnapshot` later reads back.
    QCoro::Task<WalkingTrackingSnapshot> start(QString id, qint64 steps, DateTime day) override
    {
        startedWith = {id, steps, day};
        held.sessionId = id;
        held.status = WalkingTrackingStatus::active;
        held.startedAt = day;
        held.stepBaselineDay = day;
        held.stepBaselineSteps = steps;
        co_return WalkingTrackingSnapshot(held);
    }
    // An idle recorder stays idle and still answers, so finishing without a walk fails in the
    // coordinator and not here.
    QCoro::Task<WalkingTrackingSnapshot> pause() override
    {
        ++pauses;
        if (held.isTracked())
            held.status = WalkingTrackingStatus::paused;
        co_return WalkingTrackingSnapshot(held);
    }
    QCoro::Task<WalkingTrackingSnapshot> resume() override { co_return WalkingTrackingSnapshot(held); }
    QCoro::Task<void> stop() override
    {
        // Counted before the throw, so a failed attempt shows too. The throw leaves `held` as it
        // was, which means the walk is still there for `cancel` to clear.
        ++stops;
        if (throwOnStop)
            throw std::runtime_error("stop");
        held = WalkingTrackingSnapshot::idle(held.capturedAt);
        co_return;
    }
    QCoro::Task<WalkingTrackingSnapshot> cancel() override
    {
        ++cancels;
        held = WalkingTrackingSnapshot::idle(held.capturedAt);
        co_return WalkingTrackingSnapshot(held);
    }

    WalkingTrackingAvailability answer = WalkingTrackingAvailability::available;
    WalkingTrackingSnapshot held;
    Broadcast<WalkingTrackingSnapshot> live;
    QList<std::optional<QString>> bound;
    // Session id, baseline steps and baseline day of the latest start, in the order of the
    // parameters.
    std::tuple<QString, qint64, DateTime> startedWith;
    int availabilityCalls = 0;
    int pauses = 0;
    int stops = 0;
    int cancels = 0;
    bool throwOnBind = false;
    bool throwOnStop = false;
};

class ScriptedWalkSteps final : public testing::StepCounterPortStub {
public:
    QCoro::Task<std::optional<StepCounterReading>> readCurrent() override { co_return reading; }
    QCoro::Task<QList<StepCounterDailySnapshot>> readHistory(int days) override
    {
        // Keeps the length of the latest request. A test that sets it to 0 first can tell "history
        // not read" from any real request.
        historyDays = days;
        co_return QList<StepCounterDailySnapshot>(daily);
    }
    std::optional<StepCounterReading> reading;
    QList<StepCounterDailySnapshot> daily;
    int historyDays = 0;
};

class WalkStore final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<void> saveWalkingSession(WalkingSession session) override
    {
        // Fails before appending, so a refused save leaves `saved` untouched.
        if (failSave)
            throw std::runtime_error("disk");
        saved.append(session);
        co_return;
    }
    QList<WalkingSession> saved;
    bool failSave = false;
};

StepCounterReading walkReading(const DateTime &date, qint64 steps)
{
    return StepCounterReading{.steps = steps, .date = date, .recordedAt = date};
}

class WalkCoordinatorTest : public ::testing::Test {
protected:
    // The coordinator shares the fixture's fakes through pointers, so a test can go on changing
    // their answers after this call. The permission callback captures `this` and reads
    // `permission` anew at each ask, so the coordinator must not outlive the fixture. The fixed id
    // makes the started session predictable.
    WalkingSessionCoordinator make()
    {
        return WalkingSessionCoordinator({.port = recorder,
                                          .steps = steps,
                                          .repository = store,
                                          .clock = clock,
                                          .requestLocation = [this]() -> QCoro::Task<AppPermissionStatus> {
                                              ++permissionAsks;
                                              co_return permission;
                                          },
                                          .openPermissionSettings = {},
                                          .newId = [] { return u"walk-1"_s; }});
    }

    std::shared_ptr<ScriptedWalkRecorder> recorder = std::make_shared<ScriptedWalkRecorder>();
    std::shared_ptr<ScriptedWalkSteps> steps = std::make_shared<ScriptedWalkSteps>();
    std::shared_ptr<WalkStore> store = std::make_shared<WalkStore>();
    // Ten in the morning. The finish test relies on this being earlier than its walk, which starts
    // at 10:30.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    AppPermissionStatus permission = AppPermissionStatus::granted;
    int permissionAsks = 0;
};

TEST(UnsupportedWalkRecorderTest, ReportsTheUnsupportedPlatformWithIdleSnapshotsAndAStreamThatEnds)
{
    const auto port = WalkingTrackingPlatformFactory::create();
    // Both calls must yield the same recorder, not merely one that behaves alike.
    EXPECT_EQ(port, WalkingTrackingPlatformFactory::create());
    EXPECT_EQ(testing::wait(port->availability()), WalkingTrackingAvailability::unsupportedPlatform);
    const WalkingTrackingSnapshot first = testing::wait(port->current());
    // Starting on this platform does not throw. It answers with an idle snapshot, just like
    // `current()`.
    const WalkingTrackingSnapshot started = testing::wait(port->start(u"w"_s, 10, DateTime::local(2025, 3, 15)));
    // Two idle snapshots differ only in when they were taken.
    WalkingTrackingSnapshot same = started;
    same.capturedAt = first.capturedAt;
    EXPECT_EQ(same, WalkingTrackingSnapshot::idle(first.capturedAt));
    EXPECT_FALSE(first.isTracked());

    bool done = false;
    int seen = 0;
    Subscription sub = port->watch([&seen](const WalkingTrackingSnapshot &) { ++seen; }, [&done] { done = true; });
    // The end must not be reported from inside `watch`: the caller holds its subscription first,
    // and `done` turns true only once events are pumped.
    EXPECT_FALSE(done);
    EXPECT_TRUE(testing::pumpUntil([&done] { return done; }));
    EXPECT_EQ(seen, 0);
}

TEST(WalkAccountBindingTest, BindsTheTrimmedIdOrNoneAndSwallowsFailures)
{
    const auto port = std::make_shared<ScriptedWalkRecorder>();
    WalkingTrackingAccountCoordinator coordinator(port);
    // An id of blanks alone binds as no user, the same as passing `nullopt`.
    testing::wait(coordinator.activate(u"   "_s));
    testing::wait(coordinator.activate(u"  u1 "_s));
    testing::wait(coordinator.activate(std::nullopt));
    EXPECT_EQ(port->bound, (QList<std::optional<QString>>{std::nullopt, u"u1"_s, std::nullopt}));
    // From here on binding throws inside the port, yet activating an account must still complete.
    port->throwOnBind = true;
    EXPECT_NO_THROW(testing::wait(coordinator.activate(u"u2"_s)));
    // A coordinator built without a port accepts an account and does nothing visible.
    EXPECT_NO_THROW(testing::wait(WalkingTrackingAccountCoordinator().activate(u"u3"_s)));
}

TEST_F(WalkCoordinatorTest, CountsTheWalksStepsOnItsDayAndAcrossMidnight)
{
    const DateTime d = DateTime::local(2025, 3, 15);
    struct Row {
        const char *name;
        qint64 baseline;
        std::optional<StepCounterReading> reading;
        QList<StepCounterDailySnapshot> history;
        DateTime at;
        qint64 steps;
        int historyDays;
    };
    // On one day the count is reading minus baseline, 6500 - 4000 = 2500, and it never goes below
    // 0. Past midnight the daily history is used: 9800 - 9000 = 800 for the first day plus 1200
    // for the next gives 2000, while the 5 steps of the day before are left out. Two days are
    // requested because both ends count. The last row spans over 400 days, but the request stops
    // at 370.
    const Row rows[] = {
        {"same day", 4000, walkReading(d.add(9h), 6500), {}, d.add(10h), 2500, 0},
        {"fell below the baseline", 4000, walkReading(d.add(9h), 3000), {}, d.add(10h), 0, 0},
        {"reading of another day", 4000, walkReading(d.add(-2h), 6000), {}, d.add(10h), 0, 0},
        {"no reading", 4000, std::nullopt, {}, d.add(10h), 0, 0},
        {"across midnight",
         9000,
         std::nullopt,
         {{.date = d, .steps = 9800}, {.date = d.add(24h + 1h), .steps = 1200}, {.date = d.add(-24h), .steps = 5}},
         DateTime::local(2025, 3, 16, 0, 30),
         2000,
         2},
        {"more than a year", 0, std::nullopt, {}, DateTime::local(2026, 5, 1, 9), 0, 370},
    };
    auto coordinator = make();
    for (const Row &row : rows) {
        steps->reading = row.reading;
        steps->daily = row.history;
        // Cleared for each row, since one set of fakes serves them all and an earlier request
        // would otherwise look like this row's.
        steps->historyDays = 0;
        const qint64 counted =
            testing::wait(coordinator.calculateSessionSteps(WalkingStepBaseline{d, row.baseline}, row.at));
        EXPECT_EQ(counted, row.steps) << row.name;
        EXPECT_EQ(steps->historyDays, row.historyDays) << row.name;
    }
}

TEST_F(WalkCoordinatorTest, AShortCalendarDayStillCountsAsADayPassed)
{
    // 30 March 2025 has 23 hours in Berlin; the midnight after it is still the next day there.
    const DateTime d = DateTime::local(2025, 3, 30);
    // Only 23 hours and 20 minutes after `d`, so dividing the elapsed time by 24 hours would find
    // no day passed. Calendar dates have to be compared.
    const DateTime next = DateTime::local(2025, 3, 31, 0, 20);
    steps->daily = {{.date = d, .steps = 5000}, {.date = next, .steps = 300}};
    const qint64 counted = testing::wait(make().calculateSessionSteps(WalkingStepBaseline{d, 4000}, next));
    // 5000 - 4000 = 1000 for the first day plus 300 for the next. No current reading is set, so
    // counting this as a single day would give 0.
    EXPECT_EQ(counted, 1300);
}

TEST_F(WalkCoordinatorTest, StartsWithTheBaselineReadFirst)
{
    auto coordinator = make();
    // A blank user id is refused before the recorder is asked for its availability, as the zero
    // count below shows.
    EXPECT_THROW(testing::wait(coordinator.start(u"  "_s)), ArgumentError);
    EXPECT_EQ(recorder->availabilityCalls, 0);

    // No reading: today's midnight with 0 steps.
    const WalkingStartResult none = testing::wait(coordinator.start(u"u1"_s));
    EXPECT_EQ(none.baseline, (WalkingStepBaseline{DateTime::local(2025, 3, 15), 0}));
    EXPECT_EQ(std::get<0>(recorder->startedWith), u"walk-1"_s);

    // More steps than the baseline may hold. The capped value must appear both in the result and
    // in what the recorder is given, or the two would disagree later.
    steps->reading = walkReading(DateTime::local(2025, 3, 15, 9, 40), 3'000'000'000LL);
    const WalkingStartResult read = testing::wait(coordinator.start(u"u1"_s));
    EXPECT_EQ(read.baseline.steps, walkingStepCeiling);
    EXPECT_EQ(std::get<1>(recorder->startedWith), walkingStepCeiling);
    // The baseline can be rebuilt from the snapshot alone, and matches the one returned by
    // `start`. A snapshot without baseline fields yields none, not a baseline of zero steps.
    EXPECT_EQ(WalkingSessionCoordinator::baselineFromSnapshot(read.snapshot), read.baseline);
    EXPECT_EQ(WalkingSessionCoordinator::baselineFromSnapshot(WalkingTrackingSnapshot{}), std::nullopt);
}

TEST_F(WalkCoordinatorTest, FinishSavesTheWalkThenEndsItAndNeverStoresAnIncompleteOne)
{
    auto coordinator = make();
    const WalkingStepBaseline baseline{DateTime::local(2025, 3, 15), 100};

    // A paused idle walk fails and stores nothing.
    EXPECT_THROW(testing::wait(coordinator.finish(baseline, u"u1"_s)), StateError);
    EXPECT_TRUE(store->saved.isEmpty());

    const DateTime start = DateTime::local(2025, 3, 15, 10, 30);
    recorder->held.sessionId = u"w1"_s;
    recorder->held.status = WalkingTrackingStatus::active;
    recorder->held.startedAt = start;
    recorder->held.activeDuration = 25min;
    recorder->held.distanceMeters = 2100;
    // Against the baseline of 100 this gives the 2500 steps expected below.
    steps->reading = walkReading(start, 2600);
    // The clock stands before the walk's start: the walk ends where it began.
    store->failSave = true;
    // Fixes the order of finishing: pause, save, then stop. When saving fails the walk is left
    // paused and unstopped, so its data is still in the recorder and the same call can be
    // repeated.
    EXPECT_ANY_THROW(testing::wait(coordinator.finish(baseline, u"u1"_s)));
    EXPECT_EQ(recorder->held.status, WalkingTrackingStatus::paused);
    EXPECT_EQ(recorder->stops, 0);

    store->failSave = false;
    // By the time the stop fails the walk is already stored, so `finish` still returns it and does
    // not throw.
    recorder->throwOnStop = true;
    const WalkingSession walk = testing::wait(coordinator.finish(baseline, u"u1"_s));
    // Exactly one: the failed attempt left nothing behind and the repeat saved once.
    ASSERT_EQ(store->saved.size(), 1);
    EXPECT_EQ(walk.id, u"w1"_s);
    // The clock says 10:00 and the walk began at 10:30, so the end is raised to the start and
    // never lies before it.
    EXPECT_EQ(walk.endedAt, start);
    EXPECT_EQ(walk.steps, 2500);
    EXPECT_EQ(walk.distanceMeters, 2100);
    EXPECT_EQ(walk.activeDuration, Duration(25min));
    // A failed stop is cleaned up by a cancel.
    EXPECT_EQ(recorder->cancels, 1);
}

TEST_F(WalkCoordinatorTest, ThePermissionAnswerBecomesWhatTheRecorderSays)
{
    struct Row {
        AppPermissionStatus status;
        WalkingTrackingAvailability port;
        WalkingTrackingAvailability result;
        int asks;
    };
    // A granted or limited permission hands the decision to the recorder, whose own answer is
    // passed on. The exception is a recorder that still wants permission after a grant: that
    // becomes denied, so the user is not asked in circles. Without a grant the recorder's
    // "available" does not count: a plain denial stays `permissionRequired`, while a permanent or
    // restricted one is `permissionDenied`.
    const Row rows[] = {
        {AppPermissionStatus::granted, WalkingTrackingAvailability::permissionRequired,
         WalkingTrackingAvailability::permissionDenied, 1},
        {AppPermissionStatus::granted, WalkingTrackingAvailability::available, WalkingTrackingAvailability::available,
         1},
        {AppPermissionStatus::limited, WalkingTrackingAvailability::locationServicesDisabled,
         WalkingTrackingAvailability::locationServicesDisabled, 1},
        {AppPermissionStatus::permanentlyDenied, WalkingTrackingAvailability::available,
         WalkingTrackingAvailability::permissionDenied, 1},
        {AppPermissionStatus::restricted, WalkingTrackingAvailability::available,
         WalkingTrackingAvailability::permissionDenied, 1},
        {AppPermissionStatus::denied, WalkingTrackingAvailability::available,
         WalkingTrackingAvailability::permissionRequired, 1},
        // This platform records no walks: nothing is asked.
        {AppPermissionStatus::granted, WalkingTrackingAvailability::unsupportedPlatform,
         WalkingTrackingAvailability::unsupportedPlatform, 0},
    };
    auto coordinator = make();
    for (const Row &row : rows) {
        permission = row.status;
        recorder->answer = row.port;
        // Reset for each row, so the expected count covers this request alone.
        permissionAsks = 0;
        EXPECT_EQ(testing::wait(coordinator.requestLocationPermission()), row.result)
            << int(row.status) << ' ' << int(row.port);
        EXPECT_EQ(permissionAsks, row.asks);
    }
}

// The walk spans 45 minutes by the clock whatever `active` is, so a text that used the wrong one
// of the two would show it.
WalkingSession displayedWalk(double meters, Duration active)
{
    const DateTime start = DateTime::local(2025, 3, 15, 7, 5);
    return WalkingSession{.id = u"w"_s,
                          .userId = u"u"_s,
                          .startedAt = start,
                          .endedAt = DateTime::local(2025, 3, 15, 7, 50),
                          .activeDuration = active,
                          .steps = 25000,
                          .distanceMeters = meters};
}

TEST(WalkTextsTest, SpeedPaceAndDistanceOfAWalk)
{
    struct Row {
        double meters;
        Duration active;
        QString speed;
        QString pace;
        QString distance;
        QString englishDistance;
        QString englishPace;
    };
    // 2400 m in 30 minutes is 4.8 km/h, and 1800 s / 2.4 km = 750 s, or 12:30 per kilometre. Pace
    // needs at least 50 m: 40 m has a speed but no pace. An active time under one second gives
    // neither. For 999 m the pace is 600.6 s, rounded to 10:01. Half a metre is shown as 1 m but
    // is too little for a speed.
    const Row rows[] = {
        {2400, 30min, u"۴٫۸ کیلومتر/ساعت"_s, u"۱۲:۳۰ دقیقه/کیلومتر"_s, u"۲٫۴۰ کیلومتر"_s, u"2.40 km"_s,
         u"12:30 min/km"_s},
        {40, 30s, u"۴٫۸ کیلومتر/ساعت"_s, u"—"_s, u"۴۰ متر"_s, u"40 m"_s, u"—"_s},
        {50, 30s, u"۶٫۰ کیلومتر/ساعت"_s, u"۱۰:۰۰ دقیقه/کیلومتر"_s, u"۵۰ متر"_s, u"50 m"_s, u"10:00 min/km"_s},
        {350, 999ms, u"—"_s, u"—"_s, u"۳۵۰ متر"_s, u"350 m"_s, u"—"_s},
        {999, 10min, u"۶٫۰ کیلومتر/ساعت"_s, u"۱۰:۰۱ دقیقه/کیلومتر"_s, u"۹۹۹ متر"_s, u"999 m"_s, u"10:01 min/km"_s},
        {1000, 10min, u"۶٫۰ کیلومتر/ساعت"_s, u"۱۰:۰۰ دقیقه/کیلومتر"_s, u"۱٫۰۰ کیلومتر"_s, u"1.00 km"_s,
         u"10:00 min/km"_s},
        // Rounded before the unit is chosen.
        {999.6, 10min, u"۶٫۰ کیلومتر/ساعت"_s, u"۱۰:۰۰ دقیقه/کیلومتر"_s, u"۱۰۰۰ متر"_s, u"1000 m"_s, u"10:00 min/km"_s},
        {0.5, 10min, u"—"_s, u"—"_s, u"۱ متر"_s, u"1 m"_s, u"—"_s},
    };
    for (const Row &row : rows) {
        const WalkingSession walk = displayedWalk(row.meters, row.active);
        EXPECT_EQ(WalkingSessionDisplay::speed(walk), row.speed) << row.meters;
        EXPECT_EQ(WalkingSessionDisplay::pace(walk), row.pace) << row.meters;
        EXPECT_EQ(WalkingSessionDisplay::distance(row.meters), row.distance) << row.meters;
        EXPECT_EQ(WalkingSessionDisplay::englishDistance(row.meters), row.englishDistance) << row.meters;
        EXPECT_EQ(WalkingSessionDisplay::englishPace(walk), row.englishPace) << row.meters;
    }
    // Negative, not-a-number and infinite distances all read as zero metres.
    for (const double odd : {-5.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(WalkingSessionDisplay::distance(odd), u"۰ متر"_s);
    // This overload takes the active time and the metres without a walk, and keeps the same
    // limits: 49 m is just short of a pace, and so is any distance with no time.
    EXPECT_EQ(WalkingSessionDisplay::pace(600s, 1000), u"۱۰:۰۰ دقیقه/کیلومتر"_s);
    EXPECT_EQ(WalkingSessionDisplay::pace(600s, 49), u"—"_s);
    EXPECT_EQ(WalkingSessionDisplay::pace(0s, 1000), u"—"_s);
}

TEST(WalkTextsTest, DurationsCountsAndTimes)
{
    struct Row {
        Duration duration;
        QString clock;
        QString english;
        QString compact;
    };
    // Hours appear in the clock form from 3600 s on, and it stops at 99:59:59. The compact form
    // drops seconds and has a wider limit: 400000 s still reads 111 hours and 6 minutes, whereas
    // 200000 minutes are cut to 99999, which is 1666 hours and 39 minutes. Negative durations show
    // as zero in all three.
    const Row rows[] = {
        {59s, u"۰۰:۵۹"_s, u"00:59"_s, u"۰ دقیقه"_s},
        {3599s, u"۵۹:۵۹"_s, u"59:59"_s, u"۵۹ دقیقه"_s},
        {3600s, u"۰۱:۰۰:۰۰"_s, u"01:00:00"_s, u"۱ ساعت"_s},
        {75min, u"۰۱:۱۵:۰۰"_s, u"01:15:00"_s, u"۱ ساعت و ۱۵ دقیقه"_s},
        {120min, u"۰۲:۰۰:۰۰"_s, u"02:00:00"_s, u"۲ ساعت"_s},
        {400000s, u"۹۹:۵۹:۵۹"_s, u"99:59:59"_s, u"۱۱۱ ساعت و ۶ دقیقه"_s},
        {std::chrono::minutes(200000), u"۹۹:۵۹:۵۹"_s, u"99:59:59"_s, u"۱۶۶۶ ساعت و ۳۹ دقیقه"_s},
        {-5s, u"۰۰:۰۰"_s, u"00:00"_s, u"۰ دقیقه"_s},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(WalkingSessionDisplay::duration(row.duration), row.clock);
        EXPECT_EQ(WalkingSessionDisplay::englishDuration(row.duration), row.english);
        EXPECT_EQ(WalkingSessionDisplay::compactDuration(row.duration), row.compact);
    }
    // Negative counts show as 0 and very large ones are cut to a fixed maximum. The Persian text
    // has no digit grouping, while the English one puts a comma between thousands.
    EXPECT_EQ(WalkingSessionDisplay::steps(-3), u"۰"_s);
    EXPECT_EQ(WalkingSessionDisplay::steps(25000), u"۲۵۰۰۰"_s);
    EXPECT_EQ(WalkingSessionDisplay::steps(5'000'000'000LL), u"۲۱۴۷۴۸۳۶۴۸"_s);
    EXPECT_EQ(WalkingSessionDisplay::englishSteps(25000), u"25,000"_s);
    EXPECT_EQ(WalkingSessionDisplay::englishSteps(999), u"999"_s);
    EXPECT_EQ(WalkingSessionDisplay::englishSteps(1234567), u"1,234,567"_s);

    const WalkingSession walk = displayedWalk(2400, 30min);
    // The range comes from the start and end times, 07:05 to 07:50, and not from the 30 active
    // minutes.
    EXPECT_EQ(WalkingSessionDisplay::timeRange(walk), u"۰۷:۰۵ تا ۰۷:۵۰"_s);
    EXPECT_EQ(WalkingSessionDisplay::englishDateLine(walk), u"Mar 15, 2025 • 07:05–07:50"_s);
    // The Persian date follows the Solar Hijri calendar, in which 15 March falls in the month of
    // Esfand.
    EXPECT_TRUE(WalkingSessionDisplay::date(walk.startedAt).contains(u"اسفند"_s));
    // Only the ending is compared: after the bullet the line repeats the text of `timeRange`.
    EXPECT_TRUE(WalkingSessionDisplay::dateLine(walk).endsWith(u" • ۰۷:۰۵ تا ۰۷:۵۰"_s));
}

} // namespace
} // namespace vevuvi
