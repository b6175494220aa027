/*
 * Drives a real page stack through pushes, pops, replacements, resets and changes of the root key,
 * and watches the pages, the overlay surfaces and the awaitable that each push returns. Pages are
 * labels, so their text tells which route is where, and a numbered root tells a kept root from a
 * rebuilt one. A push becomes ready when its route leaves the stack, with the pop's value or with
 * none. Guarded pages add a question that must be answered before they go. Motion is reduced
 * except in the animation test, and the root key must be set before a test starts.
 */
#include "app/router/app_page_stack.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"

#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/pending_answer.h"
#include "support/wait_for.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Gives an empty string for null and for a widget that isn't a label, because qobject_cast yields
// null for both.
QString textOf(const QWidget *page)
{
    const auto *label = qobject_cast<const QLabel *>(page);
    return label ? label->text() : QString();
}

// A stack whose root is "root <n>" and whose named routes are labels with the route's name.
class AppPageStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This setting is static and so outlives the fixture; TearDown puts it back for the tests
        // that follow.
        AppMotionPolicy::setPlatformReduceMotion(true);
        key = std::make_shared<NavigatorKey>();
        AppPageStack::Routes routes;
        // The number goes up with each build, so "root 2" on the stack means that the factory ran
        // again.
        routes.buildRoot = [this] { return new QLabel(u"root %1"_s.arg(++rootBuilds)); };
        routes.generateRoute = [this](const QString &name, const std::any &arguments) {
            generated.push_back(name);
            AppPageRouteOptions options;
            options.settings = AppRouteSettings{name, arguments};
            // The builder takes its own copy of the name, since it can run after this call has
            // returned and the reference is gone.
            return std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder([name] { return new QLabel(name); }),
                                                  std::move(options));
        };
        stack = std::make_unique<AppPageStack>(std::move(routes), key);
        stack->resize(400, 600);
        stack->show();
        // From here on the stack holds "root 1", and rootBuilds is 1 at the start of each test.
        stack->setRootKey(u"ready:u1"_s);
    }

    void TearDown() override
    {
        // Destroyed before the turns are pumped, so that work it leaves in the event loop runs
        // while the key and the other members still exist.
        stack.reset();
        testing::pumpTurns(5);
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Lists the page texts from the root at index 0 up to the top page.
    std::vector<QString> topTexts() const
    {
        std::vector<QString> texts;
        for (int i = 0; i < stack->depth(); ++i)
            texts.push_back(textOf(stack->page(i)));
        return texts;
    }

    std::shared_ptr<NavigatorKey> key;
    std::unique_ptr<AppPageStack> stack;
    int rootBuilds = 0;
    std::vector<QString> generated;
};

TEST_F(AppPageStackTest, Root_IsBuiltOnce_AttachesToKey_AndPagesFindTheHandle)
{
    EXPECT_EQ(key->currentNavigator(), stack.get());
    ASSERT_EQ(stack->depth(), 1);
    EXPECT_EQ(stack->routeName(0), u"/"_s);
    EXPECT_EQ(textOf(stack->topPage()), u"root 1"_s);
    EXPECT_FALSE(stack->canPop());
    EXPECT_EQ(AppNavigatorHandle::of(stack->topPage()), stack->handle());
    EXPECT_EQ(stack->handle()->overlayHost(), stack->overlayHost());

    // Setting the key that is already set must not build again; otherwise the root would lose its
    // state.
    stack->setRootKey(u"ready:u1"_s);
    EXPECT_EQ(rootBuilds, 1);

    // The key is shared and outlives the stack, so the stack has to take itself off it or the key
    // would keep a dangling pointer.
    stack.reset();
    EXPECT_EQ(key->currentNavigator(), nullptr);
}

