// The reading statistics page on a scripted insights machine.
#include "features/books/ui/pages/book_statistics_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "support/animation_time.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using namespace std::chrono_literals;

// Records each event the page sends and answers none of them. The state changes only when a test
// calls show, so what the page sends and what it draws can be checked apart.
class ScriptedInsights final : public BookInsightsBlocPort {
public:
    void add(BookInsightsBlocEvent event) override { events.push_back(std::move(event)); }
    void show(BookInsightsState state) { emitState(std::move(state)); }
    std::vector<BookInsightsBlocEvent> events;
};

// Figures and message are separate from the status, so a failure can carry figures from an earlier
// load, as the screen state test needs.
BookInsightsState withStatus(BookInsightsStatus status, std::optional<BookReadingStatistics> statistics = {},
                             std::optional<QString> message = {})
{
    BookInsightsState state;
    state.status = status;
    state.statistics = std::move(statistics);
    state.message = std::move(message);
    return state;
}

// A week from Saturday 14 June 2025 and the six Persian months from Dey 1403 to Khordad 1404.
BookReadingStatistics emptyLibrary()
{
    // The tests below address these entries by index: weekDays[0] is Saturday, weekDays[1] Sunday,
    // and recentMonths[5] Khordad, the current month. Keep the order when changing the dates.
    BookReadingStatistics s;
    for (int i = 0; i < 7; ++i)
        s.weekDays.append({DateTime::local(2025, 6, 14 + i), 0});
    // Persian months begin on differing Gregorian days, here between the 19th and the 22nd, so the
    // starts are written out instead of being computed by adding months.
    for (const auto &[y, m, d] :
         {std::tuple{2024, 12, 21}, {2025, 1, 20}, {2025, 2, 19}, {2025, 3, 21}, {2025, 4, 21}, {2025, 5, 22}})
        s.recentMonths.append({DateTime::local(y, m, d), 0});
    return s;
}

TEST(BookStatisticsRules, TheSentenceFollowsTheFirstRuleThatHolds)
{
    const QString none =
        u"این ماه هنوز داده‌ای ثبت نشده؛ لازم نیست چیزی را جبران کنی، فقط از مطالعه بعدی ادامه بده."_s;
    const QString fewDays =
        u"مطالعه‌ات فعلاً در چند روز متمرکز بوده. همین ثبت‌های کوچک کمک می‌کنند روند واقعی خودت را ببینی."_s;
    const QString quietWeek =
        u"این ماه مطالعه داشته‌ای، حتی اگر این هفته آرام‌تر بوده. از همان جایی که بودی ادامه بده."_s;
    const QString thisWeek =
        u"این هفته مطالعه ثبت کرده‌ای؛ تارنل قرار نیست فشار ایجاد کند، فقط مسیرت را قابل دیدن نگه می‌دارد."_s;
    // The four numbers are the inputs the sentence depends on here; the other figures keep their
    // defaults.
    struct Case {
        const char *name;
        int monthPages;
        Duration monthTime;
        int activeDays;
        int weekPages;
        QString sentence;
    };
    // Neighbouring rows differ just enough to show the order of the rules. No pages and no time
    // gives the first sentence; then up to two active days wins, even with 10 pages this week;
    // then a week without pages; the last sentence is what remains. Either pages or time alone is
    // enough to leave the first rule.
    const Case cases[] = {
        {"nothing this month", 0, 0s, 0, 0, none},
        {"time without pages", 0, 20min, 1, 0, fewDays},
        {"pages without time", 30, 0s, 1, 0, fewDays},
        {"two active days and pages this week", 30, 0s, 2, 10, fewDays},
        {"three active days, nothing this week", 30, 0s, 3, 0, quietWeek},
        {"three active days and pages this week", 30, 0s, 3, 12, thisWeek},
    };
    for (const Case &c : cases) {
        BookReadingStatistics s;
        s.pagesThisMonth = c.monthPages;
        s.readingTimeThisMonth = c.monthTime;
        s.activeDaysThisMonth = c.activeDays;
        s.pagesThisWeek = c.weekPages;
        EXPECT_EQ(BookStatisticsPage::gentleMessage(s), c.sentence) << c.name;
    }
}

