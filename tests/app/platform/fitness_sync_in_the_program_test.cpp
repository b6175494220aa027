// Two configured programs of one user over the local test server's routes, each on its own
// temporary store: a routine saved on one reaches the other's open program hub month after a pass;
// an activity logged on one is on the other's activity log after its pass, and one edited on both
// before their passes is held as a conflict.
#include "program_fixture.h"

#include "app/router/app_router.h"
#include "app/router/main_navigation_shell.h"
#include "composition/main_shell_builder.h"
#include "core/connectivity/sync_progress.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/security/token_manager.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/sync/sync_conflict_store.h"
#include "core/sync/sync_manager.h"
#include "core/sync/sync_queue.h"
#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/tasks/ui/pages/program_page.h"
#include "support/event_pump.h"
#include "support/local_server/local_server_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_sync_routes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Both programs sign in as this user, and the fixed ids below let the test look up the same entity
// in either store and on the server.
const QString kUser = u"user-1"_s;
const QString kRoutineId = u"7c0e3f52-9a41-4d6b-8f20-5b1d3c9e7a14"_s;
const QString kActivityId = u"3f6a1c2e-8b4d-4e7f-9a10-2c5b7d9e1f30"_s;

// One installation of the program: the configured container over its own store folder and key
// store, pointed at the server, with the user signed in and the account active in the store and
// the sync engine.
class Program {
public:
    // The order matters: dependencies are configured first, then the pages are registered and the
    // scope is built over the container, then the session is saved and the account activated in
    // the store, and last in the sync engine. The clock, timers, engine and folder used here are
    // set by their member initializers before this body runs.
    Program(const QString &serverUrl, testing::LocalServerRoutes &routes)
    {
        ShellPlatform p =
            testing::fakePlatform(clock, timers, std::make_shared<testing::FakeSecureStorage>(), engine, dir.path());
        testing::waitFor(configureDependencies(
            AppConfig::fromBuildValues(u"test"_s, serverUrl, u"api.vevuvi.example"_s), container, p));
        registerApplicationPages(container);

        // The signed-in state is written by hand instead of going through the login pages: ready,
        // with a completed profile and an active account.
        state.status = AppStatus::ready;
        AuthSession session;
        session.id = u"session-"_s + kUser;
        session.user.id = kUser;
        session.user.profileCompleted = true;
        session.user.accountStatus = AccountStatus::active;
        state.session = session;
        scope = std::make_shared<ShellScope>(container, state);
        // Pages that ask the scope for the `AppBloc` get the container's own instance.
        scope->provideExisting<AppBloc>(container.get<AppBloc>());

        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(kUser);
        // The tokens are issued by the test server's own auth routes, so the server knows the
        // session this program presents.
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(kUser));
        sync = container.get<SyncManager>();
        // Passes run when the test asks for one.
        sync->setForeground(false);
        // Kept in a field because a fatal gtest assertion cannot be used in a constructor; the
        // fixture's `SetUp` checks it.
        activated = testing::waitFor(sync->activateAccount(kUser));

        auto features = scope->get<FeatureManagerBloc>();
        features->add(FeatureToggleRequested{u"sports"_s, true});
        runLoop(60);
    }

    ~Program()
    {
        // Widgets go first, then the scope, then the container they draw on. The loop runs between
        // the steps so that deferred deletions and queued events are handled while the layers
        // below still exist.
        pages.clear();
        runLoop();
        shell.reset();
        runLoop();
        scope.reset();
        runLoop();
        container.reset();
    }

    // One pass; its final progress.
    SyncProgress pass() { return testing::waitFor(sync->synchronize()); }

    PageContext context()
    {
        PageContext c;
        c.scope = scope;
        // A copy of the state, so the shell does not share the `state` member itself.
        c.state = std::make_shared<AppState>(state);
        c.userKey = kUser;
        c.navigation = container.get<NavigationService>();
        return c;
    }

    // The program hub's month, shown in the main shell.
    CalendarMonthPage *hubMonth()
    {
        // The shell is built on the first call and kept, so later calls look into the same shell.
        // This lets a test compare the returned pointers to tell whether the month was rebuilt.
        if (!shell) {
            shell.reset(buildMainNavigationShell(container, context()));
            shell->resize(1300, 900);
            shell->show();
            qobject_cast<MainNavigationShell *>(shell.get())->_openProgramTab(0);
        }
        auto *main = qobject_cast<MainNavigationShell *>(shell.get());
        auto *hub = findIn<ProgramPage>(main->pages()->pageFor(u"program"_s));
        // Null while the hub or its month cannot be found, so callers poll until it is there.
        return hub ? findIn<CalendarMonthPage>(hub->page(0)) : nullptr;
    }

    // The page the router builds for `path`, kept until the program ends.
    QWidget *open(const QString &path)
    {
        std::unique_ptr<AppPageRoute> route =
            container.get<AppRouter>()->onGenerateRoute(AppRouteSettings{path, std::any{}}, state, scope);
        // Built without a parent, so `pages` is the owner; the page outlives the route object,
        // which ends with this call.
        QWidget *page = route->buildPage(nullptr);
        pages.emplace_back(page);
        route->complete(std::any{});
        runLoop();
        return page;
    }

    bool monthShows(const QString &id)
    {
        // False can also mean that there is no month yet. A check that something is absent proves
        // something only after `hubMonth` has returned a page.
        CalendarMonthPage *month = hubMonth();
        if (!month)
            return false;
        for (const CalendarDayItem &item : month->items()) {
            // A prefix match, so an item whose id continues after the given one counts as well.
            if (item.id.startsWith(id))
                return true;
        }
        return false;
    }

    // Declared first and so destroyed last: the folder is removed after the members that work on
    // files in it.
    QTemporaryDir dir;
    // Each program has a clock of its own, but both stand at the same moment, 08:00 UTC on 15 June
    // 2025.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 8, 0));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    ServiceLocator container;
    AppState state;
    std::shared_ptr<ShellScope> scope;
    std::shared_ptr<SyncManager> sync;
    bool activated = false;
    std::unique_ptr<QWidget> shell;
    std::vector<std::unique_ptr<QWidget>> pages;
};

class FitnessSyncInTheProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.start());
        routes = testing::mountAllRoutes(
            server, {.syncStore = std::make_shared<testing::SqliteSyncStore>(dir.filePath(u"state.sqlite"_s))});
        // Both programs talk to one server and share its routes, while store, key store and engine
        // are separate; data can pass between them through the server alone.
        a = std::make_unique<Program>(server.baseUrl().toString(), routes);
        b = std::make_unique<Program>(server.baseUrl().toString(), routes);
        ASSERT_TRUE(a->activated);
        ASSERT_TRUE(b->activated);
    }

    void TearDown() override
    {
        // The programs go while the server still answers, since their destructors run the event
        // loop.
        a.reset();
        b.reset();
        server.stop();
    }

    QTemporaryDir dir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    std::unique_ptr<Program> a;
    std::unique_ptr<Program> b;
};

TEST_F(FitnessSyncInTheProgramTest, ARoutineSavedOnAIsInBsHubMonthAfterBsPass)
{
    const DateTime now = a->clock->now();
    // The schedule below uses this local day for both its weekday and its start date, so the first
    // session falls on today, inside the current month. `18 * 60` is minute 1080, which is 18:00.
    const DateTime local = now.toLocal();
    const RoutineSetTemplate set{.id = u"s-1"_s, .minReps = 8, .maxReps = 12};
    testing::waitForTask(a->container.get<SaveRoutine>()->call(
        Routine{.id = kRoutineId,
                .userId = kUser,
                .title = u"تمرین پا"_s,
                .exercises = {RoutineExerciseTemplate{
                    .id = u"x-1"_s, .exerciseId = u"e-1"_s, .exerciseNameSnapshot = u"Squat"_s, .sets = {set}}},
                .schedule = RoutineSchedule{.weekdays = {routineWeekday(local.weekday())},
                                            .startMinuteOfDay = 18 * 60,
                                            .plannedDurationMinutes = 60,
                                            .startsOn = DateTime::local(local.year(), local.month(), local.day())},
                .createdAt = now,
                .updatedAt = now}));
    const auto queue = a->container.get<SyncQueue>();
    // The queue entry may appear later than the save returns; a pass started before it would have
    // nothing to send.
    ASSERT_TRUE(
        testing::pumpUntil([&] { return queue->findByEntity(u"fitness_routine"_s, kRoutineId).has_value(); }, 20000));

    // Before A's pass B has nothing of it, even after a pass of its own.
    const SyncProgress early = b->pass();
    // A successful pass here shows that the routine is missing because A has not sent it, not
    // because B cannot sync.
    EXPECT_EQ(early.status, SyncStatus::succeeded);
    EXPECT_FALSE(
        testing::waitForTask(b->container.get<FitnessRepository>()->getRoutineById(kUser, kRoutineId)).has_value());
    // B's month is open from here on and does not show it yet.
    ASSERT_TRUE(testing::pumpUntil([&] { return b->hubMonth() != nullptr; }, 10000));
    CalendarMonthPage *const openMonth = b->hubMonth();
    // Gives the open month time to load, so that the check for absence is not passed merely by
    // looking too early.
    testing::pumpTurns();
    EXPECT_FALSE(b->monthShows(u"fitness-routine:"_s + kRoutineId));

    const SyncProgress pushed = a->pass();
    EXPECT_EQ(pushed.status, SyncStatus::succeeded);
    EXPECT_EQ(pushed.failedOperations, 0);
    // Looking at the server between the two passes separates a failed push from a failed pull.
    const std::optional<testing::FakeSyncRoutes::Record> onServer =
        routes.sync->record(kUser, u"fitness_routine"_s, kRoutineId);
    ASSERT_TRUE(onServer && onServer->payload);
    EXPECT_EQ(onServer->payload->value(u"title"_s), Value(u"تمرین پا"_s));

    const SyncProgress pulled = b->pass();
    EXPECT_EQ(pulled.status, SyncStatus::succeeded);
    EXPECT_EQ(pulled.failedOperations, 0);
    // The month open since before the pull shows it without being opened again.
    EXPECT_TRUE(testing::pumpUntil([&] { return b->monthShows(u"fitness-routine:"_s + kRoutineId); }, 10000));
    // The same page object as before the pull, so the month was refreshed in place and not built
    // anew.
    EXPECT_EQ(b->hubMonth(), openMonth);
    const std::optional<Routine> onB =
        testing::waitForTask(b->container.get<FitnessRepository>()->getRoutineById(kUser, kRoutineId));
    ASSERT_TRUE(onB.has_value());
    EXPECT_EQ(onB->title, u"تمرین پا"_s);

    // Nothing was held as a conflict on either side, and A's next pass has nothing left to send.
    EXPECT_EQ(a->pass().status, SyncStatus::succeeded);
    // An empty queue after a second pass means that A's own record coming back from the server did
    // not create new work.
    EXPECT_EQ(queue->pendingCount(), 0);
    for (Program *program : {a.get(), b.get()})
        EXPECT_TRUE(program->container.get<SyncConflictStore>()->all().isEmpty());
}

