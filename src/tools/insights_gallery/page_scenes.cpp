/*
 * Builds whole insight pages for pictures, each over a state prepared in advance rather than one
 * loaded by a real source. The helpers fill an AnalyticsState from the caller's days or from
 * arithmetic on a day index, wrap it in a StillAnalytics and hand that to a new page. Because the
 * source drops every event, a page can change its own controls but not its data, so the state has
 * to fit the page before the page is created. The scene list holds builders only, and nothing is
 * constructed until a caller runs one.
 */
#include "tools/insights_gallery/page_scenes.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/failure.h"
#include "core/shared/clock_service.h"
#include "features/analytics/ui/pages/analytics_overview_page.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/analytics_view_source.h"
#include "features/analytics/ui/pages/correlation_details_page.h"
#include "features/analytics/ui/pages/life_trend_metric_detail_page.h"
#include "features/analytics/ui/pages/productivity_report_page.h"

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi::insights_gallery {
namespace {

// The gallery's day, at noon.
class GalleryClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::local(2025, 6, 15, 12); }
    // Derived from now(), so the two readings cannot drift apart when the day is changed.
    DateTime utcNow() const override { return now().toUtc(); }
};

// A machine that holds one state and ignores what it is sent.
class StillAnalytics final : public AnalyticsViewSource {
public:
    explicit StillAnalytics(AnalyticsState state) : _state(std::move(state)) {}
    const AnalyticsState &state() const override { return _state; }
    // Dropping the event keeps the state fixed, so a page that asks for a reload still shows what
    // the scene prepared.
    void add(AnalyticsBlocEvent) override {}

private:
    AnalyticsState _state;
};

// Keeps the page's machine alive as long as the page.
template <typename Page, typename... Args>
QWidget *pageOver(AnalyticsState state, Args &&...args)
{
    // The state is moved into the source, and the page receives shared ownership of it, because
    // the local pointer ends with this function.
    auto source = std::make_shared<StillAnalytics>(std::move(state));
    auto *page = new Page(source, std::forward<Args>(args)...);
    return page;
}

// Counts both end days. From 1 June to 7 June at the same hour is 144 hours, 144 / 24 = 6, plus
// one gives 7. Part days are cut off before the one is added.
int daysIn(const analytics_period::ReportRange &range)
{
    return int(std::chrono::duration_cast<std::chrono::hours>(range.end.difference(range.start)).count() / 24) + 1;
}

LifeTrendOverview overviewOf(const PageData &data, int count)
{
    LifeTrendOverview overview;
    // Fetches twice the span in one call and splits it, which relies on the provider returning the
    // oldest day first. For a count of 7 it asks for 14 days: indexes 0 to 6 become the previous
    // span and 7 to 13 the current one. A provider that returns no more than `count` days leaves
    // the current span empty.
    const QList<LifeDailySnapshot> all = data.days(2 * count);
    overview.previousDays = all.mid(0, count);
    overview.days = all.mid(count);
    // These texts are fixed and not computed from the days, so the 12 percent stays the same
    // whatever data is supplied.
    overview.signals = {{.id = u"steps"_s,
                         .title = u"قدم‌ها بیشتر شد"_s,
                         .body = u"میانگین قدم روزانه ۱۲ درصد بالاتر از بازه قبل است."_s,
                         .kind = LifeTrendSignalKind::increase},
                        {.id = u"sleep"_s,
                         .title = u"خواب کمتر"_s,
                         .body = u"میانگین خواب نیم ساعت کمتر شده است."_s,
                         .kind = LifeTrendSignalKind::decrease}};
    overview.recommendations = {
        {.id = u"focus"_s,
         .title = u"یک جلسه تمرکز کوتاه"_s,
         .body =
             u"امروز هنوز تمرکزی ثبت نشده؛ یک جلسه ۲۵ دقیقه‌ای کافی است."_s,
         .tone = LifeRecommendationTone::smallAction,
         .actionLabel = u"شروع تمرکز"_s,
         .target = LifeRecommendationTarget::focus}};
    overview.learnings = {{.id = u"water"_s, .title = u"آب و خلق"_s, .dayCount = 5}};
    overview.personalization = data.profile;
    return overview;
}

