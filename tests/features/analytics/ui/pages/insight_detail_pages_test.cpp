// The metric detail, the productivity report and the correlation pages over a scripted machine:
// the thin-data notice, the value units, the annual report's months, the day cards built as
// they are reached, the report's own first load and the correlation grid by width.
#include "features/analytics/ui/pages/correlation_details_page.h"
#include "features/analytics/ui/pages/life_trend_metric_detail_page.h"
#include "features/analytics/ui/pages/productivity_report_page.h"
#include "features/analytics/ui/widgets/correlation_chart.h"
#include "features/analytics/ui/widgets/productivity_chart.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/typography/app_text.h"
#include "support/persian_text.h"
#include "support/pill_window.h"

#include "scripted_analytics.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Gives the Gregorian DateTime of a Jalali date, which is what reports store, so the cases below
// can state Persian month borders directly.
DateTime detailJalali(int year, int month, int day)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

TEST(LifeTrendMetricDetailPage, ThinDataNotice)
{
    using Banner = LifeTrendMetricDetailPage::Banner;
    struct Case {
        int days;
        int total;
        int previous;
        // No title means that no banner may appear at all.
        std::optional<QString> title;
        // Matched as a substring, so the rest of the body's wording is free to change.
        QString bodyPart;
    };
    // A single recorded day has its own notice, ahead of the coverage one, although 1 of 7 is also
    // thin. Coverage is rounded: 2 of 7 is 28.6, shown as 29, and 2 of 6 shows 33, while 3 of 7,
    // about 43 percent, raises no notice. With no recorded day the body depends on whether the
    // previous range had some. A total of zero days gives no banner, so no share is worked out
    // from it.
    const Case cases[] = {
        {1, 7, 0, u"برای شکل‌گیری روند به ثبت بیشتری نیاز است"_s,
         u"یک ثبت واقعی وجود دارد."_s},
        {2, 7, 0, u"پوشش داده این بازه کم است"_s, u"فقط ۲۹٪ از روز‌های این بازه"_s},
        {3, 7, 0, std::nullopt, {}},
        {2, 6, 0, u"پوشش داده این بازه کم است"_s, u"فقط ۳۳٪"_s},
        {0, 7, 4, u"این بازه هنوز ثبت واقعی ندارد"_s,
         u"برای آب در بازه فعلی داده‌ای ثبت نشده، اما بازه قبل ۴ روز"_s},
        {0, 7, 0, u"این بازه هنوز ثبت واقعی ندارد"_s, u"برای آب در این بازه و بازه قبل داده کافی وجود ندارد."_s},
        {2, 0, 0, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.days << " of " << c.total);
        const std::optional<Banner> banner =
            LifeTrendMetricDetailPage::bannerFor(LifeTrendMetric::water, c.days, c.total, c.previous);
        // This must stop the test on a mismatch, because the title of the case is dereferenced
        // below whenever a banner exists.
        ASSERT_EQ(banner.has_value(), c.title.has_value());
        if (banner) {
            EXPECT_PERSIAN_EQ(banner->title, *c.title);
            EXPECT_TRUE(banner->body.contains(c.bodyPart)) << banner->body.toStdString();
        }
    }
}

TEST(LifeTrendMetricDetailPage, ValuesInTheirUnits)
{
    struct Case {
        LifeTrendMetric metric;
        double value;
        QString label;
    };
    // The water unit is picked before rounding: 999.6 stays in millilitres and reads 1000 there,
    // while 1500 becomes 1.5 litres. Sleep comes in minutes, so 450 reads 7.5 hours. Halves round
    // up: 2.5 tasks read 3 and a mood of 3.25 reads 3.3. The Latin units sit between U+2066 and
    // U+2069, a left-to-right isolate that keeps number and unit in order inside Persian text.
    const Case cases[] = {
        {LifeTrendMetric::water, 950, u"۹۵۰ میلی‌لیتر"_s},
        {LifeTrendMetric::water, 999.6, u"۱۰۰۰ میلی‌لیتر"_s},
        {LifeTrendMetric::water, 1500, u"۱٫۵ لیتر"_s},
        {LifeTrendMetric::sleep, 450, u"۷٫۵ ساعت"_s},
        {LifeTrendMetric::tasks, 2.5, u"۳ کار"_s},
        {LifeTrendMetric::mood, 3.25, u"۳٫۳"_s},
        {LifeTrendMetric::weight, 70, u"\u2066۷۰٫۰ kg\u2069"_s},
        {LifeTrendMetric::nutrition, 1849.5, u"\u2066۱۸۵۰ kcal\u2069"_s},
    };
    for (const Case &c : cases)
        EXPECT_PERSIAN_EQ(LifeTrendMetricDetailPage::valueLabel(c.metric, c.value), c.label);
    // The width of 900 itself already belongs to the four-column layout.
    EXPECT_EQ(LifeTrendMetricDetailPage::statColumnsFor(900), 4);
    EXPECT_EQ(LifeTrendMetricDetailPage::statColumnsFor(899), 2);
    EXPECT_EQ(LifeTrendMetricDetailPage::statColumnsFor(339), 1);
}

