// The insights overview on a fake clock over a scripted machine: the ranges it sends, the body
// it chooses for each state, its sections by period and width, catching up with another page's
// range and a new day, and the metric it opens.
#include "features/analytics/ui/pages/analytics_overview_page.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/errors/failure.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/life_trend_metric_detail_page.h"
#include "features/analytics/ui/widgets/life_heatmap_chart.h"
#include "features/analytics/ui/widgets/life_insight_sections.h"
#include "features/analytics/ui/widgets/life_overview_panels.h"
#include "support/fake_clock.h"
#include "support/persian_text.h"

#include "../../../../core/shell_contracts/recording_navigator.h"
#include "scripted_analytics.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Gives expected dates in the calendar the months and years of the page follow: 1404/3/15 is 5
// June 2025.
DateTime overviewJalali(int year, int month, int day)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

// Makes count days from the date of from, and as many previous days ending just before it: five
// days from 14 June have 9 to 13 June as their previous ones. Day numbers may run past the end of
// a month or below 1, so this relies on DateTime::local() carrying them over.
LifeTrendOverview overviewWithDays(const DateTime &from, int count, int recommendations = 0)
{
    LifeTrendOverview overview;
    for (int i = 0; i < count; ++i) {
        LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(from.year(), from.month(), from.day() + i));
        // Every second day has task data, starting with the first: three of five.
        day.hasTaskData = i % 2 == 0;
        overview.days.append(day);
        overview.previousDays.append(
            LifeDailySnapshot::empty(DateTime::local(from.year(), from.month(), from.day() - count + i)));
    }
    // Ids r0, r1 and so on keep the recommendations distinct, so a test can offer more than the
    // page may show.
    for (int i = 0; i < recommendations; ++i)
        overview.recommendations.append(LifeRecommendation{.id = u"r"_s + QString::number(i), .title = u"t"_s});
    return overview;
}

// The state after a finished load. The summary is set although it is empty, so that the state
// holds both parts of the result; the report stays unset.
AnalyticsState readyState(const DateTime &from, const DateTime &to, LifeTrendOverview overview)
{
    AnalyticsState state;
    state.status = AnalyticsViewStatus::ready;
    state.from = from;
    state.to = to;
    state.basicSummary = BasicTrendSummary{};
    state.lifeOverview = std::move(overview);
    return state;
}

class AnalyticsOverviewPageTest : public ::testing::Test {
protected:
    // A Wednesday. The week begins on Saturday, so the running week is 14 June to today, five
    // days.
    void SetUp() override { clock->setNow(DateTime::local(2025, 6, 18, 10)); }

