/*
 * Builds the detail page of one life metric: a headline with its comparison, a notice when data is
 * thin, a chart, figures, insights and a note on what the data means. rebuild() has
 * LifeTrendMetricDetail turn the overview's current and previous days into _detail, works out the
 * measures that depend on width, and then replaces the whole scroll content. It runs at
 * construction, when the source brings a different overview, and when a resize changes the margin,
 * chart height or number of stat columns. The build methods for the sections read _detail and
 * those measures, so they must run after both are set.
 */
#include "features/analytics/ui/pages/life_trend_metric_detail_page.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/ui/pages/analytics_report_period.h"
#include "features/analytics/ui/pages/analytics_view_source.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_insight_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Names a role in the theme rather than a colour, so the table below can be static while accent()
// looks the colour up in the page's own scheme.
enum class Accent { primary, secondary, tertiary };

struct MetricInfo {
    QString name;
    QString icon;
    Accent accent;
    QString chartTitle;
    QString chartPhrase;
    QString meaning;
};

// Picks a row by the metric's number, so the rows must stay in the order of the enum; a new metric
// needs its row at the same place and a higher upper bound in the clamp. A number outside the
// range gets the first or last row. The table lives as long as the program, so callers may keep
// the reference.
const MetricInfo &infoOf(LifeTrendMetric metric)
{
    static const MetricInfo infos[] = {
        {u"کارها"_s, u"task_alt_rounded"_s, Accent::primary, u"برنامه و انجام کارها"_s,
         u"حجم برنامه در کنار خروجی واقعی"_s,
         u"صفر زمانی واقعی است که برای آن روز کار برنامه‌ریزی شده ولی کاری انجام نشده باشد."_s},
        {u"عادت‌ها"_s, u"auto_awesome_rounded"_s, Accent::tertiary,
         u"برنامه و انجام عادت‌ها"_s,
         u"عادت‌های برنامه‌ریزی‌شده در کنار تکمیل واقعی"_s,
         u"صفر زمانی واقعی است که عادت برنامه‌ریزی شده ولی تکمیل نشده باشد."_s},
        {u"تمرکز"_s, u"timer_rounded"_s, Accent::secondary, u"زمان تمرکز"_s,
         u"دقایق تمرکز واقعی ثبت‌شده"_s,
         u"فقط روز‌هایی که داده تمرکز معتبر دارند به‌عنوان ثبت در پوشش داده شمرده می‌شوند."_s},
        {u"قدم‌ها"_s, u"directions_walk_rounded"_s, Accent::primary, u"روند قدم‌ها"_s,
         u"فقط روز‌های دارای داده معتبر قدم"_s,
         u"روز بدون داده سنسور قدم، صفر قدم فرض نمی‌شود."_s},
        {u"فعالیت"_s, u"fitness_center_rounded"_s, Accent::tertiary, u"زمان فعالیت"_s,
         u"زمان فعالیت ثبت‌شده در هر بخش بازه"_s,
         u"روز بدون ثبت فعالیت به مقدار ساختگی تبدیل نمی‌شود."_s},
        {u"حال و انرژی"_s, u"sentiment_satisfied_rounded"_s, Accent::secondary, u"حال و انرژی"_s,
         u"ثبت‌های واقعی حال و انرژی بدون صفر ساختگی"_s,
         u"روز بدون ثبت حال یا انرژی بین داده‌های واقعی دیده می‌شود اما در میانگین صفر نیست."_s},
        {u"خواب"_s, u"bedtime_rounded"_s, Accent::primary, u"مدت خواب"_s,
         u"مدت خواب فقط از شب‌های دارای ثبت"_s,
         u"شب بدون ثبت خواب وارد میانگین مدت یا کیفیت خواب نمی‌شود."_s},
        {u"آب"_s, u"water_drop_rounded"_s, Accent::tertiary, u"آب ثبت‌شده"_s,
         u"روز بدون ثبت آب وارد میانگین نمی‌شود"_s,
         u"روز بدون ثبت آب، صفر میلی‌لیتر محسوب نمی‌شود."_s},
        {u"وزن"_s, u"monitor_weight_rounded"_s, Accent::primary, u"روند وزن"_s, u"نقاط واقعی با اتصال نرم و پیوسته"_s,
         u"فقط اندازه‌گیری‌های واقعی وزن وارد تغییر و مقایسه می‌شوند."_s},
        {u"تغذیه"_s, u"restaurant_menu_rounded"_s, Accent::secondary, u"کالری ثبت‌شده"_s,
         u"میانگین کالری روز‌های دارای ثبت خوراک"_s,
         u"روز بدون ثبت خوراک، صفر کالری فرض نمی‌شود."_s},
    };
    return infos[std::clamp(int(metric), 0, 9)];
}