// Builds two adjoining weeks, 7 to 13 June and 14 to 20 June 2025, where the first days of each
// carry task data up to the given count. A current day with data has 1 of 2 tasks done and a
// previous one 2 of 2, so the two ranges differ in value as well as in coverage. Counts above 7
// act like 7.
LifeTrendOverview detailOverview(int currentWithTasks, int previousWithTasks)
{
    LifeTrendOverview overview;
    for (int i = 0; i < 7; ++i) {
        LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 6, 14 + i));
        day.hasTaskData = i < currentWithTasks;
        day.tasksPlanned = day.hasTaskData ? 2 : 0;
        day.tasksCompleted = day.hasTaskData ? 1 : 0;
        overview.days.append(day);
        LifeDailySnapshot before = LifeDailySnapshot::empty(DateTime::local(2025, 6, 7 + i));
        before.hasTaskData = i < previousWithTasks;
        before.tasksPlanned = before.hasTaskData ? 2 : 0;
        before.tasksCompleted = before.hasTaskData ? 2 : 0;
        overview.previousDays.append(before);
    }
    return overview;
}

TEST(LifeTrendMetricDetailPage, HeadlineMutedWithoutDataAndARefreshUpdatesTheOpenPage)
{
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    LifeTrendMetricDetailPage page(analytics, LifeTrendMetric::tasks, detailOverview(0, 4), TrendReportPeriod::weekly,
                                   u"1404/03/24 تا 1404/03/30"_s);
    EXPECT_TRUE(page.headlineMuted());
    ASSERT_TRUE(page.banner());
    EXPECT_TRUE(page.banner()->body.contains(u"بازه قبل ۴ روز"_s));
    // With no recorded day in the current range, each stat shown must be muted, not just the
    // headline.
    EXPECT_EQ(page.mutedStats().size(), page.statValues().size());

    // The count is taken after construction and compared by difference, so the test doesn't depend
    // on how many builds the constructor makes.
    const int builds = page.builds();
    AnalyticsState state;
    state.status = AnalyticsViewStatus::ready;
    // One day of seven now has data, which both unmutes the headline and moves the banner to its
    // single-record wording.
    state.lifeOverview = detailOverview(1, 4);
    analytics->publish(state);
    EXPECT_EQ(page.builds(), builds + 1);
    EXPECT_FALSE(page.headlineMuted());
    EXPECT_PERSIAN_EQ(page.banner()->title,
                      u"برای شکل‌گیری روند به ثبت بیشتری نیاز است"_s);
    // The same overview again, or none: nothing built.
    analytics->publish(state);
    state.lifeOverview.reset();
    analytics->publish(state);
    EXPECT_EQ(page.builds(), builds + 1);
    // A state without an overview leaves the last one on the page; the detail still counts the one
    // day published before.
    EXPECT_EQ(page.detail().daysWithData, 1);
}

