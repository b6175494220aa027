// Support in the running program: the configured container, a store in a temporary folder and a
// signed-in account. The tickets route shows the real tickets screen over the real list machine,
// which settles whatever the server answers.
#include "program_fixture.h"

#include "app/router/app_page_stack.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/shell_contracts/navigation_service.h"
#include "features/settings/ui/pages/settings_page.h"
#include "features/support/presentation/support_ticket_list_bloc.h"
#include "features/support/ui/create_support_ticket_page.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_tickets_page.h"
#include "features/support/ui/support_unread_badge.h"
#include "support/event_pump.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

class SupportInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        testing::runLoop(20);
    }
};

TEST_F(SupportInTheProgramTest, TheTicketsRouteShowsTheRealTicketsScreen)
{
    QWidget *page = open(u"/support"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(page), nullptr);
    auto *tickets = findIn<SupportTicketsPage>(page);
    ASSERT_NE(tickets, nullptr);
    // The first load ends, one way or the other (here the server is not there and the
    // request's time-out passes), before the page goes.
    EXPECT_TRUE(testing::pumpUntil([&] {
        timers->advance(std::chrono::seconds(1));
        return tickets->bodyStateKey() != u"loading"_s;
    }));
    EXPECT_EQ(tickets->bodyStateKey(), u"error"_s);
    testing::runLoop(50);
    EXPECT_TRUE(container.isRegistered<SupportTicketListBloc>());

    QWidget *create = open(u"/support/new"_s);
    EXPECT_EQ(findIn<PlaceholderPage>(create), nullptr);
    EXPECT_NE(findIn<CreateSupportTicketPage>(create), nullptr);

    // A broken id from a link shows "not found" and asks the server for nothing.
    auto *conversation = findIn<SupportConversationPage>(open(u"/support/not-a-ticket"_s));
    ASSERT_NE(conversation, nullptr);
    EXPECT_EQ(conversation->bodyKey(), u"error"_s);
}

// The program's window: the page stack under the main shell, reached as a user reaches it.
class SupportFromSettingsTest : public SupportInTheProgramTest {
protected:
    void SetUp() override
    {
        SupportInTheProgramTest::SetUp();
        SupportUnreadBadge::resetSharedRefresh();
        const std::shared_ptr<AppRouter> router = container.get<AppRouter>();
        std::shared_ptr<PageScope> shownScope = scope;
        const AppState shown = state;
        window = std::make_unique<QWidget>();
        window->setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new AppPageStack(router->stackRoutes([shown] { return shown; }, [shownScope] { return shownScope; }),
                                 router->navigationService()->navigatorKey());
        layout->addWidget(stack);
        window->resize(1280, 800);
        window->show();
        stack->setRootKey(state.navigationKey());
        testing::runLoop(20);
    }

    void TearDown() override
    {
        // Every recount and load started here ends before the program goes.
        EXPECT_TRUE(pumpUntil([] { return !SupportUnreadBadge::runningRefresh(); }, 1000));
        window.reset();
        testing::runLoop();
        tasks.clear();
        SupportUnreadBadge::resetSharedRefresh();
        SupportInTheProgramTest::TearDown();
    }

    void openLink(const QString &path)
    {
        tasks.push_back(container.get<NavigationService>()->openLink(path));
        testing::runLoop(20);
        testing::pumpTurns(20, 5);
    }

    std::unique_ptr<QWidget> window;
    AppPageStack *stack = nullptr;
    std::vector<QCoro::Task<std::any>> tasks;
};

TEST_F(SupportFromSettingsTest, TheSettingsSupportRows_CarryTheBadge_AndOpenTheTicketList)
{
    openLink(u"/settings"_s);
    auto *settings = findIn<SettingsPage>(stack->topPage());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isDesktopLayout());
    // The navigation column's row ends in the badge, and so does the narrow list's row.
    const QList<QAbstractButton *> rows = settings->destinationButtons(u"support"_s);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.front()->findChildren<SupportUnreadBadge *>().size(), 1);
    EXPECT_EQ(settings->findChildren<SupportUnreadBadge *>().size(), 2);
    // Both badges share one recount.
    EXPECT_TRUE(SupportUnreadBadge::runningRefresh());
    // Other rows keep their chevron alone.
    for (QAbstractButton *row : settings->destinationButtons(u"theme"_s))
        EXPECT_TRUE(row->findChildren<SupportUnreadBadge *>().isEmpty());

    const int depth = stack->depth();
    rows.front()->click();
    testing::pumpTurns(20, 5);
    testing::runLoop(20);
    ASSERT_EQ(stack->depth(), depth + 1);
    auto *tickets = findIn<SupportTicketsPage>(stack->topPage());
    ASSERT_NE(tickets, nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(stack->topPage()), nullptr);
    EXPECT_TRUE(pumpUntil([&] {
        timers->advance(std::chrono::seconds(1));
        return tickets->bodyStateKey() != u"loading"_s;
    }));
}

} // namespace
} // namespace vevuvi