// Halves away from zero.
QString whole(double value)
{
    return StringX::persianNumber(std::llround(value));
}

QString oneDecimal(double value)
{
    return StringX::persianDecimal(value, 1);
}

// The share of the range with data, 7 high with rounded ends.
class CoverageBar final : public QWidget {
public:
    // Expects a share from 0 to 1. Zero or less paints the track alone, but a share above 1 is not
    // cut here, so the caller has to clamp it.
    CoverageBar(double share, QColor color, QWidget *parent) : QWidget(parent), _share(share), _color(color)
    {
        setFixedHeight(7);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const QRectF all(rect());
        QPainterPath track;
        // The radius is half the fixed height of 7, which makes the ends full half circles; change
        // the two together.
        track.addRoundedRect(all, 3.5, 3.5);
        painter.fillPath(track, scheme.surfaceContainerHighest.value_or(scheme.surface));
        if (_share <= 0)
            return;
        QRectF filled = all;
        filled.setWidth(all.width() * _share);
        // The filled part starts at the reading edge. With a share of 0.25 and a width of 200 it
        // is 50 wide and covers 150 to 200 in a right-to-left layout, 0 to 50 otherwise.
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(all.right());
        QPainterPath bar;
        bar.addRoundedRect(filled, 3.5, 3.5);
        painter.fillPath(bar, _color);
    }

private:
    double _share;
    QColor _color;
};

// Hands back two things: the card, and through the first argument the layout that the caller
// fills.
AppCard *glassCard(QBoxLayout **column, int spacing, QWidget *parent)
{
    AppCard *card = life_look::cardWithColumn(column, spacing, parent);
    card->setVariant(AppCardVariant::glass);
    return card;
}

// A figure ("67%", "7.5 kg") reads left to right at the start of the line; a figure written in
// words ("7 ساعت و 30 دقیقه") keeps the page's direction, or its parts would change places.
void setFigureDirection(AppText *text)
{
    // The first letter with a direction decides, and digits have none: a number followed by a
    // Persian word counts as right to left, one followed by "kg" does not. A text without letters,
    // such as a lone dash, goes on to the lines below. The text must therefore be set before this
    // call.
    if (text->text().isRightToLeft())
        return;
    // Once the label itself runs left to right, AlignRight is the physical right edge, which is
    // where a line starts on a right-to-left page.
    text->setLayoutDirection(Qt::LeftToRight);
    text->setAlignment(Qt::AlignRight);
}

QString comparisonIcon(LifeTrendComparisonDirection direction)
{
    switch (direction) {
    case LifeTrendComparisonDirection::up:
        return u"trending_up_rounded"_s;
    case LifeTrendComparisonDirection::down:
        return u"trending_down_rounded"_s;
    case LifeTrendComparisonDirection::stable:
        return u"trending_flat_rounded"_s;
    case LifeTrendComparisonDirection::unavailable:
        break;
    }
    return u"info_outline_rounded"_s;
}

} // namespace

// The overview passed in is what the page shows until the source has one of its own; without a
// source it stays for good. The metric, period and title are fixed for the life of the page.
LifeTrendMetricDetailPage::LifeTrendMetricDetailPage(std::shared_ptr<AnalyticsViewSource> analytics,
                                                     LifeTrendMetric metric, LifeTrendOverview overview,
                                                     TrendReportPeriod period, QString periodTitle, QWidget *parent)
    : QWidget(parent),
      _analytics(std::move(analytics)),
      _metric(metric),
      _overview(std::move(overview)),
      _period(period),
      _periodTitle(std::move(periodTitle))
{
    setObjectName(u"lifeTrendMetricDetailPage"_s);
    const MetricInfo &info = infoOf(metric);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"تحلیل "_s + _periodTitle;
    bar.icon = info.icon;
    _scroll = makeScrollColumn(new QWidget, ScrollColumnBackground::transparent);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(info.name, std::move(bar));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppScaffold(_scroll, options));

    if (_analytics) {
        // An overview already in the source wins over the one passed in, so the first build starts
        // from the latest data.
        if (_analytics->state().lifeOverview)
            _overview = *_analytics->state().lifeOverview;
        connect(_analytics.get(), &AnalyticsViewSource::changed, this, [this] {
            const std::optional<LifeTrendOverview> &next = _analytics->state().lifeOverview;
            // The signal comes for each new state, also for ones that leave the overview alone.
            // Comparing first avoids tearing down and rebuilding the content for those, and a
            // state without an overview leaves the last one on screen.
            if (next && *next != _overview) {
                _overview = *next;
                rebuild();
            }
        });
    }
    rebuild();
}

