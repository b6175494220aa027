// The today header: its date line, message of the day and initials, and the story feed on a
// scripted repository (entry, rings, labels, failures, resumes, the viewer's close).
#include "features/dashboard/ui/today_header.h"

#include "core/datetime/date_time.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/typography/app_text.h"
#include "features/account/ui/vevuvi_user_avatar.h"
#include "features/stories/domain/story_repository.h"
#include "features/stories/presentation/story_viewer_presenter.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_window_lifecycle.h"
#include "support/persian_text.h"

#include <QCoroTimer>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::pumpTurns;
using testing::pumpUntil;

// One local day with the date line and message expected for it. An empty message means that only
// the index is checked.
struct DayCase {
    int year, month, day;
    QString dateLine;
    int messageIndex;
    QString message;
};

class TodayHeaderDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(TodayHeaderDayTest, TheDateLineAndTheMessageFollowTheLocalDay)
{
    const DayCase c = GetParam();
    EXPECT_PERSIAN_EQ(todayDateLine(DateTime::local(c.year, c.month, c.day, 9)), c.dateLine);
    EXPECT_EQ(messageOfDayIndex(c.year, c.month, c.day), c.messageIndex);
    if (!c.message.isEmpty()) {
        EXPECT_PERSIAN_EQ(messageOfDay(c.year, c.month, c.day), c.message);
    }
}

// 21 March 2026 is the first day of a Persian year. The two 1 January cases share message index 10
// but not the Persian day: it is the 12th of Dey in 2025 and the 11th in 2026, because the Persian
// year began on 20 March in 2024 and on 21 March in 2025.
INSTANTIATE_TEST_SUITE_P(Days, TodayHeaderDayTest,
                         ::testing::Values(DayCase{2026, 12, 14, u"امروز، ۲۳ آذر"_s, 3, u"با ریتم خودت جلو برو"_s},
                                           DayCase{2026, 3, 21, u"امروز، ۱ فروردین"_s, 6, u"قدم بعدی را روشن کن"_s},
                                           DayCase{2025, 1, 1, u"امروز، ۱۲ دی"_s, 10,
                                                   u"از همین‌جا ادامه بده"_s},
                                           DayCase{2026, 1, 1, u"امروز، ۱۱ دی"_s, 10, QString()}));

