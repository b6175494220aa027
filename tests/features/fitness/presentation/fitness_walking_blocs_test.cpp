// The live walk machine over a scripted recorder and step counter, and the walk history machine
// over walks written into a temporary store (and a store that fails).
#include "features/fitness/presentation/fitness_walking_bloc.h"
#include "features/fitness/presentation/fitness_walking_history_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/usecases/delete_walking_session.h"
#include "features/fitness/domain/usecases/get_walking_sessions.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/step_counter_port_stub.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Holds a coroutine until released.
struct LiveWalkGate {
    // Connects co_await to the gate. An open gate is ready at once and the coroutine runs on; a
    // closed one suspends it and keeps its handle. There is room for one handle, so one coroutine
    // at a time may wait.
    struct Awaiter {
        LiveWalkGate *gate;
        bool await_ready() const noexcept { return gate->open; }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { gate->waiting = handle; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    void release()
    {
        // Opened before the resume, which runs the coroutine inside this call, so a further wait
        // on the gate would pass straight through.
        open = true;
        // The exchange empties the slot before resuming, so a second release, such as the one in
        // TearDown, finds no handle and does not resume a coroutine that has already gone on.
        if (const auto handle = std::exchange(waiting, {}))
            handle.resume();
    }
    // Open by default, so pause() runs through unless a test closes the gate first.
    bool open = true;
    std::coroutine_handle<> waiting;
};

// A recorder a test scripts; `gate` holds pause() until released.
class LiveWalkRecorder final : public WalkingTrackingPort {
public:
    QCoro::Task<WalkingTrackingAvailability> availability() override { co_return answer; }
    QCoro::Task<void> bindUser(std::optional<QString>) override { co_return; }
    QCoro::Task<WalkingTrackingSnapshot> current() override { co_return WalkingTrackingSnapshot(held); }
    Subscription watch(std::function<void(const WalkingTrackingSnapshot &)> onSnapshot,
                       std::function<void()> onDone) override
    {
        return live.listen(std::move(onSnapshot), std::move(onDone));
    }
    QCoro::Task<WalkingTrackingSnapshot> start(QString id, qint64 steps, DateTime day) override
    {
        // Thrown before held is touched, so a refused start leaves the recorder without a walk and
        // the next start begins from the same state.
        if (startError)
            throw WalkingTrackingPlatformError(*startError);
        held.sessionId = id;
        held.status = WalkingTrackingStatus::active;
        // The start time comes from the given day and not from the clock: a walk started on 15
        // March begins at 09:00 although the fake clock shows 10:00.
        held.startedAt = day.add(9h);
        // The day and step count given by the caller become the baseline that later readings are
        // measured against.
        held.stepBaselineDay = day;
        held.stepBaselineSteps = steps;
        co_return WalkingTrackingSnapshot(held);
    }
    QCoro::Task<WalkingTrackingSnapshot> pause() override
    {
        // Counted before the gate, so a pause that is still being held is already visible in the
        // count.
        ++pauses;
        // The status changes only after the gate lets go; until then held still says active.
        co_await gate.wait();
        held.status = WalkingTrackingStatus::paused;
        co_return WalkingTrackingSnapshot(held);
    }
    QCoro::Task<WalkingTrackingSnapshot> resume() override
    {
        held.status = WalkingTrackingStatus::active;
        co_return WalkingTrackingSnapshot(held);
    }
    QCoro::Task<void> stop() override
    {
        // The walk is dropped but the capture time is kept, so the idle snapshot does not need a
        // clock.
        held = WalkingTrackingSnapshot::idle(held.capturedAt);
        co_return;
    }
    QCoro::Task<WalkingTrackingSnapshot> cancel() override
    {
        held = WalkingTrackingSnapshot::idle(held.capturedAt);
        co_return WalkingTrackingSnapshot(held);
    }

