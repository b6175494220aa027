#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vevuvi {

// Turns SIGTERM and SIGINT into a call on the application's thread, so that the program ends
// through its normal shut-down (the event loop quits, windows and stores close) instead of dying
// wherever the signal finds it, possibly in the middle of a write. Any further signal ends the
// process at once, as without a handler (a second Ctrl-C for a shut-down that hangs). One at a
// time per process; the destructor puts the previous handlers back.
class TerminationSignalHandler : public QObject {
    Q_OBJECT

public:
    // Called with the signal's number; QCoreApplication::quit() when empty.
    using Callback = std::function<void(int signal)>;

    explicit TerminationSignalHandler(Callback onSignal = {}, QObject *parent = nullptr);
    ~TerminationSignalHandler() override;

    TerminationSignalHandler(const TerminationSignalHandler &) = delete;
    TerminationSignalHandler &operator=(const TerminationSignalHandler &) = delete;

private:
    void readPending();

    Callback _onSignal;
    QSocketNotifier *_notifier = nullptr;
};

} // namespace vevuvi
