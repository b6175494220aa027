/*
 * Checks what the router builds for a location, its arguments and the app state: the route name,
 * the page, the inputs handed to that page and the guide around it. Tests register a feature's
 * pages, then capture a route kind so that the inputs of each opening can be read, and open
 * locations under a chosen status. Callbacks taken from captured inputs are called by hand, and
 * the recording navigator shows where they lead. Root views, placeholders, unknown locations and
 * the avatar session, which follows the app state, have tests of their own.
 */
#include "app/pages/failure_page.h"
#include "app/pages/locked_page.h"
#include "app/pages/startup_page.h"
#include "app/root/account_avatar_session.h"
#include "app/router/main_navigation_shell.h"
#include "core/shell_contracts/goal_linked_editor_arguments.h"
#include "core/shell_contracts/router_pages.h"
#include "features/auth/ui/auth_page_inputs.h"
#include "features/auth/ui/register_auth_pages.h"
#include "features/cycle_tracker/ui/register_cycle_tracker_pages.h"
#include "features/dashboard/ui/dashboard_page_inputs.h"
#include "features/dashboard/ui/register_dashboard_pages.h"
#include "features/education/ui/register_education_pages.h"
#include "features/focus_timer/ui/focus_timer_page_inputs.h"
#include "features/focus_timer/ui/register_focus_timer_pages.h"
#include "features/goals/ui/goals_page_inputs.h"
#include "features/goals/ui/register_goals_pages.h"
#include "features/settings/ui/register_settings_pages.h"
#include "features/settings/ui/settings_page_inputs.h"
#include "features/support/ui/register_support_pages.h"
#include "features/support/ui/support_page_inputs.h"
#include "features/tasks/ui/register_tasks_pages.h"
#include "features/tasks/ui/tasks_page_inputs.h"
#include "features/water/ui/register_water_pages.h"
#include "router_test_fixture.h"

#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/presentation/settings_bloc.h"
#include "support/travel_repository_stub.h"

#include "support/persian_text.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::RouterFixture;
using testing::stateOf;

class AppRouterTest : public RouterFixture {};

TEST_F(AppRouterTest, SignedOutRequestForANewTask_OpensTheLoginEntryNamedLogin_WithTheRequestArguments)
{
    registerAuthPages(container, *registry);
    // Captured after registration, as in the other tests that do both. The list gets one entry for
    // each login page opened, so its size tells how often that page was built.
    auto logins = capture<LoginEntryInputs>(AppRouteKind::login);
    auto editors = capture<TaskEditorPageInputs>(AppRouteKind::taskCreate);
    // The status decides before the path does: signed out, /tasks/new becomes /auth/login, and the
    // task editor is never built.
    const auto opened =
        open(u"/tasks/new"_s, GoalLinkedEditorArguments{u"g1"_s, std::nullopt}, stateOf(AppStatus::unauthenticated));
    EXPECT_EQ(opened.name, u"/auth/login"_s);
    // The arguments of the refused request travel with the login route, so the goal id isn't lost
    // on the way.
    ASSERT_NE(std::any_cast<GoalLinkedEditorArguments>(&opened.arguments), nullptr);
    EXPECT_EQ(std::any_cast<GoalLinkedEditorArguments>(opened.arguments).goalId, u"g1"_s);
    EXPECT_EQ(logins->size(), 1u);
    EXPECT_TRUE(editors->empty());
}

TEST_F(AppRouterTest, RequestWithoutName_IsTheLoadingRootWhileLoading_AndTheDashboardWhenReady)
{
    registerDashboardPages(container, *registry);
    auto dashboards = capture<DashboardPageInputs>(AppRouteKind::dashboard);
    // An empty name follows the status: "/" with the startup page while loading, /dashboard once
    // ready.
    const auto loading = open(QString(), {}, stateOf(AppStatus::loading));
    EXPECT_EQ(loading.name, u"/"_s);
    EXPECT_NE(qobject_cast<StartupPage *>(loading.page), nullptr);

    const auto ready = open(QString(), {}, stateOf(AppStatus::ready, u"u1"_s, u"female"_s));
    EXPECT_EQ(ready.name, u"/dashboard"_s);
    // The outermost widget is the avatar session, with the dashboard inside it, so a direct cast
    // to the dashboard page would fail.
    EXPECT_NE(qobject_cast<AccountAvatarSession *>(ready.page), nullptr);
    ASSERT_EQ(dashboards->size(), 1u);
    EXPECT_EQ(dashboards->front().context.userKey, u"u1"_s);
    EXPECT_EQ(dashboards->front().gender, u"female"_s);
}