LifeTrendMetricDetailPage::~LifeTrendMetricDetailPage() = default;

QString LifeTrendMetricDetailPage::metricName(LifeTrendMetric metric)
{
    return infoOf(metric).name;
}

QString LifeTrendMetricDetailPage::metricIcon(LifeTrendMetric metric)
{
    return infoOf(metric).icon;
}

// Also serves the chart as its value formatter, so values arrive in the unit of the chart's data.
// Sleep comes in minutes and is shown in hours: 450 gives 7.5. Mood is a bare score with one
// decimal and no unit.
QString LifeTrendMetricDetailPage::valueLabel(LifeTrendMetric metric, double value)
{
    switch (metric) {
    case LifeTrendMetric::tasks:
        return whole(value) + u" کار"_s;
    case LifeTrendMetric::habits:
        return whole(value) + u" عادت"_s;
    case LifeTrendMetric::focus:
    case LifeTrendMetric::activity:
        return whole(value) + u" دقیقه"_s;
    case LifeTrendMetric::steps:
        return whole(value) + u" قدم"_s;
    case LifeTrendMetric::mood:
        return oneDecimal(value);
    case LifeTrendMetric::sleep:
        return oneDecimal(value / 60.0) + u" ساعت"_s;
    case LifeTrendMetric::water:
        return LifeTrendMetricDetail::_waterLabel(value);
    case LifeTrendMetric::weight:
        return measuredText(oneDecimal(value), u"kg"_s);
    case LifeTrendMetric::nutrition:
        return measuredText(whole(value), u"kcal"_s);
    }
    return whole(value);
}

// Tells whether a day counts as recorded, which is not the same as a value above zero. Mood counts
// with either of its two scores, and sleep with a duration or a quality alone. rebuild() uses this
// for the previous range; the count for the current range comes from _detail.
bool LifeTrendMetricDetailPage::metricHasData(LifeTrendMetric metric, const LifeDailySnapshot &day)
{
    switch (metric) {
    case LifeTrendMetric::tasks:
        return day.hasTaskData;
    case LifeTrendMetric::habits:
        return day.hasHabitData;
    case LifeTrendMetric::focus:
        return day.hasFocusData;
    case LifeTrendMetric::steps:
        return day.hasStepData;
    case LifeTrendMetric::activity:
        return day.hasActivityData;
    case LifeTrendMetric::mood:
        return day.moodScore.has_value() || day.reviewMoodScore.has_value();
    case LifeTrendMetric::sleep:
        return day.sleepMinutes.has_value() || day.sleepQuality.has_value();
    case LifeTrendMetric::water:
        return day.hasWaterData;
    case LifeTrendMetric::weight:
        return day.hasWeightData;
    case LifeTrendMetric::nutrition:
        return day.hasNutritionData;
    }
    return false;
}

