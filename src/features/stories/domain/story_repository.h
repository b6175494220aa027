#pragma once

#include "features/stories/domain/vevuvi_story_feed.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vevuvi {

// The story feed service. Network and server failures reach the caller as exceptions; an
// answer without a story list or without an unseen count of 0 or more raises a FormatError.
class StoryRepository {
public:
    virtual ~StoryRepository() = default;

    // GET "/api/v1/stories/active" with the query parameters "platform" and "buildNumber".
    virtual QCoro::Task<VevuviStoryFeed> fetchActive(int buildNumber, QString platform) = 0;
};

} // namespace vevuvi
