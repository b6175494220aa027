/*
 * Shows a productivity report through a stack of three children: a spinner, a short message and a
 * scroll column. The constructor and the source's change signal both lead to render(), which picks
 * the child and calls showReport() when the figures differ from those on screen. showReport()
 * builds a whole new content tree with the summary, the chart and a lazy list of day or month
 * cards. That list asks for its cards later, through a factory that reads _newestFirst and
 * _months, so these members must match the row count given to it. The static functions work from a
 * report alone.
 */
#include "features/analytics/ui/pages/productivity_report_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/analytics_view_source.h"
#include "features/analytics/ui/widgets/life_insight_look.h"
#include "features/analytics/ui/widgets/productivity_chart.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Replaces a figure where there are no active days: in the summary badge and in the score of a
// month card.
const QString noneYet = u"۰ • هنوز ثبت نشده"_s;

// llround takes halves away from zero, so a score of 72.5 is shown as 73.
QString rounded(double value)
{
    return StringX::persianNumber(std::llround(value));
}

// Decides whether the page may keep its built content. The metric lists are compared by
// DailyMetric's own equality and then figure by figure, so a changed count or score on one day is
// noticed whatever that equality covers. Scores are compared without a tolerance, and lists of
// different length are never equal.
bool sameReport(const ProductivityReport &a, const ProductivityReport &b)
{
    return a.from == b.from && a.to == b.to && a.metrics == b.metrics
           && a.averageProductivityScore == b.averageProductivityScore && a.taskCompletionRate == b.taskCompletionRate
           && a.totalFocusMinutes == b.totalFocusMinutes && a.totalHabitCompletions == b.totalHabitCompletions
           && std::equal(a.metrics.begin(), a.metrics.end(), b.metrics.begin(), b.metrics.end(),
                         [](const DailyMetric &x, const DailyMetric &y) {
                             return x.tasksCompleted == y.tasksCompleted && x.habitCompletions == y.habitCompletions
                                    && x.focusMinutes == y.focusMinutes && x.productivityScore == y.productivityScore;
                         });
}

AppCard *columnCard(QBoxLayout **column, int spacing, QWidget *parent)
{
    return life_look::cardWithColumn(column, spacing, parent);
}

// The fixed width makes the tiles equally wide whatever their text, so they can line up when the
// row wraps.
QWidget *summaryMetric(const QString &label, const QString &value, const QString &icon, QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setFixedWidth(142);
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    auto *glyph = new AppIconView(icon, 20, tile);
    glyph->setColor(schemeOf(tile).primary);
    column->addWidget(glyph, 0, Qt::AlignLeading);
    auto *shown = life_look::boldText(value, TypeRole::titleMedium, tile);
    shown->setMaxLines(1);
    column->addWidget(shown);
    column->addWidget(life_look::noteText(label, std::nullopt, tile));
    return tile;
}

QWidget *summaryCard(const ProductivityReport &report, QWidget *parent)
{
    QBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column, 12, parent);
    card->setObjectName(u"report-summary"_s);
    auto *header = new QHBoxLayout;
    auto *range = life_look::boldText(u"از "_s + analytics_period::formatPersian(report.from) + u" تا "_s
                                          + analytics_period::formatPersian(report.to),
                                      TypeRole::titleMedium, card);
    range->setWordWrap(true);
    header->addWidget(range, 1);
    const int active = report.activeDays();
    auto *badge = new life_look::TintedPanel(10, card);
    // One colour serves both the badge's text and, at 12% opacity, its fill, so a range without
    // active days turns muted as a whole.
    const QColor accent = active > 0 ? schemeOf(card).primary : mutedColor(card);
    badge->setFill(life_look::withAlpha(accent, 0.12));
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 4, 10, 4);
    auto *badgeText = life_look::boldText(ProductivityReportPage::activeBadge(active), TypeRole::labelMedium, badge);
    badgeText->setColor(accent);
    badgeRow->addWidget(badgeText);
    header->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(header);

    // Labels, icons and summaryValues() are matched by index. The loop below runs over the values,
    // so a sixth value needs a sixth label and icon here, and a new order has to be made in all
    // three lists.
    static const QStringList labels{u"روز‌های فعال"_s, u"تمرکز کل"_s, u"عادت‌ها"_s, u"نرخ تکمیل"_s,
                                    u"بهره‌وری"_s};
    static const QStringList icons{u"calendar_today_rounded"_s, u"timer_rounded"_s, u"repeat_rounded"_s,
                                   u"task_alt_rounded"_s, u"insights_rounded"_s};
    const QStringList values = ProductivityReportPage::summaryValues(report);
    auto *tiles = new WrappingRow(10, card);
    tiles->setPackedAtStart(true);
    for (int i = 0; i < values.size(); ++i)
        tiles->addWidget(summaryMetric(labels[i], values[i], icons[i], tiles));
    column->addWidget(tiles);
    return card;
}