TEST_F(AppRouterTest, RootViews_FollowTheStatus)
{
    EXPECT_NE(qobject_cast<StartupPage *>(root(stateOf(AppStatus::initial))), nullptr);
    EXPECT_NE(qobject_cast<LockedPage *>(root(stateOf(AppStatus::locked, u"u1"_s))), nullptr);
    // Unlocking keeps the locked page, so that page also has to serve while the unlock is running.
    EXPECT_NE(qobject_cast<LockedPage *>(root(stateOf(AppStatus::unlocking, u"u1"_s))), nullptr);

    auto *failed = qobject_cast<FailurePage *>(root(stateOf(AppStatus::failure)));
    ASSERT_NE(failed, nullptr);
    // No failure is set in this state, so the page falls back to its general message. The next
    // state carries a failure, whose own message is shown instead.
    EXPECT_PERSIAN_EQ(failed->message(), u"راه‌اندازی برنامه ناموفق بود."_s);
    AppState withMessage = stateOf(AppStatus::failure);
    withMessage.failure = UnknownFailure(u"پایگاه داده باز نشد."_s, QString());
    EXPECT_EQ(qobject_cast<FailurePage *>(root(withMessage))->message(), u"پایگاه داده باز نشد."_s);

    // Without registered pages the sign-in, profile and onboarding roots are placeholders.
    const std::pair<AppStatus, QString> placeholders[] = {
        {AppStatus::unauthenticated, u"/auth/login"_s},
        {AppStatus::profileCompletionRequired, u"/profile/complete"_s},
        {AppStatus::onboardingRequired, u"/onboarding"_s},
    };
    // Each status maps to the path its real page would have, and the placeholder reports that
    // path, which tells the three roots apart.
    for (const auto &[status, path] : placeholders) {
        auto *placeholder = findIn<PlaceholderPage>(root(stateOf(status, u"u1"_s)));
        ASSERT_NE(placeholder, nullptr) << enumName(status).toStdString();
        EXPECT_EQ(placeholder->path(), path);
        EXPECT_PERSIAN_EQ(placeholder->message(), u"این بخش هنوز آماده نیست."_s);
    }
    // The ready root is the main shell, with placeholder bodies until the features register;
    // a registered ready root stands in for it.
    QWidget *ready = root(stateOf(AppStatus::ready, u"u1"_s));
    ASSERT_NE(findIn<MainNavigationShell>(ready), nullptr);
    EXPECT_EQ(findIn<MainNavigationShell>(ready)->context().userKey, u"u1"_s);
    // Takes effect at the next root() call. The shell built above is left as it is.
    registry->registerReadyRoot<ReadyRootInputs>([](const ReadyRootInputs &) { return new PlaceholderPage(u"/"_s); });
    QWidget *standIn = root(stateOf(AppStatus::ready, u"u1"_s));
    EXPECT_EQ(findIn<MainNavigationShell>(standIn), nullptr);
    ASSERT_NE(findIn<PlaceholderPage>(standIn), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(standIn)->path(), u"/"_s);
}

TEST_F(AppRouterTest, ArgumentsOfTheWrongType_AreDropped)
{
    registerTasksPages(container, *registry);
    registerGoalsPages(container, *registry);
    auto tasks = capture<TaskListPageInputs>(AppRouteKind::tasks);
    auto goals = capture<GoalsPageInputs>(AppRouteKind::goals);
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);

    // An int isn't a goal id, so the list opens as if no arguments were given. The QString in the
    // next call is accepted as initialGoalId.
    open(u"/tasks"_s, 42, ready);
    open(u"/tasks"_s, u"goal-7"_s, ready);
    ASSERT_EQ(tasks->size(), 2u);
    EXPECT_EQ((*tasks)[0].initialGoalId, std::nullopt);
    EXPECT_EQ((*tasks)[1].initialGoalId, u"goal-7"_s);
    EXPECT_EQ((*tasks)[1].initialOwnershipScope, TaskOwnershipScope::personal);

    // Without arguments the scope is personal; a GoalOwnershipScope passed as the arguments
    // replaces that default.
    open(u"/goals"_s, {}, ready);
    open(u"/goals"_s, GoalOwnershipScope::shared, ready);
    ASSERT_EQ(goals->size(), 2u);
    EXPECT_EQ((*goals)[0].scope, GoalOwnershipScope::personal);
    EXPECT_EQ((*goals)[1].scope, GoalOwnershipScope::shared);
}

