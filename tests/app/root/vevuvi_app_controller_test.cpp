/*
 * Drives the app's root controller through start, sign-in, sign-out, widget links and shutdown,
 * with in-memory doubles in place of its services. The fixture registers the doubles in a
 * ServiceLocator and lets most of them append to one shared log, so calls to different services
 * can be compared as a single sequence. A test typically starts the controller, feeds it app
 * states or links, pumps the event loop and then compares log, messages and navigator calls.
 * Pumping matters because much of the work runs on later turns. Doubles and hooks a test adds are
 * registered before the start.
 */
#include "app/root/vevuvi_app_controller.h"

#include "app/root/app_root_window.h"
#include "app/root/shell_scope.h"

#include "app/router/app_page_stack.h"

#include "app/lifecycle/session_lifecycle_manager.h"
#include "app/root/deep_link_source.h"
#include "app/root/recording_services.h"
#include "app/root/root_session_services.h"
#include "app/state/app_bloc.h"
#include "core/database/database_scope_controller.h"
#include "core/di/service_locator.h"
#include "core/localization/locale_cubit.h"
#include "core/network/http_api_client.h"
#include "core/network/retry_interceptor.h"
#include "core/security/biometric_lock_service.h"
#include "core/shared/preferences_port.h"
#include "core/shared/shared_future.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/page_registry.h"
#include "core/shell_contracts/recording_navigator.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"
#include "features/account/account_fakes.h"
#include "features/account/ui/account_profile_form.h"
#include "features/account/ui/profile_completion_page.h"
#include "features/account/ui/register_account_pages.h"
#include "features/alarms/domain/alarm_account_coordinator.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/auth/fake_auth_repository.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/domain/home_widget_platform_bridge.h"
#include "features/travel/domain/toggle_travel_checklist_performer.h"
#include "features/travel/domain/travel_repository.h"
#include "support/completed_onboarding_profiles.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_locale_storage.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/fake_window_lifecycle.h"
#include "support/persian_text.h"
#include "support/report_capture.h"
#include "support/travel_repository_stub.h"

#include "core/design_system/inputs/app_text_field.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace root_testing;

// Feature list that a test edits through its public field, to switch a feature off or to add one
// before an action arrives.
class ListedFeatures final : public FeatureRepository {
public:
    // These ids cover the features the fixture's performers are registered under, so medication
    // and travel actions pass the feature check unless a test replaces the list.
    QList<AppFeature> features{enabled(u"medications"_s), enabled(u"travel"_s), enabled(u"tasks"_s)};
    QCoro::Task<QList<AppFeature>> getFeatures() override
    {
        // If the field itself were moved out, the first read would empty it and later reads would
        // find no enabled feature.
        QList<AppFeature> copy = features; // g++ 12 moves a member named in co_return
        co_return copy;
    }
    QCoro::Task<AppFeature> updateFeature(AppFeature feature) override { co_return feature; }
    // Hands back the present list unchanged; edits a test made to the field survive a reset.
    QCoro::Task<QList<AppFeature>> resetFeatures() override { return getFeatures(); }

    static AppFeature enabled(const QString &id)
    {
        AppFeature feature;
        feature.id = id;
        feature.enabled = true;
        return feature;
    }
};

// Performs an action when its gate opens (at once without a gate); records what it did.
class GatedPerformer final : public HomeWidgetActionPerformer {
public:
    // Takes the fixture's log, so its entries fall in sequence with those of the confirm hook and
    // the widgets.
    explicit GatedPerformer(Log log) : _log(std::move(log)) {}
    // Set before the link is accepted to hold an action halfway. A call that finds it empty runs
    // straight through.
    std::optional<SharedFuture<void>> gate;
    // Looked at after the gate, so a held action can still be made to fail while it waits.
    bool fail = false;
    // Left at its default it names no text, and the shell then asks with its own confirmMessage.
    HomeWidgetActionQuestion question;

    QCoro::Task<HomeWidgetActionQuestion> describe(HomeWidgetActionPayload) override { co_return question; }
    // The log entry comes before the wait, so a held action already shows as begun. The account is
    // checked after the wait, so a switch of account in the meantime ends in a default result with
    // no message instead of a performed one.
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override
    {
        _log->append(u"perform:"_s + action.type + u":"_s + action.itemId);
        if (gate) {
            // The coroutine awaits its own copy because a test may reset the member while the
            // action is still waiting.
            SharedFuture<void> waiting = *gate;
            co_await waiting;
        }
        // Thrown inside the coroutine, so the error reaches the caller where it awaits the task,
        // after the perform entry has been logged.
        if (fail)
            throw StateError(u"write failed"_s);
        if (!accountStillCurrent())
            co_return HomeWidgetActionResult{};
        co_return HomeWidgetActionResult{.performed = true, .message = u"done:"_s + action.itemId};
    }

private:
    Log _log;
};

// A widget host that hands over the actions queued in it, as a platform with widgets does.
class QueuedBridge final : public HomeWidgetPlatformBridge {
public:
    // Taken from the front, so actions leave in the order they were appended; an empty list yields
    // no action.
    QList<HomeWidgetActionPayload> actions;
    QCoro::Task<std::optional<HomeWidgetActionPayload>> consumePendingAction() override
    {
        std::optional<HomeWidgetActionPayload> next;
        if (!actions.isEmpty())
            next = actions.takeFirst();
        co_return next;
    }
};

// Builds the full form of an action link, with item and user. The ids go into the query as they
// stand, so they must not contain characters that need URL encoding.
QString medicationLink(const QString &itemId, const QString &userId)
{
    return u"vevuvi://widget/medications?action=toggle_medication&itemId=%1&userId=%2"_s.arg(itemId, userId);
}

