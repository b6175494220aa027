#pragma once

#include "features/stories/domain/vevuvi_story_feed.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class StoryRepository;

// The story viewer's logic: the feed from a start index, one story at a time, the picture of
// the current one and the marks sent to the server. The page draws it and runs the progress;
// the presenter tells it when to reset, start and close through its hooks.
class StoryViewerPresenter {
public:
    struct Hooks {
        // After every change of what is shown.
        std::function<void()> changed;
        // The progress stops at 0 with the story's duration.
        std::function<void(int durationMs)> resetProgress;
        // The progress runs from 0.
        std::function<void()> startProgress;
        // The viewer closes (always with true).
        std::function<void()> closed;
    };

    StoryViewerPresenter(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository, QString platform,
                         int buildNumber, int startIndex);
    ~StoryViewerPresenter();
    StoryViewerPresenter(const StoryViewerPresenter &) = delete;
    StoryViewerPresenter &operator=(const StoryViewerPresenter &) = delete;

    void setHooks(Hooks hooks) { _hooks = std::move(hooks); }

    const VevuviStoryFeed &feed() const noexcept { return _feed; }
    const QString &platform() const noexcept { return _platform; }
    int buildNumber() const noexcept { return _buildNumber; }
    // Within the feed (0 for an empty one).
    int index() const noexcept { return _index; }
    std::optional<VevuviStory> current() const;
    // Grows each time a story is prepared.
    int generation() const noexcept { return _generation; }
    bool isLoadingMedia() const noexcept { return _loadingMedia; }
    bool mediaFailed() const noexcept { return _mediaFailed; }
    const std::optional<QByteArray> &picture() const noexcept { return _picture; }

    // Prepares the story at the start index.
    void start();
    // The current story is completed: the next one, or the viewer closes after the last.
    void next();
    // The previous story; on the first one its progress starts over, nothing is sent.
    void previous();
    // Closes the viewer (the close button).
    void close();
    bool isClosed() const noexcept { return _closed; }
    // The flag the viewer closes with.
    bool result() const noexcept { return true; }

private:
    void prepare();
    void finish();

    VevuviStoryFeed _feed;
    std::shared_ptr<StoryRepository> _repository;
    QString _platform;
    int _buildNumber;
    int _index;
    int _generation = 0;
    bool _loadingMedia = false;
    bool _mediaFailed = false;
    bool _closed = false;
    std::optional<QByteArray> _picture;
    Hooks _hooks;
    // Cleared when the presenter goes, so a picture arriving later touches nothing.
    std::shared_ptr<StoryViewerPresenter *> _self;
};

} // namespace vevuvi
