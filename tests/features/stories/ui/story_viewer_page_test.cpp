// The story viewer page: tap halves, the call to action, closing and the picture states.
#include "features/stories/ui/story_viewer_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/shared/browser_launcher.h"
#include "features/stories/domain/story_repository.h"
#include "features/stories/presentation/story_viewer_presenter.h"
#include "support/event_pump.h"
#include "support/persian_text.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Notes the marks in call order and fails every picture, for the tests that need no image.
class MarkingStories final : public StoryRepository {
public:
    QCoro::Task<VevuviStoryFeed> fetchActive(int, QString) override { co_return VevuviStoryFeed{}; }
    QCoro::Task<void> markViewed(QString id, QString, int) override
    {
        marks << u"view:"_s + id;
        co_return;
    }
    QCoro::Task<void> markCompleted(QString id, QString, int) override
    {
        marks << u"complete:"_s + id;
        co_return;
    }
    QCoro::Task<QByteArray> fetchMedia(VevuviStory) override
    {
        throw std::runtime_error("offline");
        // Not reached, but it makes the function a coroutine: the exception is then stored in the
        // task and surfaces where the caller awaits it, not at the call itself.
        co_return QByteArray();
    }
    QStringList marks;
};

// Notes each address and reports success, so no real browser is started.
class ViewerBrowser final : public BrowserLauncher {
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

VevuviStory viewerStory(const QString &id, std::optional<VevuviStoryCta> cta = std::nullopt)
{
    VevuviStory story;
    story.storyId = id;
    story.title = u"عنوان "_s + id;
    // The id is part of the title, so a test can tell from the text which story is shown.
    story.durationSeconds = 2;
    story.cta = std::move(cta);
    return story;
}

class StoryViewerPageTest : public ::testing::Test {
protected:
    // Shows the page at 800 by 600, the size the tap positions rely on, and pumps a few turns so
    // that the first story is running when the test begins.
    std::unique_ptr<StoryViewerPage> open(QList<VevuviStory> stories, int start = 0)
    {
        auto page = std::make_unique<StoryViewerPage>(VevuviStoryFeed{stories, 0}, repository, u"linux"_s, 7, start,
                                                      StoryViewerLinks{browser, QUrl(u"http://127.0.0.1:1"_s)});
        page->resize(800, 600);
        page->show();
        testing::pumpTurns(5);
        return page;
    }

    std::shared_ptr<MarkingStories> repository = std::make_shared<MarkingStories>();
    std::shared_ptr<ViewerBrowser> browser = std::make_shared<ViewerBrowser>();
};

// Starts on the middle story so that both directions have a neighbour. The page is 800 wide, so
// its middle is x = 400, and a tap exactly there goes on. The index runs 1, 2, 1, 2.
TEST_F(StoryViewerPageTest, TapHalves_CountFromTheLeftEdge)
{
    auto page = open({viewerStory(u"a"_s), viewerStory(u"b"_s), viewerStory(u"c"_s)}, 1);
    EXPECT_PERSIAN_EQ(page->titleText(), u"عنوان b"_s);
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(700, 300));
    EXPECT_EQ(page->presenter().index(), 2) << "the right half goes on";
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_EQ(page->presenter().index(), 1) << "the left half goes back";
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_EQ(page->presenter().index(), 2) << "the middle counts as the right half";
}

TEST_F(StoryViewerPageTest, TheProgressRunningOut_GoesOnThenCloses)
{
    auto page = open({viewerStory(u"a"_s), viewerStory(u"b"_s)});
    int closes = 0;
    QObject::connect(page.get(), &StoryViewerPage::closed, [&closes] { ++closes; });
    EXPECT_EQ(page->progress()->duration(), 2000);
    // A duration of 2 seconds gives 2000 ms. Jumping there ends the animation as if the time had
    // passed, without a real wait.
    page->progress()->setCurrentTime(2000);
    EXPECT_EQ(page->presenter().index(), 1);
    // Ends story b, which needs the page to have restarted the animation for it after the first
    // jump.
    page->progress()->setCurrentTime(2000);
    EXPECT_EQ(closes, 1);
    testing::pumpTurns(5);
    EXPECT_EQ(repository->marks, (QStringList{u"view:a"_s, u"complete:a"_s, u"view:b"_s, u"complete:b"_s}));
}

