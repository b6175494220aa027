#include "features/stories/presentation/story_viewer_presenter.h"

#include <algorithm>

namespace vevuvi {

StoryViewerPresenter::StoryViewerPresenter(VevuviStoryFeed feed, std::shared_ptr<StoryRepository> repository,
                                           QString platform, int buildNumber, int startIndex)
    : _feed(std::move(feed)),
      _repository(std::move(repository)),
      _platform(std::move(platform)),
      _buildNumber(buildNumber),
      _index(std::clamp(startIndex, 0, std::max(0, int(_feed.stories.size()) - 1)))
{
    _finished = _feed.stories.isEmpty();
}

std::optional<VevuviStory> StoryViewerPresenter::current() const
{
    if (_index < 0 || _index >= _feed.stories.size())
        return std::nullopt;
    return _feed.stories[_index];
}

void StoryViewerPresenter::next()
{
    if (isClosed())
        return;
    if (_index + 1 >= _feed.stories.size()) {
        _finished = true;
        return;
    }
    ++_index;
}

void StoryViewerPresenter::previous()
{
    if (!isClosed() && _index > 0)
        --_index;
}

} // namespace vevuvi