    // Building the page already sends a range, so a test that needs another day sets the clock
    // before calling this. Recommendations the page opens are collected in opened.
    std::unique_ptr<AnalyticsOverviewPage> makePage()
    {
        AnalyticsPageInputs inputs;
        inputs.context.navigation = navigation;
        inputs.onRecommendation = [this](const LifeRecommendation &r) { opened.append(r); };
        return std::make_unique<AnalyticsOverviewPage>(analytics, clock, inputs);
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::ScriptedAnalytics> analytics = std::make_shared<testing::ScriptedAnalytics>();
    std::shared_ptr<NavigatorKey> key = std::make_shared<NavigatorKey>();
    // Declared after key because its initialiser takes it.
    std::shared_ptr<NavigationService> navigation = std::make_shared<NavigationService>(key);
    QList<LifeRecommendation> opened;
};

TEST_F(AnalyticsOverviewPageTest, StartsWithTheWeekSoFarAndSendsItOnce)
{
    auto page = makePage();
    ASSERT_EQ(analytics->ranges().size(), 1u);
    EXPECT_EQ(analytics->ranges()[0].from, DateTime::local(2025, 6, 14));
    // The range ends today, not on the Friday that closes the week.
    EXPECT_EQ(analytics->ranges()[0].to, DateTime::local(2025, 6, 18));
    EXPECT_EQ(page->period(), TrendReportPeriod::weekly);
    // The next week lies wholly in the future, so there is nowhere to go.
    EXPECT_FALSE(page->selector()->nextButton()->isEnabled());
    EXPECT_TRUE(page->selector()->previousButton()->isEnabled());
    // The range is the title: one line.
    EXPECT_TRUE(page->selector()->rangeLine().isEmpty());
    EXPECT_EQ(page->selector()->title(), u"۱۴۰۴/۰۳/۲۴ تا ۱۴۰۴/۰۳/۲۸"_s);
}

TEST_F(AnalyticsOverviewPageTest, MonthBackAndForthAndTheChipAgain)
{
    // Mid-month, so that a month cut off at today, 1 to 15, differs from a whole one.
    clock->setNow(overviewJalali(1404, 3, 15));
    auto page = makePage();
    // The second chip stands for the month. Reporting true is a chip being chosen; reporting
    // false, further down, is the chosen chip being pressed again.
    page->selector()->chips()[1]->report(true);
    EXPECT_EQ(page->period(), TrendReportPeriod::monthly);
    EXPECT_EQ(page->to(), overviewJalali(1404, 3, 15));
    EXPECT_PERSIAN_EQ(page->selector()->title(), u"خرداد ۱۴۰۴"_s);
    EXPECT_EQ(page->selector()->rangeLine(), u"۱۴۰۴/۰۳/۰۱ تا ۱۴۰۴/۰۳/۱۵"_s);
    EXPECT_FALSE(page->selector()->nextButton()->isEnabled());

    page->selector()->previousButton()->click();
    // Moving back anchors on the first day of the month, not on the 15th carried over, and a past
    // month runs to its last day, here the 31st.
    EXPECT_EQ(page->anchor(), overviewJalali(1404, 2, 1));
    EXPECT_EQ(page->from(), overviewJalali(1404, 2, 1));
    EXPECT_EQ(page->to(), overviewJalali(1404, 2, 31));
    EXPECT_TRUE(page->selector()->nextButton()->isEnabled());

    page->movePeriod(1);
    // Back in the running month, the end is today again and not the last day.
    EXPECT_EQ(page->to(), overviewJalali(1404, 3, 15));
    EXPECT_FALSE(page->selector()->nextButton()->isEnabled());
    const std::size_t sent = analytics->ranges().size();
    // A step into the future has to be refused by movePeriod() itself, since this call does not
    // pass through the disabled button.
    page->movePeriod(1);
    EXPECT_EQ(analytics->ranges().size(), sent);

    page->movePeriod(-1);
    // The monthly chip is already chosen, and pressing it again leads back to today's month. The
    // range sent last has to follow, not just the anchor.
    page->selector()->chips()[1]->report(false);
    EXPECT_EQ(page->anchor(), overviewJalali(1404, 3, 15));
    EXPECT_EQ(analytics->ranges().back().to, overviewJalali(1404, 3, 15));
}

TEST_F(AnalyticsOverviewPageTest, PreviousStopsAtTheConvertersFirstFullYear)
{
    auto page = makePage();
    page->changePeriod(TrendReportPeriod::yearly);
    const PersianDate now = PersianDateConverter::fromGregorian(clock->now());
    // From 1404 this takes 423 steps and stops one year above the limit, so that the last
    // permitted step can be checked apart from the refused one.
    for (int year = now.year(); year > 981; --year)
        page->movePeriod(-1);
    EXPECT_EQ(page->from(), overviewJalali(981, 1, 1));
    EXPECT_TRUE(page->selector()->previousButton()->isEnabled());
    page->movePeriod(-1);
    EXPECT_EQ(page->from(), overviewJalali(980, 1, 1));
    // The button is off and, just below, the method refuses too: a further step sends nothing.
    EXPECT_FALSE(page->selector()->previousButton()->isEnabled());
    const std::size_t sent = analytics->ranges().size();
    page->movePeriod(-1);
    EXPECT_EQ(analytics->ranges().size(), sent);
}

TEST_F(AnalyticsOverviewPageTest, BodyForEachState)
{
    auto page = makePage();
    const DateTime from = page->from();
    const DateTime to = page->to();
    // The title matters for error bodies alone; the other cases leave it empty.
    struct Case {
        const char *name;
        AnalyticsState state;
        AnalyticsOverviewPage::Body body;
        QString title;
    };
    AnalyticsState loading;
    loading.status = AnalyticsViewStatus::loading;
    AnalyticsState failed;
    failed.status = AnalyticsViewStatus::failure;
    AnalyticsState failedWithMessage = failed;
    failedWithMessage.failure = UnknownFailure(u"خواندن داده‌ها انجام نشد."_s, u"x"_s);
    // The summary is there but the overview is not. The status then decides between waiting and an
    // error, and that error has a title of its own.
    AnalyticsState summaryOnly;
    summaryOnly.status = AnalyticsViewStatus::failure;
    summaryOnly.basicSummary = BasicTrendSummary{};
    AnalyticsState summaryLoading = summaryOnly;
    summaryLoading.status = AnalyticsViewStatus::loading;
    AnalyticsState ready = readyState(from, to, overviewWithDays(from, 5));
    const Case cases[] = {
        {"first load", loading, AnalyticsOverviewPage::Body::loading, {}},
        {"first load failed", failed, AnalyticsOverviewPage::Body::error, u"روند فعلاً باز نشد"_s},
        {"failed with a message", failedWithMessage, AnalyticsOverviewPage::Body::error, u"روند فعلاً باز نشد"_s},
        {"summary without overview, loading", summaryLoading, AnalyticsOverviewPage::Body::loading, {}},
        {"summary without overview, failed", summaryOnly, AnalyticsOverviewPage::Body::error,
         u"تحلیل پیشرفته فعلاً باز نشد"_s},
        {"ready", ready, AnalyticsOverviewPage::Body::overview, {}},
    };
    // One page receives the states in turn, so a body left over from the case before shows up as a
    // mismatch.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        analytics->publish(c.state);
        EXPECT_EQ(page->body(), c.body);
        if (c.body == AnalyticsOverviewPage::Body::error) {
            EXPECT_PERSIAN_EQ(page->errorTitle(), c.title);
        }
    }
    analytics->publish(failed);
    // This failed state carries no failure, so the page has to supply a text of its own. With a
    // failure, its message is shown as it stands.
    EXPECT_PERSIAN_EQ(page->errorMessage(), u"یک خطای موقت رخ داد. دوباره تلاش کن."_s);
    analytics->publish(failedWithMessage);
    EXPECT_PERSIAN_EQ(page->errorMessage(), u"خواندن داده‌ها انجام نشد."_s);