TEST_F(AppRouterTest, FeatureGuides_WrapTheirPages_UnlessSuppressedOrUnguided)
{
    registerFocusTimerPages(container, *registry);
    registerTasksPages(container, *registry);
    registerCycleTrackerPages(container, *registry);
    registerWaterPages(container, *registry);
    registerEducationPages(container, *registry);
    // The returned list isn't read here; this test looks only at the guides for /tasks.
    capture<TaskListPageInputs>(AppRouteKind::tasks);
    auto focus = capture<FocusSetupPageInputs>(AppRouteKind::focus);
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    // These arguments ask for a session of 40 minutes that starts at once, and such an opening
    // must show no guide.
    FocusSetupArguments suppressed;
    suppressed.minutesPerSession = 40;
    suppressed.startImmediately = true;
    open(u"/focus"_s, suppressed, ready);
    EXPECT_TRUE(guides.empty());
    // A plain string is read as the task id, and the rest keeps its defaults. This opening does
    // show the guide, so two openings of /focus give one entry in guides.
    open(u"/focus"_s, u"task-3"_s, ready);
    ASSERT_EQ(focus->size(), 2u);
    EXPECT_EQ((*focus)[0].arguments.minutesPerSession, 40);
    EXPECT_EQ((*focus)[1].arguments.taskId, u"task-3"_s);
    EXPECT_FALSE((*focus)[1].arguments.startImmediately);

    open(u"/tasks"_s, {}, ready);
    open(u"/life/cycle"_s, {}, ready);
    open(u"/life/water"_s, {}, ready);
    open(u"/life/education"_s, {}, ready);
    // This page has no guide, so the expected list ends with education.
    open(u"/settings/theme"_s, {}, ready);
    // Compared in order and in full, so a guide that is missing, doubled or moved fails the test.
    const std::vector<FeatureGuideRequest> expected = {
        {u"focus"_s, u"u1"_s, true}, {u"tasks"_s, u"u1"_s, true},      {u"cycle"_s, u"u1"_s, false},
        {u"water"_s, u"u1"_s, true}, {u"education"_s, u"u1"_s, false},
    };
    EXPECT_EQ(guides, expected);
}

TEST_F(AppRouterTest, Callbacks_OpenOrReplaceTheirPaths)
{
    registerSupportPages(container, *registry);
    registerSettingsPages(container, *registry);
    registerGoalsPages(container, *registry);
    auto settings = capture<SettingsPageInputs>(AppRouteKind::settings);
    auto support = capture<SupportPageInputs>(AppRouteKind::supportTicketCreate);
    auto goal = capture<GoalDetailsPageInputs>(AppRouteKind::goalDetails);
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    open(u"/settings"_s, {}, ready);
    open(u"/support/new"_s, {}, ready);
    // The encoded slash keeps the id in one segment, and the page receives it decoded: "g%2F1"
    // arrives as "g/1".
    open(u"/goals/g%2F1"_s, GoalPostCreateAction::habit, ready);
    ASSERT_EQ(settings->size(), 1u);
    // Opened by its path, the page must know that it isn't a tab of the main shell.
    EXPECT_FALSE(settings->front().isShellDestination);

    // A section name that isn't known is ignored and must not push anything, not even a fallback
    // page.
    settings->front().onSection(u"unknown-section"_s);
    EXPECT_TRUE(navigator.calls.empty());
    settings->front().onSection(u"energy"_s);
    settings->front().onSection(u"support"_s);
    // Replaces the form instead of pushing over it, so going back from the ticket doesn't return
    // to the form. The id is encoded again: "ticket 1" becomes "ticket%201".
    support->front().onTicketCreated(u"ticket 1"_s);
    EXPECT_EQ(goal->front().goalId, u"g/1"_s);
    EXPECT_EQ(goal->front().postCreateAction, GoalPostCreateAction::habit);
    // The goal id goes along as the arguments and isn't part of the path, so it stays unencoded:
    // "g/1". /tasks takes such a string as its initial goal.
    goal->front().onShowTasks();

    std::vector<std::pair<QString, QString>> calls;
    // Keeps only the operation and the path, which can be compared as pairs; the arguments are in
    // a std::any, which has no equality, and are checked apart.
    for (const auto &call : navigator.calls)
        calls.emplace_back(call.operation, call.path);
    const std::vector<std::pair<QString, QString>> expected = {
        {u"push"_s, u"/energy/setup"_s},
        {u"push"_s, u"/support"_s},
        {u"replace"_s, u"/support/ticket%201"_s},
        {u"push"_s, u"/tasks"_s},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(std::any_cast<QString>(navigator.calls.back().arguments), u"g/1"_s);
}

TEST_F(AppRouterTest, KindsWithoutAFactory_ShowThePlaceholder_AndUnknownLocationsTheUnknownRoutePage)
{
    const AppState ready = stateOf(AppStatus::ready, u"u1"_s);
    // The trailing slash is dropped before the name is set, so the route and the placeholder both
    // report /life/water.
    const auto water = open(u"/life/water/"_s, {}, ready);
    EXPECT_EQ(water.name, u"/life/water"_s);
    auto *placeholder = findIn<PlaceholderPage>(water.page);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->path(), u"/life/water"_s);

    // An unknown location keeps its own name and isn't sent to the dashboard, unlike the
    // notification paths.
    const auto unknown = open(u"/habits/1/edit"_s, {}, ready);
    EXPECT_EQ(unknown.name, u"/habits/1/edit"_s);
    EXPECT_NE(qobject_cast<UnknownRoutePage *>(unknown.page), nullptr);

    auto fallback = router->onUnknownRoute(AppRouteSettings{u"/x"_s, {}});
    EXPECT_EQ(fallback->transitionKind(), AppPageTransitionKind::neutral);
    EXPECT_EQ(fallback->settings().name, u"/x"_s);
    // Built without a parent, so the test owns the page and has to delete it.
    std::unique_ptr<QWidget> page(fallback->buildPage(nullptr));
    EXPECT_NE(qobject_cast<UnknownRoutePage *>(page.get()), nullptr);
    // The route is never put on a stack, so no pop will end it; the test completes it by hand, as
    // it does for the generated one below.
    fallback->complete(std::any{});

    auto generated = router->onGenerateRoute(AppRouteSettings{u"/tasks"_s, {}}, ready);
    EXPECT_EQ(generated->transitionKind(), AppPageTransitionKind::contextual);
    EXPECT_FALSE(generated->fullscreenDialog());
    generated->complete(std::any{});
}

