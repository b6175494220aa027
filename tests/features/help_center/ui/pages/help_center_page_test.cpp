/*
 * Drives the help center page through its search field, its main tour card and its teardown. Each
 * page works on a guide controller created over the fixture's store, and the constructor's flag
 * decides whether the page also owns that controller. A query filters the topics as soon as the
 * field's text changes, so the tests read results without waiting.
 */
#include "features/help_center/ui/pages/help_center_page.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/typography/app_text.h"
#include "core/guides/app_guide_registry.h"
#include "core/guides/guides_fixture.h"
#include "support/persian_text.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class HelpCenterPageTest : public testing::GuideStoreTest {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override { AppMotionPolicy::setPlatformReduceMotion(false); }

    void search(HelpCenterPage &page, const QString &query) { page.searchField()->lineEdit()->setText(query); }
};

TEST_F(HelpCenterPageTest, ABlankQueryListsEveryTopic_NothingFoundShowsTheMessageAndKeepsTheTourCard)
{
    auto guides = controller(u"u1"_s);
    HelpCenterPage page(guides.get(), false);
    EXPECT_EQ(page.shownTopicIds().size(), 24);
    // Spaces alone count as no query, so the full list of 24 stays.
    search(page, u"   "_s);
    EXPECT_EQ(page.shownTopicIds().size(), 24);
    EXPECT_FALSE(page.isEmptyMessageShown());

    search(page, u"zzzz-nothing"_s);
    EXPECT_TRUE(page.shownTopicIds().isEmpty());
    EXPECT_TRUE(page.isEmptyMessageShown());
    EXPECT_NE(page.mainTourButton(), nullptr);
}

TEST_F(HelpCenterPageTest, CapitalsFindALowerCaseKeyword_AndAQueryMaySpanTitleAndDescription)
{
    auto guides = controller(u"u1"_s);
    HelpCenterPage page(guides.get(), false);
    // A topic with a Latin lower-case keyword, if the catalogue has one, else any keyword.
    const AppGuideTopic *withKeyword = nullptr;
    QString keyword;
    for (const AppGuideTopic &topic : AppGuideRegistry::topics()) {
        for (const QString &k : topic.keywords) {
            // Equal to its lower-case form but not to its upper-case form means the word has a
            // letter with case. Persian words have none, so both forms are the same and they are
            // passed over; upper-casing them would test nothing.
            if (!k.isEmpty() && k == k.toLower() && k != k.toUpper()) {
                withKeyword = &topic;
                keyword = k;
                break;
            }
        }
        if (withKeyword)
            break;
    }
    if (withKeyword) {
        search(page, keyword.toUpper());
        EXPECT_TRUE(page.shownTopicIds().contains(withKeyword->id)) << keyword.toStdString();
    }

    const AppGuideTopic &first = AppGuideRegistry::topics().front();
    // Last word of the title plus first word of the body: the phrase runs across the join, so the
    // match has to take both texts together.
    const QString lastTitleWord = first.title.split(u' ').last();
    const QString firstBodyWord = first.body.split(u' ').first();
    search(page, lastTitleWord + u' ' + firstBodyWord);
    EXPECT_TRUE(page.shownTopicIds().contains(first.id));
}

TEST_F(HelpCenterPageTest, ACompletedMainTourSaysSo)
{
    auto guides = controller(u"u1"_s);
    {
        HelpCenterPage page(guides.get(), false);
        EXPECT_PERSIAN_EQ(page.mainTourSubtitle()->text(), u"پنج بخش اصلی برنامه را کوتاه و تصویری مرور کن."_s);
    }
    // The second page is built after the write, so its subtitle comes from stored progress and not
    // from having watched the change.
    guides->progressStore().write(AppGuideRegistry::mainTour(), AppGuideProgressStatus::completed);
    HelpCenterPage page(guides.get(), false);
    EXPECT_PERSIAN_EQ(
        page.mainTourSubtitle()->text(),
        u"قبلاً کامل شده؛ هر زمان بخواهی می‌توانی دوباره اجرا کنی."_s);
}

TEST_F(HelpCenterPageTest, AnOwnedControllerGoesWithThePage_AHandedOneStays)
{
    auto shells = controller(u"u1"_s);
    // QPointer turns null when its object is deleted, which shows that the owning page took the
    // controller along. The test holds the other one, and calling it after both pages are gone
    // shows that it was left alive.
    QPointer<AppGuideController> owned = new AppGuideController(u"u1"_s, store.get());
    {
        HelpCenterPage route(owned, true);
        HelpCenterPage surface(shells.get(), false);
    }
    EXPECT_TRUE(owned.isNull());
    EXPECT_NE(shells.get(), nullptr);
    EXPECT_EQ(shells->activeGuide(), nullptr);
}

TEST_F(HelpCenterPageTest, ReplayingTheMainTourClosesTheHelpCenterFirst)
{
    auto guides = controller(u"u1"_s);
    int closed = 0;
    HelpCenterPage page(guides.get(), false, {.close = [&] { ++closed; }});
    page.replayMainTour();
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace vevuvi
