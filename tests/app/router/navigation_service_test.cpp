/*
 * Drives NavigationService against a RecordingNavigator and checks what reaches the navigator and
 * when the returned tasks finish. The service finds its navigator through a NavigatorKey, so a
 * navigator has to be attached before a call has an effect. A push stays pending until its route
 * leaves the stack, and its task then carries the pop result or an empty std::any. The tests
 * therefore look at two sides: the recorded calls and path stack, and the readiness and value of
 * each task.
 */
#include "app/router/goal_linked_editor_arguments.h"
#include "app/router/navigation_service.h"
#include "app/router/navigator_key.h"
#include "app/router/route_argument.h"
#include "recording_navigator.h"

#include "support/value_printer.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::RecordingNavigator;

// The navigator is declared before the service, so it is destroyed after it and the address
// attached in the constructor stays valid for the service's whole life.
class NavigationServiceTest : public ::testing::Test {
protected:
    NavigationServiceTest() { service.navigatorKey()->attach(&navigator); }

    RecordingNavigator navigator;
    NavigationService service;
};

// Without a navigator there is no route whose pop could finish a task, so each task has to be
// ready on return; a pending one would leave its awaiting caller stuck.
TEST(NavigationServiceWithoutNavigatorTest, Operations_CompleteAtOnceWithNoResult_AndLeaveNothingPending)
{
    NavigationService service;
    std::vector<QCoro::Task<std::any>> tasks;
    tasks.push_back(service.pushNamed(u"/tasks"_s, u"goal-1"_s));
    tasks.push_back(service.replaceNamed(u"/settings"_s));
    tasks.push_back(service.resetTo());
    tasks.push_back(service.openTask(u"t1"_s));
    tasks.push_back(service.createHabitForGoal(u"g1"_s));
    service.pop();
    for (auto &task : tasks) {
        // Readiness is asserted before waitFor, because waitFor on a pending task would run an
        // event loop that nothing here ends.
        ASSERT_TRUE(task.isReady());
        EXPECT_FALSE(QCoro::waitFor(task).has_value());
    }

    // A navigator attached later receives none of the earlier calls.
    RecordingNavigator navigator;
    service.navigatorKey()->attach(&navigator);
    EXPECT_TRUE(navigator.calls.empty());
    EXPECT_EQ(navigator.paths(), QStringList{u"/"_s});
}

// The argument travels as a std::any holding a QString, and routeArgument gives null when the held
// type differs from the one asked for.
TEST_F(NavigationServiceTest, PushNamed_PassesPathAndArgument_AndCompletesWithPopResult)
{
    auto pushed = service.pushNamed(u"/tasks"_s, u"goal-1"_s);
    ASSERT_EQ(navigator.calls.size(), 1u);
    EXPECT_EQ(navigator.calls[0].operation, u"push"_s);
    EXPECT_EQ(navigator.calls[0].path, u"/tasks"_s);
    ASSERT_NE(routeArgument<QString>(navigator.calls[0].arguments), nullptr);
    EXPECT_EQ(*routeArgument<QString>(navigator.calls[0].arguments), u"goal-1"_s);
    // An argument of another type counts as none.
    EXPECT_EQ(routeArgument<GoalLinkedEditorArguments>(navigator.calls[0].arguments), nullptr);
    EXPECT_FALSE(pushed.isReady());

    navigator.pop(42);
    ASSERT_TRUE(pushed.isReady());
    const std::any result = QCoro::waitFor(pushed);
    // The pointer form of any_cast gives null on a wrong type, so the assertion fails cleanly
    // before the value form below could throw.
    ASSERT_NE(std::any_cast<int>(&result), nullptr);
    EXPECT_EQ(std::any_cast<int>(result), 42);
}

TEST_F(NavigationServiceTest, Pop_PopsTopWithNoResult_AndNothingOnTheLastRoute)
{
    auto pushed = service.pushNamed(u"/settings"_s);
    service.pop();
    ASSERT_TRUE(pushed.isReady());
    EXPECT_FALSE(QCoro::waitFor(pushed).has_value());
    EXPECT_EQ(navigator.paths(), QStringList{u"/"_s});

    // With just "/" left, pop must not reach the navigator at all. Comparing with a count taken
    // here keeps the check independent of what the earlier push and pop recorded.
    const auto callsBefore = navigator.calls.size();
    service.pop();
    EXPECT_EQ(navigator.calls.size(), callsBefore);
    EXPECT_EQ(navigator.paths(), QStringList{u"/"_s});
}

// The stack goes from "/", "/support/new" to "/", "/support/t-1": the first task ends because its
// route is gone, while the second stays pending because its route is now on top.
TEST_F(NavigationServiceTest, ReplaceNamed_ReplacedRouteCompletesWithNoResult)
{
    auto first = service.pushNamed(u"/support/new"_s);
    auto second = service.replaceNamed(u"/support/t-1"_s);
    ASSERT_TRUE(first.isReady());
    EXPECT_FALSE(QCoro::waitFor(first).has_value());
    EXPECT_FALSE(second.isReady());
    EXPECT_EQ(navigator.calls.back().operation, u"replace"_s);
    EXPECT_FALSE(navigator.calls.back().arguments.has_value());
    EXPECT_EQ(navigator.paths(), (QStringList{u"/"_s, u"/support/t-1"_s}));
}

