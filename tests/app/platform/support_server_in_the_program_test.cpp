// Support in the running program against the local test server over the loopback address,
// walked as a person walks it in the window: a new ticket's draft survives leaving its screen;
// the sent ticket opens as its conversation and the support answer shows after one poll; an
// answer that came while the conversation was closed is counted by the settings badge, and
// opening the conversation clears it.
#include "program_fixture.h"

#include "app/router/app_page_stack.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/security/token_manager.h"
#include "core/shell_contracts/navigation_service.h"
#include "features/settings/ui/pages/settings_page.h"
#include "features/support/domain/support_unread_tracker.h"
#include "features/support/ui/create_support_ticket_page.h"
#include "features/support/ui/support_conversation_page.h"
#include "features/support/ui/support_unread_badge.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/local_server/local_server_routes.h"
#include "support/local_server/support_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;

const QString kSupportWalkUser = u"u1"_s;

void typeIntoField(AppTextField *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field->editor(), &press);
    }
}

class SupportOnTheServerTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(serverDir.isValid());
        ASSERT_TRUE(server.start());
        routes = testing::mountAllRoutes(
            server, {.syncStore = std::make_shared<testing::SqliteSyncStore>(serverDir.filePath(u"state.sqlite"_s))});
        serverUrl = server.baseUrl().toString();
        ProgramFixture::SetUp();
        const testing::FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(kSupportWalkUser);
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(kSupportWalkUser));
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
        EXPECT_TRUE(until([] { return !SupportUnreadBadge::runningRefresh(); }));
        window.reset();
        testing::runLoop();
        tasks.clear();
        SupportUnreadBadge::resetSharedRefresh();
        ProgramFixture::TearDown();
        server.stop();
    }

    // Turns the loop until `done` holds while the server answers in real time.
    template <typename Predicate>
    bool until(Predicate done, int limitMs = 20000)
    {
        QDeadlineTimer deadline(limitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            // The pages' motion runs on the test's animation clock, a frame at a time.
            testing::advanceAnimations(std::chrono::milliseconds(16));
        }
        return true;
    }

    void openLink(const QString &path)
    {
        tasks.push_back(container.get<NavigationService>()->openLink(path));
        testing::runLoop(20);
        testing::pumpTurns(20, 5);
    }

    void back()
    {
        container.get<NavigationService>()->pop();
        testing::runLoop(20);
        testing::pumpTurns(20, 5);
    }

    template <typename T>
    T *top() const
    {
        return findIn<T>(stack->topPage());
    }

    // The messages the server holds for the user's ticket, and how many of them the support
    // side wrote.
    std::pair<int, int> serverMessages(const QString &ticketId) const
    {
        const ValueMap ticket = routes.support->keptState().value(kSupportWalkUser).toMap().value(ticketId).toMap();
        const ValueList messages = ticket.value(u"messages"_s).asList().value_or(ValueList());
        int admin = 0;
        for (const Value &m : messages)
            admin += m.toMap().value(u"senderType"_s).toString() == u"admin"_s ? 1 : 0;
        return {int(messages.size()), admin};
    }

    QTemporaryDir serverDir;
    testing::FakeApiServer server;
    testing::LocalServerRoutes routes;
    std::unique_ptr<QWidget> window;
    AppPageStack *stack = nullptr;
    std::vector<QCoro::Task<std::any>> tasks;
};

TEST_F(SupportOnTheServerTest, ADraftSurvivesLeaving_TheSentTicketOpens_AndTheAnswersAreCountedAndCleared)
{
    // A new ticket typed and left at once, before its draft's wait has passed.
    openLink(u"/support/new"_s);
    auto *create = top<CreateSupportTicketPage>();
    ASSERT_NE(create, nullptr);
    typeIntoField(create->subjectField(), u"برنامه ذخیره نمی‌شود"_s);
    typeIntoField(create->messageField(),
                  u"بعد از بستن برنامه، کار‌های امروز پاک می‌شوند."_s);
    EXPECT_TRUE(create->hasPendingDraftSave());
    const QPointer<CreateSupportTicketPage> left(create);
    back();
    EXPECT_EQ(top<CreateSupportTicketPage>(), nullptr);
    // Gone once its way out has played.
    ASSERT_TRUE(until([&] { return left.isNull(); }));

    openLink(u"/support/new"_s);
    create = top<CreateSupportTicketPage>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->subjectField()->text(), u"برنامه ذخیره نمی‌شود"_s);
    EXPECT_EQ(create->messageField()->text(),
              u"بعد از بستن برنامه، کار‌های امروز پاک می‌شوند."_s);

    // Sent: the ticket opens as its conversation with the user's message.
    create->submitButton()->click();
    SupportConversationPage *conversation = nullptr;
    ASSERT_TRUE(until([&] {
        conversation = top<SupportConversationPage>();
        return conversation && conversation->bodyKey() == u"content"_s && conversation->bubbles().size() == 1;
    }));
    const ValueMap tickets = routes.support->keptState().value(kSupportWalkUser).toMap();
    ASSERT_EQ(tickets.size(), 1);
    const QString ticketId = tickets.begin()->key.toString();
    EXPECT_TRUE(conversation->bubbles().front()->isUsers());

    // The support side answers on the server; one poll of 20 s shows it.
    ASSERT_TRUE(until([&] { return serverMessages(ticketId).second == 1; }));
    timers->advance(std::chrono::seconds(20));
    ASSERT_TRUE(until([&] { return conversation->bubbles().size() == 2; }));
    EXPECT_FALSE(conversation->bubbles().back()->isUsers());

    // A second message, and the conversation left before its answer comes.
    typeIntoField(conversation->composer(), u"نسخهٔ تازه را نصب کردم."_s);
    conversation->sendMessage();
    ASSERT_TRUE(until([&] { return serverMessages(ticketId).first == 3; }));
    back();
    ASSERT_TRUE(until([&] { return serverMessages(ticketId).second == 2; }));

    // The settings open: their badge counts the answered ticket.
    openLink(u"/settings"_s);
    auto *settings = top<SettingsPage>();
    ASSERT_NE(settings, nullptr);
    const QList<SupportUnreadBadge *> badges = settings->findChildren<SupportUnreadBadge *>();
    ASSERT_FALSE(badges.isEmpty());
    ASSERT_TRUE(until([&] { return !SupportUnreadBadge::runningRefresh(); }));
    testing::runLoop(10);
    for (SupportUnreadBadge *badge : badges)
        EXPECT_EQ(badge->shownCount(), std::optional<int>(1));

    // Opening the conversation clears it.
    openLink(u"/support/"_s + ticketId);
    conversation = top<SupportConversationPage>();
    ASSERT_NE(conversation, nullptr);
    const auto tracker = container.get<SupportUnreadTracker>();
    ASSERT_TRUE(until([&] { return conversation->bubbles().size() == 4 && tracker->value().isEmpty(); }));
    testing::runLoop(10);
    for (SupportUnreadBadge *badge : badges)
        EXPECT_EQ(badge->shownCount(), std::nullopt);
}

} // namespace
} // namespace vevuvi
