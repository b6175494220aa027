// The viewer's logic over a repository that notes the marks and holds pictures until released.
#include "features/stories/presentation/story_viewer_presenter.h"

#include "features/stories/domain/story_repository.h"
#include "support/event_pump.h"

#include "core/shared/shared_future.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Picture answers wait for release(); marks are noted as "view:id" and "complete:id".
class HeldPictureStories final : public StoryRepository {
public:
    // The tests hand the feed to the presenter's constructor, so an empty answer is enough here.
    QCoro::Task<VevuviStoryFeed> fetchActive(int, QString) override { co_return VevuviStoryFeed{}; }
    QCoro::Task<void> markViewed(QString id, QString, int) override
    {
        // A QCoro::Task starts running when it is called, so the mark is noted at the call and the
        // list keeps the order of the calls.
        marks << u"view:"_s + id;
        co_return;
    }
    QCoro::Task<void> markCompleted(QString id, QString, int) override
    {
        marks << u"complete:"_s + id;
        co_return;
    }
    QCoro::Task<QByteArray> fetchMedia(VevuviStory story) override
    {
        pictures << story.storyId;
        // Waits on its own copy, because release() puts a new future into gate while this
        // coroutine is suspended.
        const SharedFuture<void> held = gate;
        co_await held;
        co_return QByteArray("img-") + story.storyId.toUtf8();
    }
    // Lets every held picture arrive.
    void release()
    {
        SharedFuture<void> old = gate;
        // The gate is replaced before the old one completes: a picture asked for by a coroutine
        // that wakes up then waits for the next release().
        gate = SharedFuture<void>();
        old.complete();
    }

    QStringList marks;
    QStringList pictures;
    SharedFuture<void> gate;
};

VevuviStory textStory(const QString &id)
{
    VevuviStory story;
    story.storyId = id;
    story.durationSeconds = 3;
    return story;
}

VevuviStory pictureStory(const QString &id)
{
    VevuviStory story = textStory(id);
    story.type = u"image"_s;
    story.mediaUrl = u"/m/"_s + id;
    return story;
}

struct Recorded {
    int resets = 0;
    int starts = 0;
    int closes = 0;
};

// The hooks count straight into the caller's struct. The changed hook is left empty, so the
// presenter has to cope without it.
StoryViewerPresenter::Hooks recording(Recorded &r)
{
    return {.changed = {},
            .resetProgress = [&r](int) { ++r.resets; },
            .startProgress = [&r] { ++r.starts; },
            .closed = [&r] { ++r.closes; }};
}

// Starts at index 1, the last of two stories, so next() has nowhere to go: it completes b and
// closes once with a true result. Story a was not shown and gets no mark.
TEST(StoryViewerPresenterTest, TheLastStoryRunningOut_CompletesItAndCloses)
{
    auto stories = std::make_shared<HeldPictureStories>();
    StoryViewerPresenter presenter({{textStory(u"a"_s), textStory(u"b"_s)}, 2}, stories, u"linux"_s, 7, 1);
    Recorded r;
    presenter.setHooks(recording(r));
    presenter.start();
    testing::pumpTurns(3);
    EXPECT_EQ(presenter.index(), 1);
    EXPECT_EQ(r.starts, 1);
    presenter.next();
    testing::pumpTurns(3);
    EXPECT_TRUE(presenter.isClosed());
    EXPECT_TRUE(presenter.result());
    EXPECT_EQ(r.closes, 1);
    EXPECT_EQ(stories->marks, (QStringList{u"view:b"_s, u"complete:b"_s}));
}

// The counts reach 2 because start() and previous() each reset and start the progress. The marks
// are cleared in between, so a repeated view mark would be noticed.
TEST(StoryViewerPresenterTest, BackOnTheFirstStory_RestartsItWithoutARequest)
{
    auto stories = std::make_shared<HeldPictureStories>();
    StoryViewerPresenter presenter({{textStory(u"a"_s), textStory(u"b"_s)}, 2}, stories, u"linux"_s, 7, 0);
    Recorded r;
    presenter.setHooks(recording(r));
    presenter.start();
    testing::pumpTurns(3);
    stories->marks.clear();
    presenter.previous();
    testing::pumpTurns(3);
    EXPECT_EQ(presenter.index(), 0);
    EXPECT_EQ(r.resets, 2);
    EXPECT_EQ(r.starts, 2);
    EXPECT_TRUE(stories->marks.isEmpty());
    EXPECT_EQ(presenter.generation(), 1) << "not prepared again";
}

// Story a is left while its picture is still held, and b starts its time at once. When the picture
// then arrives, it must neither become b's picture nor start the progress a second time, so starts
// stays at 1.
TEST(StoryViewerPresenterTest, ALatePictureOfAnEarlierStory_IsDropped)
{
    auto stories = std::make_shared<HeldPictureStories>();
    StoryViewerPresenter presenter({{pictureStory(u"a"_s), textStory(u"b"_s)}, 2}, stories, u"linux"_s, 7, 0);
    Recorded r;
    presenter.setHooks(recording(r));
    presenter.start();
    testing::pumpTurns(3);
    EXPECT_TRUE(presenter.isLoadingMedia());
    EXPECT_EQ(r.starts, 0) << "a picture story's time begins with its picture";
    presenter.next();
    testing::pumpTurns(3);
    EXPECT_EQ(r.starts, 1);
    stories->release();
    testing::pumpTurns(5);
    EXPECT_EQ(presenter.index(), 1);
    EXPECT_EQ(presenter.picture(), std::nullopt);
    EXPECT_EQ(r.starts, 1) << "the late answer starts nothing";
}

TEST(StoryViewerPresenterTest, APictureThatArrives_IsKeptAndStartsTheTime)
{
    auto stories = std::make_shared<HeldPictureStories>();
    StoryViewerPresenter presenter({{pictureStory(u"a"_s)}, 1}, stories, u"linux"_s, 7, 0);
    Recorded r;
    presenter.setHooks(recording(r));
    presenter.start();
    // Works without a pump in between only if start() has already asked for the picture. A later
    // request would wait on the new gate, which this test does not release.
    stories->release();
    testing::pumpTurns(5);
    EXPECT_FALSE(presenter.isLoadingMedia());
    EXPECT_EQ(presenter.picture(), QByteArray("img-a"));
    EXPECT_EQ(r.starts, 1);
}

// Going on from a completes it, but going back from b does not complete b. The second visit to a
// is marked as viewed again, which gives view a, complete a, view b, view a.
TEST(StoryViewerPresenterTest, AStoryShownTwice_IsReportedViewedTwice)
{
    auto stories = std::make_shared<HeldPictureStories>();
    StoryViewerPresenter presenter({{textStory(u"a"_s), textStory(u"b"_s)}, 2}, stories, u"linux"_s, 7, 0);
    presenter.start();
    presenter.next();
    presenter.previous();
    testing::pumpTurns(3);
    EXPECT_EQ(stories->marks, (QStringList{u"view:a"_s, u"complete:a"_s, u"view:b"_s, u"view:a"_s}));
}

} // namespace
} // namespace vevuvi