TEST(LifeTrendMetricDetailPage, AFigureReadsLeftToRightAndAFigureInWordsKeepsThePagesDirection)
{
    LifeTrendOverview overview = detailOverview(3, 0);
    // The overview comes with task data only, so the same three days get sleep as well; otherwise
    // the sleep page would have no value to put in words.
    for (int i = 0; i < 3; ++i)
        overview.days[i].sleepMinutes = 450;
    // The host gives its right-to-left direction to both pages, which set none when created, and
    // deletes them as their parent at the end of the test.
    QWidget host;
    host.setLayoutDirection(Qt::RightToLeft);
    // The page is built without a machine here; the overview passed in is all it needs to show its
    // figures.
    auto *tasks = new LifeTrendMetricDetailPage(nullptr, LifeTrendMetric::tasks, overview, TrendReportPeriod::weekly,
                                                u"t"_s, &host);
    auto *sleep = new LifeTrendMetricDetailPage(nullptr, LifeTrendMetric::sleep, overview, TrendReportPeriod::weekly,
                                                u"t"_s, &host);
    // The text's own direction is settled first: the tasks headline must hold no right-to-left
    // wording and the sleep headline must. Without that the label directions checked after it
    // would prove nothing.
    ASSERT_FALSE(tasks->headlineText().isRightToLeft()) << tasks->headlineText().toStdString();
    EXPECT_EQ(tasks->headlineDirection(), Qt::LeftToRight);
    ASSERT_TRUE(sleep->headlineText().isRightToLeft()) << sleep->headlineText().toStdString();
    EXPECT_EQ(sleep->headlineDirection(), Qt::RightToLeft);
}

// The score is set by hand and not worked out from the counts, so a day can have a score with no
// activity at all. The annual rows rely on that.
DailyMetric reportDay(const DateTime &day, int tasks, int habits, int focus, double score)
{
    DailyMetric metric = DailyMetric::emptyOn(day);
    metric.tasksCompleted = tasks;
    metric.habitCompletions = habits;
    metric.focusMinutes = focus;
    metric.productivityScore = score;
    return metric;
}

// The range is independent of the metrics: days without a metric are simply missing from the list,
// and an empty list gives a report with nothing recorded.
ProductivityReport reportOf(const DateTime &from, const DateTime &to, QList<DailyMetric> metrics = {})
{
    ProductivityReport report;
    report.from = from;
    report.to = to;
    report.metrics = std::move(metrics);
    return report;
}

TEST(ProductivityReportPage, AnnualOnlyFromTheFirstOfFarvardin)
{
    struct Case {
        const char *name;
        DateTime from;
        DateTime to;
        bool annual;
    };
    // An annual report starts on 1 Farvardin, ends in the same Jalali year and reaches at least
    // the second month. The border lies between 31 Farvardin, still a daily report, and 1
    // Ordibehesht.
    const Case cases[] = {
        {"to 15 Esfand", detailJalali(1403, 1, 1), detailJalali(1403, 12, 15), true},
        {"to 20 Farvardin", detailJalali(1403, 1, 1), detailJalali(1403, 1, 20), false},
        {"to 31 Farvardin", detailJalali(1403, 1, 1), detailJalali(1403, 1, 31), false},
        {"to 1 Ordibehesht", detailJalali(1403, 1, 1), detailJalali(1403, 2, 1), true},
        {"from 2 Farvardin", detailJalali(1403, 1, 2), detailJalali(1403, 12, 29), false},
        {"across years", detailJalali(1403, 1, 1), detailJalali(1404, 1, 5), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProductivityReportPage::isPersianAnnualReport(reportOf(c.from, c.to)), c.annual);
    }
}