TEST(BookStatisticsRules, BarsLettersMonthsAndColumns)
{
    // The switch to four columns happens exactly at a width of 680.
    EXPECT_EQ(BookStatisticsPage::metricColumns(679), 2);
    EXPECT_EQ(BookStatisticsPage::metricColumns(680), 4);
    // The heights fit 5 + 92 × pages / busiest: 10 of 20 gives 5 + 46 = 51, and 20 of 20 gives 97.
    // With a busiest day of 0 there is nothing to divide by, and the bar stays at the minimum of
    // 5.
    EXPECT_DOUBLE_EQ(BookStatisticsPage::weekBarHeight(0, 0), 5);
    EXPECT_DOUBLE_EQ(BookStatisticsPage::weekBarHeight(10, 20), 51);
    EXPECT_DOUBLE_EQ(BookStatisticsPage::weekBarHeight(20, 20), 97);
    // Saturday 14 June 2025 to Friday 20 June.
    const QStringList letters{u"ش"_s, u"ی"_s, u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s};
    // Day 14 + i runs from 14 to 20, so the whole week stays within June.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(BookStatisticsPage::dayLetter(DateTime::local(2025, 6, 14 + i)), letters[i]) << i;
    struct Month {
        DateTime start;
        QString name;
    };
    // Each date is the first day of its Persian month. Dey starts on 22 December in 2025 but on 21
    // December in 2024, as in emptyLibrary, so the name has to come from a calendar conversion and
    // not from a fixed Gregorian day.
    const Month months[] = {{DateTime::local(2025, 3, 21), u"فروردین"_s},
                            {DateTime::local(2025, 5, 22), u"خرداد"_s},
                            {DateTime::local(2025, 12, 22), u"دی"_s},
                            {DateTime::local(2026, 2, 20), u"اسفند"_s}};
    for (const Month &m : months)
        EXPECT_EQ(BookStatisticsPage::monthName(m.start), m.name) << m.start.toIso8601String().toStdString();
}

class BookStatisticsPageTest : public ::testing::Test {
protected:
    // Builds and shows a fresh page, replacing an earlier one, then pumps a few event loop turns
    // so that layout has run before a test reads the page. The default width of 390 lies below 680
    // and so gives two metric columns.
    BookStatisticsPage *open(int width = 390)
    {
        page = std::make_unique<BookStatisticsPage>(insights);
        page->resize(width, 900);
        page->show();
        testing::pumpTurns(3);
        return page.get();
    }

    // Declared before the page so that it is destroyed after it; members are destroyed in reverse
    // order.
    std::shared_ptr<ScriptedInsights> insights = std::make_shared<ScriptedInsights>();
    std::unique_ptr<BookStatisticsPage> page;
};

TEST_F(BookStatisticsPageTest, ScreenStates_AFailureAfterFiguresKeepsThem)
{
    open();
    // Until the machine has shown a state, the page draws neither a spinner nor an empty message.
    EXPECT_EQ(page->view(), BookStatisticsPage::View::nothing);
    insights->show(withStatus(BookInsightsStatus::loading));
    EXPECT_EQ(page->view(), BookStatisticsPage::View::loading);
    // A failure that brings a message shows it as it is; one without a message falls back to the
    // page's own short text.
    for (const auto &[message, shown] :
         {std::pair{std::optional<QString>(u"آمار مطالعه بارگذاری نشد."_s), u"آمار مطالعه بارگذاری نشد."_s},
          std::pair{std::optional<QString>(), u"دوباره تلاش کن."_s}}) {
        insights->show(withStatus(BookInsightsStatus::failure, {}, message));
        ASSERT_EQ(page->view(), BookStatisticsPage::View::failure);
        auto *failure = page->findChild<EmptyState *>(u"bookStatisticsFailure"_s);
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->messageText()->text(), shown);
        // Cleared so that the count below covers the click alone.
        insights->events.clear();
        failure->actionButton()->click();
        ASSERT_EQ(insights->events.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<BookInsightsRefreshed>(insights->events[0]));
        // Puts the page back to loading, so the second round enters the failure view from loading
        // and not from the previous failure.
        insights->show(withStatus(BookInsightsStatus::loading));
    }
    BookReadingStatistics s = emptyLibrary();
    s.pagesThisMonth = 42;
    insights->show(withStatus(BookInsightsStatus::ready, s));
    EXPECT_EQ(page->view(), BookStatisticsPage::View::content);
    // The same failure as above, but with figures in the state. The figures decide: the page stays
    // on the content and does not swap it for the failure view.
    insights->show(withStatus(BookInsightsStatus::failure, s, u"آمار مطالعه بارگذاری نشد."_s));
    EXPECT_EQ(page->view(), BookStatisticsPage::View::content);
    // Entry 0 of the hero is its heading, so the month's figures are at entry 1.
    EXPECT_EQ(page->heroLines().at(1), u"۴۲ صفحه • ۰ دقیقه"_s);
}

