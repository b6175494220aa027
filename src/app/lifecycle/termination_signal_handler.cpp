/*
 * Carries SIGTERM and SIGINT from signal context into the Qt event loop, where ordinary code may
 * run. The handler writes the signal number to a socket pair, and a notifier on the other end
 * wakes readPending(), which calls the callback or quits the application. The descriptors and the
 * pending flag are global because a signal handler has no object to reach, so only one instance
 * can exist at a time.
 */
#include "app/lifecycle/termination_signal_handler.h"

#include "core/errors/core_error.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr std::array<int, 2> handledSignals{SIGTERM, SIGINT};

// The two ends of the pipe from the signal handler to the event loop; -1 while no handler is
// installed.
int signalWriteEnd = -1;
int signalReadEnd = -1;
// Set by the first signal and cleared only when a handler is constructed, so a second signal takes
// the default action.
std::atomic<bool> signalPending{false};
struct sigaction previousActions[handledSignals.size()];

// Runs in signal context: only async-signal-safe calls.
void onTerminationSignal(int signal)
{
    const int savedErrno = errno;
    if (signalPending.exchange(true)) {
        // The first one is still being handled: end now, the way the signal would have.
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        sigaction(signal, &defaultAction, nullptr);
        // The signal is blocked while its own handler runs, so the raised one takes effect once
        // this function returns.
        raise(signal);
        errno = savedErrno;
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignalHandler::TerminationSignalHandler(Callback onSignal, QObject *parent)
    : QObject(parent), _onSignal(std::move(onSignal))
{
    if (signalWriteEnd != -1)
        throw StateError(u"A termination signal handler is already installed."_s);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        throw StateError(u"Could not create the termination signal pipe."_s);
    signalWriteEnd = ends[0];
    signalReadEnd = ends[1];
    // Everything the handler touches is ready before sigaction() installs it below, since a signal
    // may arrive right after that.
    signalPending = false;

    _notifier = new QSocketNotifier(signalReadEnd, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignalHandler::readPending);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &action, &previousActions[i]);
}

TerminationSignalHandler::~TerminationSignalHandler()
{
    // The previous actions come back before the descriptors close, so a late signal can't write to
    // a closed end.
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &previousActions[i], nullptr);
    delete _notifier;
    close(signalWriteEnd);
    close(signalReadEnd);
    signalWriteEnd = -1;
    signalReadEnd = -1;
}

void TerminationSignalHandler::readPending()
{
    unsigned char byte = 0;
    int last = 0;
    // The socket is non-blocking, so the loop ends when it is empty; of several bytes the last
    // wins.
    while (read(signalReadEnd, &byte, 1) == 1)
        last = byte;
    if (last == 0)
        return;
    if (_onSignal)
        _onSignal(last);
    else
        QCoreApplication::quit();
}

} // namespace vevuvi