    // A failed reload keeps the sections on screen.
    analytics->publish(ready);
    // A copy of the ready state with its overview still in it: data that is held outranks the
    // failed status when the body is chosen.
    AnalyticsState reloadFailed = ready;
    reloadFailed.status = AnalyticsViewStatus::failure;
    reloadFailed.failure = UnknownFailure(u"e"_s, u"x"_s);
    analytics->publish(reloadFailed);
    EXPECT_EQ(page->body(), AnalyticsOverviewPage::Body::overview);
}

TEST_F(AnalyticsOverviewPageTest, RetryAndRefreshAskTheMachineToReload)
{
    auto page = makePage();
    AnalyticsState failed;
    failed.status = AnalyticsViewStatus::failure;
    analytics->publish(failed);
    // Takes the first button found inside the error view, so another button placed ahead of it
    // would be clicked instead.
    auto *retry = page->errorView()->findChild<QAbstractButton *>();
    ASSERT_NE(retry, nullptr);
    retry->click();
    page->findChild<AppIconButton *>(u"analytics-refresh"_s)->click();
    // One from the retry button and one from the refresh icon; the range sent on construction is
    // another kind of event.
    EXPECT_EQ(analytics->count(2), 2); // AnalyticsRefreshRequested
}

TEST_F(AnalyticsOverviewPageTest, RecommendationOnlyWhileTodayIsInRangeAndAtMostOne)
{
    auto page = makePage();
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5, 3)));
    // Asks isHidden() because the page is never shown here: isVisible() would be false for its
    // children whatever the page decided.
    EXPECT_FALSE(page->recommendationSection()->isHidden());
    // Three recommendations were given and one card is made.
    EXPECT_EQ(page->recommendationSection()->cards().size(), 1);

    page->movePeriod(-1);
    // The week before has seven full days and the same three recommendations, so what hides the
    // section is that today is not in the range.
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 7, 3)));
    EXPECT_TRUE(page->recommendationSection()->isHidden());

    page->movePeriod(1);
    // Today is in range again but there is nothing to recommend, so the section hides instead of
    // standing empty.
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5, 0)));
    EXPECT_TRUE(page->recommendationSection()->isHidden());
}

TEST_F(AnalyticsOverviewPageTest, HeatMapOutsideTheWeekAndSectionsKeepTheirPeriodWhileLoading)
{
    auto page = makePage();
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5)));
    EXPECT_TRUE(page->heatmap()->isHidden());

    // The last state published, still holding the week's overview after the page has moved on to
    // the month.
    const AnalyticsState weekly = analytics->current;
    page->changePeriod(TrendReportPeriod::monthly);
    AnalyticsState loading = weekly;
    loading.status = AnalyticsViewStatus::loading;
    analytics->publish(loading);
    // Still the week's data: no heat map of a week as if it were a month.
    EXPECT_TRUE(page->heatmap()->isHidden());
    // The ready state for the month's own range is what brings the heat map out, not the change of
    // period.
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 18)));
    EXPECT_FALSE(page->heatmap()->isHidden());
}

TEST_F(AnalyticsOverviewPageTest, EqualContentsDoNotRefillTheSections)
{
    auto page = makePage();
    const AnalyticsState ready = readyState(page->from(), page->to(), overviewWithDays(page->from(), 5));
    analytics->publish(ready);
    // Read after the first publish, so fills made while the page was built or first filled do not
    // matter. The equal state that follows must add none.
    const int fills = page->sectionFills();
    analytics->publish(ready);
    EXPECT_EQ(page->sectionFills(), fills);
}

