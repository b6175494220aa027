// The sources page: six sections counting only known sources, cards made on the first open,
// the line under each title, the texts chosen by id, and a link the desktop refused.
#include "features/cycle_tracker/ui/cycle_scientific_sources_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/extensions/string_x.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the sources page first through its static texts, which are computed from the section list
// and the evidence registry, and then as a live page. The opener defined here stands in for the
// desktop: it notes each address it is given and returns a preset answer, so a refusal can be
// played at will. The page fixture installs a feedback controller with a fake clock and fake
// timers in the program-wide AppFeedback, where the refusal's message is read, and removes it
// afterwards.
class RecordingLinkOpener final : public CycleLinkOpener {
public:
    // Notes the address before answering, so a refused link is recorded as well.
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return answer;
    }
    QList<QUrl> opened;
    // True means the link was taken. Set to false, the next click has to lead to the message.
    bool answer = true;
};

// Written out in full and not taken from the page, so a change to the page's wording fails the
// tests.
const QString kSourcesGeneralLimit =
    u"این منبع تنها بخشی از شواهد است و به‌تنهایی برای ادعای قطعی درباره یک فرد کافی نیست."_s;

TEST(CycleScientificSourcesTexts, SectionsCountTheirKnownSources)
{
    const auto &sections = CycleScientificSourcesPage::sections();
    ASSERT_EQ(sections.size(), 6);
    // Sources per section, in page order. Resolving leaves out ids the registry does not know, so
    // a misspelled id in a section shows up as a count one too low.
    const std::vector<int> counts{4, 7, 6, 8, 4, 4};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CycleEvidenceRegistry::resolve(sections[i].sourceIds).size(), counts[i]);
        EXPECT_TRUE(CycleScientificSourcesPage::sectionSubtitle(sections[i])
                        .endsWith(u" • "_s + StringX::persianNumber(counts[i]) + u" منبع"_s));
    }
    // An id the registry does not know is not counted.
    CycleEvidenceSection unknown{u"t"_s, u"s"_s, {u"missing"_s, u"yasmin-smpc"_s}};
    EXPECT_EQ(CycleScientificSourcesPage::sectionSubtitle(unknown), u"s • ۱ منبع"_s);
}

