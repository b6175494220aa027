/*
 * Passes an error first to the stream's subscribers and then to the fixed listeners, all inside
 * report(). Exceptions from either group are swallowed where the callback is called. dispose() is
 * final: it closes the stream, and later reports throw StateError.
 */
#include "core/errors/error_handler.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void ErrorListener::operator()(const HandledError &value) const noexcept
{
    try {
        // A listener made from an empty std::function leaves _call empty, and calling that would
        // throw.
        if (_call)
            _call(value);
    } catch (...) {
        // A listener's failure is not the reporter's concern.
    }
}

ErrorHandler::ErrorHandler(std::function<DateTime()> now, std::vector<ErrorListener> listeners)
    : _now(std::move(now)), _listeners(std::move(listeners)), _stream(BroadcastDelivery::sync)
{
}

ErrorHandler::~ErrorHandler() = default;

HandledError ErrorHandler::report(std::exception_ptr error, StackTrace stackTrace)
{
    if (_disposed)
        throw StateError(u"ErrorHandler has already been disposed."_s);
    HandledError value{std::move(error), stackTrace, u"Application bootstrap"_s, false};
    if (!_stream.isClosed())
        _stream.add(value);
    // A listener may dispose the handler; the copy keeps the walk safe.
    const std::vector<ErrorListener> listeners = _listeners;
    // A dispose() made during this report does not cut the walk short; the remaining listeners are
    // still called.
    for (const ErrorListener &listener : listeners)
        listener(value);
    return value;
}

Subscription ErrorHandler::listen(std::function<void(const HandledError &)> onError, std::function<void()> onDone)
{
    return _stream.listen(
        [onError = std::move(onError)](const HandledError &value) {
            try {
                if (onError)
                    onError(value);
            } catch (...) {
                // Reporting this failure would come straight back here.
            }
        },
        std::move(onDone));
}

void ErrorHandler::dispose()
{
    if (_disposed)
        return;
    // Set before close(), so that a dispose() made from an onDone callback returns at once instead
    // of closing again.
    _disposed = true;
    _stream.close();
}

} // namespace vevuvi