TEST(ProductivityReportPage, TwelveMonthRowsWithEmptyMonthsKept)
{
    const ProductivityReport report =
        reportOf(detailJalali(1403, 1, 1), detailJalali(1403, 12, 15),
                 {reportDay(detailJalali(1403, 2, 3), 2, 1, 30, 60), reportDay(detailJalali(1403, 2, 9), 0, 0, 0, 20),
                  reportDay(detailJalali(1403, 7, 1), 0, 3, 0, 40)});
    const QList<MonthlyReportRow> rows = ProductivityReportPage::annualRows(report);
    // All twelve months get a row, although only two have metrics and the range stops in the
    // middle of Esfand. A row's index is the month number less one.
    ASSERT_EQ(rows.size(), 12);
    EXPECT_PERSIAN_EQ(rows[0].monthName, u"فروردین"_s);
    EXPECT_EQ(rows[0].activeDays, 0);
    // Two days fall in Ordibehesht, with scores 60 and 20. Counts are summed to 2 tasks, 1 habit
    // and 30 minutes, and the score is averaged to 40. The second day has a score but no activity,
    // so just one day counts as active.
    EXPECT_EQ(rows[1], (MonthlyReportRow{u"اردیبهشت"_s, 2, 1, 30, 40.0, 1}));
    // Only habit completions still make an active day.
    EXPECT_EQ(rows[6].activeDays, 1);

    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    // The state is set before the page is created, because the page takes its first content from
    // the current state and nothing is published afterwards.
    analytics->current.status = AnalyticsViewStatus::ready;
    analytics->current.report = report;
    ProductivityReportPage page(analytics);
    EXPECT_TRUE(page.isAnnual());
    EXPECT_PERSIAN_EQ(page.sectionTitle(), u"گزارش ماه‌به‌ماه"_s);
    EXPECT_EQ(page.rowCount(), 12);
    EXPECT_PERSIAN_EQ(ProductivityReportPage::activeBadge(0), u"۰ • هنوز ثبت نشده"_s);
}

TEST(ProductivityReportPage, DailyCardsNewestFirstBuiltAsTheyAreReached)
{
    QList<DailyMetric> days;
    // Day numbers run on past January and carry over, so the sixtieth day is 1 March, the end of
    // the report's range.
    for (int i = 0; i < 60; ++i)
        days.append(reportDay(DateTime::local(2025, 1, 1 + i), 1, 0, 0, 10));
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    analytics->current.status = AnalyticsViewStatus::ready;
    analytics->current.report = reportOf(DateTime::local(2025, 1, 1), DateTime::local(2025, 3, 1), days);
    ProductivityReportPage page(analytics);
    // The cards are built by what the viewport reaches, so the page needs a real size, has to be
    // shown and must have its events run before the built count means anything.
    page.resize(390, 700);
    page.show();
    QApplication::processEvents();
    EXPECT_FALSE(page.isAnnual());
    EXPECT_PERSIAN_EQ(page.sectionTitle(), u"جزئیات روزانه"_s);
    // This counts the rows the list knows of, while the built count below covers those that
    // already have a widget. At a height of 700 some of the sixty must exist, but not all.
    ASSERT_EQ(page.rowCount(), 60);
    EXPECT_GT(page.rows()->builtCount(), 0);
    EXPECT_LT(page.rows()->builtCount(), 60);
}

TEST(ProductivityReportPage, DayCardsShowEveryFigureInPersianDigits)
{
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    analytics->current.status = AnalyticsViewStatus::ready;
    analytics->current.report = reportOf(DateTime::local(2025, 6, 15), DateTime::local(2025, 6, 15),
                                         {reportDay(DateTime::local(2025, 6, 15), 2, 1, 30, 47)});
    ProductivityReportPage page(analytics);
    page.resize(390, 700);
    page.show();
    QApplication::processEvents();
    // The card is found by its object name, and it exists only after the page was shown and laid
    // out.
    QWidget *card = page.findChild<QWidget *>(u"report-day"_s);
    ASSERT_NE(card, nullptr);
    QStringList texts;
    for (const AppText *text : card->findChildren<AppText *>())
        texts << text->text();
    // 15 June 2025 is 25 Khordad 1404, and the card must show the Persian date.
    EXPECT_TRUE(texts.contains(u"۱۴۰۴/۰۳/۲۵"_s)) << texts.join(u" | "_s).toStdString();
    // One ASCII digit in any text of the card fails the test, which covers the counts, the minutes
    // and the score without naming their labels.
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QRegularExpression(u"[0-9]"_s))) << text.toStdString();
}

TEST(ProductivityReportPage, EmptyRangeAndFigures)
{
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    analytics->current.status = AnalyticsViewStatus::ready;
    // The report is there but has no metrics, so the page must show its empty wording rather than
    // a spinner or an unavailable body.
    ProductivityReport report = reportOf(DateTime::local(2025, 5, 1), DateTime::local(2025, 5, 30));
    report.taskCompletionRate = 0.666;
    analytics->current.report = report;
    ProductivityReportPage page(analytics);
    EXPECT_PERSIAN_EQ(page.badgeText(), u"۰ • هنوز ثبت نشده"_s);
    EXPECT_PERSIAN_EQ(page.emptyText(), u"در این بازه هنوز فعالیتی ثبت نشده است."_s);
    EXPECT_EQ(page.rowCount(), 0);
    EXPECT_PERSIAN_EQ(page.chart()->caption(), u"خط پایه صفر • هنوز فعالیتی ثبت نشده"_s);
    // The rate is a fraction: 0.666 is shown as 67 percent, rounded and not cut off.
    EXPECT_EQ(ProductivityReportPage::summaryValues(report)[3], u"۶۷٪"_s);
}