TEST_F(BookStatisticsPageTest, AnEmptyLibraryShowsZerosTheFirstSentenceAndNoFinishedBooks)
{
    open();
    insights->show(withStatus(BookInsightsStatus::ready, emptyLibrary()));
    // With no active day the hero has three lines. The line counting reading days is left out, not
    // shown as zero; the test with three active days below gets four.
    EXPECT_EQ(page->heroLines(),
              (QStringList{u"مطالعه این ماه"_s, u"۰ صفحه • ۰ دقیقه"_s, u"از ابتدا: ۰ صفحه • ۰ دقیقه"_s}));
    // Values and captions alternate, so the value of metric n, counted from zero, is at index 2n.
    // The later test reads indexes 2 and 6 that way.
    EXPECT_EQ(page->metricTexts(),
              (QStringList{u"۰"_s, u"صفحه این هفته"_s, u"۰ دقیقه"_s, u"زمان این هفته"_s, u"۰"_s,
                           u"تمام‌شده این ماه"_s, u"۰ صفحه"_s, u"میانگین روز فعال"_s}));
    EXPECT_EQ(page->weekTexts().first(), u"ش ۰"_s);
    EXPECT_EQ(page->monthTexts().last(), u"خرداد ۰"_s);
    EXPECT_TRUE(page->completedTexts().isEmpty());
    // Ties the page to the static rule tested above, so the wording needs checking in one place
    // only.
    EXPECT_EQ(page->sentence(), BookStatisticsPage::gentleMessage(emptyLibrary()));
    EXPECT_EQ(page->shownMetricColumns(), 2);
    auto *bar = page->findChild<CompactPageAppBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleText()->text(), u"روند مطالعه"_s);
}

TEST_F(BookStatisticsPageTest, FiguresInPersianDigits_FinishedBooksWithTheirRating_FourMetricsInARowWhenWide)
{
    BookReadingStatistics s = emptyLibrary();
    s.pagesThisMonth = 120;
    // Crosses the hour, so the text must name both parts: 65 minutes read as one hour and five
    // minutes. The total of exactly 2 hours below leaves the minutes out.
    s.readingTimeThisMonth = 1h + 5min;
    s.activeDaysThisMonth = 3;
    s.totalPagesRead = 1250;
    s.totalReadingTime = 2h;
    s.pagesThisWeek = 30;
    // Less than a minute, which the page cuts down to 0 minutes instead of rounding up to 1.
    s.readingTimeThisWeek = 40s;
    s.booksCompletedThisMonth = 1;
    s.weekDays[0].pages = 30;
    Book rated;
    rated.id = u"r"_s;
    rated.title = u"سووشون"_s;
    rated.status = BookStatus::completed;
    // Khordad 1404 starts on 22 May, so 10 June is its day 20: ten days in May and ten in June.
    rated.finishedAt = DateTime::local(2025, 6, 10, 21, 0);
    rated.rating = 4;
    // A copy keeps the status and finish date, so the two lines on the page can differ only by
    // title and rating.
    Book unrated = rated;
    unrated.id = u"u"_s;
    unrated.title = u"کلیدر"_s;
    // Without a rating the star part disappears together with its separator; no zero is shown.
    unrated.rating.reset();
    s.recentlyCompleted = {rated, unrated};
    open(1300);
    insights->show(withStatus(BookInsightsStatus::ready, s));
    EXPECT_EQ(page->heroLines(),
              (QStringList{u"مطالعه این ماه"_s, u"۱۲۰ صفحه • ۱ ساعت و ۵ دقیقه"_s,
                           u"۳ روز مطالعه ثبت‌شده"_s, u"از ابتدا: ۱۲۵۰ صفحه • ۲ ساعت"_s}));
    EXPECT_EQ(page->metricTexts().at(2), u"۰ دقیقه"_s);
    // The average divides by active days, not by days of the month: 120 pages / 3 days = 40.
    EXPECT_EQ(page->metricTexts().at(6), u"۴۰ صفحه"_s);
    EXPECT_EQ(page->weekTexts().first(), u"ش ۳۰"_s);
    EXPECT_EQ(page->completedTexts(), (QStringList{u"سووشون | پایان ۲۰ خرداد | ★ ۴/۵"_s, u"کلیدر | پایان ۲۰ خرداد"_s}));
    EXPECT_EQ(page->shownMetricColumns(), 4);
    // 600 is below the limit of 680, so an open page has to rearrange its metrics when resized.
    // The turns let the resize and the new layout take effect.
    page->resize(600, 900);
    testing::pumpTurns(2);
    EXPECT_EQ(page->shownMetricColumns(), 2);
}