// The returned widget is a wrapper whose bottom margin of 8 is the gap to the next card. The gap
// is thus part of the row itself and is there however the list places its rows.
QWidget *dailyCard(const DailyMetric &metric, QWidget *parent)
{
    auto *wrap = new QWidget(parent);
    auto *outer = new QVBoxLayout(wrap);
    outer->setContentsMargins(0, 0, 0, 8);
    QBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column, 4, wrap);
    card->setObjectName(u"report-day"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // The badge shows the day of the Jalali month, so the date is converted first; the Gregorian
    // day number would disagree with the date text beside it.
    const PersianDate day = PersianDateConverter::fromGregorian(analytics_period::dayOf(metric.date));
    auto *badge = new life_look::TintedPanel(10, card);
    badge->setFixedSize(40, 40);
    badge->setFill(life_look::withAlpha(schemeOf(card).primary, 0.12));
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    auto *dayText = life_look::boldText(StringX::persianNumber(day.day()), TypeRole::titleSmall, badge);
    dayText->setAlignment(Qt::AlignHCenter);
    badgeRow->addWidget(dayText, 0, Qt::AlignCenter);
    row->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(life_look::boldText(analytics_period::formatPersian(metric.date), TypeRole::titleSmall, card));
    auto *line = life_look::noteText(StringX::persianNumber(metric.tasksCompleted) + u" کار • "_s
                                         + StringX::persianNumber(metric.habitCompletions) + u" عادت • "_s
                                         + StringX::persianNumber(metric.focusMinutes) + u" دقیقه تمرکز"_s,
                                     std::nullopt, card);
    line->setWordWrap(true);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addWidget(life_look::boldText(rounded(metric.productivityScore), TypeRole::titleMedium, card));
    column->addLayout(row);
    outer->addWidget(card);
    return wrap;
}

// Uses the same wrapper and gap as dailyCard(), with the totals that annualRows() gathered for the
// month.
QWidget *monthlyCard(const MonthlyReportRow &month, QWidget *parent)
{
    auto *wrap = new QWidget(parent);
    auto *outer = new QVBoxLayout(wrap);
    outer->setContentsMargins(0, 0, 0, 8);
    QBoxLayout *column = nullptr;
    AppCard *card = columnCard(&column, 4, wrap);
    card->setObjectName(u"report-month"_s);
    auto *top = new QHBoxLayout;
    top->addWidget(life_look::boldText(month.monthName, TypeRole::titleSmall, card), 1);
    // Active days decide this, not the score: a month with none shows the muted "not yet" text
    // instead of a score of 0.
    auto *score =
        new AppText(month.activeDays > 0 ? u"بهره‌وری "_s + rounded(month.averageProductivity) : noneYet,
                    TypeRole::labelMedium, card);
    score->setMuted(month.activeDays == 0);
    top->addWidget(score);
    column->addLayout(top);
    auto *line = life_look::noteText(StringX::persianNumber(month.activeDays) + u" روز فعال • "_s
                                         + StringX::persianNumber(month.tasksCompleted) + u" کار • "_s
                                         + StringX::persianNumber(month.habitCompletions) + u" عادت • "_s
                                         + StringX::persianNumber(month.focusMinutes) + u" دقیقه تمرکز"_s,
                                     std::nullopt, card);
    line->setWordWrap(true);
    column->addWidget(line);
    outer->addWidget(card);
    return wrap;
}

} // namespace

ProductivityReportPage::ProductivityReportPage(std::shared_ptr<AnalyticsViewSource> analytics, QWidget *parent)
    : QWidget(parent), _analytics(std::move(analytics))
{
    setObjectName(u"productivityReportPage"_s);
    // The order of the three additions matters: render() selects the spinner by index 0 and the
    // message by index 1. The scroll column is selected by pointer.
    _stack = new QStackedWidget;
    _stack->addWidget(new LoadingState);
    auto *unavailable = new AppText(u"گزارشی در دسترس نیست."_s, TypeRole::bodyLarge);
    unavailable->setMuted(true);
    unavailable->setAlignment(Qt::AlignHCenter);
    auto *unavailableHost = new QWidget;
    auto *unavailableColumn = new QVBoxLayout(unavailableHost);
    unavailableColumn->addStretch(1);
    unavailableColumn->addWidget(unavailable);
    unavailableColumn->addStretch(1);
    _stack->addWidget(unavailableHost);
    // The empty widget only fills the place until showReport() sets the first real content.
    _scroll = makeScrollColumn(new QWidget, ScrollColumnBackground::transparent);
    _scroll->setObjectName(u"report-scroll"_s);
    _stack->addWidget(_scroll);

    CompactPageAppBarOptions bar;
    bar.subtitle = u"خلاصه و جزئیات بازه انتخاب‌شده"_s;
    bar.icon = u"receipt_long_outlined"_s;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(u"گزارش بهره‌وری"_s, std::move(bar));
    options.maxContentWidth = 1280;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppScaffold(_stack, options));

    // The page is the context object of the connection, so the connection ends with the page even
    // when the shared source lives on.
    if (_analytics)
        connect(_analytics.get(), &AnalyticsViewSource::changed, this, [this] { render(); });
    // Comes last because it needs the stack and the scroll column. A report that is already loaded
    // appears at once, without waiting for a signal. Without a source it returns early and the
    // stack stays on its first child, the spinner.
    render();
}