// Construction only registers doubles; no controller exists until start is called. A test can
// therefore change answers, registrations and flags first.
class VevuviAppControllerTest : public ::testing::Test {
protected:
    VevuviAppControllerTest()
    {
        // The factory logs when it runs, so the entry marks the moment the controller first asks
        // for the bloc. The other lazy registrations below work the same way.
        container.registerLazySingleton<AppBloc>([this] {
            log->append(u"get AppBloc"_s);
            return std::make_shared<AppBloc>(auth, lock, clock,
                                             std::make_shared<testing::CompletedOnboardingProfiles>(), timers);
        });
        container.registerLazySingleton<ThemeCubit>([this] {
            log->append(u"get ThemeCubit"_s);
            return std::make_shared<ThemeCubit>(
                std::make_shared<ThemePreferences>(std::make_shared<RecordingPreferences>(log)));
        });
        // Locale loading is logged from within the storage read, since the cubit is a real one and
        // records nothing itself.
        localeStorage->duringRead = [this] { log->append(u"locale.load"_s); };
        container.registerLazySingleton<LocaleCubit>([this] {
            log->append(u"get LocaleCubit"_s);
            return std::make_shared<LocaleCubit>(localeStorage);
        });
        // The key gets the address of the fixture's navigator, which is how navigation done
        // through the service ends up in navigator.calls.
        navigatorKey->attach(&navigator);
        container.registerSingleton<NavigationService>(std::make_shared<NavigationService>(navigatorKey));
        container.registerSingleton<AppUpdateController>(std::make_shared<RecordingUpdates>(log));
        container.registerSingleton<RootSessionServices>(std::make_shared<RecordingSessionServices>(log));
        // Also kept as a member, so that a test can choose how activation is answered.
        container.registerSingleton<RootSyncServices>(sync);
        container.registerLazySingleton<BackgroundSyncControl>([this] {
            log->append(u"get BackgroundSyncService"_s);
            return std::make_shared<RecordingBackgroundSync>(log);
        });
        container.registerSingleton<HomeWidgetCoordinator>(std::make_shared<RecordingWidgets>(log));
        addRecordingHooks(container, log);
        container.registerSingleton<HomeWidgetPlatformBridge>(bridge);
        container.registerSingleton<FeatureRepository>(features);
        container.registerSingleton<DatabaseScopeController>(scopes);
        auto performers = std::make_shared<HomeWidgetActionPerformers>();
        // Both action types share one performer, and the log entry tells them apart by type. A
        // test can insert its own performer under the same type to replace it.
        performers->byType.insert(u"toggle_medication"_s, {u"medications"_s, performer, true});
        performers->byType.insert(u"toggle_travel_checklist"_s, {u"travel"_s, performer, true});
        container.registerSingleton<HomeWidgetActionPerformers>(performers);
    }

    // Lets whatever a test left waiting run on before the controller goes: an action behind the
    // gate first, then an open question, which is answered with no. Their coroutines use the
    // controller and the doubles, so they have to end while both still exist.
    ~VevuviAppControllerTest() override
    {
        if (performer->gate)
            performer->gate->complete();
        if (confirmation)
            confirmation->complete(false);
        if (controller) {
            // The task is held in a variable while the loop turns, because its completion is
            // polled below.
            QCoro::Task<void> disposing = controller->dispose();
            testing::pumpUntil([&] { return disposing.isReady(); });
        }
        // Extra turns let work that disposal queued run before the controller is destroyed.
        testing::pumpTurns(20);
        // The controller goes before the container it was built on; the last turns then serve what
        // the released services have queued.
        controller.reset();
        container.reset();
        testing::pumpTurns(5);
    }

    // The first argument stands for the program name. A link among the others becomes the initial
    // link, as in InitialLink_WaitsForTheSession.
    void start(QStringList arguments = {u"vevuvi"_s})
    {
        // The controller receives this source as a plain pointer. It is therefore a member
        // declared before the controller, which makes it the later of the two to be destroyed.
        links = std::make_unique<DeepLinkSource>(std::move(arguments), u"unused"_s);
        RootViewHooks hooks;
        // Without holdFrames the hook keeps its default, and the work is done while the test
        // pumps. The flag is read here only, so it has to be set before the start.
        if (holdFrames)
            hooks.afterFrame = [this](std::function<void()> work) { frames.push_back(std::move(work)); };
        hooks.showMessage = [this](const QString &message) { messages.append(message); };
        // Stands in for the dialog. The strings are taken by value because the coroutine may still
        // be suspended after the caller's arguments are gone.
        hooks.confirm = [this](QString, QString question, QString, QString) -> QCoro::Task<bool> {
            log->append(u"confirm"_s);
            questions.append(question);
            if (autoConfirm)
                co_return *autoConfirm;
            // With no automatic answer the question stays open until this future is completed, by
            // a test or by the destructor.
            confirmation.emplace();
            SharedFuture<bool> answer = *confirmation;
            co_return co_await answer;
        };
        controller = std::make_unique<VevuviAppController>(AppConfig::fromEnvironment(), container, lifecycle,
                                                           links.get(), std::move(hooks));
        // Construction and start are separate steps; the start sequence runs from this call.
        controller->initState();
    }

    // Starts, lets the start settle and forgets what it logged.
    void startQuietly()
    {
        start();
        // The start goes on over several turns, for example to resolve the session, and its late
        // entries must not fall into the part a test checks.
        testing::pumpTurns(20);
        log->clear();
        // Navigation done by the start is forgotten as well. Shown messages and asked questions
        // are not cleared here.
        navigator.calls.clear();
    }

    // Feeds the controller a new app state, as AppBloc would.
    void moveTo(const AppState &next)
    {
        // The handler is called directly, so the previous state comes from the fixture's current
        // and not from the bloc. A test that needs a certain starting point assigns current first.
        controller->handleAppStateChange(current, next);
        // Updated after the call, so the next move starts from the state just delivered.
        current = next;
        testing::pumpTurns(10);
    }

    // Keeps the pushed paths in order and drops other operations such as reset, which root changes
    // also cause.
    QStringList pushes() const
    {
        QStringList paths;
        for (const auto &call : navigator.calls) {
            if (call.operation == u"push"_s)
                paths.append(call.path);
        }
        return paths;
    }

    // Matches the start of an entry, case-sensitively: "sync" finds "sync.activate:a" but not
    // "backgroundSync.stop".
    QStringList logged(const QString &prefix) const
    {
        QStringList matching;
        for (const QString &entry : *log) {
            if (entry.startsWith(prefix))
                matching.append(entry);
        }
        return matching;
    }

