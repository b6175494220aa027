#pragma once

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace vevuvi {

// What a watch of the server's revisions tells its listener. After onError or onDone
// nothing more arrives.
struct SyncRevisionListener {
    std::function<void(qint64 revision)> onRevision;
    std::function<void(std::exception_ptr error)> onError;
    std::function<void()> onDone;
};

// One listener's connection loop. Destroying it cancels without waiting.
class SyncRevisionWatch {
public:
    virtual ~SyncRevisionWatch();
    // Ends the loop (the listener hears nothing more); completes when it has stopped.
    virtual QCoro::Task<void> cancel() = 0;
    virtual bool isRunning() const = 0;
};

// The server's revision numbers for the signed-in account, as they are announced.
class SyncRevisionSource {
public:
    virtual ~SyncRevisionSource();
    // Starts a connection loop of its own for this listener.
    virtual std::unique_ptr<SyncRevisionWatch> watchRevisions(SyncRevisionListener listener) = 0;
};

} // namespace vevuvi
