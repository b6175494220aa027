/*
 * Queues the pieces of a streamed body between the transfer, which calls push(), finish() or
 * fail(), and one reader, which uses signals or next(). The state leaves open once and never
 * returns, so calls from the transfer after the end are ignored. Both ways of reading drain the
 * same queue before they report the end.
 */
#include "core/network/http_byte_stream.h"

#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

HttpByteStream::HttpByteStream(std::function<void()> onCancel) : _onCancel(std::move(onCancel)) {}

HttpByteStream::~HttpByteStream()
{
    const bool wasOpen = _state == State::open;
    if (wasOpen) {
        _state = State::failed;
        _failure.emplace(HttpFailureKind::cancel, HttpRequest{}, u"The stream was dropped."_s);
    }
    if (auto onCancel = std::exchange(_onCancel, {}); wasOpen && onCancel)
        onCancel();
    // A reader still waiting is resumed here, while the members exist, and gets the cancel failure
    // set above.
    wake();
}

void HttpByteStream::start()
{
    if (_started)
        return;
    _started = true;
    deliver();
}

QCoro::Task<std::optional<QByteArray>> HttpByteStream::next()
{
    struct Wait {
        HttpByteStream *stream;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { stream->_waiter = waiter; }
        void await_resume() const noexcept {}
    };
    for (;;) {
        // Held pieces go before the state check, so bytes that arrived ahead of a failure are
        // still read.
        if (!_pending.empty()) {
            QByteArray piece = std::move(_pending.front());
            _pending.pop_front();
            co_return piece;
        }
        if (_state == State::finished)
            co_return std::nullopt;
        if (_state == State::failed)
            throw *_failure;
        co_await Wait{this};
    }
}

void HttpByteStream::cancel()
{
    if (_state != State::open)
        return;
    // Unlike fail(), which leaves held pieces readable, cancelling discards them.
    _pending.clear();
    // Ended first, so whatever the transfer still reports while it stops is dropped.
    std::function<void()> onCancel = std::exchange(_onCancel, {});
    // fail() clears _onCancel, which is why the callback was moved to a local first.
    fail(HttpFailure(HttpFailureKind::cancel, HttpRequest{}, u"The stream was cancelled."_s));
    if (onCancel)
        onCancel();
}

void HttpByteStream::push(QByteArray bytes)
{
    if (_state != State::open || bytes.isEmpty())
        return;
    _pending.push_back(std::move(bytes));
    if (_started)
        deliver();
    wake();
}

void HttpByteStream::finish()
{
    if (_state != State::open)
        return;
    _state = State::finished;
    _onCancel = {};
    if (_started)
        deliver();
    wake();
}

void HttpByteStream::fail(HttpFailure failure)
{
    if (_state != State::open)
        return;
    _state = State::failed;
    _failure = std::move(failure);
    _onCancel = {};
    if (_started)
        deliver();
    wake();
}

void HttpByteStream::deliver()
{
    // A slot may call push() or finish() during a signal. The nested call returns here, and the
    // running loop sends the new piece or the end in order.
    if (_delivering)
        return;
    _delivering = true;
    QPointer<HttpByteStream> self(this);
    while (!_pending.empty()) {
        QByteArray piece = std::move(_pending.front());
        _pending.pop_front();
        Q_EMIT chunkReceived(piece);
        if (!self)
            return;
    }
    if (_state != State::open && !_endSignalled) {
        _endSignalled = true;
        if (_state == State::finished)
            Q_EMIT finished();
        else
            Q_EMIT failed(*_failure);
        if (!self)
            return;
    }
    _delivering = false;
}

void HttpByteStream::wake()
{
    // The handle is cleared before resuming, because the reader may wait again at once and store a
    // new one.
    if (auto waiter = std::exchange(_waiter, {}))
        waiter.resume();
}

} // namespace vevuvi