    // Declared first because the doubles below take it in their initialisers, and members are
    // initialised in declaration order. The same holds for clock and storage, which auth and lock
    // use.
    Log log = std::make_shared<QStringList>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeAuthRepository> auth = std::make_shared<testing::FakeAuthRepository>(clock);
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<BiometricLockService> lock =
        std::make_shared<BiometricLockService>(storage, std::make_shared<testing::FakeLocalAuthenticator>(), clock);
    std::shared_ptr<testing::FakeLocaleStorage> localeStorage = std::make_shared<testing::FakeLocaleStorage>();
    std::shared_ptr<RecordingSync> sync = std::make_shared<RecordingSync>(log);
    std::shared_ptr<QueuedBridge> bridge = std::make_shared<QueuedBridge>();
    std::shared_ptr<ListedFeatures> features = std::make_shared<ListedFeatures>();
    std::shared_ptr<DatabaseScopeController> scopes = std::make_shared<DatabaseScopeController>();
    std::shared_ptr<GatedPerformer> performer = std::make_shared<GatedPerformer>(log);
    std::shared_ptr<testing::FakeWindowLifecycle> lifecycle = std::make_shared<testing::FakeWindowLifecycle>();
    std::shared_ptr<NavigatorKey> navigatorKey = std::make_shared<NavigatorKey>();
    testing::RecordingNavigator navigator;
    ServiceLocator container;
    std::unique_ptr<DeepLinkSource> links;
    std::unique_ptr<VevuviAppController> controller;
    QStringList messages;
    QStringList questions;
    // True or false answers a question at once; an empty value leaves it open in confirmation.
    std::optional<bool> autoConfirm = true;
    // With holdFrames, what waits for the end of the frame waits here until the test ends it.
    bool holdFrames = false;
    // Holds the postponed work in the order it was queued. Nothing here runs unless the test calls
    // it.
    std::vector<std::function<void()>> frames;
    std::optional<SharedFuture<bool>> confirmation;
    // The state that the next moveTo treats as the previous one.
    AppState current;
};

TEST_F(VevuviAppControllerTest, StartSequence_RunsItsStepsInOrder_AndAddsAppStarted)
{
    start();
    // The four lookups from AppBloc to the sync service precede the loading steps, so a lookup
    // that moves in between shows up as a changed order.
    const QStringList expected{
        u"updates.initialize"_s,        u"get AppBloc"_s,         u"get ThemeCubit"_s, u"get LocaleCubit"_s,
        u"get BackgroundSyncService"_s, u"theme.load"_s,          u"locale.load"_s,    u"notifications.initialize"_s,
        u"analytics.initialize"_s,      u"backgroundSync.start"_s};
    // Compared before the loop has turned once, so all these steps have to begin within initState
    // itself.
    EXPECT_EQ(*log, expected);
    EXPECT_TRUE(lifecycle->hasListener());
    EXPECT_TRUE(bridge->destinationOpens().hasListener());
    EXPECT_TRUE(bridge->actionOpens().hasListener());
    EXPECT_TRUE(controller->lifecycleManager()->isStarted());

    // AppStarted: the status machine resolves the (absent) session.
    ASSERT_TRUE(
        testing::pumpUntil([&] { return controller->appBloc()->state().status == AppStatus::unauthenticated; }));
    EXPECT_TRUE(auth->calls.contains(u"getCurrentSession"_s));
    // A second start is refused with an error, which keeps listeners from being attached twice.
    EXPECT_THROW(controller->initState(), StateError);
}

TEST_F(VevuviAppControllerTest, Dispose_StopsTheSessionLifecycleAndClosesAppBloc)
{
    // The server client's retry step, so that a request waiting to be sent again ends at exit.
    auto http = std::make_shared<HttpClient>(HttpClientOptions{}, nullptr);
    // Registered before the start and kept here, so the test can see that disposal reaches a retry
    // step inside the client.
    auto retry = std::make_shared<RetryInterceptor>(http, timers);
    http->addInterceptor(retry);
    container.registerSingleton<ApiClient>(std::make_shared<HttpApiClient>(http, nullptr));
    startQuietly();
    EXPECT_FALSE(retry->isClosed());
    QCoro::Task<void> disposing = controller->dispose();
    ASSERT_TRUE(testing::pumpUntil([&] { return disposing.isReady(); }));
    // The start's own entry was cleared by startQuietly, so stop is the one entry left under this
    // prefix.
    EXPECT_EQ(logged(u"backgroundSync"_s), QStringList{u"backgroundSync.stop"_s});
    // The controller object outlives its disposal, so its bloc can still be read. The fixture's
    // destructor disposes it again, which means dispose has to tolerate a second call.
    EXPECT_TRUE(controller->appBloc()->isClosed());
    EXPECT_TRUE(retry->isClosed());
    EXPECT_FALSE(lifecycle->hasListener());
    EXPECT_FALSE(bridge->actionOpens().hasListener());
}

TEST_F(VevuviAppControllerTest, Resumed_AsksForAnUpdateCheck_OtherStatesDoNot)
{
    // Of the four states below two are resumed, so exactly two checks are expected; inactive and
    // paused add none.
    startQuietly();
    lifecycle->setState(AppLifecycleState::inactive);
    lifecycle->setState(AppLifecycleState::resumed);
    lifecycle->setState(AppLifecycleState::paused);
    lifecycle->setState(AppLifecycleState::resumed);
    testing::pumpTurns(5);
    EXPECT_EQ(logged(u"updates"_s), (QStringList{u"updates.check"_s, u"updates.check"_s}));
}

TEST_F(VevuviAppControllerTest, AuthListener_SignInTellsAppBloc_WithTheAuthenticationFlowAsSource)
{
    startQuietly();
    // The repository reports no session, so the user found below has to come from the sign-in
    // state that was handed over.
    auth->currentSession = [] { return testing::FakeAuthRepository::none(); };
    AuthState signedIn;
    signedIn.status = AuthStatus::authenticated;
    signedIn.session = sessionFor(u"user-a"_s);
    controller->handleAuthStateChange(AuthState{}, signedIn);
    // The bloc handles the sign-in over later turns, so the test polls for the user instead of
    // reading the state once.
    ASSERT_TRUE(testing::pumpUntil([&] {
        const AppState &state = controller->appBloc()->state();
        return state.session && state.session->user.id == u"user-a"_s;
    }));

    // The same state again is no trigger.
    log->clear();
    // Previous and next are equal here. The session must still be there after the loop has turned.
    controller->handleAuthStateChange(signedIn, signedIn);
    testing::pumpTurns(10);
    EXPECT_TRUE(controller->appBloc()->state().session.has_value());
}