// The meta line joins publisher, year and kind with " • ". A source without a year leaves out that
// part together with its separator.
TEST(CycleScientificSourcesTexts, MetaLineAndTextsById)
{
    const CycleEvidenceSource *noYear = CycleEvidenceRegistry::source(u"acog-cycle-length-reference"_s);
    ASSERT_NE(noYear, nullptr);
    EXPECT_EQ(CycleScientificSourcesPage::metaLine(*noYear),
              u"American College of Obstetricians and Gynecologists • راهنمای حرفه‌ای"_s);
    const CycleEvidenceSource *withYear = CycleEvidenceRegistry::source(u"real-world-cycle-length-2019"_s);
    ASSERT_NE(withYear, nullptr);
    EXPECT_EQ(CycleScientificSourcesPage::metaLine(*withYear),
              u"npj Digital Medicine • ۲۰۱۹ • مطالعه مشاهده‌ای"_s);

    // `generalLimit` tells whether the source falls back to the general sentence or has one of its
    // own. An empty `transparency` means the source gets no such line.
    struct Case {
        QString id;
        bool generalLimit;
        QString transparency;
    };
    const std::vector<Case> cases{
        {u"acog-fertility-awareness"_s, true, {}},
        {u"acog-ovulation-evaluation"_s, true, {}},
        {u"rcog-pms-guidance"_s, false, {}},
        {u"real-world-cycle-length-2019"_s, false,
         u"شفافیت منبع: داده و بعضی نویسندگان با Natural Cycles ارتباط داشته‌اند."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // Comparing the two booleans checks both directions: a source with its own text must not
        // show the general one either.
        EXPECT_EQ(CycleScientificSourcesPage::limitationText(c.id) == kSourcesGeneralLimit, c.generalLimit);
        EXPECT_EQ(CycleScientificSourcesPage::transparencyText(*CycleEvidenceRegistry::source(c.id)), c.transparency);
    }
    // Another source with a note gets the registry's general line; an unknown id the general texts.
    CycleEvidenceSource noted = *CycleEvidenceRegistry::source(u"yasmin-smpc"_s);
    // Changes a copy, so the registry's entry stays as it is. The note's own words do not appear
    // in the line; its presence is what brings the line in.
    noted.note = u"funded"_s;
    EXPECT_EQ(
        CycleScientificSourcesPage::transparencyText(noted),
        u"شفافیت منبع: در خود Registry وابستگی یا حمایت مالی گزارش‌شده ثبت شده است."_s);
    EXPECT_EQ(CycleScientificSourcesPage::limitationText(u"unknown"_s), kSourcesGeneralLimit);
    EXPECT_EQ(CycleScientificSourcesPage::useText(u"unknown"_s),
              u"برای محدودکردن ادعاهای عمومی و پشتیبانی از قواعد علمی همین بخش."_s);
    // Listed twice, told the same way.
    EXPECT_TRUE(CycleScientificSourcesPage::sections()[2].sourceIds.contains(u"cycle-mood-review-2012"_s));
    EXPECT_TRUE(CycleScientificSourcesPage::sections()[5].sourceIds.contains(u"cycle-mood-review-2012"_s));
}

class CycleScientificSourcesPageTest : public ::testing::Test {
protected:
    // Runs before a test builds its page. The clock and timers are ready by then, since member
    // initializers run ahead of the constructor's body.
    CycleScientificSourcesPageTest()
    {
        AppFeedback::setController(std::make_shared<AppFeedbackController>(clock, timers));
    }
    // Queued work runs first, while the controller is still installed. Clearing it afterwards
    // keeps one test's messages out of the next.
    ~CycleScientificSourcesPageTest() override
    {
        testing::pumpTurns(5, 5);
        AppFeedback::setController(nullptr);
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<RecordingLinkOpener> opener = std::make_shared<RecordingLinkOpener>();
};

TEST_F(CycleScientificSourcesPageTest, SectionsOpenOnDemand_ARefusedLinkIsTold)
{
    CycleScientificSourcesPage page(opener);
    EXPECT_TRUE(page.introReviewLine().endsWith(u"۸ شهریور ۱۴۰۵"_s)) << page.introReviewLine().toStdString();
    ASSERT_EQ(page.sectionCount(), 6);
    // Cards are made on demand, so each section starts closed and empty.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(page.isSectionOpen(i));
        EXPECT_TRUE(page.sourceCards(i).isEmpty());
    }
    page.setSectionOpen(3, true);
    ASSERT_EQ(page.sourceCards(3).size(), 8);
    // Closing and opening again must reuse the cards: a second build would leave 16 of them
    // instead of 8.
    page.setSectionOpen(3, false);
    page.setSectionOpen(3, true);
    ASSERT_EQ(page.sourceCards(3).size(), 8);

    AppButton *open = CycleScientificSourcesPage::openButton(page.sourceCards(3).front());
    ASSERT_NE(open, nullptr);
    // The link leaves the program: the open-in-new glyph says so.
    EXPECT_EQ(open->iconName(), std::optional<QString>(u"open_in_new_rounded"_s));
    open->click();
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.front(), QUrl(CycleEvidenceRegistry::source(u"cdc-chc-spr-2024"_s)->link));
    // A link that was taken is not reported, so a message found later can come only from the
    // refusal.
    EXPECT_FALSE(AppFeedback::controller()->currentItem().has_value());

    // The page holds this same shared opener, so the changed answer applies to its next click.
    opener->answer = false;
    open->click();
    testing::pumpTurns(5, 5);
    ASSERT_TRUE(AppFeedback::controller()->currentItem().has_value());
    EXPECT_EQ(AppFeedback::controller()->currentItem()->message, u"بازکردن منبع ممکن نشد."_s);
}

} // namespace
} // namespace vevuvi
