// The nightly review in the running program: the configured container, a store in a temporary
// folder and a signed-in account. Both routes show their real pages on the account's one
// machine; a review that moves a task to tomorrow is stored, the task moves, and the history
// (reached by the review page's button) lists it.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_capabilities.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/nightly_review/ui/pages/nightly_review_page.h"
#include "features/nightly_review/ui/pages/review_history_page.h"
#include "features/nightly_review/ui/widgets/nightly_review_widgets.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

// Runs a nightly review against the real container and store, with the clock held at one evening
// so that "today" and "tomorrow" are fixed dates. submitAMove plays the user: it creates a task,
// chooses to reschedule it on the review page and submits. expectMoved then reads the task back
// from the repository. The two are separate so that the restart scenario can submit in a child
// process and check in the parent, which opens the same store folder after the child has ended.
class NightlyReviewInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The dates in this file hang on this moment: the task is due on 15 June at 18:00 and is
        // expected on 16 June. It is set before the account is activated, so whatever that starts
        // already sees this evening.
        clock->setNow(DateTime::local(2025, 6, 15, 21, 30).toUtc());
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    }

    // A task of today, its page opened and the task moved to tomorrow through it, submitted.
    NightlyReviewPage *submitAMove()
    {
        TaskFields f;
        f.id = u"t1"_s;
        f.title = u"گزارش"_s;
        f.status = TaskStatus::planned;
        // Three and a half hours before the clock's 21:30 and still planned, so the task is open
        // when the review lists it.
        f.scheduledAt = DateTime::local(2025, 6, 15, 18, 0);
        f.createdAt = f.updatedAt = clock->utcNow();
        testing::waitFor(container.get<TaskRepository>()->createTask(Task(f)));
        QWidget *opened = open(u"/nightly-review"_s);
        auto *page = findIn<NightlyReviewPage>(opened);
        // The function returns a pointer, which rules out fatal assertions. Steps that fail return
        // null instead, and the callers assert on that.
        if (!page)
            return nullptr;
        opened->resize(800, 900);
        opened->show();
        const auto bloc = scope->get<NightlyReviewBloc>();
        // The cards come after the page has loaded. Exactly one is expected, since t1 is the only
        // task created.
        if (!testing::pumpUntil([&] { return page->taskCards().size() == 1; }))
            return nullptr;
        QComboBox *combo = page->taskCards()[0]->selector()->dropdown()->comboBox();
        // The enum value serves as the index, so the dropdown must list its actions in the order
        // of DeferredTaskAction.
        combo->setCurrentIndex(int(DeferredTaskAction::reschedule));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends the signal itself.
        Q_EMIT combo->activated(int(DeferredTaskAction::reschedule));
        // Submitting waits for the bloc to hold the decision, because a review sent earlier could
        // go out without it.
        testing::pumpUntil([&] { return bloc->state().decisionFor(u"t1"_s) != nullptr; });
        testing::clickWidget(page->submitButton());
        // Success is awaited before returning, so callers may read the store or end the process
        // straight away.
        if (!testing::pumpUntil([&] { return bloc->state().status == NightlyReviewStatus::success; }))
            return nullptr;
        return page;
    }

    void expectMoved()
    {
        // Read from the repository and not from the page, so the same check works after a restart,
        // when no page is open.
        const std::optional<Task> moved = testing::waitFor(container.get<TaskRepository>()->getTaskById(u"t1"_s));
        ASSERT_TRUE(moved && moved->scheduledAt());
        // Tomorrow at the task's own time (18:00), not at the minute the review was sent.
        EXPECT_TRUE(moved->scheduledAt()->isAtSameMomentAs(DateTime::local(2025, 6, 16, 18, 0)));
        // One move counts as one deferral. A higher number would mean that the review had been
        // applied twice.
        EXPECT_EQ(moved->deferCount(), 1);
    }
    void TearDown() override
    {
        // Null in the tests that never navigate and in a child test that skipped before its setup.
        if (navigation)
            navigation->navigatorKey()->detach(&navigator);
        ProgramFixture::TearDown();
    }

    std::shared_ptr<NavigationService> navigation;
    testing::RecordingNavigator navigator;
};

