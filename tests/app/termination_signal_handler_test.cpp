/*
 * Raises real signals in the test process and checks that the callback arrives through the Qt
 * event loop, not from raise() itself. It also checks that the signal's earlier disposition
 * returns on destruction and that a second live handler is refused.
 */
#include "app/lifecycle/termination_signal_handler.h"

#include "core/errors/core_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace vevuvi {
namespace {

std::vector<int> raiseAndCollect(int signal)
{
    std::vector<int> received;
    TerminationSignalHandler handler([&](int number) { received.push_back(number); });
    raise(signal);
    // Nothing is called inside the signal handler; the call comes from the event loop.
    EXPECT_TRUE(received.empty());
    // A callback that never comes ends the wait after five seconds with an empty vector, so the
    // caller's comparison fails instead of hanging.
    const QDeadlineTimer deadline(5000);
    while (received.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return received;
}

TEST(TerminationSignalHandler, Signal_CallsBackOnTheEventLoopWithItsNumber)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        EXPECT_EQ(raiseAndCollect(signal), std::vector<int>{signal});
    }
}

TEST(TerminationSignalHandler, Destroyed_PutsThePreviousHandlerBack)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGTERM, &ignore, &before);
    {
        TerminationSignalHandler handler([](int) {});
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    // Dispositions belong to the whole process, so SIG_IGN left here would make later tests ignore
    // SIGTERM.
    sigaction(SIGTERM, &before, nullptr);
}

TEST(TerminationSignalHandler, SecondHandlerAtOnce_Throws)
{
    TerminationSignalHandler first([](int) {});
    EXPECT_THROW(TerminationSignalHandler second([](int) {}), StateError);
}

} // namespace
} // namespace vevuvi