// One account situation and the steps that entering the ready state with it must cause.
struct FanOutCase {
    const char *name;
    // Empty for a guest.
    std::optional<AuthSession> session;
    // How the sync engine's activation ends: with yes, with no or with an error.
    RecordingSync::Answer sync;
    // The test sorts what it saw before comparing, so an unsorted list here would fail even with
    // the right steps.
    QStringList expected; // sorted
};

class AccountFanOut : public VevuviAppControllerTest, public ::testing::WithParamInterface<FanOutCase> {};

TEST_P(AccountFanOut, FollowsTheSessionUser)
{
    const FanOutCase &c = GetParam();
    startQuietly();
    // Set after the start and before the move, since the move is what activates sync.
    sync->answer = c.sync;
    // Starting from another user makes the move a change of account in the cases that have a
    // session.
    current = stateWith(AppStatus::loading, sessionFor(u"someone-else"_s));
    moveTo(stateWith(AppStatus::ready, c.session));
    QStringList seen = *log;
    // Update checks may run alongside and do not belong to the account steps.
    seen.removeIf([](const QString &entry) { return entry.startsWith(u"updates"_s); });
    // Only the set of steps matters here; their order has a test of its own below.
    seen.sort();
    EXPECT_EQ(seen, c.expected) << c.name;
}

// What runs for an active account whatever sync answers. Alarms and widgets are left out because
// they follow only a yes, and the first case adds them.
const QStringList activeSteps{
    u"analytics.reconcile"_s, u"budget.reconcile"_s,      u"cycle.reconcile:a"_s,
    u"education.reconcile"_s, u"medications.reconcile"_s, u"notifications.reconcile:session-a"_s,
    u"steps.activate:a"_s,    u"sync.activate:a"_s,       u"walks.activate:a"_s};
// Works on its own copy, so the shared constant stays as it is. With nothing to add it merely
// sorts.
QStringList plus(QStringList list, const QStringList &more)
{
    list += more;
    list.sort();
    return list;
}
// Used without plus, so the entries must be written in sorted order. The suffix "none" marks hooks
// that are activated without a user instead of being deactivated.
const QStringList signedOutSteps{u"alarms.activate:none"_s, u"analytics.markSignedOut"_s,     u"budget.deactivate"_s,
                                 u"education.deactivate"_s, u"notifications.markSignedOut"_s, u"steps.activate:none"_s,
                                 u"sync.deactivate"_s,      u"walks.activate:none"_s,         u"widgets.deactivate"_s};