QWidget *overviewScene(const PageData &data, TrendReportPeriod period)
{
    const auto clock = std::make_shared<GalleryClock>();
    // One range feeds the state's bounds and the number of days requested, so the data always
    // covers the dates the state claims.
    const analytics_period::ReportRange range = analytics_period::fullRangeFor(period, clock->now(), clock->now());
    AnalyticsState state;
    state.status = AnalyticsViewStatus::ready;
    state.from = range.start;
    state.to = range.end;
    state.basicSummary = BasicTrendSummary{};
    state.lifeOverview = overviewOf(data, daysIn(range));
    auto source = std::make_shared<StillAnalytics>(state);
    auto *page = new AnalyticsOverviewPage(source, clock, AnalyticsPageInputs{});
    // The source ignores whatever the page sends it here, so the state above must already belong
    // to this period.
    page->changePeriod(period);
    return page;
}

// For states without a life overview, such as loading and failure. It needs no PageData.
QWidget *overviewState(AnalyticsState state)
{
    return new AnalyticsOverviewPage(std::make_shared<StillAnalytics>(std::move(state)),
                                     std::make_shared<GalleryClock>(), AnalyticsPageInputs{});
}

// Thins the current days so that only one in `keepEvery` keeps its record, while the previous span
// stays whole. A value of 1 keeps every day.
QWidget *detailScene(const PageData &data, LifeTrendMetric metric, int count, int keepEvery)
{
    LifeTrendOverview overview = overviewOf(data, count);
    if (keepEvery > 1) {
        for (int i = 0; i < overview.days.size(); ++i) {
            // Keeps indexes 1, 1 + keepEvery and so on. With 7 days and 7 only index 1 survives;
            // with 30 days and 5 the six indexes 1, 6, 11, 16, 21 and 26 do. The others become
            // empty records with their own date, so the list keeps its length and its calendar.
            if (i % keepEvery != 1 % keepEvery)
                overview.days[i] = LifeDailySnapshot::empty(overview.days[i].date);
        }
    }
    AnalyticsState state;
    state.status = AnalyticsViewStatus::ready;
    state.lifeOverview = overview;
    // Only a count of exactly 7 is weekly; any other count is titled as a month.
    const TrendReportPeriod period = count == 7 ? TrendReportPeriod::weekly : TrendReportPeriod::monthly;
    // Reads the first and last day, so the overview must hold at least one day by now.
    const QString title = analytics_period::periodTitle(period, overview.days.last().date, overview.days.first().date,
                                                        overview.days.last().date);
    // The page takes the overview directly as well as inside the state, and both are the thinned
    // one.
    return pageOver<LifeTrendMetricDetailPage>(state, metric, overview, period, title);
}

// Lets the report scenes name their bounds in the Persian calendar. For example, 1404/3/25 is 15
// June 2025, the gallery's day.
DateTime jalali(int year, int month, int day)
{
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

// Builds a repeatable report with a metric on every `every`-th day, starting at `from`. `every`
// must be positive, or the loop would not advance.
ProductivityReport reportOver(const DateTime &from, const DateTime &to, int every)
{
    ProductivityReport report;
    report.from = from;
    report.to = to;
    const int days = daysIn({from, to});
    int active = 0;
    double scores = 0;
    for (int i = 0; i < days; i += every) {
        // The day number runs past the end of the month and relies on DateTime::local carrying it
        // over. From 22 May with i = 24 it is day 46 of May, which is 15 June.
        DailyMetric metric = DailyMetric::emptyOn(DateTime::local(from.year(), from.month(), from.day() + i));
        // The remainders give uneven but repeatable values. For i = 2 they are 1 task, 2 habits
        // and 22 focus minutes; for i = 0 all three are zero.
        metric.tasksCompleted = (i * 3) % 5;
        metric.habitCompletions = (i * 7) % 3;
        metric.focusMinutes = (i * 11) % 90;
        // The sine is shifted to lie between 0 and 1, so the score stays between 35 and 65 and
        // starts at 50.
        metric.productivityScore = 35 + 30 * (1 + std::sin(i * 0.4)) / 2;
        report.metrics.append(metric);
        active += metric.tasksCompleted > 0 || metric.focusMinutes > 0 || metric.habitCompletions > 0 ? 1 : 0;
        scores += metric.productivityScore;
        report.totalFocusMinutes += metric.focusMinutes;
        report.totalHabitCompletions += metric.habitCompletions;
    }
    // When `to` lies before `from` the loop adds nothing, and this check avoids dividing by zero.
    report.averageProductivityScore = report.metrics.isEmpty() ? 0 : scores / report.metrics.size();
    // A fixed figure, not derived from the task counts above.
    report.taskCompletionRate = 0.666;
    CorrelationResult sleep{.id = u"sleep-performance"_s,
                            .title = u"خواب و عملکرد"_s,
                            .xLabel = u"ساعت خواب"_s,
                            .yLabel = u"عملکرد"_s,
                            .coefficient = 0.48,
                            .sampleSize = 12};
    // Twelve points, matching sampleSize: x cycles from 6 to 8 in half steps and y stays between
    // 40 and 84.
    for (int i = 0; i < 12; ++i)
        sleep.points.append({6 + (i % 5) * 0.5, 40.0 + (i * 13) % 45});
    // Starts as a copy, so it keeps the y label and the coefficient of 0.48. Only what is set
    // below differs.
    CorrelationResult mood = sleep;
    mood.id = u"mood-performance"_s;
    mood.title = u"حال و عملکرد"_s;
    mood.xLabel = u"حال"_s;
    mood.sampleSize = 5;
    mood.points.clear();
    // Every point has x = 4, so this sample has no horizontal spread; y climbs from 30 to 62.
    for (int i = 0; i < 5; ++i)
        mood.points.append({4, 30.0 + i * 8});
    CorrelationResult focus = sleep;
    focus.id = u"focus-performance"_s;
    focus.title = u"تمرکز و عملکرد"_s;
    focus.xLabel = u"دقیقه تمرکز"_s;
    focus.sampleSize = 2;
    // Two points, in step with sampleSize, make this the smallest of the three samples.
    focus.points = sleep.points.mid(0, 2);
    report.correlations = {sleep, mood, focus};
    return report;
}

AnalyticsState reportState(ProductivityReport report)
{
    AnalyticsState state;
    state.status = AnalyticsViewStatus::ready;
    state.report = std::move(report);
    return state;
}

} // namespace