TEST_F(AppPageStackTest, PushOfExactlySlash_IsAnsweredWithTheRoot_OtherNamesGoToTheFactory)
{
    // Builds a second root above the first, through buildRoot and not generateRoute: generated
    // stays without "/" while rootBuilds goes to 2.
    auto root = stack->push(u"/"_s, {});
    auto tasks = stack->push(u"/tasks"_s, u"goal-1"_s);
    // An empty name isn't taken for "/"; it reaches the factory as it is.
    auto blank = stack->push(QString(), {});

    EXPECT_EQ(generated, (std::vector<QString>{u"/tasks"_s, QString()}));
    EXPECT_EQ(rootBuilds, 2);
    ASSERT_EQ(stack->depth(), 4);
    EXPECT_EQ(textOf(stack->page(1)), u"root 2"_s);
    EXPECT_EQ(stack->routeName(1), u"/"_s);
    EXPECT_EQ(stack->routeName(2), u"/tasks"_s);
    // The pointer form of any_cast returns null on a wrong type, so a mismatch fails here instead
    // of throwing on the next line.
    ASSERT_NE(std::any_cast<QString>(&stack->routeArguments(2)), nullptr);
    EXPECT_EQ(std::any_cast<QString>(stack->routeArguments(2)), u"goal-1"_s);

    // Pops run from the top down: first blank, then tasks with 7. The pushed root stays pending
    // until popUntilFirst() removes it.
    stack->pop(std::any{});
    EXPECT_TRUE(blank.isReady());
    stack->pop(std::any{7});
    ASSERT_TRUE(tasks.isReady());
    EXPECT_EQ(std::any_cast<int>(QCoro::waitFor(tasks)), 7);
    EXPECT_FALSE(root.isReady());
    EXPECT_EQ(textOf(stack->topPage()), u"root 2"_s);
    stack->popUntilFirst();
    EXPECT_TRUE(root.isReady());
}

