// The nightly review in the running program: the configured container, a store in a temporary
// folder and a signed-in account. Both routes show their real pages on the account's one
// machine; a review that moves a task to tomorrow is stored, the task moves, and the history
// (reached by the review page's button) lists it.
#include "program_fixture.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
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

class NightlyReviewInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        clock->setNow(DateTime::local(2025, 6, 15, 21, 30).toUtc());
    }
    void TearDown() override
    {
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
    const auto tasks = container.get<TaskRepository>();
    TaskFields f;
    f.id = u"t1"_s;
    f.title = u"گزارش"_s;
    f.status = TaskStatus::planned;
    f.scheduledAt = DateTime::local(2025, 6, 15, 18, 0);
    f.createdAt = f.updatedAt = clock->utcNow();
    testing::waitFor(tasks->createTask(Task(f)));

    QWidget *opened = open(u"/nightly-review"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(opened), nullptr);
    auto *page = findIn<NightlyReviewPage>(opened);
    ASSERT_NE(page, nullptr);
    opened->resize(800, 900);
    opened->show();
    const auto bloc = scope->get<NightlyReviewBloc>();
    ASSERT_TRUE(bloc);
    ASSERT_TRUE(testing::pumpUntil([&] { return page->taskCards().size() == 1; }));
    EXPECT_EQ(bloc->state().userId, u"u1"_s);

    QComboBox *combo = page->taskCards()[0]->selector()->dropdown()->comboBox();
    combo->setCurrentIndex(int(DeferredTaskAction::reschedule));
    Q_EMIT combo->activated(int(DeferredTaskAction::reschedule));
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().decisionFor(u"t1"_s) != nullptr; }));
    testing::clickWidget(page->submitButton());
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == NightlyReviewStatus::success; }));
    const std::optional<Task> moved = testing::waitFor(tasks->getTaskById(u"t1"_s));
    ASSERT_TRUE(moved && moved->scheduledAt());
    EXPECT_TRUE(moved->scheduledAt()->isAtSameMomentAs(DateTime::local(2025, 6, 16, 21, 30)));

    testing::clickWidget(page->historyAction());
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    ASSERT_EQ(navigator.calls.back().path, u"/nightly-review/history"_s);
    QWidget *historyRoute = open(navigator.calls.back().path);
    auto *history = findIn<ReviewHistoryPage>(historyRoute);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(historyRoute), nullptr);
    historyRoute->resize(800, 900);
    historyRoute->show();
    ASSERT_TRUE(testing::pumpUntil([&] { return history->list()->rowCount() == 1; }));
}

} // namespace
} // namespace vevuvi