// Returns a notice when fewer than 2 days or less than 35% of the range have data, else nothing.
// For 30 days, 10 recorded days (33%) still get one and 11 (37%) do not. The cases run from no
// data in either range, through data only in the previous range and a single day, to low coverage,
// and each relies on the earlier ones having returned.
std::optional<LifeTrendMetricDetailPage::Banner>
LifeTrendMetricDetailPage::bannerFor(LifeTrendMetric metric, int daysWithData, int totalDays, int previousDaysWithData)
{
    const bool thin = daysWithData < 2 || (totalDays > 0 && double(daysWithData) / totalDays < 0.35);
    if (!thin)
        return std::nullopt;
    const QString name = metricName(metric);
    if (daysWithData <= 0 && previousDaysWithData <= 0)
        return Banner{
            u"این بازه هنوز ثبت واقعی ندارد"_s,
            u"برای "_s + name
                + u" در این بازه و بازه قبل داده کافی وجود ندارد. صفحه همچنان معنای داده و شاخص‌های قابل محاسبه را نشان می‌دهد و عدد ساختگی تولید نمی‌کند."_s};
    if (daysWithData <= 0)
        return Banner{
            u"این بازه هنوز ثبت واقعی ندارد"_s,
            u"برای "_s + name + u" در بازه فعلی داده‌ای ثبت نشده، اما بازه قبل "_s
                + StringX::persianNumber(previousDaysWithData)
                + u" روز داده واقعی داشته است. مقدار صفر ساختگی جایگزین این روز‌ها نمی‌شود."_s};
    if (daysWithData == 1)
        return Banner{
            u"برای شکل‌گیری روند به ثبت بیشتری نیاز است"_s,
            u"یک ثبت واقعی وجود دارد. همان نقطه نمایش داده می‌شود، اما تا ثبت دوم تغییر یا جهت روند نتیجه‌گیری نمی‌شود."_s};
    // Only reached with 2 or more days and a share below 0.35, which implies a total above zero,
    // so the division holds. 2 of 30 days reads as 7%.
    const QString percent = whole(double(daysWithData) / totalDays * 100.0);
    return Banner{
        u"پوشش داده این بازه کم است"_s,
        u"فقط "_s + percent
            + u"٪ از روز‌های این بازه داده قابل استفاده دارند؛ تحلیل‌ها بر همین داده‌های واقعی تکیه می‌کنند."_s};
}

// Takes the content width after margins, which the callers cap at 1180. The tallest chart
// therefore appears only at full content width, from a page of 1236 with its margins of 28.
int LifeTrendMetricDetailPage::chartHeightFor(double width)
{
    if (width >= 1180)
        return 310;
    if (width >= 720)
        return 270;
    if (width >= 420)
        return 238;
    return 214;
}

// Takes the same inner width. A page of 956 leaves 900 and gets four columns, one of 390 leaves
// 358 and gets two, and one of 360 leaves 328 and gets one. The result is never 0, which
// buildStats() needs because it divides by it.
int LifeTrendMetricDetailPage::statColumnsFor(double width)
{
    if (width >= 900)
        return 4;
    return width >= 340 ? 2 : 1;
}

QColor LifeTrendMetricDetailPage::accent() const
{
    const AppColorScheme &scheme = schemeOf(this);
    switch (infoOf(_metric).accent) {
    case Accent::primary:
        return scheme.primary;
    case Accent::secondary:
        return scheme.secondary;
    case Accent::tertiary:
        return life_look::tertiaryOrSecondary(this);
    }
    return scheme.primary;
}

QString LifeTrendMetricDetailPage::headlineText() const
{
    return _headline ? _headline->text() : QString();
}

Qt::LayoutDirection LifeTrendMetricDetailPage::headlineDirection() const
{
    return _headline ? _headline->layoutDirection() : layoutDirection();
}

QStringList LifeTrendMetricDetailPage::statValues() const
{
    QStringList values;
    for (const LifeTrendDetailStat &stat : _detail.stats)
        values.append(stat.value);
    return values;
}

// Finds figures without a value by the same dash that buildStats() tests when it greys them; the
// two tests have to change together.
QList<bool> LifeTrendMetricDetailPage::mutedStats() const
{
    QList<bool> muted;
    for (const LifeTrendDetailStat &stat : _detail.stats)
        muted.append(stat.value == u"—"_s);
    return muted;
}

// Works out the measures as rebuild() does and rebuilds only if one of them differs from the
// stored one. Keep both formulas alike, or a resize could rebuild needlessly or miss a step. Going
// from 919 to 920 leaves the chart height at 270 and the columns at two, but the margin moves from
// 16 to 28, which alone calls for a rebuild.
void LifeTrendMetricDetailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const double w = event->size().width();
    const int margin = w >= 920 ? 28 : 16;
    const double inner = std::min(1180.0, w - 2.0 * margin);
    if (chartHeightFor(inner) != _chartHeight || statColumnsFor(inner) != _statColumns || margin != _margin)
        rebuild();
}