TEST_F(AppPageStackTest, OnlyTheTopPageShows_AndCanPopChangedFollowsTheStack)
{
    std::vector<bool> canPop;
    QObject::connect(stack->handle(), &AppNavigatorHandle::canPopChanged, [&](bool value) { canPop.push_back(value); });

    auto a = stack->push(u"/a"_s, {});
    auto b = stack->push(u"/b"_s, {});
    EXPECT_TRUE(stack->page(2)->isVisible());
    EXPECT_FALSE(stack->page(1)->isVisible());
    EXPECT_FALSE(stack->page(0)->isVisible());
    EXPECT_TRUE(stack->isCurrent(stack->page(2)));
    EXPECT_FALSE(stack->isCurrent(stack->page(1)));

    stack->popUntilFirst();
    EXPECT_TRUE(a.isReady());
    EXPECT_TRUE(b.isReady());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(stack->page(0)->isVisible());
    // Two pushes give a single true, because the signal comes only when the answer changes: depth
    // 1 to 2 sends true, 2 to 3 sends nothing, and the return to 1 sends false.
    EXPECT_EQ(canPop, (std::vector<bool>{true, false}));

    // Popping the root does nothing.
    stack->pop(std::any{});
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(AppPageStackTest, APushedPage_IsBuiltOnceWithoutARouteName_AndCompletesWithItsPop)
{
    NavigationService navigation(key);
    int builds = 0;
    // Goes through the service, which reaches the stack by the shared key. The page comes from
    // this builder, so generateRoute isn't called and the route has no name.
    auto shown = navigation.pushPage([&] {
        ++builds;
        return new QLabel(u"detail"_s);
    });
    EXPECT_EQ(builds, 1);
    ASSERT_EQ(stack->depth(), 2);
    EXPECT_EQ(textOf(stack->topPage()), u"detail"_s);
    EXPECT_TRUE(stack->routeName(1).isEmpty());
    EXPECT_TRUE(generated.empty());
    EXPECT_FALSE(stack->page(0)->isVisible());

    stack->pop(std::any(7));
    // The service's own awaitable may need some turns of the event loop to finish after the
    // stack's push has completed.
    testing::pumpTurns(3);
    ASSERT_TRUE(shown.isReady());
    EXPECT_EQ(std::any_cast<int>(testing::waitFor(std::move(shown))), 7);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(stack->page(0)->isVisible());
}

TEST_F(AppPageStackTest, ReplaceAndReset_CompleteTheRemovedRoutesWithNoResult)
{
    auto a = stack->push(u"/a"_s, {});
    // Swaps only the top route: /a ends without a value, and the root below stays as "root 1".
    auto b = stack->replace(u"/b"_s);
    ASSERT_TRUE(a.isReady());
    EXPECT_FALSE(QCoro::waitFor(a).has_value());
    EXPECT_EQ(topTexts(), (std::vector<QString>{u"root 1"_s, u"/b"_s}));

    // Unlike replace(), this clears the root too, so /c is alone and can't be popped.
    auto c = stack->reset(u"/c"_s);
    EXPECT_TRUE(b.isReady());
    EXPECT_EQ(topTexts(), (std::vector<QString>{u"/c"_s}));
    EXPECT_FALSE(stack->canPop());

    // Resetting to "/" gives a fresh root alone.
    auto root = stack->reset(u"/"_s);
    EXPECT_TRUE(c.isReady());
    EXPECT_EQ(topTexts(), (std::vector<QString>{u"root 2"_s}));
}

// After a new root key the controller resets to "/": the root that key built stays, with what
// was typed into it, and only what lies above it goes.
TEST_F(AppPageStackTest, ResetToSlash_KeepsTheRootOfTheKey_AndRemovesWhatLiesAbove)
{
    // A QPointer turns null if the widget is deleted, so the comparison below can't be met by a
    // stale address.
    QPointer<QWidget> root = stack->topPage();
    auto a = stack->push(u"/a"_s, {});
    OverlaySurfaceOptions options;
    options.entranceDuration = std::chrono::milliseconds(0);
    // The dialog lies above /a, so the reset has to end the overlay surface as well as the page.
    auto dialog = stack->overlayHost()->open(new QLabel(u"dialog"_s), options);

    auto reset = stack->reset(u"/"_s);
    EXPECT_TRUE(a.isReady());
    EXPECT_TRUE(dialog.isReady());
    EXPECT_EQ(rootBuilds, 1);
    EXPECT_EQ(stack->topPage(), root.data());
    EXPECT_EQ(topTexts(), (std::vector<QString>{u"root 1"_s}));
    EXPECT_FALSE(stack->canPop());
    EXPECT_FALSE(reset.isReady()); // the root is never popped
}

// A page that holds back: the test answers its question.
struct GuardedPage {
    QLabel *page = nullptr;
    bool dirty = true;
    testing::PendingAnswer<bool> question;
};

// Both lambdas capture guarded by reference: the first says whether the page holds back now, the
// second asks and waits for the test's answer. A change of dirty after installation therefore
// counts at the next pop.
QLabel *guardedLabel(const QString &text, GuardedPage &guarded)
{
    guarded.page = new QLabel(text);
    PopGuard::install(
        guarded.page, [&guarded] { return guarded.dirty; }, [&guarded] { return guarded.question.wait(); });
    return guarded.page;
}

// A pop from outside the page asks a page that holds back, and it goes with the pop's result
// only when the answer is yes; a clean page goes at once.
TEST_F(AppPageStackTest, Pop_AsksAPageThatHoldsBack_AndPopsWithTheCarriedResultOnlyOnYes)
{
    struct Case {
        const char *name;
        bool dirty;
        std::optional<bool> answer; // none: not asked
        bool popped;
    };
    const Case cases[] = {
        {"clean", false, std::nullopt, true},
        {"dirty, leave", true, true, true},
        {"dirty, stay", true, false, false},
    };
    for (const Case &c : cases) {
        // Fresh for each case and gone at the end of the iteration, so each case must also get its
        // page off the stack before then.
        GuardedPage guarded;
        guarded.dirty = c.dirty;
        auto pushed = stack->pushRoute(std::make_unique<AppPageRoute>(
            AppPageRoute::PlainBuilder([&guarded] { return guardedLabel(u"editor"_s, guarded); })));
        stack->pop(std::any{5});
        // Tests whether an answer is present, not its value: the "stay" case holds false and still
        // expects one question.
        EXPECT_EQ(guarded.question.shown, c.answer ? 1 : 0) << c.name;
        if (c.answer) {
            EXPECT_EQ(stack->depth(), 2) << c.name; // held back while asking
            guarded.question.answer.complete(*c.answer);
            if (*c.answer) {
                // The pop goes on in the event loop after a yes, so the test pumps until the push
                // completes.
                EXPECT_TRUE(testing::pumpUntil([&] { return pushed.isReady(); })) << c.name;
            }
        }
        EXPECT_EQ(pushed.isReady(), c.popped) << c.name;
        if (c.popped) {
            // The 5 given to pop() before the question must still arrive after it, so the stack
            // has to carry it across the wait.
            const std::any result = QCoro::waitFor(pushed);
            ASSERT_NE(std::any_cast<int>(&result), nullptr) << c.name;
            EXPECT_EQ(std::any_cast<int>(result), 5) << c.name;
        } else {
            EXPECT_EQ(textOf(stack->topPage()), u"editor"_s) << c.name;
            // After a "stay" the page is made clean and popped, which needs no question and brings
            // the depth back to 1 for the next case.
            guarded.dirty = false;
            stack->pop(std::any{});
            EXPECT_TRUE(pushed.isReady()) << c.name;
        }
        EXPECT_EQ(stack->depth(), 1) << c.name;
    }
}

// A surface holding a page that holds back asks too; popUntilFirst removes the pages above a
// guarded one, asks it, and goes on to the root only when it may leave.
TEST_F(AppPageStackTest, GuardedSurfaceAndPopUntilFirst_AskBeforeTheyLeave)
{
    OverlaySurfaceOptions options;
    options.entranceDuration = std::chrono::milliseconds(0);
    GuardedPage inSurface;
    auto surface = stack->overlayHost()->open(guardedLabel(u"surface editor"_s, inSurface), options);
    // The surface is on top, so this pop is meant for it and not for the root page below.
    stack->pop(std::any{});
    EXPECT_EQ(inSurface.question.shown, 1);
    EXPECT_FALSE(surface.isReady());
    inSurface.question.answer.complete(true);
    EXPECT_TRUE(testing::pumpUntil([&] { return surface.isReady(); }));

    GuardedPage middle;
    auto a = stack->push(u"/a"_s, {});
    auto editor = stack->pushRoute(std::make_unique<AppPageRoute>(
        AppPageRoute::PlainBuilder([&middle] { return guardedLabel(u"editor"_s, middle); })));
    auto b = stack->push(u"/b"_s, {});
    // Works down from the top: /b goes at once, then the editor is asked and the walk stops. /a
    // stays until the answer, since it lies beneath the editor.
    stack->popUntilFirst();
    EXPECT_TRUE(b.isReady());
    EXPECT_EQ(middle.question.shown, 1);
    EXPECT_EQ(topTexts(), (std::vector<QString>{u"root 1"_s, u"/a"_s, u"editor"_s}));
    middle.question.answer.complete(true);
    // /a is the last to leave, so once it is ready the editor must have gone too.
    EXPECT_TRUE(testing::pumpUntil([&] { return a.isReady(); }));
    EXPECT_TRUE(editor.isReady());
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(AppPageStackTest, ModalEntries_ArePoppedFirst_AndANewRootKeyDismissesThemAndEndsEveryPush)
{
    auto page = stack->push(u"/a"_s, {});
    OverlaySurfaceOptions options;
    options.entranceDuration = std::chrono::milliseconds(0);
    auto dialog = stack->overlayHost()->open(new QLabel(u"dialog"_s), options);
    EXPECT_TRUE(stack->canPop());
    // An open modal makes even the top page not current, though the depth doesn't count the modal.
    EXPECT_FALSE(stack->isCurrent(stack->topPage()));

    // pop() closes the dialog with the value, the page stays.
    stack->pop(std::any{u"ok"_s});
    ASSERT_TRUE(dialog.isReady());
    EXPECT_EQ(std::any_cast<QString>(QCoro::waitFor(dialog)), u"ok"_s);
    EXPECT_EQ(stack->depth(), 2);

    auto second = stack->overlayHost()->open(new QLabel(u"sheet"_s), options);
    // A different key, unlike the repeated one in the first test: it closes the open sheet, ends
    // the push of /a without a value and builds "root 2".
    stack->setRootKey(u"locked:u1"_s);
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(stack->overlayHost()->hasModal());
    ASSERT_TRUE(page.isReady());
    EXPECT_FALSE(QCoro::waitFor(page).has_value());
    EXPECT_EQ(topTexts(), (std::vector<QString>{u"root 2"_s}));
    EXPECT_EQ(stack->rootKey(), u"locked:u1"_s);
}

TEST_F(AppPageStackTest, AnimatedPop_KeepsTheLeavingPageUntilItHasRunOut)
{
    // Undoes SetUp's setting, so that transitions take time and the leaving page can be seen to
    // outlive its route.
    AppMotionPolicy::setPlatformReduceMotion(false);
    std::vector<std::pair<bool, int>> transitions;
    // The signal gives the duration before the direction; the pairs hold them the other way round.
    // The push is recorded as {true, 190} and the pop as {false, 150}.
    QObject::connect(stack->handle(), &AppNavigatorHandle::transitionStarted,
                     [&](QWidget *, QWidget *, int ms, bool forward) { transitions.emplace_back(forward, ms); });
    auto a = stack->push(u"/a"_s, {});
    QPointer<QWidget> leaving = stack->topPage();
    stack->pop(std::any{});
    // The result and the depth don't wait for the animation; only the deletion of the widget does.
    ASSERT_TRUE(a.isReady());
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_EQ(transitions, (std::vector<std::pair<bool, int>>{{true, 190}, {false, 150}}));
    EXPECT_TRUE(testing::advanceAnimationsUntil([&] { return leaving.isNull(); }));
}

TEST_F(AppPageStackTest, DestroyingTheStack_EndsWaitingPushes)
{
    auto a = stack->push(u"/a"_s, {});
    auto b = stack->push(u"/b"_s, {});
    // Code that awaits a push would hang for good if the stack went without completing it, so both
    // must be ready right after the destructor.
    stack.reset();
    EXPECT_TRUE(a.isReady());
    EXPECT_TRUE(b.isReady());
}

} // namespace
} // namespace vevuvi
