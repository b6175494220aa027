/*
 * Runs the real network stack against a local fake server, with storage, clock, timers and network
 * state replaced by fakes. SetUp starts the server and builds the stack on its address; signIn()
 * then has the fake server issue a token pair and saves it through the stack's token manager.
 * Tests call signIn() themselves when they need a session, so the default state is signed out.
 */
#pragma once

#include "core/errors/network_exception.h"
#include "core/network/http_api_client.h"
#include "core/network/network_stack.h"
#include "core/security/token_manager.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/fake_timer_source.h"
#include "support/network/fake_account_routes.h"
#include "support/network/fake_api_server.h"
#include "support/network/fake_auth_routes.h"
#include "support/network/fake_network_info.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace vevuvi::testing {

// The whole server client against the fake server's sign-in and account routes.
class AuthApiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the stack is built, which takes its base address from the running
        // server.
        ASSERT_TRUE(server.start());
        stack = buildNetworkStack({.baseUrl = server.baseUrl(), .fullVersion = QStringLiteral("1.0.0+1")}, storage,
                                  clock, timers, networkInfo, [](const QString &, const StackTrace *) {});
    }

    // Stores a fresh pair of the fake user, as a sign-in would.
    void signIn()
    {
        pair = auth.signIn();
        wait(stack.tokenManager->saveSession(auth.sessionOf(pair, clock->utcNow())));
    }

    // Declared ahead of the route objects, which are constructed with a reference to it and are
    // destroyed before it.
    FakeApiServer server;
    FakeAuthRoutes auth{server};
    FakeAccountRoutes account{server, auth};
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeNetworkInfo> networkInfo = std::make_shared<FakeNetworkInfo>();
    NetworkStack stack;
    FakeAuthRoutes::IssuedPair pair;
};

// The message of a malformed answer's cause (the reader's format error).
inline QString causeMessage(const NetworkException &error)
{
    // An exception_ptr can be inspected only by rethrowing it. A missing cause, or one that is not
    // a core::Error, gives an empty string.
    try {
        if (error.cause())
            std::rethrow_exception(error.cause());
    } catch (const core::Error &cause) {
        return cause.message();
    } catch (...) {
    }
    return {};
}

} // namespace vevuvi::testing