// Paused is a different state from Stopped: the animation keeps its place and resume() can carry
// on from there.
TEST_F(StoryViewerPageTest, LongPress_PausesAndTheEndResumes)
{
    auto page = open({viewerStory(u"a"_s)});
    page->pause();
    EXPECT_TRUE(page->isPaused());
    EXPECT_EQ(page->progress()->state(), QAbstractAnimation::Paused);
    page->resume();
    EXPECT_EQ(page->progress()->state(), QAbstractAnimation::Running);
}

// Leaving early gives the same true result as letting the last story run out.
TEST_F(StoryViewerPageTest, CloseButton_ClosesWithTrue)
{
    auto page = open({viewerStory(u"a"_s)});
    int closes = 0;
    QObject::connect(page.get(), &StoryViewerPage::closed, [&closes] { ++closes; });
    EXPECT_PERSIAN_EQ(page->closeButton()->toolTip(), u"بستن"_s);
    page->closeButton()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(page->presenter().result());
}

// A call to action and the address the browser should receive for it.
struct CtaCase {
    const char *name;
    VevuviStoryCta cta;
    // Empty: nothing opened, the unavailable message instead.
    QString opened;
};

// StoryViewerPageTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StoryCtaTest : public StoryViewerPageTest, public ::testing::WithParamInterface<CtaCase> {};

TEST_P(StoryCtaTest, OpensOnlyHttpsPages)
{
    // The feedback controller is shared by the whole process. Clearing it before and after keeps a
    // message from another test out of this one, and the message shown here out of the next.
    AppFeedback::setController(nullptr);
    const CtaCase c = GetParam();
    auto page = open({viewerStory(u"a"_s, c.cta)});
    ASSERT_TRUE(page->ctaButton()->isVisible());
    EXPECT_EQ(page->ctaButton()->label(), c.cta.label);
    page->ctaButton()->click();
    if (c.opened.isEmpty()) {
        EXPECT_TRUE(browser->opened.isEmpty());
        // A refused address must be visible to the user, so a message is required as well as an
        // unopened browser. The ASSERT guards the dereference that follows.
        ASSERT_TRUE(AppFeedback::controller()->currentItem());
        EXPECT_PERSIAN_EQ(AppFeedback::controller()->currentItem()->message, StoryViewerPage::unavailableMessage);
    } else {
        EXPECT_EQ(browser->opened, (QList<QUrl>{QUrl(c.opened)}));
    }
    AppFeedback::setController(nullptr);
}

// The refused addresses use the types external_url and deep_link, so there the address is the
// reason. The share case has an https address, so there the type is the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoryCtaTest,
    ::testing::Values(
        CtaCase{"Https", {u"external_url"_s, u"بیشتر"_s, u"https://vevuvi.test/news"_s}, u"https://vevuvi.test/news"_s},
        CtaCase{"Javascript", {u"external_url"_s, u"بیشتر"_s, u"javascript:alert(1)"_s}, QString()},
        CtaCase{"File", {u"deep_link"_s, u"بیشتر"_s, u"file:///etc/passwd"_s}, QString()},
        CtaCase{"AppLink", {u"deep_link"_s, u"بیشتر"_s, u"vevuvi://tasks"_s}, QString()},
        CtaCase{"OtherType", {u"share"_s, u"بیشتر"_s, u"https://vevuvi.test/"_s}, QString()}),
    [](const ::testing::TestParamInfo<CtaCase> &info) { return std::string(info.param.name); });