// An incomplete profile and a suspended account expect the same steps as a guest, although both
// have a session: a session alone does not make an account active. When sync says no or fails, the
// other hooks still run, but alarms and widgets stay out.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountFanOut,
    ::testing::Values(FanOutCase{"active", sessionFor(u"a"_s), RecordingSync::Answer::yes,
                                 plus(activeSteps, {u"alarms.activate:a"_s, u"widgets.activate:a"_s})},
                      FanOutCase{"sync says no", sessionFor(u"a"_s), RecordingSync::Answer::no, plus(activeSteps, {})},
                      FanOutCase{"sync fails", sessionFor(u"a"_s), RecordingSync::Answer::fail, plus(activeSteps, {})},
                      FanOutCase{"guest", std::nullopt, RecordingSync::Answer::yes, signedOutSteps},
                      FanOutCase{"incomplete profile", sessionFor(u"a"_s, false), RecordingSync::Answer::yes,
                                 signedOutSteps},
                      FanOutCase{"suspended", sessionFor(u"a"_s, true, AccountStatus::suspended),
                                 RecordingSync::Answer::yes, signedOutSteps}),
    [](const auto &info) {
        // Test names may not contain spaces, so "sync says no" becomes "sync_says_no".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The order the steps start in: the sync engine's activation (then the hooks that follow it and
// the widgets), every feature hook in the hooks' order, then the root's own session services.
TEST_F(VevuviAppControllerTest, AccountFanOut_StartsTheHooksInTheirOrder)
{
    startQuietly();
    current = stateWith(AppStatus::loading, sessionFor(u"someone-else"_s));
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    QStringList seen = *log;
    seen.removeIf([](const QString &entry) { return entry.startsWith(u"updates"_s); });
    // Compared unsorted. Alarms and widgets stand right behind sync because they wait for its
    // answer.
    EXPECT_EQ(seen, (QStringList{u"sync.activate:a"_s, u"alarms.activate:a"_s, u"widgets.activate:a"_s,
                                 u"steps.activate:a"_s, u"walks.activate:a"_s, u"medications.reconcile"_s,
                                 u"cycle.reconcile:a"_s, u"education.reconcile"_s, u"budget.reconcile"_s,
                                 u"notifications.reconcile:session-a"_s, u"analytics.reconcile"_s}));
    // The second half signs the same account out and checks the order of the opposite steps.
    log->clear();
    moveTo(stateWith(AppStatus::unauthenticated, std::nullopt));
    seen = *log;
    seen.removeIf([](const QString &entry) { return entry.startsWith(u"updates"_s); });
    // Here alarms and widgets keep their places among the feature hooks, since deactivating sync
    // gives no answer to wait for.
    EXPECT_EQ(seen,
              (QStringList{u"sync.deactivate"_s, u"steps.activate:none"_s, u"walks.activate:none"_s,
                           u"alarms.activate:none"_s, u"education.deactivate"_s, u"budget.deactivate"_s,
                           u"widgets.deactivate"_s, u"notifications.markSignedOut"_s, u"analytics.markSignedOut"_s}));
}

TEST_F(VevuviAppControllerTest, AccountFanOut_ProfileCompletedLater_ActivatesTheAccount)
{
    startQuietly();
    // A session with an incomplete profile counts as signed out, so sync is deactivated once.
    moveTo(stateWith(AppStatus::profileCompletionRequired, sessionFor(u"a"_s, false)));
    EXPECT_TRUE(logged(u"sync.deactivate"_s).size() == 1);
    log->clear();
    // The user id is the same as before, so a comparison of ids alone would miss this change; what
    // changed is that the account became active.
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_EQ(logged(u"sync"_s), QStringList{u"sync.activate:a"_s});
    EXPECT_EQ(logged(u"alarms"_s), QStringList{u"alarms.activate:a"_s});
    // Nothing changes for the same account: no second activation.
    log->clear();
    // Locking keeps the account active, so sync must not be touched.
    moveTo(stateWith(AppStatus::locked, sessionFor(u"a"_s)));
    EXPECT_TRUE(logged(u"sync"_s).isEmpty());
}

TEST_F(VevuviAppControllerTest, SignOut_TellsTheSignInMachine_AndResetsNavigationAfterTheFrame)
{
    startQuietly();
    current = stateWith(AppStatus::ready, sessionFor(u"a"_s));
    // Calls the handler instead of moveTo, which would pump the loop and hide that the reset is
    // postponed.
    controller->handleAppStateChange(current, stateWith(AppStatus::unauthenticated, std::nullopt));
    EXPECT_TRUE(navigator.calls.empty()); // not inside the change
    testing::pumpTurns(10);
    ASSERT_FALSE(navigator.calls.empty());
    // The reset has to come first, ahead of any other navigation that follows the sign-out.
    EXPECT_EQ(navigator.calls.front().operation, u"reset"_s);
}

// A session that ends without a sign-out (the server refused it) is told; a sign-out, which
// passes through loading, is not.
TEST_F(VevuviAppControllerTest, SessionEnded_IsTold_ASignOutIsNot)
{
    startQuietly();
    // Loading as the previous status is what marks the end of the session as a wanted sign-out.
    AppState signingOut = stateWith(AppStatus::loading, sessionFor(u"a"_s));
    controller->handleAppStateChange(signingOut, stateWith(AppStatus::unauthenticated, std::nullopt));
    EXPECT_TRUE(messages.isEmpty());

    // Leaving either of these statuses straight for unauthenticated means the session was lost.
    // The message is expected at once, with no turn of the loop.
    for (AppStatus from : {AppStatus::ready, AppStatus::profileCompletionRequired}) {
        messages.clear();
        controller->handleAppStateChange(stateWith(from, sessionFor(u"a"_s)),
                                         stateWith(AppStatus::unauthenticated, std::nullopt));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_PERSIAN_EQ(messages.front(), u"نشست شما معتبر نیست. لطفاً دوباره وارد شوید."_s);
    }
}

TEST_F(VevuviAppControllerTest, ScopeActivation_ReloadsThemeLocaleAnalyticsAndReminders_OnceOnTheNextTurn)
{
    // A feature's reminder re-planning registered among the account hooks runs.
    AccountHooks::of(container)->add({.featureId = u"tasks"_s, .reconcileReminders = [this]() -> QCoro::Task<void> {
                                          log->append(u"tasks.reconcileAll"_s);
                                          co_return;
                                      }});
    startQuietly();

    // Two activations within one turn must lead to a single reload, so each entry below appears
    // once.
    scopes->activate(DatabaseScopeDescriptor::guest());
    scopes->activate(DatabaseScopeDescriptor::guest());
    EXPECT_TRUE(log->isEmpty()); // next turn, not inside the broadcast
    testing::pumpTurns(10);
    EXPECT_EQ(*log, (QStringList{u"theme.load"_s, u"locale.load"_s, u"analytics.reload"_s, u"tasks.reconcileAll"_s}));
}

// A reminder family that plans from the active scope: scheduled reminders of other scopes are
// cancelled by reconcileAll, and the scope's own are planned.
struct ReminderFamily {
    // Doubles as the feature id of the hook and as the prefix of the reminder names.
    QString name;
    // A scope without an entry, such as the guest's, plans nothing.
    QMap<QString, QStringList> plannedByScope;
    // What is scheduled at present; a re-planning replaces the whole list.
    QStringList pending;
};

TEST_F(VevuviAppControllerTest, SignOut_LeavesNoReminderOfTheOldAccountPending)
{
    // Shared with the hooks, which live in the container and may run after this function's own
    // pointer is gone.
    auto families = std::make_shared<std::vector<ReminderFamily>>();
    for (const char16_t *name : {u"tasks", u"habits", u"education", u"budget", u"cycle", u"medications"}) {
        ReminderFamily family{QString::fromUtf16(name), {}, {}};
        family.plannedByScope.insert(u"account_a"_s, {family.name + u":a1"_s, family.name + u":a2"_s});
        // Begins as if account A's reminders had been planned earlier: for tasks that is
        // "tasks:a1" and "tasks:a2".
        family.pending = family.plannedByScope.value(u"account_a"_s);
        families->push_back(family);
    }
    // The index is captured by value, so each hook keeps to its own family.
    for (std::size_t i = 0; i < families->size(); ++i) {
        AccountHooks::of(container)->add({.featureId = (*families)[i].name,
                                          .reconcileReminders = [families, i, scopes = scopes]() -> QCoro::Task<void> {
                                              ReminderFamily &family = (*families)[i];
                                              // Plans from whichever scope is active when the hook
                                              // runs. For the guest scope the lookup finds nothing
                                              // and returns an empty list, which clears the old
                                              // reminders.
                                              family.pending =
                                                  family.plannedByScope.value(scopes->activeScope().scopeId());
                                              co_return;
                                          }});
    }
    startQuietly();

    current = stateWith(AppStatus::ready, sessionFor(u"a"_s));
    // The scope changes before the app state does. Its reload waits for the next turn, which comes
    // while moveTo pumps.
    scopes->activate(DatabaseScopeDescriptor::guest());
    moveTo(stateWith(AppStatus::unauthenticated, std::nullopt));
    for (const ReminderFamily &family : *families)
        EXPECT_TRUE(family.pending.isEmpty()) << family.name.toStdString();
}

TEST_F(VevuviAppControllerTest, Links_OpenTheirDestination_OnlyForAReadyActiveAccount)
{
    startQuietly();
    // While the account is locked, a link may only be remembered.
    moveTo(stateWith(AppStatus::locked, sessionFor(u"a"_s)));
    navigator.calls.clear();

    // QUrl lowers the case of scheme and host but leaves the path, so "TASKS" has to be matched to
    // "tasks" by the receiving side.
    controller->acceptExternalUri(QUrl(u"VEVUVI://WIDGET/TASKS"_s));
    controller->acceptExternalUri(QUrl(u"vevuvi://elsewhere/tasks"_s));
    testing::pumpTurns(10);
    EXPECT_TRUE(pushes().isEmpty());
    // The link with the foreign host came second and must not replace the remembered destination.
    EXPECT_EQ(controller->pendingWidgetDestination(), u"tasks"_s);

    // Becoming ready opens the waiting destination and clears it, so it is not opened again later.
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_EQ(pushes(), QStringList{u"/tasks"_s});
    EXPECT_FALSE(controller->pendingWidgetDestination().has_value());

    // An action form without its user id merely opens the list.
    controller->acceptExternalUri(QUrl(u"vevuvi://widget/medications?action=toggle_medication&itemId=d1"_s));
    // A destination nobody knows is dropped: the list below grows by the medications page alone.
    controller->acceptExternalUri(QUrl(u"vevuvi://widget/nowhere"_s));
    testing::pumpTurns(10);
    EXPECT_EQ(pushes(), (QStringList{u"/tasks"_s, u"/life/medications"_s}));
    EXPECT_TRUE(logged(u"perform"_s).isEmpty());
}

TEST_F(VevuviAppControllerTest, InitialLink_WaitsForTheSession)
{
    // The link is found behind an unrelated flag, so its position among the arguments does not
    // matter.
    start({u"vevuvi"_s, u"--flag"_s, u"vevuvi://widget/notes"_s});
    // Read before any pumping: the link is already taken over during initState.
    EXPECT_EQ(controller->pendingWidgetDestination(), u"notes"_s);
    testing::pumpTurns(10);
    navigator.calls.clear();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_EQ(pushes(), QStringList{u"/notes"_s});
}

TEST_F(VevuviAppControllerTest, Action_AsksFirst_ThenPerformsAndRefreshesTheWidgets)
{
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    // Becoming ready has logged the account steps, which would otherwise stand before the action's
    // own.
    log->clear();
    controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"a"_s)));
    testing::pumpTurns(10);
    // The question precedes the write, and the widgets are refreshed after it so that they show
    // the new value.
    EXPECT_EQ(*log, (QStringList{u"confirm"_s, u"perform:toggle_medication:d1"_s, u"widgets.refresh"_s}));
    EXPECT_EQ(messages, QStringList{u"done:d1"_s});
    // The flag has to drop once the action ends, or later actions would stay waiting.
    EXPECT_FALSE(controller->handlingWidgetAction());
}

