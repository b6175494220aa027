/*
 * Starts a local server over a store in a temporary folder, signs a user in through that server's
 * own auth routes, and builds a window whose page stack follows the program's navigation service.
 * Tests move with `openLink` and `back`, pick up the page with `top`, and wait with `until`, which
 * turns the event loop and the animation clock together. What the program shows can then be
 * compared with what the server holds. Teardown runs roughly backwards, and the server stops last.
 */
#pragma once

// Support in the running program against the local test server over the loopback address: the
// window with the program's page stack, a signed-in user with an active account.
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

#include <any>
#include <utility>
#include <vector>

namespace vevuvi::testing {

using namespace Qt::StringLiterals;

// One id serves the sign-in, the active account and the key into the server's kept support state,
// so all three have to agree.
inline const QString kSupportWalkUser = u"u1"_s;

// Sends one key press per UTF-16 unit straight to the inner editor, so "ab" is two presses. Each
// is handled before the next is sent.
inline void typeIntoField(AppTextField *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field->editor(), &press);
    }
}

class SupportOnTheServerTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(serverDir.isValid());
        ASSERT_TRUE(server.start());
        routes = mountAllRoutes(
            server, {.syncStore = std::make_shared<SqliteSyncStore>(serverDir.filePath(u"state.sqlite"_s))});
        // The address is read from the started server and set before the base set-up, after which
        // the container is used.
        serverUrl = server.baseUrl().toString();
        ProgramFixture::SetUp();
        const FakeAuthRoutes::IssuedPair pair = routes.auth->signInAs(kSupportWalkUser);
        // The session is dated by the fixture's clock, not the machine's.
        testing::waitFor(container.get<TokenManager>()->saveSession(routes.auth->sessionOf(pair, clock->utcNow())));
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(kSupportWalkUser));
        // The recount is shared by all badges, so it is cleared at both ends to keep one test's
        // refresh out of the next.
        SupportUnreadBadge::resetSharedRefresh();

        const std::shared_ptr<AppRouter> router = container.get<AppRouter>();
        std::shared_ptr<PageScope> shownScope = scope;
        // The route callbacks hold copies, so a later change to the fixture's `state` does not
        // reach this stack.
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
        runLoop(20);
    }

    void TearDown() override
    {
        // A recount still needs the server, so it ends first. A time-out is recorded without
        // cutting the teardown short.
        EXPECT_TRUE(until([] { return !SupportUnreadBadge::runningRefresh(); }));
        window.reset();
        runLoop();
        tasks.clear();
        SupportUnreadBadge::resetSharedRefresh();
        ProgramFixture::TearDown();
        server.stop();
    }

    // Turns the loop until `done` holds while the server answers in real time.
    template <typename Predicate>
    bool until(Predicate done, int limitMs = 20000)
    {
        // The condition is checked before the deadline, so one that already holds returns true
        // without turning the loop. The limit is real time, while animations gain 16 ms a turn: 10
        // turns move them 160 ms. A time-out only returns false, so callers must check the result.
        QDeadlineTimer deadline(limitMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            // The pages' motion runs on the test's animation clock, a frame at a time.
            advanceAnimations(std::chrono::milliseconds(16));
        }
        return true;
    }

    void openLink(const QString &path)
    {
        // The task is kept, not awaited; the page is reached by turning the loop.
        tasks.push_back(container.get<NavigationService>()->openLink(path));
        runLoop(20);
        pumpTurns(20, 5);
    }

    void back()
    {
        container.get<NavigationService>()->pop();
        runLoop(20);
        pumpTurns(20, 5);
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
        // Reads the server's side, not the program's local store. Two user messages and one from
        // support give {3, 1}; a missing list counts as {0, 0}.
        const ValueMap ticket = routes.support->keptState().value(kSupportWalkUser).toMap().value(ticketId).toMap();
        const ValueList messages = ticket.value(u"messages"_s).asList().value_or(ValueList());
        int admin = 0;
        for (const Value &m : messages)
            admin += m.toMap().value(u"senderType"_s).toString() == u"admin"_s ? 1 : 0;
        return {int(messages.size()), admin};
    }

    // Declared first and so destroyed last, which keeps the folder in place while the server and
    // routes over its store go.
    QTemporaryDir serverDir;
    FakeApiServer server;
    LocalServerRoutes routes;
    std::unique_ptr<QWidget> window;
    // Owned by `window` through its layout, so it dangles once the window is reset.
    AppPageStack *stack = nullptr;
    std::vector<QCoro::Task<std::any>> tasks;
};

} // namespace vevuvi::testing