ProductivityReportPage::~ProductivityReportPage() = default;

// Chooses between month and day cards. A range from 1 Farvardin to 1 Ordibehesht of the same year
// counts as annual, while 1 to 31 Farvardin is still shown day by day.
bool ProductivityReportPage::isPersianAnnualReport(const ProductivityReport &report)
{
    const PersianDate first = PersianDateConverter::fromGregorian(analytics_period::dayOf(report.from));
    const PersianDate last = PersianDateConverter::fromGregorian(analytics_period::dayOf(report.to));
    if (first.year() != last.year() || first.month() != 1 || first.day() != 1)
        return false;
    if (last.month() >= 2)
        return true;
    const qint64 days = std::chrono::duration_cast<std::chrono::hours>(
                            analytics_period::dayOf(report.to).difference(analytics_period::dayOf(report.from)))
                            .count()
                        / 24;
    return days > 31;
}

// Makes a row for each month from the first to the range's last one, also for months without
// metrics. A report that ends in the fourth month gives four rows.
QList<MonthlyReportRow> ProductivityReportPage::annualRows(const ProductivityReport &report)
{
    const PersianDate first = PersianDateConverter::fromGregorian(analytics_period::dayOf(report.from));
    const PersianDate last = PersianDateConverter::fromGregorian(analytics_period::dayOf(report.to));
    // When the range ends in another Jalali year, the first year gets all twelve months and the
    // loop below drops the days outside it. showReport() passes only ranges within one year.
    const int lastMonth = last.year() == first.year() ? last.month() : 12;
    QList<MonthlyReportRow> rows;
    QList<double> scoreSums;
    QList<int> counts;
    for (int month = 1; month <= lastMonth; ++month) {
        // The initializer is positional and follows the field order of MonthlyReportRow: name,
        // tasks, habits, focus minutes, average, active days.
        rows.append({DateFormatter::jalaliMonthName(month), 0, 0, 0, 0.0, 0});
        scoreSums.append(0.0);
        counts.append(0);
    }
    for (const DailyMetric &metric : report.metrics) {
        const PersianDate day = PersianDateConverter::fromGregorian(analytics_period::dayOf(metric.date));
        // Also keeps the index below in range, since rows holds exactly lastMonth entries.
        if (day.year() != first.year() || day.month() > lastMonth)
            continue;
        MonthlyReportRow &row = rows[day.month() - 1];
        row.tasksCompleted += metric.tasksCompleted;
        row.habitCompletions += metric.habitCompletions;
        row.focusMinutes += metric.focusMinutes;
        scoreSums[day.month() - 1] += metric.productivityScore;
        // Counts each day that has a metric, active or not, and this count divides the score sum.
        // Scores of 60, 0 and 30 average to 30, even if the day with 0 is not among the active
        // days.
        ++counts[day.month() - 1];
        if (ProductivityChart::isActiveMetric(metric))
            ++row.activeDays;
    }
    // A month without metrics keeps an average of 0.0 instead of dividing by zero.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].averageProductivity = counts[i] > 0 ? scoreSums[i] / counts[i] : 0.0;
    return rows;
}

QString ProductivityReportPage::activeBadge(int activeDays)
{
    return activeDays > 0 ? StringX::persianNumber(activeDays) + u" روز فعال"_s : noneYet;
}

// The order is the one summaryCard() expects. The completion rate is a fraction, so 0.834 becomes
// 83.4 and is shown as 83 percent.
QStringList ProductivityReportPage::summaryValues(const ProductivityReport &report)
{
    return {StringX::persianNumber(report.activeDays()), StringX::persianNumber(report.totalFocusMinutes) + u" دقیقه"_s,
            StringX::persianNumber(report.totalHabitCompletions), rounded(report.taskCompletionRate * 100.0) + u"٪"_s,
            rounded(report.averageProductivityScore)};
}

// Also 0 before the first report is shown, while _rows is still null.
int ProductivityReportPage::rowCount() const
{
    return _rows ? _rows->rowCount() : 0;
}