    WalkingTrackingAvailability answer = WalkingTrackingAvailability::available;
    // What the platform currently holds. A test may fill it before the bloc starts to play a walk
    // left over from earlier.
    WalkingTrackingSnapshot held;
    Broadcast<WalkingTrackingSnapshot> live{BroadcastDelivery::sync};
    // Stays set until a test replaces it, so each start in between fails with the same text.
    std::optional<QString> startError;
    int pauses = 0;
    LiveWalkGate gate;
};

// Answers a direct query with the reading set by the test. Readings that arrive during a walk are
// pushed through the inherited live member instead, so the two can differ.
class LiveWalkSteps final : public testing::StepCounterPortStub {
public:
    QCoro::Task<std::optional<StepCounterReading>> readCurrent() override { co_return reading; }
    std::optional<StepCounterReading> reading;
};

// Runs the walking bloc with a real coordinator over the scripted recorder and step counter. The
// location and settings callbacks are left empty, and each new walk gets the id "walk-a".
class LiveWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 4000 steps become the baseline of a walk started by the test, so expected values
        // further down are the reading minus 4000.
        steps->reading = StepCounterReading{.steps = 4000, .date = day.add(9h), .recordedAt = day.add(9h)};
        bloc = std::make_shared<FitnessWalkingBloc>(std::make_shared<WalkingSessionCoordinator>(
            WalkingSessionCoordinator::Dependencies{.port = recorder,
                                                    .steps = steps,
                                                    .repository = std::make_shared<testing::FitnessRepositoryStub>(),
                                                    .clock = clock,
                                                    .requestLocation = {},
                                                    .openPermissionSettings = {},
                                                    .newId = [] { return u"walk-a"_s; }}));
    }
    void TearDown() override
    {
        // Released first, because a pause still waiting at the gate would keep its event pending
        // and the pump below would have nothing to end on.
        recorder->gate.release();
        bloc->close();
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    void send(FitnessWalkingEvent event)
    {
        bloc->add(std::move(event));
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    // The user must be known before a start request has any effect, so the two events go in this
    // order.
    void walkStarted()
    {
        send(FitnessWalkingStarted{u"u1"_s});
        send(FitnessWalkingStartRequested{});
        ASSERT_TRUE(bloc->state().isTracking());
    }

    // Local midnight, so day.add(9h) is 09:00 and day.add(-1h) is 23:00 on the day before.
    const DateTime day = DateTime::local(2025, 3, 15);
    std::shared_ptr<LiveWalkRecorder> recorder = std::make_shared<LiveWalkRecorder>();
    std::shared_ptr<LiveWalkSteps> steps = std::make_shared<LiveWalkSteps>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    std::shared_ptr<FitnessWalkingBloc> bloc;
};

TEST_F(LiveWalkTest, OnTheUnsupportedRecorderTheWalkIsReadyButUnavailable)
{
    // Builds its own bloc, since the recorder of the fixture reports itself as available. Here the
    // port comes from the platform factory and the step counter is the unsupported adapter.
    auto unsupported = std::make_shared<FitnessWalkingBloc>(std::make_shared<WalkingSessionCoordinator>(
        WalkingSessionCoordinator::Dependencies{.port = WalkingTrackingPlatformFactory::create(),
                                                .steps = std::make_shared<UnsupportedStepCounterAdapter>(),
                                                .repository = std::make_shared<testing::FitnessRepositoryStub>(),
                                                .clock = clock}));
    // Before a start and with a blank id nothing happens.
    unsupported->add(FitnessWalkingStartRequested{});
    unsupported->add(FitnessWalkingStarted{u"   "_s});
    testing::pumpUntil([&] { return unsupported->pendingEvents() == 0; });
    EXPECT_EQ(unsupported->state().status, FitnessWalkingStatus::initial);

    unsupported->add(FitnessWalkingStarted{u"u1"_s});
    testing::pumpUntil([&] { return unsupported->pendingEvents() == 0; });
    EXPECT_EQ(unsupported->state().status, FitnessWalkingStatus::ready);
    EXPECT_EQ(unsupported->state().availability, WalkingTrackingAvailability::unsupportedPlatform);
    // A snapshot is present even without support; it only must not describe a running walk.
    ASSERT_TRUE(unsupported->state().snapshot);
    EXPECT_FALSE(unsupported->state().isTracking());

    // Asking to start on an unsupported platform is no error: the availability stays the only
    // sign, and the busy flag must not remain set.
    unsupported->add(FitnessWalkingStartRequested{});
    testing::pumpUntil([&] { return unsupported->pendingEvents() == 0; });
    EXPECT_EQ(unsupported->state().availability, WalkingTrackingAvailability::unsupportedPlatform);
    EXPECT_FALSE(unsupported->state().isBusy);
    EXPECT_FALSE(unsupported->state().errorMessage);
    // TearDown closes only the bloc of the fixture, so this one has to be closed and drained here.
    unsupported->close();
    testing::pumpUntil([&] { return unsupported->pendingEvents() == 0; });
}

TEST_F(LiveWalkTest, APlatformFailureToStartIsToldByTheWordsOfItsMessage)
{
    struct Row {
        QString error;
        QString message;
    };
    // The error text decides the message: "no permission granted" asks for location access,
    // "locationServicesDisabled" asks to switch location on, and "Permission missing", with its
    // capital P, gets the general request to try again.
    const Row rows[] = {
        {u"no permission granted"_s, u"برای ثبت مسیر، دسترسی موقعیت لازم است."_s},
        {u"Permission missing"_s, u"ثبت مسیر فعلاً شروع نشد. دوباره امتحان کن."_s},
        {u"locationServicesDisabled"_s, u"برای ثبت مسیر، موقعیت گوشی را روشن کن."_s},
    };
    send(FitnessWalkingStarted{u"u1"_s});
    for (const Row &row : rows) {
        recorder->startError = row.error;
        // Read anew for each row, because all rows run on one bloc; a failed start must raise the
        // token by exactly one and leave the bloc ready for the next attempt.
        const int token = bloc->state().messageToken;
        send(FitnessWalkingStartRequested{});
        EXPECT_EQ(bloc->state().errorMessage, row.message) << row.error.toStdString();
        EXPECT_EQ(bloc->state().messageToken, token + 1);
        EXPECT_FALSE(bloc->state().isBusy);
    }
}

TEST_F(LiveWalkTest, LiveStepsFollowReadingsOfTheBaselineDayOnly)
{
    walkStarted();
    // The baseline is stored by day, so its date is midnight and not the 09:00 of the reading.
    ASSERT_EQ(bloc->baseline(), (WalkingStepBaseline{day, 4000}));
    struct Row {
        DateTime date;
        qint64 steps;
        qint64 live;
    };
    // The order carries meaning. 6500 - 4000 gives 2500, and the row after it must leave that 2500
    // standing, where counting it would show 5999. The last one would be 3500 - 4000 = -500 and is
    // held at 0.
    const Row rows[] = {
        {day.add(10h), 6500, 2500},
        // Dated before the baseline day: ignored.
        {day.add(-1h), 9999, 2500},
        // Below the baseline on its day: 0.
        {day.add(11h), 3500, 0},
    };
    for (const Row &row : rows) {
        steps->live.add(StepCounterReading{.steps = row.steps, .date = row.date, .recordedAt = row.date});
        // Gives the pushed reading some turns to reach the bloc; before that the pending count
        // could be zero simply because nothing has arrived.
        testing::pumpTurns();
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
        EXPECT_EQ(bloc->state().liveSteps, row.live) << row.steps;
    }
}

TEST_F(LiveWalkTest, ALocationOutageKeepsTheWalkAndASecondPauseIsIgnored)
{
    walkStarted();
    // A copy, so the error code goes out with this one snapshot while the walk held by the
    // recorder stays unharmed for the pause below.
    WalkingTrackingSnapshot lost = recorder->held;
    lost.errorCode = u"locationUnavailable"_s;
    recorder->live.add(lost);
    testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    // The outage is reported as an error code on a walk that is still active; it changes the
    // availability and the message but must not end the walk.
    EXPECT_EQ(bloc->state().availability, WalkingTrackingAvailability::locationServicesDisabled);
    EXPECT_EQ(bloc->state().errorMessage, u"موقعیت گوشی در دسترس نیست. موقعیت مکانی را روشن کن و ادامه بده."_s);
    EXPECT_TRUE(bloc->state().isTracking());

    // A closed gate stops the first pause inside the recorder, which keeps the bloc busy long
    // enough to receive a second one.
    recorder->gate.open = false;
    // Uses add and not send, because send waits for no pending events and the held pause would
    // keep one pending.
    bloc->add(FitnessWalkingPauseRequested{});
    testing::pumpUntil([this] { return bloc->state().isBusy; });
    bloc->add(FitnessWalkingPauseRequested{});
    // One event may remain, namely the pause at the gate; the second request has to be finished by
    // now without having waited for it.
    testing::pumpUntil([this] { return bloc->pendingEvents() <= 1; });
    recorder->gate.release();
    testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    // The recorder counts before the gate, so a second call would show as 2 even if it had never
    // completed.
    EXPECT_EQ(recorder->pauses, 1);
    EXPECT_EQ(bloc->state().snapshot->status, WalkingTrackingStatus::paused);
    EXPECT_FALSE(bloc->state().isBusy);
}

TEST_F(LiveWalkTest, AFinishedWalkShowsItsStepsUntilTheNextStartAndAWalkWithoutBaselineCannotFinish)
{
    // A walk the platform holds without a step baseline: finishing is ignored.
    recorder->held.sessionId = u"old"_s;
    // The start time is set but no baseline day or steps, which leaves the bloc nothing to
    // subtract from when the walk is to be finished.
    recorder->held.status = WalkingTrackingStatus::active;
    recorder->held.startedAt = day.add(8h);
    send(FitnessWalkingStarted{u"u1"_s});
    send(FitnessWalkingFinishRequested{});
    EXPECT_EQ(bloc->state().status, FitnessWalkingStatus::ready);
    EXPECT_FALSE(bloc->state().completedSession);
    // Cancelling works without a baseline and returns the recorder to idle, which clears the way
    // for the regular start below.
    send(FitnessWalkingCancelRequested{});
    EXPECT_EQ(bloc->state().message, u"پیاده‌روی ذخیره نشد."_s);

    send(FitnessWalkingStartRequested{});
    // Replaced between start and finish: the start took 4000 as its baseline, the finish reads
    // 5200, and the walk gets 1200 steps.
    steps->reading = StepCounterReading{.steps = 5200, .date = day.add(10h), .recordedAt = day.add(10h)};
    send(FitnessWalkingFinishRequested{});
    ASSERT_TRUE(bloc->state().completedSession);
    EXPECT_EQ(bloc->state().completedSession->steps, 1200);
    // The finished walk has no baseline any more, yet its steps stay on display until another walk
    // starts.
    EXPECT_EQ(bloc->state().liveSteps, 1200);
    EXPECT_FALSE(bloc->state().isTracking());
    EXPECT_FALSE(bloc->baseline());
    send(FitnessWalkingStartRequested{});
    EXPECT_FALSE(bloc->state().completedSession);
}

// Walks written into a temporary store.
class WalkHistoryStoreTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // Comes before the data source is built, which takes the database of the base fixture.
        initialize();
        repository =
            std::make_shared<FitnessRepositoryImpl>(std::make_shared<VorrelFitnessLocalDataSource>(database, uuids),
                                                    std::make_shared<const FitnessDataIntegrityService>(),
                                                    std::make_shared<EventDispatcher>(std::make_shared<EventBus>()));
        // Both use cases share the repository the tests write through, so what the bloc shows has
        // really been stored and read back.
        bloc = std::make_shared<FitnessWalkingHistoryBloc>(std::make_shared<DeleteWalkingSession>(repository),
                                                           std::make_shared<GetWalkingSessions>(repository));
    }
    void TearDown() override
    {
        bloc->close();
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    void send(FitnessWalkingHistoryEvent event)
    {
        bloc->add(std::move(event));
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0; });
    }
    // Stores a walk directly through the repository, without the bloc. It starts the given span
    // before 18:00 on 15 March, so 24h gives 18:00 on 14 March, and lasts 40 minutes.
    void writeWalk(const QString &id, Duration back, const QString &user = u"u1"_s)
    {
        const DateTime start = DateTime::local(2025, 3, 15, 18).subtract(back);
        // Waits for the save to complete, so a following refresh can count on the row being there.
        testing::waitFor(repository->saveWalkingSession(WalkingSession{.id = id,
                                                                       .userId = user,
                                                                       .startedAt = start,
                                                                       .endedAt = start.add(40min),
                                                                       .activeDuration = 38min,
                                                                       .steps = 4200,
                                                                       .distanceMeters = 3100,
                                                                       .createdAt = start,
                                                                       .updatedAt = start}));
    }
    // Keeps the order of the state, which lets one comparison check both the selection and the
    // sorting.
    QStringList shownIds() const
    {
        QStringList ids;
        for (const WalkingSession &walk : bloc->state().sessions)
            ids.append(walk.id);
        return ids;
    }

    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    std::shared_ptr<FitnessRepositoryImpl> repository;
    std::shared_ptr<FitnessWalkingHistoryBloc> bloc;
};