TEST_F(FitnessSyncInTheProgramTest, AnActivityLoggedOnAIsOnBsLogAfterItsPass_OneEditedOnBothIsAConflict)
{
    const DateTime now = a->clock->now();
    const auto repository = [](Program &p) { return p.container.get<FitnessRepository>(); };
    // The walk runs from 60 to 15 minutes before the clock's now, so it already lies in the past
    // when it is logged.
    const FitnessActivity walk{.id = kActivityId,
                               .userId = kUser,
                               .type = FitnessActivityType::walking,
                               .startedAt = now.add(std::chrono::minutes(-60)),
                               .duration = std::chrono::minutes(45),
                               .distanceMeters = 3500,
                               .createdAt = now,
                               .updatedAt = now};
    testing::waitForTask(repository(*a)->saveActivity(walk));
    const auto queue = a->container.get<SyncQueue>();
    ASSERT_TRUE(
        testing::pumpUntil([&] { return queue->findByEntity(u"fitness_activity"_s, kActivityId).has_value(); }, 20000));
    EXPECT_EQ(a->pass().status, SyncStatus::succeeded);
    ASSERT_TRUE(routes.sync->record(kUser, u"fitness_activity"_s, kActivityId).has_value());
    EXPECT_EQ(b->pass().status, SyncStatus::succeeded);

    // B's activity log lists it.
    auto *page = findIn<FitnessActivityPage>(b->open(u"/life/fitness"_s));
    ASSERT_NE(page, nullptr);
    page->resize(1300, 900);
    // The text says one entry: the synced activity is listed, and listed once.
    EXPECT_TRUE(testing::pumpUntil([&] { return page->countText() == u"۱ ثبت"_s; }, 10000))
        << page->countText().toStdString();

    // Edited on both before either pass: A's edit reaches the server first, B's pass holds both sides.
    const auto edited = [&](Program &p, const QString &note) {
        // Each edit starts from the copy in that program's own store. If there is none, the
        // expectation fails and `walk` stands in, so an empty optional is never read.
        std::optional<FitnessActivity> held = testing::waitForTask(repository(p)->getActivityById(kUser, kActivityId));
        EXPECT_TRUE(held.has_value());
        FitnessActivity changed = held.value_or(walk);
        changed.note = note;
        // The two clocks stand at the same moment, so both edits carry 08:01 UTC and neither is
        // newer by its time.
        changed.updatedAt = p.clock->now().add(std::chrono::minutes(1));
        testing::waitForTask(repository(p)->saveActivity(changed));
    };
    edited(*a, u"پارک"_s);
    edited(*b, u"ساحل"_s);
    const auto queueB = b->container.get<SyncQueue>();
    // Both edits must be queued before the first pass. If B's were missing, its pass would take in
    // A's edit with no local change to set against it.
    ASSERT_TRUE(testing::pumpUntil(
        [&] {
            return queue->findByEntity(u"fitness_activity"_s, kActivityId).has_value()
                   && queueB->findByEntity(u"fitness_activity"_s, kActivityId).has_value();
        },
        20000));
    EXPECT_EQ(a->pass().status, SyncStatus::succeeded);
    // The outcome of this pass is judged by what the conflict store holds, not by its status.
    b->pass();
    const QList<StoredSyncConflict> held = b->container.get<SyncConflictStore>()->all();
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.front().entityType, u"fitness_activity"_s);
    EXPECT_EQ(held.front().entityId, kActivityId);
    // Seen from B, its own note is the local side and A's note, which reached the server first, is
    // the remote side; neither text was lost.
    EXPECT_EQ(held.front().localPayload.value(u"note"_s), Value(u"ساحل"_s));
    ASSERT_TRUE(held.front().remotePayload.has_value());
    EXPECT_EQ(held.front().remotePayload->value(u"note"_s), Value(u"پارک"_s));
}

} // namespace
} // namespace vevuvi