void LifeTrendMetricDetailPage::rebuild()
{
    ++_builds;
    _detail = LifeTrendMetricDetail::build(_metric, _period, _overview.previousDays, _overview.days);
    // Only the wording of the notice needs this count: it tells a metric that was never recorded
    // in either range from one that had data before.
    int previous = 0;
    for (const LifeDailySnapshot &day : _overview.previousDays)
        previous += metricHasData(_metric, day) ? 1 : 0;
    _banner = bannerFor(_metric, _detail.daysWithData, _detail.totalDays, previous);

    // A page without a width is laid out as if 390 wide: margin 16, inner width 358, chart height
    // 214 and two stat columns. A later resize corrects this if its measures differ.
    const double w = width() > 0 ? width() : 390;
    _margin = w >= 920 ? 28 : 16;
    const double inner = std::min(1180.0, w - 2.0 * _margin);
    _chartHeight = chartHeightFor(inner);
    _statColumns = statColumnsFor(inner);

    auto *holder = new QWidget;
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    // The scroll area sizes the widget it is given, so the width limit sits on an inner widget and
    // the holder takes up the rest.
    auto *content = new QWidget(holder);
    content->setMaximumWidth(1180);
    // Centred once it reaches its widest.
    holderRow->addStretch(0);
    holderRow->addWidget(content, 1, Qt::AlignTop);
    holderRow->addStretch(0);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(_margin, 12, _margin, 32);
    AppFeedbackHost::keepBottomClear(column, 32);
    column->setSpacing(16);

    column->addWidget(buildHero(content));
    if (_banner)
        column->addWidget(buildBanner(*_banner, content));

    const MetricInfo &info = infoOf(_metric);
    const QString subtitle = info.chartPhrase + u" • نمای "_s + analytics_period::periodWord(_period);
    // The formatter captures a copy of the metric instead of the page, so the chart card can keep
    // it without depending on the page's lifetime.
    const LifeTrendMetric metric = _metric;
    const LifeValueFormatter format = [metric](double value) { return valueLabel(metric, value); };
    const QColor comparison = life_look::tertiaryOrSecondary(this);
    // _detail decides the kind of chart. Both kinds take the same series, presence flags and
    // comparison; the bars also get a name for the main series, and the line gets the choice of
    // whether its axis starts at zero.
    if (_detail.chartKind == LifeTrendDetailChartKind::bar) {
        LifeBarChartData data;
        data.title = info.chartTitle;
        data.subtitle = subtitle;
        data.labels = _detail.labels;
        data.tooltipLabels = _detail.tooltipLabels;
        // Values travel with a parallel list that says which of them are real, so a gap in the
        // records can be told from a recorded zero.
        data.values = _detail.values;
        data.present = _detail.present;
        data.seriesLabel = _detail.valuesLabel;
        data.comparisonValues = _detail.secondaryValues;
        data.comparisonPresent = _detail.secondaryPresent;
        data.comparisonLabel = _detail.secondaryLabel;
        data.comparisonColor = comparison;
        data.color = accent();
        data.valueFormatter = format;
        data.summary = _detail.chartSubtitle;
        data.icon = info.icon;
        data.height = _chartHeight;
        _chart = new LifeBarChartCard(std::move(data), content);
    } else {
        LifeLineChartData data;
        data.title = info.chartTitle;
        data.subtitle = subtitle;
        data.labels = _detail.labels;
        data.tooltipLabels = _detail.tooltipLabels;
        data.values = _detail.values;
        data.present = _detail.present;
        data.comparisonValues = _detail.secondaryValues;
        data.comparisonPresent = _detail.secondaryPresent;
        data.comparisonLabel = _detail.secondaryLabel;
        data.comparisonColor = comparison;
        data.color = accent();
        data.valueFormatter = format;
        data.summary = _detail.chartSubtitle;
        data.icon = info.icon;
        data.height = _chartHeight;
        data.startAtZero = _detail.startsAtZero;
        _chart = new LifeLineChartCard(std::move(data), content);
    }
    column->addWidget(_chart);
    column->addWidget(buildStats(content));
    column->addWidget(buildInsights(content));
    column->addWidget(buildMeaning(content));
    column->addStretch(1);

    // Replacing the widget deletes the old content, so the offset is read before and put back
    // after, to keep the reader's place when new data arrives. The bar limits the value to the
    // range it has at that moment. By now the headline, chart and figure pointers already refer to
    // the new widgets.
    const int scroll = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
    _scroll->setWidget(holder);
    if (_scroll->verticalScrollBar())
        _scroll->verticalScrollBar()->setValue(scroll);
}