TEST_F(VevuviAppControllerTest, Action_AsksWhatThePerformerNames_AndNothingWhenItWouldChangeNothing)
{
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    struct Case {
        const char *name;
        HomeWidgetActionQuestion question;
        QStringList log;
        QStringList questions;
    };
    // A default question leads to the shell's general text, a named one is shown word for word,
    // and ask set to false skips the dialog yet still performs and refreshes.
    const QList<Case> cases = {
        {"the shell's own question",
         {},
         {u"confirm"_s, u"perform:toggle_medication:d1"_s, u"widgets.refresh"_s},
         {VevuviAppController::confirmMessage}},
        {"the item named",
         {.text = u"نوبت «الف» ساعت ۰۸:۰۰ مصرف‌شده ثبت شود؟"_s},
         {u"confirm"_s, u"perform:toggle_medication:d1"_s, u"widgets.refresh"_s},
         {u"نوبت «الف» ساعت ۰۸:۰۰ مصرف‌شده ثبت شود؟"_s}},
        {"nothing to change", {.ask = false}, {u"perform:toggle_medication:d1"_s, u"widgets.refresh"_s}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log->clear();
        questions.clear();
        // Set before the link arrives, because the controller asks for the question while handling
        // it.
        performer->question = c.question;
        controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"a"_s)));
        testing::pumpTurns(10);
        EXPECT_EQ(*log, c.log);
        EXPECT_EQ(questions, c.questions);
    }
}

// One packing-list item, kept in memory.
class OneItemTravel final : public testing::TravelRepositoryStub {
public:
    // Starts unpacked, so the first link has something to change.
    TravelChecklistItem item{
        .id = u"i1"_s, .tripId = u"t1"_s, .title = u"Passport"_s, .updatedAt = DateTime::utc(2026, 1, 1)};
    QCoro::Task<std::optional<TravelChecklistItem>> getChecklistItemById(QString itemId) override
    {
        std::optional<TravelChecklistItem> found;
        if (itemId == item.id)
            found = item;
        co_return found;
    }
    // Replaces the one item without comparing ids, so the test reads the saved state straight from
    // the field.
    QCoro::Task<void> saveChecklistItem(TravelChecklistItem saved) override
    {
        item = saved;
        co_return;
    }
};

TEST_F(VevuviAppControllerTest, Action_TheSameLinkTwice_PacksOnce)
{
    auto travel = std::make_shared<OneItemTravel>();
    // Puts the real performer in place of the gated one for this type, so the stored item decides
    // what happens.
    container.get<HomeWidgetActionPerformers>()->byType.insert(
        u"toggle_travel_checklist"_s,
        {u"travel"_s, std::make_shared<ToggleTravelChecklistPerformer>(travel, clock), true});
    autoConfirm = true;
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    log->clear();
    const QUrl link(u"vevuvi://widget/travel?action=toggle_travel_checklist&itemId=i1&userId=a"_s);
    controller->acceptExternalUri(link);
    testing::pumpTurns(10);
    EXPECT_TRUE(travel->item.isPacked);
    // The same link again must leave the item packed: the action sets a state and does not flip
    // it, despite its name.
    controller->acceptExternalUri(link);
    testing::pumpTurns(10);
    EXPECT_TRUE(travel->item.isPacked);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_PERSIAN_EQ(messages[0], u"وسیله برای سفر آماده شد."_s);
    EXPECT_PERSIAN_EQ(messages[1], u"این وسیله قبلاً آماده شده است."_s);
    // The second link asks nothing: the item is packed already.
    EXPECT_EQ(log->count(u"confirm"_s), 1);
    EXPECT_EQ(log->count(u"widgets.refresh"_s), 1);
}