TEST_F(AppRouterTest, AvatarSession_RebindsOnAnotherUser_AndRetriesWhenARefreshEndsWithAnAvatar)
{
    registerSettingsPages(container, *registry);
    auto cubit = std::make_shared<testing::RecordingAvatarCubit>();
    auto appStates = std::make_shared<testing::TestAppStates>();
    // Placed in the scope so that the settings route at the end of the test finds this same cubit.
    scope->put<AccountAvatarCubitPort>(cubit);

    AppState first = stateOf(AppStatus::ready, u"u1"_s);
    // A retry is expected only for a user who has an avatar, so the flag has to be set before the
    // refresh is played through.
    first.session->user.avatarPresent = true;
    // The constructor already binds the user of the given state, before the state source has sent
    // anything.
    std::unique_ptr<QWidget> session(new AccountAvatarSession(first, cubit, appStates, new QWidget));
    EXPECT_EQ(cubit->bindings, std::vector<QString>{u"u1"_s});

    // A refresh is played as two states. Its start causes no retry; the step from refreshing back
    // to not refreshing does. The user stays u1, so there is no second binding.
    AppState refreshing = first;
    refreshing.isRefreshing = true;
    appStates->set(refreshing);
    EXPECT_EQ(cubit->retries, 0);
    appStates->set(first);
    EXPECT_EQ(cubit->retries, 1);
    EXPECT_EQ(cubit->bindings.size(), 1u);

    AppState other = stateOf(AppStatus::ready, u"u2"_s);
    // Another user id causes a new binding, while the retry count stays at 1, as the check further
    // down shows.
    appStates->set(other);
    EXPECT_EQ(cubit->bindings, (std::vector<QString>{u"u1"_s, u"u2"_s}));

    // A change of something else (the lifecycle) is ignored.
    AppState lifecycle = other;
    // Only the lifecycle differs from the previous state, so the session must compare the parts it
    // uses and not react to each state it is sent.
    lifecycle.lifecycleState = AppLifecycleState::paused;
    appStates->set(lifecycle);
    EXPECT_EQ(cubit->bindings.size(), 2u);
    EXPECT_EQ(cubit->retries, 1);

    // Signing out has to bind again too, or the cubit would stay with u2.
    appStates->set(stateOf(AppStatus::unauthenticated));
    EXPECT_EQ(cubit->bindings.back(), QString());

    // The settings route puts its page under the session as well.
    capture<SettingsPageInputs>(AppRouteKind::settings);
    const auto settings = open(u"/settings"_s, {}, first);
    // The lookup starts at a widget inside the session, found by its object name, and must lead to
    // the cubit of the session around it.
    EXPECT_EQ(AccountAvatarSession::cubitFor(settings.page->findChild<QWidget *>(u"AppRouteKind.settings"_s)), cubit);
}

} // namespace
} // namespace vevuvi
