#pragma once

#include "features/stories/domain/vevuvi_story_feed.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vevuvi {

// The story service. Network and server failures reach the caller as exceptions; a malformed
// answer as the client's "malformed_response".
class StoryRepository {
public:
    virtual ~StoryRepository() = default;

    // GET "/api/v1/stories/active" with the query parameters "platform" and "buildNumber".
    virtual QCoro::Task<VevuviStoryFeed> fetchActive(int buildNumber, QString platform) = 0;
    // POST …/{id}/view and …/{id}/complete with the same parameters. A blank id is a
    // ValidationException before any request.
    virtual QCoro::Task<void> markViewed(QString storyId, QString platform, int buildNumber) = 0;
    virtual QCoro::Task<void> markCompleted(QString storyId, QString platform, int buildNumber) = 0;
    // The picture of an image story, without the access token or device headers.
    virtual QCoro::Task<QByteArray> fetchMedia(VevuviStory story) = 0;
};

// Fetches story pictures with a plain client: no token, no device headers.
class StoryMediaClient {
public:
    virtual ~StoryMediaClient() = default;
    virtual QCoro::Task<QByteArray> fetch(QUrl url) = 0;
};

} // namespace vevuvi
