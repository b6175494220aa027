#pragma once

#include "features/stories/domain/vevuvi_story_feed.h"

#include <memory>
#include <optional>

namespace vevuvi {

class StoryRepository;

// What the story viewer shows: the feed from a start index, one story at a time. It closes with
// true once the last story was passed, false when it was closed before.
class StoryViewerPresenter {
public:
    StoryViewerPresenter(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository, QString platform,
                         int buildNumber, int startIndex);

    const VevuviStoryFeed &feed() const noexcept { return _feed; }
    const QString &platform() const noexcept { return _platform; }
    int buildNumber() const noexcept { return _buildNumber; }
    // Within the feed (0 for an empty one).
    int index() const noexcept { return _index; }
    std::optional<VevuviStory> current() const;

    // Moves to the next story; past the last one the viewer is finished.
    void next();
    // Moves to the previous story; stays at the first.
    void previous();
    void close() { _closed = true; }
    bool isClosed() const noexcept { return _closed || _finished; }
    // The flag the viewer closes with.
    bool result() const noexcept { return _finished; }

private:
    VevuviStoryFeed _feed;
    std::shared_ptr<StoryRepository> _repository;
    QString _platform;
    int _buildNumber;
    int _index;
    bool _finished = false;
    bool _closed = false;
};

} // namespace vevuvi