// Both pushed routes are removed in one step, so both of their tasks must finish, not just the one
// on top. Called without a path, resetTo goes to "/".
TEST_F(NavigationServiceTest, ResetTo_ClearsStackDownToRoot)
{
    auto a = service.pushNamed(u"/tasks"_s);
    auto b = service.pushNamed(u"/tasks/1"_s);
    auto root = service.resetTo();
    EXPECT_TRUE(a.isReady());
    EXPECT_TRUE(b.isReady());
    EXPECT_EQ(navigator.calls.back().operation, u"reset"_s);
    EXPECT_EQ(navigator.calls.back().path, u"/"_s);
    EXPECT_EQ(navigator.paths(), QStringList{u"/"_s});
    EXPECT_FALSE(navigator.canPop());
}

// One table row: the call to make, the path it must push, and a name that identifies the row in a
// failure message.
struct EntityOperation {
    const char *name;
    std::function<QCoro::Task<std::any>(NavigationService &)> call;
    QString path;
};

// Ids are percent-encoded so that they stay a single path segment: "a/b c" becomes "a%2Fb%20c",
// where a bare slash would add a segment. Likewise "?" and "#" would start a query or fragment,
// and Persian letters become their UTF-8 bytes, two per letter here.
TEST_F(NavigationServiceTest, EntityOperations_PushEncodedPaths)
{
    const EntityOperation operations[] = {
        {"openTask", [](auto &s) { return s.openTask(u"a/b c"_s); }, u"/tasks/a%2Fb%20c"_s},
        {"editTask", [](auto &s) { return s.editTask(u"a/b c"_s); }, u"/tasks/a%2Fb%20c/edit"_s},
        {"openHabit", [](auto &s) { return s.openHabit(u"h 1"_s); }, u"/habits/h%201"_s},
        {"openGoal", [](auto &s) { return s.openGoal(u"g?1"_s); }, u"/goals/g%3F1"_s},
        {"editGoal", [](auto &s) { return s.editGoal(u"g1"_s); }, u"/goals/g1/edit"_s},
        {"openNote", [](auto &s) { return s.openNote(u"یادداشت"_s); },
         u"/notes/%DB%8C%D8%A7%D8%AF%D8%AF%D8%A7%D8%B4%D8%AA"_s},
        {"openTrip", [](auto &s) { return s.openTrip(u"t#1"_s); }, u"/life/travel/t%231"_s},
        {"editTrip", [](auto &s) { return s.editTrip(u"t1"_s); }, u"/life/travel/t1/edit"_s},
    };
    for (const EntityOperation &operation : operations) {
        SCOPED_TRACE(operation.name);
        // Emptied for each row, so that calls[0] below belongs to this row's operation.
        navigator.calls.clear();
        auto pushed = operation.call(service);
        ASSERT_EQ(navigator.calls.size(), 1u);
        EXPECT_EQ(navigator.calls[0].operation, u"push"_s);
        EXPECT_EQ(navigator.calls[0].path, operation.path);
        EXPECT_FALSE(navigator.calls[0].arguments.has_value());
        // Takes the route off again, so each row starts from the root and its task is finished.
        service.pop();
    }
}

// The goal id goes in the argument, not in the path. With one id the second field stays nullopt;
// with two, as for "g2" and "m2", both are carried.
TEST_F(NavigationServiceTest, CreateForGoal_PassesGoalLinkedArguments)
{
    auto task = service.createTaskForGoal(u"g1"_s);
    auto habit = service.createHabitForGoal(u"g2"_s, u"m2"_s);
    ASSERT_EQ(navigator.calls.size(), 2u);

    EXPECT_EQ(navigator.calls[0].path, u"/tasks/new"_s);
    const auto *taskArguments = routeArgument<GoalLinkedEditorArguments>(navigator.calls[0].arguments);
    ASSERT_NE(taskArguments, nullptr);
    EXPECT_EQ(*taskArguments, (GoalLinkedEditorArguments{u"g1"_s, std::nullopt}));

    EXPECT_EQ(navigator.calls[1].path, u"/habits/new"_s);
    const auto *habitArguments = routeArgument<GoalLinkedEditorArguments>(navigator.calls[1].arguments);
    ASSERT_NE(habitArguments, nullptr);
    EXPECT_EQ(*habitArguments, (GoalLinkedEditorArguments{u"g2"_s, u"m2"_s}));
}

// Detaching takes effect only for the navigator currently attached. This matters when a new frame
// attaches before the old one detaches: the late detach must not cut off the new frame.
TEST_F(NavigationServiceTest, DetachedNavigator_IsNoLongerDriven_ButStaleDetachKeepsNewer)
{
    RecordingNavigator newer;
    service.navigatorKey()->attach(&newer);
    service.navigatorKey()->detach(&navigator); // stale: newer stays attached
    auto pushed = service.pushNamed(u"/notes"_s);
    EXPECT_TRUE(navigator.calls.empty());
    ASSERT_EQ(newer.calls.size(), 1u);

    service.navigatorKey()->detach(&newer);
    // With the current navigator detached, the call completes at once, as it does for a service
    // that never had one.
    auto later = service.pushNamed(u"/notes"_s);
    EXPECT_TRUE(later.isReady());
    EXPECT_EQ(newer.calls.size(), 1u);
}

// Attaching through the caller's own pointer, not through the service, shows that the service uses
// the given key itself and sees later changes to it.
TEST_F(NavigationServiceTest, SharedKey_IsTheOneTheFrameAttachesTo)
{
    auto key = std::make_shared<NavigatorKey>();
    NavigationService shared(key);
    EXPECT_EQ(shared.navigatorKey(), key);
    key->attach(&navigator);
    auto pushed = shared.pushNamed(u"/calendar"_s);
    EXPECT_EQ(navigator.calls.back().path, u"/calendar"_s);
}

} // namespace
} // namespace vevuvi