// Reads _detail and _margin, so it belongs after the first part of rebuild(). It also renews
// _headline, which headlineText() and headlineDirection() read.
QWidget *LifeTrendMetricDetailPage::buildHero(QWidget *parent)
{
    const QColor color = accent();
    const MetricInfo &info = infoOf(_metric);
    QBoxLayout *column = nullptr;
    AppCard *card = glassCard(&column, 10, parent);
    card->setObjectName(u"metric-hero"_s);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *badge = new life_look::IconSquare(44, 14, 22, card);
    badge->set(info.icon, color, life_look::withAlpha(color, 0.14));
    top->addWidget(badge, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(life_look::boldText(info.name, TypeRole::titleMedium, card));
    names->addWidget(
        life_look::noteText(_periodTitle + u" • "_s + analytics_period::periodWord(_period), std::nullopt, card));
    top->addLayout(names, 1);
    column->addLayout(top);

    // Without a single recorded day the headline is no measurement, so it loses the accent colour.
    _headlineMuted = _detail.daysWithData == 0;
    _headline = life_look::boldText(_detail.headline, TypeRole::displaySmall, card);
    setFigureDirection(_headline);
    _headline->setColor(_headlineMuted ? mutedColor(card) : color);
    auto *caption = life_look::noteText(_detail.headlineCaption, std::nullopt, card);
    caption->setWordWrap(true);

    // Only a missing comparison changes the chip's colour. Up, down and stable all use the
    // metric's accent and differ by icon and text, so the colour does not judge a rise as good or
    // bad.
    const bool unavailable = _detail.comparisonDirection == LifeTrendComparisonDirection::unavailable;
    const QColor chipColor = unavailable ? mutedColor(card) : color;
    auto *chip = new life_look::TintedPanel(14, card);
    chip->setObjectName(u"metric-comparison"_s);
    chip->setFill(life_look::withAlpha(chipColor, 0.10));
    chip->setMaximumWidth(360);
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 6, 10, 6);
    chipRow->setSpacing(6);
    auto *chipIcon = new AppIconView(comparisonIcon(_detail.comparisonDirection), 18, chip);
    chipIcon->setColor(chipColor);
    chipRow->addWidget(chipIcon);
    auto *chipText = new AppText(_detail.comparisonText, TypeRole::labelMedium, chip);
    chipText->setColor(chipColor);
    chipText->setWordWrap(true);
    chipRow->addWidget(chipText, 1);

    const double w = width() > 0 ? width() : 390;
    if (w - 2 * _margin >= 650) {
        auto *row = new QHBoxLayout;
        auto *block = new QVBoxLayout;
        block->setSpacing(4);
        block->addWidget(_headline);
        block->addWidget(caption);
        row->addLayout(block, 1);
        row->addWidget(chip, 0, Qt::AlignBottom);
        column->addLayout(row);
    } else {
        column->addWidget(_headline);
        column->addWidget(caption);
        column->addWidget(chip, 0, Qt::AlignLeading);
    }

    // Keeps the share within the 0 to 1 that the bar expects: 12 of 30 days gives 0.4, and an
    // empty range gives 0 instead of a division by zero.
    const double share =
        _detail.totalDays > 0 ? std::clamp(double(_detail.daysWithData) / _detail.totalDays, 0.0, 1.0) : 0.0;
    column->addWidget(new CoverageBar(share, color, card));
    column->addWidget(life_look::noteText(StringX::persianNumber(_detail.daysWithData) + u" روز داده واقعی از "_s
                                              + StringX::persianNumber(_detail.totalDays) + u" روز بازه"_s,
                                          std::nullopt, card));
    return card;
}