TEST(InsightReportPages, StartAThirtyDayLoadOnlyWhileNothingWasLoaded)
{
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    {
        // Both pages live in their own scope, so they are gone before the failed state is
        // published and can't add events to the second half of the test.
        ProductivityReportPage report(analytics);
        CorrelationDetailsPage correlations(analytics);
        EXPECT_EQ(report.body(), ProductivityReportPage::Body::spinner);
        EXPECT_EQ(correlations.body(), CorrelationDetailsPage::Body::spinner);
        QApplication::processEvents();
    }
    // The events are counted after the event loop has run, so a load queued by a constructor is
    // included. Each page asks for its own.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(std::get<AnalyticsStarted>(analytics->events[0]).days, 30);

    analytics->events.clear();
    AnalyticsState failed;
    failed.status = AnalyticsViewStatus::failure;
    analytics->publish(failed);
    ProductivityReportPage report(analytics);
    CorrelationDetailsPage correlations(analytics);
    // The loop has to run here too, or a queued load would go unnoticed and the check for no
    // events would pass too early. A failure counts as an earlier load, so opening a page doesn't
    // retry it.
    QApplication::processEvents();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(report.body(), ProductivityReportPage::Body::unavailable);
    EXPECT_EQ(correlations.body(), CorrelationDetailsPage::Body::empty);
}

// The y values grow by 10 for each step of x, a straight line, hence the coefficient 1. A flat
// result keeps x at 3.0 on each day, so no correlation can be worked out, and it carries 0. The
// coefficient is set here and not computed from the points.
CorrelationResult correlationOver(int days, bool flat)
{
    CorrelationResult result{
        .id = u"mood-performance"_s, .title = u"حال و عملکرد"_s, .xLabel = u"حال"_s, .yLabel = u"عملکرد"_s};
    result.sampleSize = days;
    for (int i = 0; i < days; ++i)
        result.points.append({flat ? 3.0 : double(i), double(i * 10)});
    result.coefficient = flat ? 0.0 : 1.0;
    return result;
}