TEST_F(WalkHistoryStoreTest, ShowsTheUsersWalksNewestFirstAndDeletesOneWithoutAReload)
{
    send(FitnessWalkingHistoryStarted{u"  "_s});
    // The blank start before it has set no user, so a refresh has nothing to load and the status
    // must stay initial.
    send(FitnessWalkingHistoryRefreshRequested{});
    EXPECT_EQ(bloc->state().status, FitnessWalkingHistoryStatus::initial);

    send(FitnessWalkingHistoryStarted{u" u1 "_s});
    EXPECT_EQ(bloc->state().status, FitnessWalkingHistoryStatus::ready);
    EXPECT_TRUE(bloc->state().sessions.isEmpty());

    // Written out of order, so insertion order cannot pass for newest first. The walk of u2 starts
    // at 17:00 on the newest day and would come second if the user filter were missing.
    writeWalk(u"w-old"_s, 48h);
    writeWalk(u"w-new"_s, 0h);
    writeWalk(u"w-mid"_s, 24h);
    writeWalk(u"w-other"_s, 1h, u"u2"_s);
    // The walks were written past the bloc, so its list stays empty until it is asked to load
    // again.
    send(FitnessWalkingHistoryRefreshRequested{});
    EXPECT_EQ(shownIds(), (QStringList{u"w-new"_s, u"w-mid"_s, u"w-old"_s}));

    // A blank id is dropped without a message, which the unchanged token shows.
    send(FitnessWalkingHistoryDeleteRequested{u"  "_s});
    EXPECT_EQ(bloc->state().messageToken, 0);
    send(FitnessWalkingHistoryDeleteRequested{u"w-mid"_s});
    // No refresh was sent after the delete, so the bloc itself has taken the walk off its list.
    EXPECT_EQ(shownIds(), (QStringList{u"w-new"_s, u"w-old"_s}));
    EXPECT_EQ(bloc->state().message,
              u"پیاده‌روی حذف شد. قدم‌های روزانه‌ات تغییری نکرد."_s);
    EXPECT_EQ(bloc->state().messageToken, 1);
    EXPECT_FALSE(bloc->state().deletingSessionId);
    // Read from the store, to show that the walk is gone there too and not only from the list.
    EXPECT_EQ(testing::waitFor(repository->getWalkingSessions(u"u1"_s, std::nullopt, std::nullopt)).size(), 2);

    send(FitnessWalkingHistoryMessageConsumed{});
    EXPECT_FALSE(bloc->state().message);
    // Consuming removes the text but never lowers the token, so the next message still gets a new
    // number.
    EXPECT_EQ(bloc->state().messageToken, 1);
}

