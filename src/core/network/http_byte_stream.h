#pragma once

#include "core/network/http_types.h"

#include <QByteArray>
#include <QObject>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <functional>
#include <optional>

namespace vevuvi {

// The body of a streamed answer, as it arrives. Bytes are held until they are taken, so
// nothing is lost between the answer and the first reader. Read it in one of two ways:
// - connect to the signals, then call start(): held pieces are sent at once, later ones as
//   they arrive, then finished() or failed();
// - or co_await next() until it gives none.
// Dropping the last reference ends the transfer.
class HttpByteStream : public QObject {
    Q_OBJECT
public:
    enum class State { open, finished, failed };

    // `onCancel` stops the transfer underneath (aborting the reply) when the reader cancels.
    explicit HttpByteStream(std::function<void()> onCancel = {});
    ~HttpByteStream() override;

    State state() const noexcept { return _state; }
    bool isOpen() const noexcept { return _state == State::open; }
    // Why the stream failed, once it has.
    const std::optional<HttpFailure> &failure() const noexcept { return _failure; }

    // Delivers through the signals from now on, starting with the held pieces.
    void start();
    // The next piece; none once the stream has ended and every piece was taken. Throws the
    // HttpFailure of a failed stream (a cancelled one fails with the cancel kind). One waiter
    // at a time.
    QCoro::Task<std::optional<QByteArray>> next();

    // Stops the transfer; the stream fails with the cancel kind. Does nothing once ended.
    void cancel();

    // The transfer's side.
    void push(QByteArray bytes);
    void finish();
    void fail(HttpFailure failure);

Q_SIGNALS:
    void chunkReceived(const QByteArray &chunk);
    void finished();
    void failed(const vevuvi::HttpFailure &failure);

private:
    void deliver();
    void wake();

    State _state = State::open;
    std::optional<HttpFailure> _failure;
    std::deque<QByteArray> _pending;
    bool _started = false;
    bool _delivering = false;
    bool _endSignalled = false;
    std::coroutine_handle<> _waiter;
    std::function<void()> _onCancel;
};

} // namespace vevuvi