TEST_F(VevuviAppControllerTest, Action_DeclinedOrForAnotherAccountOrDisabled_WritesNothing)
{
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    log->clear();

    autoConfirm = false;
    controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"a"_s)));
    testing::pumpTurns(10);
    // The log is not cleared between the three parts. The later comparisons with this same single
    // entry show that neither of them asked or performed anything.
    EXPECT_EQ(*log, QStringList{u"confirm"_s});
    EXPECT_TRUE(messages.isEmpty());

    autoConfirm = true;
    // The link names user b while a is signed in, so it is turned away with a message before any
    // question.
    controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"b"_s)));
    testing::pumpTurns(10);
    EXPECT_EQ(*log, QStringList{u"confirm"_s});
    EXPECT_PERSIAN_EQ(messages.value(0), u"این ویجت متعلق به حساب فعلی نیست."_s);

    // Lists medications as switched off. This case ends silently, so the message count stays at
    // one.
    features->features = {AppFeature{.id = u"medications"_s, .enabled = false}};
    controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"a"_s)));
    testing::pumpTurns(10);
    EXPECT_EQ(*log, QStringList{u"confirm"_s});
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(VevuviAppControllerTest, Action_Failure_ShowsTheMessage_WithoutARefresh)
{
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    log->clear();
    // The performer throws after logging its start, so a failed write differs from one that was
    // never tried.
    performer->fail = true;
    controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"a"_s)));
    testing::pumpTurns(10);
    EXPECT_TRUE(logged(u"widgets"_s).isEmpty());
    ASSERT_EQ(messages.size(), 1);
    // The user sees a general text, not the text of the exception.
    EXPECT_PERSIAN_EQ(messages.front(), u"عمل ویجت انجام نشد. دوباره تلاش کنید."_s);
}

TEST_F(VevuviAppControllerTest, Actions_ASecondWaits_AThirdReplacesIt)
{
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    log->clear();
    performer->gate.emplace();
    controller->acceptExternalUri(QUrl(medicationLink(u"first"_s, u"a"_s)));
    // Lets the first action get as far as the gate, so that the next two meet a controller that is
    // busy.
    testing::pumpTurns(5);
    controller->acceptExternalUri(QUrl(medicationLink(u"second"_s, u"a"_s)));
    controller->acceptExternalUri(QUrl(medicationLink(u"third"_s, u"a"_s)));
    testing::pumpTurns(5);
    EXPECT_EQ(logged(u"perform"_s), QStringList{u"perform:toggle_medication:first"_s});
    // There is one waiting place, and the newest link takes it: "second" is dropped and never
    // performed.
    EXPECT_EQ(controller->pendingWidgetAction()->itemId, u"third"_s);

    // The copy is needed to open the gate after the member is reset. With the member empty the
    // third action is not held, and the destructor does not complete the same gate again.
    SharedFuture<void> gate = *performer->gate;
    performer->gate.reset();
    gate.complete();
    testing::pumpTurns(10);
    EXPECT_EQ(logged(u"perform"_s),
              (QStringList{u"perform:toggle_medication:first"_s, u"perform:toggle_medication:third"_s}));
    EXPECT_EQ(messages, (QStringList{u"done:first"_s, u"done:third"_s}));
}

TEST_F(VevuviAppControllerTest, Action_WhileLocked_WaitsForTheUnlock)
{
    startQuietly();
    moveTo(stateWith(AppStatus::locked, sessionFor(u"a"_s)));
    controller->acceptExternalUri(QUrl(medicationLink(u"d1"_s, u"a"_s)));
    testing::pumpTurns(5);
    // Neither performed nor dropped: the action waits until the account is ready.
    EXPECT_TRUE(logged(u"perform"_s).isEmpty());
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    EXPECT_EQ(logged(u"perform"_s), QStringList{u"perform:toggle_medication:d1"_s});
}

// An action no performer takes: a known type whose feature has not come says so; an unknown
// type is reported; neither writes nor refreshes the widgets.
struct UnperformedActionCase {
    // Plain characters instead of QString, which keeps the table of cases simple; the test
    // converts them.
    const char *type;
    // An empty text means that no feature needs to be added.
    const char *feature;
    // True expects a report naming the type and no message; false expects a message and no report.
    bool reported;
};

class UnperformedActionTest : public VevuviAppControllerTest,
                              public ::testing::WithParamInterface<UnperformedActionCase> {};

TEST_P(UnperformedActionTest, IsToldOrReported_NeverDroppedSilently)
{
    const UnperformedActionCase c = GetParam();
    // Adds the feature as enabled, so the outcome comes from the missing performer and not from a
    // feature that is switched off.
    if (*c.feature)
        features->features.append(AppFeature{.id = QString::fromLatin1(c.feature), .enabled = true});
    startQuietly();
    moveTo(stateWith(AppStatus::ready, sessionFor(u"a"_s)));
    log->clear();
    testing::ReportCapture reports;
    const QString type = QString::fromLatin1(c.type);
    // Queued in the widget host instead of sent as a link, so this goes through
    // consumePendingAction.
    bridge->actions.append({type, u"x1"_s, u"a"_s, u"today"_s});
    QCoro::Task<void> handling = controller->handlePendingHomeWidgetAction();
    ASSERT_TRUE(testing::pumpUntil([&] { return handling.isReady(); }));

    if (c.reported) {
        EXPECT_TRUE(messages.isEmpty());
        ASSERT_EQ(reports.count(), 1);
        EXPECT_TRUE(reports.texts().front().contains(type)) << reports.texts().front().toStdString();
    } else {
        EXPECT_EQ(reports.count(), 0);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_PERSIAN_EQ(messages.front(), u"این بخش هنوز آماده نیست."_s);
    }
    EXPECT_TRUE(logged(u"perform"_s).isEmpty());
    EXPECT_TRUE(logged(u"widgets"_s).isEmpty());
    // The action has left the queue although nothing performed it, so it will not come up again.
    EXPECT_TRUE(bridge->actions.isEmpty());
}

