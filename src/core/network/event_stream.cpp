/*
 * Opens an event stream request through the client and hands its data lines out one by one. next()
 * pulls byte pieces from the body, feeds them to the reader and queues the lines they complete,
 * since one piece may hold several lines or none. The queue, the reader and the end flag live in a
 * shared state that a suspended next() keeps alive.
 */
#include "core/network/event_stream.h"

#include "core/errors/network_exception.h"
#include "core/network/api_client.h"
#include "core/network/http_api_client.h"
#include "core/network/http_byte_stream.h"

#include <deque>

using namespace Qt::StringLiterals;

namespace vevuvi {

struct EventStream::State {
    HttpResponse response;
    std::shared_ptr<HttpByteStream> stream;
    EventStreamReader reader;
    std::deque<EventStreamData> ready;
    bool ended = false;
};

HttpRequest EventStream::request(QString path, std::shared_ptr<CancelToken> cancelToken)
{
    ApiRequestOptions options;
    options.headers = {{"Accept", "text/event-stream"}, {"Cache-Control", "no-cache"}};
    options.responseType = HttpResponseType::stream;
    return ApiClient::makeRequest(u"GET"_s, std::move(path), std::nullopt, {}, std::move(options),
                                  std::move(cancelToken), {});
}

QCoro::Task<EventStream> EventStream::open(std::shared_ptr<ApiClient> client, QString path,
                                           std::shared_ptr<CancelToken> cancelToken, QString noBodyMessage)
{
    HttpResponse response = co_await client->send(request(std::move(path), std::move(cancelToken)));
    co_return EventStream(std::move(response), std::move(noBodyMessage));
}

EventStream::EventStream(HttpResponse response, QString noBodyMessage) : _state(std::make_shared<State>())
{
    if (!response.stream)
        throw FormatError(noBodyMessage);
    // The body moves to its own member first, so the response kept for response() no longer
    // carries it.
    _state->stream = std::move(response.stream);
    _state->response = std::move(response);
}

EventStream::EventStream(EventStream &&) noexcept = default;
EventStream &EventStream::operator=(EventStream &&) noexcept = default;

EventStream::~EventStream()
{
    close();
}

const HttpResponse &EventStream::response() const noexcept
{
    return _state->response;
}

QCoro::Task<std::optional<EventStreamData>> EventStream::next()
{
    // Null after a move, in which case the stream reads as ended.
    const std::shared_ptr<State> state = _state;
    if (!state)
        co_return std::nullopt;
    for (;;) {
        if (!state->ready.empty()) {
            EventStreamData item = std::move(state->ready.front());
            state->ready.pop_front();
            co_return item;
        }
        if (state->ended)
            co_return std::nullopt;

        std::optional<QByteArray> piece;
        std::optional<HttpFailure> failure;
        try {
            piece = co_await state->stream->next();
        } catch (const HttpFailure &broken) {
            failure = broken;
        }
        if (failure) {
            // Ending here makes the error a one-time event: the following next() gives none
            // instead of touching the stream again.
            state->ended = true;
            throw HttpApiClient::mapTransportException(*failure);
        }
        QList<EventStreamData> items;
        try {
            // No piece means the body is over, and finish() then releases a last line that has no
            // line break.
            items = piece ? state->reader.feed(*piece) : state->reader.finish();
        } catch (...) {
            state->ended = true;
            // The rest of an unreadable body is of no use, so the transfer is stopped as well.
            state->stream->cancel();
            throw;
        }
        // The loop goes round once more after this, so lines from finish() come before the end. A
        // body of just "data: a" gives "a" first and none on the following call.
        if (!piece)
            state->ended = true;
        for (EventStreamData &item : items)
            state->ready.push_back(std::move(item));
    }
}

bool EventStream::hasReadEventLine() const noexcept
{
    return _state && _state->reader.hasReadEventLine();
}

void EventStream::close()
{
    if (_state && _state->stream)
        _state->stream->cancel();
}

} // namespace vevuvi
