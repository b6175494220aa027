/*
 * Steps through a feed's stories, loads their pictures and tells the view through hooks when to
 * reset, start, redraw or close. Each story shown passes through prepare, which raises a
 * generation number so that late picture loads can be recognised and dropped. The hooks have to be
 * set before start, which may already call them. Once finished, the presenter stays closed.
 */
#include "features/stories/presentation/story_viewer_presenter.h"

#include "core/shared/spawn.h"
#include "features/stories/domain/story_repository.h"

#include <algorithm>

namespace vevuvi {

// With three stories a start index of 5 becomes 2 and -1 becomes 0; an empty feed gives 0. _feed
// must be initialised before _index, which reads its size.
StoryViewerPresenter::StoryViewerPresenter(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository,
                                           QString platform, int buildNumber, int startIndex)
    : _feed(std::move(feed)),
      _repository(std::move(repository)),
      _platform(std::move(platform)),
      _buildNumber(buildNumber),
      _index(std::clamp(startIndex, 0, std::max(0, int(_feed.stories.size()) - 1))),
      _self(std::make_shared<StoryViewerPresenter *>(this))
{
}

// Empties the cell shared with running loads, so one that resumes later finds null instead of a
// dangling pointer.
StoryViewerPresenter::~StoryViewerPresenter()
{
    *_self = nullptr;
}

std::optional<VevuviStory> StoryViewerPresenter::current() const
{
    if (_index < 0 || _index >= _feed.stories.size())
        return std::nullopt;
    return _feed.stories[_index];
}

void StoryViewerPresenter::start()
{
    if (_feed.stories.isEmpty()) {
        finish();
        return;
    }
    prepare();
}

void StoryViewerPresenter::prepare()
{
    const int generation = ++_generation;
    const VevuviStory story = _feed.stories[_index];
    if (_hooks.resetProgress)
        _hooks.resetProgress(story.durationSeconds * 1000);
    _picture = std::nullopt;
    _loadingMedia = story.isImage() && story.mediaUrl.has_value();
    _mediaFailed = false;
    if (_hooks.changed)
        _hooks.changed();
    // Sent on each showing, so going back to a story marks it again. Nothing waits for the result.
    if (_repository)
        spawnBestEffort(_repository->markViewed(story.storyId, _platform, _buildNumber));
    if (!_loadingMedia || !_repository) {
        _loadingMedia = false;
        if (_hooks.startProgress)
            _hooks.startProgress();
        return;
    }
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine frame, while captures would die with the lambda when prepare returns.
    auto load = [](std::shared_ptr<StoryViewerPresenter *> self, std::shared_ptr<StoryRepository> repository,
                   VevuviStory shown, int expected) -> QCoro::Task<void> {
        std::optional<QByteArray> bytes;
        try {
            bytes = co_await repository->fetchMedia(shown);
        } catch (...) {
            bytes = std::nullopt;
        }
        StoryViewerPresenter *presenter = *self;
        // The null test must come first. A different generation means another story has been
        // prepared since, so these bytes belong to an old one.
        if (!presenter || presenter->_closed || presenter->_generation != expected)
            co_return;
        presenter->_loadingMedia = false;
        presenter->_picture = bytes;
        presenter->_mediaFailed = !bytes;
        if (presenter->_hooks.changed)
            presenter->_hooks.changed();
        // Progress starts after a failed load too, so a broken picture does not hold up the
        // stories.
        if (presenter->_hooks.startProgress)
            presenter->_hooks.startProgress();
    };
    spawnBestEffort(load(_self, _repository, story, generation));
}

void StoryViewerPresenter::next()
{
    if (_closed)
        return;
    // Moving on counts as completing the story, the last one included; close and previous do not
    // mark it.
    if (_repository && _index < _feed.stories.size())
        spawnBestEffort(_repository->markCompleted(_feed.stories[_index].storyId, _platform, _buildNumber));
    if (_index + 1 >= _feed.stories.size()) {
        finish();
        return;
    }
    ++_index;
    prepare();
}

void StoryViewerPresenter::previous()
{
    if (_closed)
        return;
    if (_index > 0) {
        --_index;
        prepare();
        return;
    }
    if (_feed.stories.isEmpty())
        return;
    // At the first story, going back restarts its time without marking or loading it again. While
    // its picture is loading, the start is left to the load.
    if (_hooks.resetProgress)
        _hooks.resetProgress(_feed.stories[_index].durationSeconds * 1000);
    if (!_loadingMedia && _hooks.startProgress)
        _hooks.startProgress();
}

void StoryViewerPresenter::close()
{
    finish();
}

void StoryViewerPresenter::finish()
{
    if (_closed)
        return;
    _closed = true;
    // Outdates any running load as well.
    ++_generation;
    if (_hooks.closed)
        _hooks.closed();
}

} // namespace vevuvi