// The body arrives finished from bannerFor(); rebuild() calls this only when there is a notice, so
// the column has no empty card otherwise.
QWidget *LifeTrendMetricDetailPage::buildBanner(const Banner &banner, QWidget *parent)
{
    const QColor color = accent();
    QBoxLayout *column = nullptr;
    AppCard *card = glassCard(&column, 6, parent);
    card->setObjectName(u"metric-availability"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *badge = new life_look::IconSquare(36, 12, 20, card);
    badge->set(u"info_outline_rounded"_s, color, life_look::withAlpha(color, 0.14));
    row->addWidget(badge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = life_look::boldText(banner.title, TypeRole::titleSmall, card);
    title->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(life_look::bodyText(banner.body, 1.5, card));
    row->addLayout(texts, 1);
    column->addLayout(row);
    return card;
}

// Lays the figures out row by row in the columns that rebuild() chose. With four columns the
// figure at index 5 lands in row 1, column 1; with two, in row 2, column 1.
QWidget *LifeTrendMetricDetailPage::buildStats(QWidget *parent)
{
    const QColor color = accent();
    auto *grid = new QWidget(parent);
    grid->setObjectName(u"metric-stats"_s);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The labels listed here belong to the previous build, whose content is about to be deleted.
    _statTexts.clear();
    for (int i = 0; i < _detail.stats.size(); ++i) {
        const LifeTrendDetailStat &stat = _detail.stats[i];
        QBoxLayout *column = nullptr;
        AppCard *card = glassCard(&column, 4, grid);
        auto *value = life_look::boldText(stat.value, TypeRole::headlineSmall, card);
        setFigureDirection(value);
        // A dash stands for a figure that has no value, so it is greyed and does not look like a
        // result.
        value->setColor(stat.value == u"—"_s ? mutedColor(card) : color);
        _statTexts.append(value);
        column->addWidget(value);
        auto *label = life_look::noteText(stat.label, std::nullopt, card);
        label->setWordWrap(true);
        column->addWidget(label);
        layout->addWidget(card, i / _statColumns, i % _statColumns);
    }
    // Equal stretch keeps the cards the same width in each row, whatever the length of their
    // figures.
    for (int c = 0; c < _statColumns; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

// Adds one card for each insight in _detail, in the order given. With none, the heading and the
// note about their source still stand.
QWidget *LifeTrendMetricDetailPage::buildInsights(QWidget *parent)
{
    const QColor color = accent();
    auto *section = new QWidget(parent);
    section->setObjectName(u"metric-insights"_s);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(life_look::boldText(u"تحلیل این بازه"_s, TypeRole::titleLarge, section));
    auto *line = life_look::noteText(
        u"این تحلیل‌ها فقط از داده‌های ثبت‌شده و مقایسه عددی بازه‌ها ساخته شده‌اند."_s,
        std::nullopt, section);
    line->setWordWrap(true);
    column->addWidget(line);
    for (const LifeTrendDetailInsight &insight : _detail.insights) {
        QBoxLayout *cardColumn = nullptr;
        AppCard *card = glassCard(&cardColumn, 4, section);
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *badge = new life_look::IconSquare(34, 10, 18, card);
        badge->set(u"insights_rounded"_s, color, life_look::withAlpha(color, 0.14));
        row->addWidget(badge, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto *title = life_look::boldText(insight.title, TypeRole::titleSmall, card);
        title->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(life_look::bodyText(insight.body, 1.5, card));
        row->addLayout(texts, 1);
        cardColumn->addLayout(row);
        column->addWidget(card);
    }
    return section;
}

QWidget *LifeTrendMetricDetailPage::buildMeaning(QWidget *parent)
{
    const QColor color = accent();
    QBoxLayout *column = nullptr;
    AppCard *card = glassCard(&column, 6, parent);
    card->setObjectName(u"metric-meaning"_s);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *icon = new AppIconView(u"data_usage_rounded"_s, 22, card);
    icon->setColor(color);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(life_look::boldText(u"معنای داده در این نمودار"_s, TypeRole::titleSmall, card));
    // Joins the metric's fixed explanation with the day counts of this range, the same two numbers
    // the hero shows under its bar. The text is kept in a member as well as in the label and is
    // renewed with each rebuild.
    _meaning = infoOf(_metric).meaning + u" در این بازه "_s + StringX::persianNumber(_detail.daysWithData)
               + u" روز از "_s + StringX::persianNumber(_detail.totalDays)
               + u" روز داده قابل‌استفاده دارد."_s;
    texts->addWidget(life_look::bodyText(_meaning, 1.5, card));
    row->addLayout(texts, 1);
    column->addLayout(row);
    return card;
}

} // namespace vevuvi