TEST_F(NightlyReviewInTheProgramTest, AReviewMovesATaskToTomorrowAndTheHistoryListsIt)
{
    navigation = container.get<NavigationService>();
    navigation->navigatorKey()->attach(&navigator);
    NightlyReviewPage *page = submitAMove();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(scope->get<NightlyReviewBloc>()->state().userId, u"u1"_s);
    expectMoved();

    testing::clickWidget(page->historyAction());
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/nightly-review/history"_s);
    // The recorder only notes the path, so the test opens it to see which page the route gives.
    QWidget *historyRoute = open(navigator.calls.back().path);
    auto *history = findIn<ReviewHistoryPage>(historyRoute);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(historyRoute), nullptr);
    historyRoute->resize(800, 900);
    historyRoute->show();
    // One review was submitted, so the history must have exactly one row once it has loaded.
    ASSERT_TRUE(testing::pumpUntil([&] { return history->list()->rowCount() == 1; }));
}

TEST_F(NightlyReviewInTheProgramTest, TodaysEveningCardOpensTheReview)
{
    navigation = container.get<NavigationService>();
    navigation->navigatorKey()->attach(&navigator);
    QWidget *routed = open(u"/dashboard"_s);
    auto *today = findIn<DashboardPage>(routed);
    ASSERT_NE(today, nullptr);
    routed->resize(1300, 900);
    routed->show();
    // The dashboard's timers run on the fixture's clock and stand still unless advanced. Each
    // round moves them by 20 ms and then runs the event loop, so the card gets up to 200 × 20 ms =
    // 4 s of timer time.
    for (int i = 0; i < 200 && !today->nightlyCard(); ++i) {
        timers->advance(std::chrono::milliseconds(20));
        testing::runLoop(5);
    }
    // The loop also ends when its rounds are used up, so the card is checked before it is used.
    ASSERT_NE(today->nightlyCard(), nullptr);
    testing::clickWidget(today->nightlyCard()->card()->tactileSurface());
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/nightly-review"_s);
    EXPECT_NE(findIn<NightlyReviewPage>(open(navigator.calls.back().path)), nullptr);
}

// Differs from the variable of the medications test, so starting one child does not wake the
// other. The constant is local to this source file, which lets both files use the same name.
const char *const kFolderVariable = "VEVUVI_NIGHTLY_REVIEW_PROGRAM_FOLDER";

// Run by the test below in a child process: submits a move and runs until a termination signal
// ends it as the program ends.
class NightlyReviewChildTest : public NightlyReviewInTheProgramTest {
protected:
    void SetUp() override
    {
        // Assigned before the base SetUp starts the program, which must open the parent's folder
        // and not one of its own.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by AReviewSubmittedBeforeATerminationSignal_IsThereAtTheNextStart";
        NightlyReviewInTheProgramTest::SetUp();
    }
};

TEST_F(NightlyReviewChildTest, Child)
{
    ASSERT_NE(submitAMove(), nullptr);
    // Nothing is handed to the parent: the task id and the dates are fixed, so it knows what to
    // look for.
    testing::runUntilTerminated(*secrets);
}

class NightlyReviewRestartTest : public NightlyReviewInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child runs to its end first, so this process opens the folder only when the other
        // has let go of it. A failure in the child stops this SetUp, and the test body is skipped.
        ASSERT_NO_FATAL_FAILURE(testing::runChildUntilTerminated(u"NightlyReviewChildTest.Child"_s, kFolderVariable,
                                                                 folder.path(), *secrets));
        storeFolder = folder.path();
        NightlyReviewInTheProgramTest::SetUp();
    }

    QTemporaryDir folder;
};

TEST_F(NightlyReviewRestartTest, AReviewSubmittedBeforeATerminationSignal_IsThereAtTheNextStart)
{
    // Asked for with 09:00 although the review was sent at 21:30, so the lookup has to go by the
    // day and not by the time.
    const std::optional<NightlyReview> review = testing::waitFor(
        container.get<NightlyReviewRepository>()->getForDate(DateTime::local(2025, 6, 15, 9, 0), u"u1"_s));
    ASSERT_TRUE(review);
    // Asserted before the element is read. The child decided on one task, so one decision must
    // come back.
    ASSERT_EQ(review->decisions.size(), 1);
    EXPECT_EQ(review->decisions[0].action(), DeferredTaskAction::reschedule);
    expectMoved();
}

} // namespace
} // namespace vevuvi