TEST(CorrelationDetailsPage, OneColumnBelow920AndShortPlotsWithoutACoefficient)
{
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    analytics->current.status = AnalyticsViewStatus::ready;
    ProductivityReport report = reportOf(DateTime::local(2025, 5, 1), DateTime::local(2025, 5, 30));
    // The first chart is usable, the second has too few days, and the third has enough days but an
    // x that never changes. The checks below refer to them by this order.
    report.correlations = {correlationOver(6, false), correlationOver(2, false), correlationOver(5, true)};
    analytics->current.report = report;
    CorrelationDetailsPage page(analytics);
    page.resize(1000, 800);
    page.show();
    QApplication::processEvents();
    // The columns follow the width the body is given, inside the page's frame.
    auto *body = page.findChild<QStackedWidget *>();
    ASSERT_NE(body, nullptr);
    // What the page takes around its body is added to each wanted width, so that the body, not the
    // page, gets exactly 919 or 920. The assertion in the loop confirms it.
    const int frame = page.width() - body->width();
    // Each tuple holds the body's width, the expected columns and the expected plot height. Going
    // to two columns makes the plot lower, from 190 to 170.
    for (const auto &[width, columns, plot] : {std::tuple{919, 1, 190}, std::tuple{920, 2, 170}}) {
        SCOPED_TRACE(width);
        page.resize(width + frame, 800);
        QApplication::processEvents();
        ASSERT_EQ(body->width(), width);
        EXPECT_EQ(page.columns(), columns);
        ASSERT_EQ(page.charts().size(), 3);
        EXPECT_EQ(page.charts()[0]->plotHeight(), plot);
    }
    // Wide cells are 1.65 times as wide as high (a narrower one as high as its card needs).
    page.resize(1240 + frame, 800);
    QApplication::processEvents();
    // The ratio belongs to the whole card, so the search climbs from the chart to its nearest
    // AppCard and ends with null if there is none.
    QWidget *cell = page.charts()[0]->parentWidget();
    while (cell && !qobject_cast<AppCard *>(cell))
        cell = cell->parentWidget();
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(double(cell->width()) / cell->height(), 1.65, 0.05);
    // This result carries a coefficient of 1.0, yet with only two days the badge must show a dash,
    // and the plot takes the unusable height.
    CorrelationChart *two = page.charts()[1];
    EXPECT_EQ(two->badgeText(), u"r = —"_s);
    EXPECT_EQ(two->plotHeight(), CorrelationChart::unusableHeight);
    EXPECT_PERSIAN_EQ(
        two->note(),
        u"با ثبت چند روز بیشتر، این نمودار به‌تدریج شکل می‌گیرد."_s);
    // Five days would be enough, but the x never varies. The stored 0 must not be shown as if it
    // were a measured lack of correlation.
    CorrelationChart *flat = page.charts()[2];
    EXPECT_EQ(flat->badgeText(), u"r = —"_s);
    EXPECT_PERSIAN_EQ(
        flat->note(),
        u"برای شکل‌گیری همبستگی، هر دو شاخص باید تغییر داشته باشند."_s);
    EXPECT_TRUE(page.charts()[0]->note().isEmpty());

    // The local report is separate from the one in the machine's state, so it has to be assigned
    // and published again before the page can react. The status stays ready; the empty list alone
    // turns the body to empty.
    report.correlations.clear();
    analytics->current.report = report;
    analytics->publish(analytics->current);
    EXPECT_EQ(page.body(), CorrelationDetailsPage::Body::empty);
}

TEST(InsightPages, ScrolledToTheEnd_TheLastRowIsClearOfTheStatusPill)
{
    QList<DailyMetric> days;
    for (int i = 0; i < 30; ++i)
        days.append(reportDay(DateTime::local(2025, 5, 1 + i), 1, 0, 0, 10));
    ProductivityReport report = reportOf(DateTime::local(2025, 5, 1), DateTime::local(2025, 5, 30), days);
    // The six results span 6 to 11 days and all vary, so each chart is drawn as usable and the
    // grid gets long enough to scroll.
    for (int i = 0; i < 6; ++i)
        report.correlations.append(correlationOver(6 + i, false));
    auto analytics = std::make_shared<testing::ScriptedAnalytics>();
    analytics->current.status = AnalyticsViewStatus::ready;
    analytics->current.report = report;
    struct Case {
        const char *name;
        // Pages are made by a function so that each one is created inside its own turn of the
        // loop, after the window that will hold it.
        std::function<QWidget *()> make;
    };
    const Case cases[] = {
        {"productivity report", [&] { return new ProductivityReportPage(analytics); }},
        {"correlations", [&] { return new CorrelationDetailsPage(analytics); }},
        {"metric detail",
         [&] {
             return new LifeTrendMetricDetailPage(analytics, LifeTrendMetric::tasks, detailOverview(7, 7),
                                                  TrendReportPeriod::weekly, u"1404/03/24 تا 1404/03/30"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing::PillWindow shown(1400, 900);
        QWidget *page = c.make();
        shown.host->setContent(page);
        // Several passes are run because laying out the page and building its rows can queue
        // further events.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        // The page's own scroll: the tallest one shown.
        QScrollArea *scroll = nullptr;
        // The search also finds scroll areas nested in the page, so hidden ones are skipped and
        // the greatest height decides.
        for (QScrollArea *area : page->findChildren<QScrollArea *>())
            if (area->isVisible() && (!scroll || area->height() > scroll->height()))
                scroll = area;
        ASSERT_NE(scroll, nullptr);
        // A page that fits the window has no end to scroll to, so the overlap check would say
        // nothing about the last row. The pill must be visible for the same reason.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // Zero or less means that the content, scrolled to its end, stops at or above the pill.
        EXPECT_LE(shown.contentOverlapAtEnd(scroll), 0);
    }
}

} // namespace
} // namespace vevuvi