// The task case names no feature because "tasks" is in the default list already. The last type is
// one the controller does not know, hence the report.
INSTANTIATE_TEST_SUITE_P(Types, UnperformedActionTest,
                         ::testing::Values(UnperformedActionCase{"complete_habit", "habits", false},
                                           UnperformedActionCase{"add_water_250", "water", false},
                                           UnperformedActionCase{"pause_focus", "focus", false},
                                           UnperformedActionCase{"resume_focus", "focus", false},
                                           UnperformedActionCase{"complete_task", "", false},
                                           UnperformedActionCase{"launch_rocket", "", true}));

// A root change builds its page once: the profile completion form loads the account once, and
// what is typed into it before the frame ends stays when the navigation reset runs after it.
TEST_F(VevuviAppControllerTest, RootChange_BuildsTheRootOnce_WhatIsTypedStays)
{
    auto accounts = std::make_shared<testing::FakeAccountRepository>();
    container.registerSingleton<AccountRepository>(accounts);
    container.registerSingleton<AuthRepository>(auth);
    registerAccountPages(container, *PageRegistry::of(container));
    // Has to precede the start, which installs the frame hook only when this is set.
    holdFrames = true;
    startQuietly();
    const AppState loading = stateWith(AppStatus::loading, sessionFor(u"a"_s, false));
    current = loading;
    // Built by hand and joined to the controller through shellChanged, so the root page can be
    // examined without the whole window.
    AccountScopedShell shell(AppConfig::fromEnvironment(), container, loading, controller->appRouter(), nullptr);
    // Naming the shell as context ends the connection when the shell is destroyed, before the
    // controller is.
    QObject::connect(controller.get(), &VevuviAppController::shellChanged, &shell,
                     [&] { shell.updateState(controller->appState()); });
    shell.resize(1280, 800);
    shell.show();
    // Drops what was queued before the change, so that what is found below belongs to the change
    // alone.
    frames.clear();

    const AppState incomplete = stateWith(AppStatus::profileCompletionRequired, sessionFor(u"a"_s, false));
    controller->handleAppStateChange(loading, incomplete);
    ASSERT_FALSE(frames.empty()); // the reset waits for the frame
    QPointer<ProfileCompletionPage> page;
    // The form may be the root page itself or lie inside it. Typing has to wait until it is
    // visible and no longer loading, as a late load could overwrite the text.
    ASSERT_TRUE(testing::pumpUntil([&] {
        page = qobject_cast<ProfileCompletionPage *>(shell.rootPage());
        if (!page)
            page = shell.rootPage() ? shell.rootPage()->findChild<ProfileCompletionPage *>() : nullptr;
        return page && page->form() && page->form()->isVisible() && !page->form()->isBusy();
    }));
    QLineEdit *first = page->form()->firstNameField()->lineEdit();
    first->setFocus(Qt::OtherFocusReason);
    // One key press for each letter, carried as the event's text, takes the way of real typing;
    // calling setText would bypass it.
    for (const QChar c : u"سارا"_s) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(first, &press);
    }

    // The list is emptied before the work runs, so work that queues another frame adds to the new
    // list and does not disturb this loop.
    for (std::function<void()> &work : std::exchange(frames, {}))
        work();
    testing::pumpTurns();
    // The pointer turns null if the reset destroyed the page, which would mean the root had been
    // built a second time.
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->form()->firstNameField()->text(), u"سارا"_s);
    // A page built anew would load the account again, so one call confirms that the first page was
    // kept.
    EXPECT_EQ(accounts->calls.count(u"getAccount"_s), 1);
    EXPECT_EQ(shell.pageStack()->depth(), 1);
}

// The window: a new user gets a new shell, and the old user's machines are closed.
TEST_F(VevuviAppControllerTest, Window_ANewUserGetsANewShell_TheOldMachinesClosed)
{
    // A minimal state holder whose closing can be observed.
    struct Machine final : Cubit<int> {
        Machine() : Cubit<int>(0) {}
    };
    container.registerFactory<Machine>([] { return std::make_shared<Machine>(); });
    std::vector<std::shared_ptr<Machine>> machines;
    RootContentBuilder builder = [&](const AppState &, ShellScope &scope, QWidget *parent) -> QWidget * {
        // Records the machine of each build, in order, so the first one belongs to the guest's
        // shell.
        machines.push_back(scope.get<Machine>());
        return new QWidget(parent);
    };
    // The window brings its own controller. The fixture's start is not used, so its controller
    // stays empty and the destructor skips the disposal.
    auto window = std::make_unique<VevuviApp>(AppConfig::fromEnvironment(), container, lifecycle, nullptr, builder);
    testing::pumpTurns(20);
    VevuviAppController &root = window->controller();
    // Guarded pointers to the shells become null on deletion, which lets the test ask whether the
    // old one is gone.
    QPointer<AccountScopedShell> guestShell = window->shell();
    ASSERT_TRUE(guestShell);

    const AppState a = stateWith(AppStatus::ready, sessionFor(u"a"_s));
    root.handleAppStateChange(root.appState(), a);
    QPointer<AccountScopedShell> shellOfA = window->shell();
    EXPECT_NE(shellOfA, guestShell);
    // Delivers pending deleteLater requests right here, without waiting for the event loop to
    // reach them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guestShell); // deleted later
    // A lower bound, because a shell may build its root more than once.
    ASSERT_GE(machines.size(), 2u);
    EXPECT_TRUE(machines.front()->isClosed());
    // Shared ownership keeps the machine alive after its shell is gone, so it can still be asked
    // whether it was closed.
    std::shared_ptr<Machine> machineOfA = shellOfA->scope().created<Machine>();

    // The same user with another gender: the shell stays, its root is built again.
    AppState changed = a;
    // Only the profile differs and the user id stays the same, so the shell must be kept.
    changed.session->user.gender = u"female"_s;
    root.handleAppStateChange(a, changed);
    EXPECT_EQ(window->shell(), shellOfA);

    root.handleAppStateChange(changed, stateWith(AppStatus::ready, sessionFor(u"b"_s)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Another user id replaces the shell, and the old one's machine has to be closed with it.
    EXPECT_NE(window->shell(), shellOfA);
    EXPECT_TRUE(machineOfA->isClosed());
    // The window goes while container and lifecycle still exist, and the turns after it let its
    // remaining work finish.
    window.reset();
    testing::pumpTurns(10);
}

} // namespace
} // namespace vevuvi