TEST_F(BookStatisticsPageTest, DayAndMonthBarsMoveFromWhatTheyShowedOver260Ms_AtOnceUnderReducedMotion)
{
    using namespace std::chrono_literals;
    // These settings are static and reach beyond this test. Taking the policy off the application
    // state leaves reduced motion to the switch set in the loop; the last lines of the test set
    // both again for the tests that follow.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        // Adds the value of reduced to a failure message, since both rounds run the same checks.
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        open();
        BookReadingStatistics s = emptyLibrary();
        s.weekDays[0].pages = 30;
        s.recentMonths[5].pages = 10;
        insights->show(withStatus(BookInsightsStatus::ready, s));
        testing::pumpTurns(3);
        testing::advanceAnimations(400ms);
        // Bars are looked up by the start of their day or month. The keys stay the same when the
        // figures change, which lets the page move a bar on from its earlier value.
        const QString saturday = BookStatisticsPage::weekBarKey(s.weekDays[0].start);
        const QString sunday = BookStatisticsPage::weekBarKey(s.weekDays[1].start);
        const QString month = BookStatisticsPage::monthBarKey(s.recentMonths[5].start);
        // Saturday holds the week's maximum, 30 of 30, hence 97. Sunday has no pages and keeps the
        // minimum of 5. Month bars are a share of the busiest month and not a height: 10 / 10 =
        // 1.0.
        EXPECT_DOUBLE_EQ(page->shownBar(saturday), 97) << "the first figures stand at once";
        EXPECT_DOUBLE_EQ(page->shownBar(sunday), 5);
        EXPECT_DOUBLE_EQ(page->shownBar(month), 1.0);

        // Sunday becomes the busiest day and an older month the busiest month.
        s.weekDays[0].pages = 15;
        // Raising the maximum also moves bars whose own share falls: Saturday goes to 15 / 30, so
        // from 97 to 51, and the last month, still at 10 pages, goes to 10 / 20 = 0.5.
        s.weekDays[1].pages = 30;
        s.recentMonths[4].pages = 20;
        insights->show(withStatus(BookInsightsStatus::ready, s));
        testing::pumpTurns(3);
        // After 100 of the 260 ms each bar must be strictly between its old and new value. Under
        // reduced motion there is no such halfway point, so this part is skipped.
        if (!reduced) {
            testing::advanceAnimations(100ms, 10ms);
            EXPECT_GT(page->shownBar(sunday), 5);
            EXPECT_LT(page->shownBar(sunday), 97);
            EXPECT_LT(page->shownBar(saturday), 97);
            EXPECT_GT(page->shownBar(saturday), 51);
            EXPECT_LT(page->shownBar(month), 1.0);
            EXPECT_GT(page->shownBar(month), 0.5);
        }
        // Together with the 100 ms above this makes 400 ms, well past the 260 ms, so exact end
        // values can be compared.
        testing::advanceAnimations(300ms);
        EXPECT_DOUBLE_EQ(page->shownBar(sunday), 97);
        EXPECT_DOUBLE_EQ(page->shownBar(saturday), 51);
        EXPECT_DOUBLE_EQ(page->shownBar(month), 0.5);
        // Ends this page before the next round changes the motion setting. The new page then has
        // no earlier bars to move from.
        page.reset();
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(BookStatisticsPageTest, APullAsksForNewFiguresAndKeepsTheShownOnes)
{
    open();
    insights->show(withStatus(BookInsightsStatus::ready, emptyLibrary()));
    bool done = false;
    // The page and the flag are passed as parameters, not captured. The lambda object is gone at
    // the end of this statement, and a coroutine resumed later would read its captures after that;
    // parameters live in the coroutine itself.
    auto refreshing = [](BookStatisticsPage *p, bool &finished) -> QCoro::Task<void> {
        co_await p->refresh();
        finished = true;
    }(page.get(), done);
    // The task runs at once up to its first wait, so the event is already there without pumping.
    // The count of one also shows that opening the page sent none.
    ASSERT_EQ(insights->events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<BookInsightsRefreshed>(insights->events[0]));
    EXPECT_EQ(page->view(), BookStatisticsPage::View::content);
    // No new state is shown here, so the refresh must end by itself even when the machine stays
    // silent.
    EXPECT_TRUE(testing::pumpUntil([&] { return done; }));
}

} // namespace
} // namespace vevuvi