TEST_F(AnalyticsOverviewPageTest, SideBySideFrom1080)
{
    auto page = makePage();
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5)));
    // Checks both sides of the limit: 1080 is already wide and 1079 is not.
    for (const auto &[width, wide] : {std::pair{1080, true}, std::pair{1079, false}}) {
        SCOPED_TRACE(width);
        page->resize(width, 900);
        page->show();
        // Resizing and showing only queue the layout work, so the positions below would be stale
        // without this.
        QApplication::processEvents();
        EXPECT_EQ(page->isWide(), wide);
        // Measured in the page's coordinates, because y() counts from a widget's own parent and
        // the two need not share one. Equal tops mean side by side, different tops mean stacked.
        const int changesY = page->changesPanel()->mapTo(page.get(), QPoint()).y();
        const int patternsY = page->patternSection()->mapTo(page.get(), QPoint()).y();
        EXPECT_EQ(changesY == patternsY, wide);
    }
}

TEST_F(AnalyticsOverviewPageTest, ShownAgainSendsItsOwnRangeAfterAnotherPageChoseTheYear)
{
    auto page = makePage();
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5)));
    const analytics_period::ReportRange year =
        analytics_period::fullRangeFor(TrendReportPeriod::yearly, clock->now(), clock->now());
    // Plays the part of another page that loaded the year into the same machine. Receiving it must
    // not make this page send anything by itself; the count taken next is the base for that.
    analytics->publish(readyState(year.start, year.end, overviewWithDays(year.start, 90)));
    const std::size_t sent = analytics->ranges().size();
    page->setActive(true);
    // Coming back to the page sends exactly one range, its own week, because the machine holds the
    // year.
    ASSERT_EQ(analytics->ranges().size(), sent + 1);
    EXPECT_EQ(analytics->ranges().back().from, page->from());
    EXPECT_EQ(analytics->ranges().back().to, page->to());
    // Its own range already held: nothing more.
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5)));
    // The machine now holds the page's range, so becoming active again costs no reload.
    page->setActive(true);
    EXPECT_EQ(analytics->ranges().size(), sent + 1);
}

TEST_F(AnalyticsOverviewPageTest, ANewDayMovesARangeThatHeldToday)
{
    auto page = makePage();
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5)));
    clock->setNow(DateTime::local(2025, 6, 21, 9)); // the next Saturday
    page->setActive(true);
    // Saturday opens a new week, so the range is that single day, from and to alike.
    EXPECT_EQ(page->from(), DateTime::local(2025, 6, 21));
    EXPECT_EQ(analytics->ranges().back().to, DateTime::local(2025, 6, 21));

    // A past range stays where it was.
    page->movePeriod(-1);
    const DateTime from = page->from();
    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 7)));
    // Another new day, but the shown week, 14 to 20 June, did not hold the day before. Moving it
    // would take the reader away from a week chosen on purpose.
    clock->setNow(DateTime::local(2025, 6, 22, 9));
    page->setActive(true);
    EXPECT_EQ(page->from(), from);
    EXPECT_TRUE(page->selector()->nextButton()->isEnabled());
}

TEST_F(AnalyticsOverviewPageTest, OpensAMetricOverTheHeldOverviewAndAConnectionAsARecommendation)
{
    testing::RecordingNavigator navigator;
    key->attach(&navigator);
    auto page = makePage();
    // No overview is held yet, so there is nothing to detail and nothing is pushed.
    page->openMetric(LifeTrendMetric::steps);
    EXPECT_TRUE(navigator.calls.empty());

    analytics->publish(readyState(page->from(), page->to(), overviewWithDays(page->from(), 5)));
    page->openMetric(LifeTrendMetric::tasks);
    ASSERT_EQ(navigator.calls.size(), 1u);
    // The recorder gives back a general page; a null cast would mean that some other page was
    // opened.
    auto *detail = qobject_cast<LifeTrendMetricDetailPage *>(navigator.topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->detail().metric, LifeTrendMetric::tasks);
    navigator.pop({});

    // A connection goes out through the same callback as a recommendation: its id gets the prefix
    // connection-, its label goes into the action text, its summary becomes the body, and the
    // target is kept.
    page->openConnection(LifeFeatureConnection{
        .id = u"water"_s, .label = u"آب"_s, .target = LifeRecommendationTarget::water, .summary = u"۳ روز"_s});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].id, u"connection-water"_s);
    EXPECT_EQ(opened[0].actionLabel, u"بازکردن آب"_s);
    EXPECT_EQ(opened[0].target, LifeRecommendationTarget::water);
    EXPECT_EQ(opened[0].body, u"۳ روز"_s);
    // The navigator is a local while the key belongs to the fixture and outlives it, so the key
    // has to let go here.
    key->detach(&navigator);
}

} // namespace
} // namespace vevuvi
