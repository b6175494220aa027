// The story calls over a scripted server client, and the picture client over a recording wire.
#include "features/stories/data/vevuvi_story_remote_data_source.h"

#include "core/errors/app_exception.h"
#include "core/network/http_client.h"
#include "support/network/fake_api_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::wait;

// Notes the addresses asked for and answers with a few bytes.
class NotingMediaClient final : public StoryMediaClient {
public:
    // The url is taken by value, so the coroutine owns its copy for as long as it runs.
    QCoro::Task<QByteArray> fetch(QUrl url) override
    {
        asked.append(url);
        co_return QByteArray("png");
    }
    QList<QUrl> asked;
};

// The wire under the plain picture client: keeps each request, answers 200 with bytes.
class RecordingTransport final : public HttpTransport {
public:
    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        sent.append(request);
        HttpResponse answer;
        answer.statusCode = 200;
        answer.rawBody = QByteArray("\x89PNG");
        // The bytes are put in both rawBody and data, so the client finds them in whichever of the
        // two it reads.
        answer.data = Value::bytes(answer.rawBody);
        answer.request = request;
        co_return answer;
    }
    QList<HttpRequest> sent;
};

class StoryRemoteTest : public ::testing::Test {
protected:
    // Makes a new data source on each call, over the same clients, so requests add up in api and
    // media. The temporary lives to the end of the full expression, which covers the wait() around
    // the call.
    VevuviStoryRemoteDataSource source() { return VevuviStoryRemoteDataSource(api, media, server); }

    std::shared_ptr<testing::FakeApiClient> api = std::make_shared<testing::FakeApiClient>();
    std::shared_ptr<NotingMediaClient> media = std::make_shared<NotingMediaClient>();
    QUrl server{u"http://127.0.0.1:47821"_s};
};

// The slash in a/b has to travel as %2F; left plain, it would split the id into two path segments.
// Spaces around an id are trimmed, so " s1 " is sent as s1.
TEST_F(StoryRemoteTest, Marks_GoToTheEncodedIdWithThisBuild)
{
    api->scriptBody(u"POST"_s, u"/api/v1/stories/a%2Fb/view"_s, Value(ValueMap{}));
    api->scriptBody(u"POST"_s, u"/api/v1/stories/s1/complete"_s, Value(ValueMap{}));
    wait(source().markViewed(u"a/b"_s, u"linux"_s, 7));
    wait(source().markCompleted(u" s1 "_s, u"linux"_s, 7));
    ASSERT_EQ(api->requests().size(), 2);
    EXPECT_EQ(api->requests()[0].path, u"/api/v1/stories/a%2Fb/view"_s);
    EXPECT_EQ(api->requests()[1].path, u"/api/v1/stories/s1/complete"_s);
    const QueryParameters query{{u"platform"_s, Value(u"linux"_s)}, {u"buildNumber"_s, Value(qint64(7))}};
    EXPECT_EQ(api->requests()[1].queryParameters, query);
}

// An id of spaces and a null id both count as blank. The empty request list shows that the check
// comes before the call to the server.
TEST_F(StoryRemoteTest, BlankId_FailsBeforeAnyRequest)
{
    EXPECT_THROW(wait(source().markViewed(u"  "_s, u"linux"_s, 7)), ValidationException);
    EXPECT_THROW(wait(source().markCompleted(QString(), u"linux"_s, 7)), ValidationException);
    EXPECT_TRUE(api->requests().isEmpty());
}

// The relative address gets the server's scheme, host and port. The http address on another host
// throws before the picture client is reached, so asked still holds one entry.
TEST_F(StoryRemoteTest, Media_RelativeResolvesAgainstTheServer_HttpElsewhereIsNeverAsked)
{
    VevuviStory story;
    story.type = u"image"_s;
    story.mediaUrl = u"/media/stories/s2.png"_s;
    EXPECT_EQ(wait(source().fetchMedia(story)), QByteArray("png"));
    story.mediaUrl = u"http://cdn.example.test/x.png"_s;
    EXPECT_THROW(wait(source().fetchMedia(story)), ValidationException);
    EXPECT_EQ(media->asked, (QList<QUrl>{QUrl(u"http://127.0.0.1:47821/media/stories/s2.png"_s)}));
    EXPECT_TRUE(api->requests().isEmpty()) << "pictures never go through the server client";
}

// The headers are read at the transport, after HttpClient has built the request, so anything the
// client itself added would show up here.
TEST(HttpStoryMediaClientTest, SendsNoTokenOrDeviceHeaders)
{
    auto transport = std::make_shared<RecordingTransport>();
    auto client = std::make_shared<HttpClient>(HttpClientOptions{}, transport);
    HttpStoryMediaClient media(client);
    EXPECT_EQ(wait(media.fetch(QUrl(u"https://cdn.example.test/x.png"_s))), QByteArray("\x89PNG"));
    // Has to stop the test on failure, as first() needs a list that is not empty.
    ASSERT_EQ(transport->sent.size(), 1);
    EXPECT_FALSE(hasHeader(transport->sent.first().headers, "Authorization"));
    EXPECT_FALSE(hasHeader(transport->sent.first().headers, "X-Vevuvi-Device-Id"));
}

} // namespace
} // namespace vevuvi
