/*
 * Carries the story calls to the server and brings back feeds and pictures. Feed and marking calls
 * go through the API client, with platform and build number as query parameters; pictures take a
 * separate client after their address has been checked. A feed is fetched raw and decoded on a
 * worker thread, with any failure handed back to the awaiting coroutine. The repository class only
 * passes calls on to another repository, and the HTTP media client limits the size of what it
 * returns.
 */
#include "features/stories/data/vevuvi_story_remote_data_source.h"

#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/network/api_client.h"
#include "core/network/api_endpoints.h"
#include "core/network/http_client.h"
#include "features/stories/data/story_decoder.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QueryParameters storyQuery(const QString &platform, int buildNumber)
{
    return {{u"platform"_s, Value(platform)}, {u"buildNumber"_s, Value(qint64(buildNumber))}};
}

// Runs before a path is built, so a blank id never becomes part of an address.
void requireStoryId(const QString &storyId)
{
    if (storyId.trimmed().isEmpty())
        throw ValidationException(u"A story id is required."_s, u"story_id_required"_s);
}

// Bytes, or a list of whole numbers 0..255.
QByteArray mediaBytes(const Value &value)
{
    if (value.isBytes())
        return value.toBytes();
    if (const std::optional<QList<qint64>> numbers = value.asIntList()) {
        QByteArray bytes;
        bytes.reserve(numbers->size());
        for (qint64 number : *numbers) {
            // The range is checked before the cast, since char(number) would silently wrap: 256
            // would become 0.
            if (number < 0 || number > 255)
                throw FormatError(u"Story media response is invalid."_s);
            bytes.append(char(number));
        }
        return bytes;
    }
    throw FormatError(u"Story media response is invalid."_s);
}

// A feed read on a worker, or why it could not be.
struct DecodedFeed {
    VevuviStoryFeed feed;
    // Null when the feed was decoded; when set, the feed beside it is just the default one and
    // must not be used.
    std::exception_ptr failure;
};

} // namespace

// The media client may be null, in which case fetchMedia refuses each picture. The API client is
// used without a check and must be set.
VevuviStoryRemoteDataSource::VevuviStoryRemoteDataSource(std::shared_ptr<ApiClient> client,
                                                         std::shared_ptr<StoryMediaClient> media, QUrl serverBase)
    : _client(std::move(client)), _media(std::move(media)), _serverBase(std::move(serverBase))
{
}

QCoro::Task<VevuviStoryFeed> VevuviStoryRemoteDataSource::fetchActive(int buildNumber, QString platform)
{
    // Hands the answer back undecoded, so the costly part can run on the worker below.
    ApiDecoder<Value> keep = [](const Value &answer) { return answer; };
    auto request = _client->get<Value>(u"/api/v1/stories/active"_s, std::move(keep), storyQuery(platform, buildNumber));
    Value answer = co_await std::move(request);
    // Read on a worker, which also lets go of the answer, so a long feed keeps the window turning.
    QFuture<DecodedFeed> decoding = QtConcurrent::run([answer = std::move(answer)]() mutable {
        DecodedFeed decoded;
        try {
            decoded.feed = decodeStoryFeed(answer);
        } catch (...) {
            // Catches everything, so a failure travels as data in the result and is rethrown by
            // the coroutine after the wait.
            decoded.failure = std::current_exception();
        }
        answer = Value();
        return decoded;
    });
    DecodedFeed decoded = co_await std::move(decoding);
    // Must come before the feed is used. It goes through the client's own helper, so a feed
    // decoded outside the client fails by the same route as an answer decoded inside it.
    if (decoded.failure)
        api_client_detail::rethrowDecoderFailure(decoded.failure, 200);
    co_return std::move(decoded.feed);
}