// Loading fails while failLoad is set and otherwise returns the given walks; deleting fails in
// every case.
class FailingWalkStore final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        if (failLoad)
            throw std::runtime_error("read");
        co_return walks;
    }
    QCoro::Task<void> deleteWalkingSession(QString, QString) override
    {
        throw std::runtime_error("delete");
        // Not reached, but it makes the function a coroutine: the exception is then kept in the
        // task and appears when the task is awaited, instead of escaping from the call itself.
        co_return;
    }
    QList<WalkingSession> walks;
    // Starts as true, so the very first load fails while the bloc has no list to fall back on.
    bool failLoad = true;
};

TEST(WalkHistoryFailureTest, FailuresKeepTheListAndRaiseTheToken)
{
    const auto store = std::make_shared<FailingWalkStore>();
    auto bloc = std::make_shared<FitnessWalkingHistoryBloc>(std::make_shared<DeleteWalkingSession>(store),
                                                            std::make_shared<GetWalkingSessions>(store));
    const auto send = [&bloc](FitnessWalkingHistoryEvent event) {
        bloc->add(std::move(event));
        testing::pumpUntil([&bloc] { return bloc->pendingEvents() == 0; });
    };
    const QString loadError =
        u"تاریخچه پیاده‌روی‌ها باز نشد. دوباره امتحان کن."_s;
    send(FitnessWalkingHistoryStarted{u"u1"_s});
    // With nothing loaded yet, a failed load becomes the status of the whole screen; the later
    // failure, with a list at hand, does not.
    EXPECT_EQ(bloc->state().status, FitnessWalkingHistoryStatus::failure);
    EXPECT_EQ(bloc->state().errorMessage, loadError);
    EXPECT_EQ(bloc->state().messageToken, 1);

    store->failLoad = false;
    store->walks = {WalkingSession{.id = u"w1"_s, .userId = u"u1"_s}};
    send(FitnessWalkingHistoryRefreshRequested{});
    EXPECT_EQ(bloc->state().status, FitnessWalkingHistoryStatus::ready);
    ASSERT_EQ(bloc->state().sessions.size(), 1);

    store->failLoad = true;
    send(FitnessWalkingHistoryRefreshRequested{});
    // The old list stays usable, so the status remains ready and only the token tells of the
    // failure. It goes from 1 to 2, because the successful load in between did not raise it.
    EXPECT_EQ(bloc->state().status, FitnessWalkingHistoryStatus::ready);
    EXPECT_EQ(bloc->state().sessions.size(), 1);
    EXPECT_EQ(bloc->state().messageToken, 2);

    send(FitnessWalkingHistoryDeleteRequested{u"w1"_s});
    EXPECT_EQ(bloc->state().errorMessage,
              u"حذف پیاده‌روی انجام نشد. دوباره امتحان کن."_s);
    EXPECT_EQ(bloc->state().sessions.size(), 1);
    // The mark for the walk being deleted has to be cleared on failure as well, or the row would
    // look busy for good.
    EXPECT_FALSE(bloc->state().deletingSessionId);
    EXPECT_EQ(bloc->state().messageToken, 3);
    bloc->close();
    testing::pumpUntil([&bloc] { return bloc->pendingEvents() == 0; });
}

} // namespace
} // namespace vevuvi
