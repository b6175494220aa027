/*
 * Implements the one-time close of the state machine base, and the helpers through which the
 * header's templates queue work and report failures.
 */
#include "core/shared/state_machine.h"

#include "core/shared/spawn.h"

#include <QMetaObject>
#include <QPointer>

namespace vevuvi {

StateMachineBase::StateMachineBase(QObject *parent) : QObject(parent) {}

StateMachineBase::~StateMachineBase() = default;

void StateMachineBase::close()
{
    if (_closed)
        return;
    // Set before onClose(), so a nested close() returns at once.
    _closed = true;
    onClose();
}

namespace detail {

void postToLoop(QObject *context, std::function<void()> callback)
{
    // Queued even on the same thread, so add() returns before its handler starts.
    QMetaObject::invokeMethod(context, std::move(callback), Qt::QueuedConnection);
}

void reportHandlerFailure(std::exception_ptr error)
{
    reportError(std::move(error));
}

} // namespace detail

} // namespace vevuvi