// As a coroutine it delivers the exception for a blank id through the task, so the caller sees it
// on co_await and not from the call itself. The strings are taken by value because they must
// outlive a suspension.
QCoro::Task<void> VevuviStoryRemoteDataSource::markViewed(QString storyId, QString platform, int buildNumber)
{
    requireStoryId(storyId);
    // The check accepts an id with spaces around it, so it is trimmed here: " 42 " is sent as
    // "42".
    co_await mark(ApiEndpoints::storyView(storyId.trimmed()), std::move(platform), buildNumber);
}

QCoro::Task<void> VevuviStoryRemoteDataSource::markCompleted(QString storyId, QString platform, int buildNumber)
{
    requireStoryId(storyId);
    co_await mark(ApiEndpoints::storyComplete(storyId.trimmed()), std::move(platform), buildNumber);
}

// Shared by both marking calls, which differ only in their path. The answer has to be an object,
// but its contents are not read.
QCoro::Task<void> VevuviStoryRemoteDataSource::mark(QString path, QString platform, int buildNumber)
{
    ApiDecoder<bool> decode = [](const Value &answer) {
        if (!answer.isMap())
            throw FormatError(u"Story response must be an object."_s);
        return true;
    };
    auto request =
        _client->post<bool>(std::move(path), std::move(decode), std::nullopt, storyQuery(platform, buildNumber));
    co_await std::move(request);
}

QCoro::Task<QByteArray> VevuviStoryRemoteDataSource::fetchMedia(VevuviStory story)
{
    // A story without a picture address is a FormatError; a refused address or a missing media
    // client is a ValidationException. Both come before any request.
    const QString mediaUrl = story.mediaUrl.value_or(QString()).trimmed();
    if (mediaUrl.isEmpty())
        throw FormatError(u"Story media URL is missing."_s);
    const std::optional<QUrl> address = storyMediaAddress(mediaUrl, _serverBase);
    if (!address || !_media)
        throw ValidationException(u"Story media address is not allowed."_s, u"story_media_not_allowed"_s);
    QByteArray bytes = co_await _media->fetch(*address);
    co_return bytes;
}

StoryRepositoryImpl::StoryRepositoryImpl(std::shared_ptr<StoryRepository> remote) : _remote(std::move(remote)) {}

// This and the three methods below are plain functions, not coroutines: they return the inner task
// itself, so its result and exceptions arrive untouched. _remote must not be null.
QCoro::Task<VevuviStoryFeed> StoryRepositoryImpl::fetchActive(int buildNumber, QString platform)
{
    return _remote->fetchActive(buildNumber, std::move(platform));
}

QCoro::Task<void> StoryRepositoryImpl::markViewed(QString storyId, QString platform, int buildNumber)
{
    return _remote->markViewed(std::move(storyId), std::move(platform), buildNumber);
}

QCoro::Task<void> StoryRepositoryImpl::markCompleted(QString storyId, QString platform, int buildNumber)
{
    return _remote->markCompleted(std::move(storyId), std::move(platform), buildNumber);
}

QCoro::Task<QByteArray> StoryRepositoryImpl::fetchMedia(VevuviStory story)
{
    return _remote->fetchMedia(std::move(story));
}

HttpStoryMediaClient::HttpStoryMediaClient(std::shared_ptr<HttpClient> client) : _client(std::move(client)) {}

QCoro::Task<QByteArray> HttpStoryMediaClient::fetch(QUrl url)
{
    HttpRequest request;
    request.method = u"GET"_s;
    // Percent-encodes what may not stand in a request line, such as a space or a non-ASCII letter.
    request.path = url.toString(QUrl::FullyEncoded);
    request.responseType = HttpResponseType::bytes;
    HttpResponse answer = co_await _client->fetch(std::move(request));
    // The raw body wins when there is one; otherwise the bytes are taken from the decoded data,
    // which throws if it holds neither bytes nor a list of them.
    QByteArray bytes = answer.rawBody.isEmpty() ? mediaBytes(answer.data) : answer.rawBody;
    // Exactly 8388608 bytes still pass; one more is refused.
    if (bytes.size() > maxBytes)
        throw FormatError(u"Story media response is invalid."_s);
    co_return bytes;
}

} // namespace vevuvi