void ProductivityReportPage::render()
{
    if (!_analytics)
        return;
    const AnalyticsState &state = _analytics->state();
    if (!state.report) {
        // Several signals may arrive while the state is still initial; _startAsked lets only the
        // first of these calls schedule a load.
        if (state.status == AnalyticsViewStatus::initial && !_startAsked) {
            _startAsked = true;
            // Once this frame is drawn, and only while the page still stands.
            QTimer::singleShot(0, this, [this] {
                // The state is read again when the timer fires, because another user of the shared
                // source may have started a load in the meantime. The request is then left out.
                if (_analytics->state().status == AnalyticsViewStatus::initial && !_analytics->state().report)
                    _analytics->add(AnalyticsStarted{30});
            });
        }
        // The initial state counts as loading, since a load has just been scheduled. With no
        // report, a status other than these two leads to the message.
        _body = state.status == AnalyticsViewStatus::loading || state.status == AnalyticsViewStatus::initial
                    ? Body::spinner
                    : Body::unavailable;
        _stack->setCurrentIndex(_body == Body::spinner ? 0 : 1);
        return;
    }
    _body = Body::report;
    // Rebuilding would throw away the built cards, so a signal with unchanged figures leaves them
    // alone. _shown is kept while the source has no report, so when the same figures come back,
    // the existing content is simply shown again.
    if (!_shown || !sameReport(*_shown, *state.report))
        showReport(*state.report);
    _stack->setCurrentWidget(_scroll);
}

// Keeps a copy of the report for the next comparison, derives the texts that the accessors return,
// then builds the content from top to bottom and installs it last.
void ProductivityReportPage::showReport(const ProductivityReport &report)
{
    _shown = report;
    _annual = isPersianAnnualReport(report);
    _sectionTitle = _annual ? u"گزارش ماه‌به‌ماه"_s : u"جزئیات روزانه"_s;
    _badge = activeBadge(report.activeDays());

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 32);
    AppFeedbackHost::keepBottomClear(column, 32);
    column->setSpacing(14);
    column->addWidget(summaryCard(report, content));

    QBoxLayout *chartColumn = nullptr;
    AppCard *chartCard = columnCard(&chartColumn, 8, content);
    chartCard->setObjectName(u"report-chart"_s);
    chartColumn->addWidget(life_look::boldText(u"روند بهره‌وری"_s, TypeRole::titleMedium, chartCard));
    auto *explain = life_look::noteText(
        u"حتی پیش از اولین ثبت، خط پایهٔ صفر دیده می‌شود تا مسیر رشد از همان ابتدا قابل مشاهده باشد."_s,
        std::nullopt, chartCard);
    explain->setWordWrap(true);
    chartColumn->addWidget(explain);
    _chart = new ProductivityChart(report.metrics, 150, chartCard);
    chartColumn->addWidget(_chart);
    column->addWidget(chartCard);

    column->addWidget(life_look::boldText(_sectionTitle, TypeRole::titleLarge, content));

    // Cleared before the branches because each of them fills only its own part. An old _rows would
    // otherwise point into the content that is replaced at the end, and rowCount() would not be 0
    // for the empty card.
    _rows = nullptr;
    _emptyText.clear();
    _newestFirst.clear();
    _months.clear();
    if (_annual) {
        _months = annualRows(report);
    } else {
        // Takes the metrics to run from oldest to newest. The copy is reversed, so the report and
        // the chart keep their order.
        _newestFirst = report.metrics;
        std::reverse(_newestFirst.begin(), _newestFirst.end());
    }
    // annualRows() returns at least one month, so the empty card appears only for a daily report
    // without metrics.
    if (_annual || !_newestFirst.isEmpty()) {
        _rows = new LazyRowColumn(content);
        _rows->setEstimatedRowHeight(_annual ? 84 : 76);
        // Runs whenever the list needs a row, possibly long after this call has returned. It
        // therefore reads the page's members and captures nothing of the report parameter.
        _rows->setRowFactory([this](int row, QWidget *parent) -> QWidget * {
            return _annual ? monthlyCard(_months[row], parent) : dailyCard(_newestFirst[row], parent);
        });
        _rows->resetRows(int(_annual ? _months.size() : _newestFirst.size()));
        column->addWidget(_rows);
    } else {
        _emptyText = u"در این بازه هنوز فعالیتی ثبت نشده است."_s;
        QBoxLayout *emptyColumn = nullptr;
        AppCard *empty = columnCard(&emptyColumn, 0, content);
        empty->setObjectName(u"report-empty"_s);
        emptyColumn->addWidget(life_look::bodyText(_emptyText, 1.5, empty));
        column->addWidget(empty);
    }
    column->addStretch(1);
    // QScrollArea deletes its previous widget here, and with it the old chart and list; _chart and
    // _rows already refer to the new tree. Qt also wants the content's layout in place before this
    // call.
    _scroll->setWidget(content);
}

} // namespace vevuvi