// Each builder captures its own copy of the data or state, so the list can outlive this call and a
// scene can be built more than once.
QList<PageScene> pageScenes(PageData data)
{
    AnalyticsState loading;
    loading.status = AnalyticsViewStatus::loading;
    AnalyticsState failed;
    failed.status = AnalyticsViewStatus::failure;
    // Copied from `failed`, so the status is still failure, but this one also carries a basic
    // summary and a failure message.
    AnalyticsState advancedFailed = failed;
    advancedFailed.basicSummary = BasicTrendSummary{};
    advancedFailed.failure =
        UnknownFailure(u"خواندن داده‌های این بازه انجام نشد."_s, u"read"_s);
    return {
        {u"page_overview_week"_s, [data] { return overviewScene(data, TrendReportPeriod::weekly); }, 4200},
        {u"page_overview_month"_s, [data] { return overviewScene(data, TrendReportPeriod::monthly); }, 4800},
        {u"page_overview_quarter"_s, [data] { return overviewScene(data, TrendReportPeriod::quarterly); }, 4800},
        {u"page_overview_year"_s, [data] { return overviewScene(data, TrendReportPeriod::yearly); }, 4800},
        {u"page_overview_skeleton"_s, [loading] { return overviewState(loading); }, 900},
        {u"page_overview_error"_s, [failed] { return overviewState(failed); }, 900},
        {u"page_overview_error_advanced"_s, [advancedFailed] { return overviewState(advancedFailed); }, 900},
        {u"page_detail_tasks_bars"_s, [data] { return detailScene(data, LifeTrendMetric::tasks, 30, 1); }, 1900},
        {u"page_detail_weight_line"_s, [data] { return detailScene(data, LifeTrendMetric::weight, 30, 1); }, 1900},
        {u"page_detail_water_one_record"_s, [data] { return detailScene(data, LifeTrendMetric::water, 7, 7); }, 1900},
        {u"page_detail_sleep_thin"_s, [data] { return detailScene(data, LifeTrendMetric::sleep, 30, 5); }, 1900},
        {u"page_report_daily"_s,
         [] {
             // 22 May to 15 June 2025 is 25 days; a step of 2 gives 13 metrics.
             return pageOver<ProductivityReportPage>(
                 reportState(reportOver(jalali(1404, 3, 1), jalali(1404, 3, 25), 2)));
         },
         1600},
        {u"page_report_annual"_s,
         [] {
             // Covers 351 days; a step of 9 gives 39 metrics spread over the year.
             return pageOver<ProductivityReportPage>(
                 reportState(reportOver(jalali(1403, 1, 1), jalali(1403, 12, 15), 9)));
         },
         2000},
        {u"page_correlations"_s,
         [] {
             // The same input as the daily report, used here for its three correlations.
             return pageOver<CorrelationDetailsPage>(
                 reportState(reportOver(jalali(1404, 3, 1), jalali(1404, 3, 25), 2)));
         },
         1200},
    };
}

} // namespace vevuvi::insights_gallery