// A picture that cannot be fetched must not hold the viewer: the failure is noted, no picture is
// shown, and the progress runs so that the story still comes to an end.
TEST_F(StoryViewerPageTest, AFailedPicture_StillRunsItsTime)
{
    VevuviStory story = viewerStory(u"p"_s);
    story.type = u"image"_s;
    story.mediaUrl = u"/m.png"_s;
    auto page = open({story});
    testing::pumpTurns(10);
    EXPECT_TRUE(page->presenter().mediaFailed());
    EXPECT_FALSE(page->showsPicture());
    EXPECT_EQ(page->progress()->state(), QAbstractAnimation::Running);
}

// Gives one picture for every image story.
class PictureStories final : public StoryRepository {
public:
    // Inside the parentheses the name picture means the parameter, outside them the member.
    explicit PictureStories(QByteArray picture) : picture(std::move(picture)) {}
    QCoro::Task<VevuviStoryFeed> fetchActive(int, QString) override { co_return VevuviStoryFeed{}; }
    QCoro::Task<void> markViewed(QString, QString, int) override { co_return; }
    QCoro::Task<void> markCompleted(QString, QString, int) override { co_return; }
    QCoro::Task<QByteArray> fetchMedia(VevuviStory) override { co_return picture; }
    QByteArray picture;
};

// Encodes a plain image as PNG, so the page has to decode real picture data. The buffer writes
// into bytes through a pointer, so bytes is declared before it.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A large picture is read on a worker and kept scaled down, so neither its reading nor the
// frames of the running progress hold the window's thread; a canvas past the limit is not read.
TEST_F(StoryViewerPageTest, ALargePicture_IsKeptScaledDown_OnePastTheLimitIsNotRead)
{
    struct Case {
        const char *name;
        QSize canvas;
        QSize kept;
    };
    // 6000 x 4000 is scaled to a width of 1600: 1600 * 4000 / 6000 = 1066.67, cut to 1066. A small
    // picture is not enlarged. 20000 x 10 has just 200,000 pixels against the 24 million of the
    // large one, so it is refused for the length of a side and not for its area.
    for (const Case &c :
         {Case{"large", QSize(6000, 4000), QSize(1600, 1066)}, Case{"small", QSize(300, 200), QSize(300, 200)},
          Case{"past the limit", QSize(20000, 10), QSize()}}) {
        SCOPED_TRACE(c.name);
        repository = nullptr;
        auto pictures = std::make_shared<PictureStories>(pngOf(c.canvas));
        VevuviStory story = viewerStory(u"p"_s);
        story.type = u"image"_s;
        story.mediaUrl = u"/m.png"_s;
        // Long enough that the story does not run out during the wait and the repaints below.
        story.durationSeconds = 60;
        auto page = std::make_unique<StoryViewerPage>(VevuviStoryFeed{{story}, 1}, pictures, u"linux"_s, 7, 0,
                                                      StoryViewerLinks{browser, QUrl(u"http://127.0.0.1:1"_s)});
        page->resize(1280, 800);
        page->show();
        QElapsedTimer shown;
        shown.start();
        // For a picture that should be kept, this waits until it shows, at most 1500 ms. For a
        // refused one there is nothing to wait for, so it allows 500 ms in which a wrongly read
        // picture could still appear.
        while (shown.elapsed() < 1500 && (c.kept.isValid() ? !page->showsPicture() : shown.elapsed() < 500))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Frames of the progress with the picture drawn.
        for (int i = 0; i < 20; ++i) {
            // repaint() draws at once, while update() could merge several requests into one frame.
            page->repaint();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // A page without a picture reports 0 x 0, while a default QSize is -1 x -1, so the invalid
        // size of the case is translated first.
        EXPECT_EQ(page->pictureSize(), c.kept.isValid() ? c.kept : QSize(0, 0));
    }
}

} // namespace
} // namespace vevuvi