TEST(TodayHeaderNames, MonthNamesAndInitials)
{
    EXPECT_PERSIAN_EQ(jalaliMonthName(12), u"اسفند"_s);
    // Months run from 1 to 12; a number outside that range gives an empty name.
    EXPECT_TRUE(jalaliMonthName(0).isEmpty());
    EXPECT_TRUE(jalaliMonthName(13).isEmpty());
    // The initials are the first letters of the first two words, so a third word is ignored. Any
    // run of spaces or tabs separates words, the case is kept as typed, and a blank name gives a
    // question mark.
    const std::pair<QString, QString> cases[] = {
        {u"Ali Reza Karimi"_s, u"AR"_s},    {u"   "_s, u"?"_s},  {QString(), u"?"_s},
        {u"  sara \t ahmadi  "_s, u"sa"_s}, {u"Sara"_s, u"S"_s}, {u"سارا احمدی"_s, u"سا"_s},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(avatarInitials(name), initials) << name.toStdString();
}

// Answers with the feeds the test queues; an empty queue fails the request.
class ScriptedStories final : public StoryRepository {
public:
    // A queued nullopt fails its request just as an empty queue does.
    QList<std::optional<VevuviStoryFeed>> answers;
    // Filled as soon as a request starts, so a test can count requests that are still waiting.
    QList<std::pair<int, QString>> requests;
    // Keeps later requests open for this long, so that a test can act while one is running. Zero
    // answers without a wait.
    int delayMs = 0;

    QCoro::Task<VevuviStoryFeed> fetchActive(int buildNumber, QString platform) override
    {
        requests << std::pair(buildNumber, platform);
        // The answer is taken before the wait, so overlapping requests get theirs in the order
        // they were made. The emptiness check must come first, as takeFirst needs a list with
        // something in it.
        std::optional<VevuviStoryFeed> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        // The exception travels in the returned task and surfaces where that task is awaited.
        if (!answer)
            throw std::runtime_error("offline");
        co_return *answer;
    }
    // Marking a story changes nothing here. A test that wants fewer unseen stories after the
    // viewer closes has to queue that feed itself.
    QCoro::Task<void> markViewed(QString, QString, int) override { co_return; }
    QCoro::Task<void> markCompleted(QString, QString, int) override { co_return; }
    QCoro::Task<QByteArray> fetchMedia(VevuviStory) override { co_return QByteArray(); }
};

// The viewed stories come first and the last ones are unseen. feedOf(3, 1) marks s0 and s1 as
// viewed and leaves s2 unseen, so the first unseen index is 2. unseen must not exceed stories, or
// the count would disagree with the list.
VevuviStoryFeed feedOf(int stories, int unseen)
{
    VevuviStoryFeed feed;
    for (int i = 0; i < stories; ++i)
        feed.stories << VevuviStory{u"s%1"_s.arg(i), u"t"_s, i < stories - unseen};
    feed.unseenCount = unseen;
    return feed;
}

class TodayHeaderTest : public ::testing::Test {
protected:
    DashboardPremiumHeader::Inputs inputs(std::shared_ptr<StoryRepository> repository)
    {
        DashboardPremiumHeader::Inputs in;
        // Spaces at both ends and a double space inside tell trimming apart from collapsing.
        in.displayName = u"  Sara  Ahmadi "_s;
        in.onOpenProfile = [this] { ++profileOpens; };
        in.onOpenAccountSettings = [] {};
        in.storyRepository = std::move(repository);
        in.appBuildNumber = 7;
        in.platform = u"linux"_s;
        in.clock = clock;
        in.lifecycle = lifecycle;
        // Stands in for the viewer and closes at once. This lambda is not a coroutine itself, so
        // the start index is recorded during the call. The inner one captures nothing, so its task
        // does not depend on a lambda object that is already gone.
        in.openStoryViewer = [this](VevuviStoryFeed feed, std::shared_ptr<StoryRepository>, QString, int,
                                    int start) -> QCoro::Task<void> {
            viewerStarts << start;
            StoryViewerPresenter presenter(feed, nullptr, u"linux"_s, 7, start);
            presenter.next();
            return []() -> QCoro::Task<void> { co_return; }();
        };
        return in;
    }
    std::unique_ptr<DashboardPremiumHeader> shown(DashboardPremiumHeader::Inputs in)
    {
        auto header = std::make_unique<DashboardPremiumHeader>(std::move(in));
        header->resize(600, 80);
        header->show();
        return header;
    }

    // 14 December 2026 is also the first of the day cases above, so the header must show that same
    // date line and message.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2026, 12, 14, 9));
    std::shared_ptr<testing::FakeWindowLifecycle> lifecycle =
        std::make_shared<testing::FakeWindowLifecycle>(AppLifecycleState::resumed);
    std::shared_ptr<ScriptedStories> stories = std::make_shared<ScriptedStories>();
    int profileOpens = 0;
    QList<int> viewerStarts;
};

TEST_F(TodayHeaderTest, ShowsTheDayTheAvatarAndTheShortcuts)
{
    auto header = shown(inputs(nullptr));
    EXPECT_PERSIAN_EQ(header->dateText()->text(), u"امروز، ۲۳ آذر"_s);
    EXPECT_PERSIAN_EQ(header->messageText()->text(), u"با ریتم خودت جلو برو"_s);
    EXPECT_EQ(header->avatar()->shownInitials(), u"SA"_s);
    // Trimmed at both ends only.
    EXPECT_PERSIAN_EQ(header->avatarTarget()->accessibleName(), u"تصویر پروفایل Sara  Ahmadi"_s);
    EXPECT_TRUE(header->settingsButton());
    EXPECT_FALSE(header->helpButton());
    header->avatarTarget()->setFocus();
    QTest::mouseClick(header->avatarTarget(), Qt::LeftButton);
    EXPECT_EQ(profileOpens, 1);

    // A name of spaces alone counts as no name, so the avatar falls back to the general account
    // label. Giving a help callback makes the help button appear on the header already shown.
    DashboardPremiumHeader::Inputs blank = inputs(nullptr);
    blank.displayName = u"   "_s;
    blank.onOpenHelp = [] {};
    header->setInputs(blank);
    EXPECT_PERSIAN_EQ(header->avatarTarget()->accessibleName(), u"حساب من"_s);
    ASSERT_TRUE(header->helpButton());
    EXPECT_PERSIAN_EQ(header->helpButton()->toolTip(), u"راهنمای امروز"_s);
}

TEST_F(TodayHeaderTest, WithoutARepositoryNothingIsAskedEvenOnResume)
{
    auto header = shown(inputs(nullptr));
    lifecycle->setState(AppLifecycleState::resumed);
    pumpTurns();
    EXPECT_FALSE(header->storyEntry());
    // With no stories a placeholder widget takes the place of the entry.
    EXPECT_EQ(header->findChild<QWidget *>(u"no-active-story-entry"_s) != nullptr, true);
}

struct FeedCase {
    int stories;
    int unseen;
    bool entry;
    QString label;
};

// Adds the parameter to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one from TodayHeaderTest.
class TodayHeaderFeedTest : public TodayHeaderTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(TodayHeaderFeedTest, TheEntryAndItsRingFollowTheFeed)
{
    const FeedCase c = GetParam();
    // Queued before the header is built, since the header asks for its feed without being told to.
    stories->answers << feedOf(c.stories, c.unseen);
    auto header = shown(inputs(stories));
    // Not loading is also true before the first request starts, so the wait needs a recorded
    // request as well. The extra turns after it let an unwanted second request show up before the
    // count is checked.
    ASSERT_TRUE(pumpUntil([&] { return !header->isLoadingStories() && !stories->requests.isEmpty(); }));
    pumpTurns();
    ASSERT_EQ(stories->requests.size(), 1);
    EXPECT_EQ(stories->requests[0], std::pair(7, u"linux"_s));
    EXPECT_EQ(header->storyEntry() != nullptr, c.entry);
    if (c.entry) {
        EXPECT_PERSIAN_EQ(header->storyEntry()->accessibleName(), c.label);
        EXPECT_EQ(header->storyEntry()->property("unseen").toBool(), c.unseen > 0);
        // The product's mark inside the ring, not the stand-in.
        EXPECT_TRUE(header->storyEntry()->property("showsMark").toBool());
        EXPECT_TRUE(header->findChild<QWidget *>(u"active-story-entry"_s));
    }
}

// An empty feed has no entry. A feed whose stories are all viewed keeps the entry under the plain
// label, and unseen stories change the label to the one for a new story.
INSTANTIATE_TEST_SUITE_P(Feeds, TodayHeaderFeedTest,
                         ::testing::Values(FeedCase{0, 0, false, QString()},
                                           FeedCase{2, 0, true, u"استوری‌های تارنل"_s},
                                           FeedCase{3, 3, true, u"استوری جدید تارنل"_s}));

TEST_F(TodayHeaderTest, AFailedReloadRemovesTheEntry_TwoQuickResumesAskOnce_TheViewerReloadsOnce)
{
    stories->answers << feedOf(3, 1);
    auto header = shown(inputs(stories));
    ASSERT_TRUE(pumpUntil([&] { return header->storyEntry() != nullptr; }));

    // Two resumes while the first request runs: one request.
    stories->delayMs = 40;
    stories->answers << feedOf(3, 1);
    // The window already counts as resumed; setting the same state again is enough to start a
    // reload.
    lifecycle->setState(AppLifecycleState::resumed);
    lifecycle->setState(AppLifecycleState::resumed);
    ASSERT_TRUE(pumpUntil([&] { return !header->isLoadingStories() && stories->requests.size() == 2; }));
    // Gives a wrongly started third request time to appear before the count is checked.
    pumpTurns(60);
    EXPECT_EQ(stories->requests.size(), 2);
    ASSERT_TRUE(header->storyEntry());

    // The viewer starts at the first unseen story and its close reloads once.
    stories->delayMs = 0;
    // Queued before the viewer opens, because its close asks for the feed at once and an empty
    // queue would fail that request.
    stories->answers << feedOf(3, 0);
    // Runs the event loop until the viewer has closed and the reload after it is done, so the
    // checks below need no wait of their own.
    QCoro::waitFor(header->openStories());
    EXPECT_EQ(viewerStarts, QList<int>{2});
    EXPECT_EQ(stories->requests.size(), 3);
    ASSERT_TRUE(header->storyEntry());
    EXPECT_FALSE(header->storyEntry()->property("unseen").toBool());

    // A failed load takes the entry away.
    lifecycle->setState(AppLifecycleState::resumed);
    // Nothing is queued now, so this request fails. It is the fourth, after the first load, the
    // double resume and the viewer's close.
    ASSERT_TRUE(pumpUntil([&] { return stories->requests.size() == 4 && !header->isLoadingStories(); }));
    EXPECT_FALSE(header->storyEntry());
    EXPECT_FALSE(header->feed());
}

} // namespace
} // namespace vevuvi
