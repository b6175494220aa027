/*
 * Turns daily snapshots into a summary badge, a notice for ranges without data and a strip of
 * tappable cards. The constructor builds the fixed parts once; setData then counts the days with
 * real data, rewrites the badge, shows or hides the notice and hands the strip a fresh metric
 * list. That list comes from metricsFor, which groups the days into buckets by period and pairs
 * each series with a formatter, a colour and a tap handler. Independently of the data, resizeEvent
 * passes the width to placeHeader, which moves the badge beside or below the texts.
 */
#include "features/analytics/ui/widgets/life_trend_preview_charts.h"

#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/domain/life_trend_buckets.h"
#include "features/analytics/ui/widgets/life_sparkline_strip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Snapshot = LifeDailySnapshot;

// Zero decimals. It is passed directly as the steps formatter and is also called inside the
// formatters that append a unit.
QString rounded(double value)
{
    return fixedDecimalText(value, 0);
}

// A rounded box tinted with the primary colour.
class TintedBox : public QWidget {
public:
    explicit TintedBox(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The scheme is read at each paint, so a repaint after a theme change picks up the new
        // primary colour without any stored state.
        QColor fill = schemeOf(this).primary;
        fill.setAlphaF(0.07f);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

} // namespace

// With 12 days and the weekly period the text is the number 12, the fixed words and the weekly
// word after the bullet. The switch has no default, so a new period needs its own case here, or
// the badge ends after the bullet.
QString LifeTrendPreviewCharts::summaryBadge(int daysWithData, TrendReportPeriod period)
{
    QString word;
    switch (period) {
    case TrendReportPeriod::weekly:
        word = u"هفتگی"_s;
        break;
    case TrendReportPeriod::monthly:
        word = u"ماهانه"_s;
        break;
    case TrendReportPeriod::quarterly:
        word = u"سه‌ماهه"_s;
        break;
    case TrendReportPeriod::yearly:
        word = u"سالانه"_s;
        break;
    }
    return StringX::persianNumber(daysWithData) + u" روز داده • "_s + word;
}

QList<LifeSparkMetric> LifeTrendPreviewCharts::metricsFor(const QList<LifeDailySnapshot> &snapshots,
                                                          TrendReportPeriod period, const QWidget *context,
                                                          const std::function<void(LifeTrendMetric)> &open)
{
    const LifeTrendBuckets buckets = LifeTrendBuckets::from(snapshots, period);
    const AppColorScheme &scheme = schemeOf(context);
    const QColor primary = scheme.primary;
    const QColor secondary = scheme.secondary;
    // A scheme may leave tertiary unset; an invalid colour is replaced by secondary here, so the
    // metrics below can use it unchecked.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    // Each handler holds its own copies of open and the metric, so it stays valid after this
    // function returns. The returned handler is set even when open is empty; a tap then does
    // nothing.
    auto tap = [open](LifeTrendMetric metric) -> std::function<void()> {
        return [open, metric] {
            if (open)
                open(metric);
        };
    };
    // The values and the present flags are copied side by side from one series, so index i means
    // the same bucket in both. Weight alone gets startAtZero false: its values, say 70 to 72 kg,
    // lie far from zero.
    auto metric = [&](LifeTrendMetric which, const QString &label, const QString &icon, const LifeTrendSeries &series,
                      std::function<QString(double)> formatter, QColor color) {
        return LifeSparkMetric{.label = label,
                               .icon = icon,
                               .values = series.values,
                               .present = series.present,
                               .valueFormatter = std::move(formatter),
                               .color = color,
                               .onTap = tap(which),
                               .startAtZero = which != LifeTrendMetric::weight};
    };
    // For totals, the selector and the test work separately: sum takes no test, and the flags
    // alone tell an unrecorded bucket from one whose total is really 0. Focus and activity use
    // this, so days of 30 and 45 minutes in one bucket give 75, not their mean.
    auto summed = [&](const LifeTrendBuckets::Predicate &test, const LifeTrendBuckets::Selector &value) {
        return LifeTrendSeries{buckets.sum(value), buckets.present(test)};
    };
    auto percent = [](double v) { return rounded(v) + u"٪"_s; };
    auto minutes = [](double v) { return rounded(v) + u" د"_s; };
    // The list order is the card order. Rates are fractions scaled to percent here, so 0.75
    // becomes 75; sleep and water stay in minutes and millilitres in the series and are converted
    // only by their formatters, 450 minutes to 7.5 and 1500 ml to 1.5. For mood, moodScore wins
    // over reviewMoodScore, and the final 0 is never reached on a day that passes the test. Weight
    // takes the last recorded value of a bucket instead of a mean.
    return {
        metric(LifeTrendMetric::tasks, u"انجام کارها"_s, u"task_alt_rounded"_s,
               buckets.averagePresent([](const Snapshot &s) { return s.hasTaskData; },
                                      [](const Snapshot &s) { return s.taskCompletionRate() * 100; }),
               percent, primary),
        metric(LifeTrendMetric::habits, u"عادت‌ها"_s, u"auto_awesome_rounded"_s,
               buckets.averagePresent([](const Snapshot &s) { return s.hasHabitData; },
                                      [](const Snapshot &s) { return s.habitCompletionRate() * 100; }),
               percent, tertiary),
        metric(LifeTrendMetric::focus, u"تمرکز"_s, u"timer_rounded"_s,
               summed([](const Snapshot &s) { return s.hasFocusData; },
                      [](const Snapshot &s) { return double(s.focusMinutes); }),
               minutes, secondary),
        metric(LifeTrendMetric::steps, u"قدم‌ها"_s, u"directions_walk_rounded"_s,
               buckets.averagePresent([](const Snapshot &s) { return s.hasStepData; },
                                      [](const Snapshot &s) { return double(s.steps); }),
               rounded, primary),
        metric(LifeTrendMetric::activity, u"فعالیت"_s, u"fitness_center_rounded"_s,
               summed([](const Snapshot &s) { return s.hasActivityData; },
                      [](const Snapshot &s) { return double(s.activityMinutes); }),
               minutes, tertiary),
        metric(
            LifeTrendMetric::mood, u"خلق"_s, u"sentiment_satisfied_rounded"_s,
            buckets.averagePresent(
                [](const Snapshot &s) { return s.moodScore || s.reviewMoodScore; },
                [](const Snapshot &s) { return double(s.moodScore.value_or(s.reviewMoodScore.value_or(0))); }),
            [](double v) { return fixedDecimalText(v, 1); }, secondary),
        metric(
            LifeTrendMetric::sleep, u"خواب"_s, u"bedtime_rounded"_s,
            buckets.averagePresent([](const Snapshot &s) { return s.sleepMinutes || s.sleepQuality; },
                                   [](const Snapshot &s) { return double(s.sleepMinutes.value_or(0)); }),
            [](double v) { return fixedDecimalText(v / 60, 1) + u" س"_s; }, primary),
        metric(
            LifeTrendMetric::water, u"آب"_s, u"water_drop_rounded"_s,
            buckets.averagePresent([](const Snapshot &s) { return s.hasWaterData; },
                                   [](const Snapshot &s) { return s.waterMl; }),
            [](double v) { return fixedDecimalText(v / 1000, 1) + u" لیتر"_s; }, tertiary),
        metric(
            LifeTrendMetric::weight, u"وزن"_s, u"monitor_weight_rounded"_s,
            buckets.lastPresent([](const Snapshot &s) { return s.hasWeightData; },
                                [](const Snapshot &s) { return s.weightKg.value_or(0); }),
            [](double v) { return measuredText(fixedDecimalText(v, 1), u"kg"_s); }, primary),
        metric(
            LifeTrendMetric::nutrition, u"خوراک"_s, u"restaurant_menu_rounded"_s,
            buckets.averagePresent([](const Snapshot &s) { return s.hasNutritionData; },
                                   [](const Snapshot &s) { return s.calories; }),
            [](double v) { return measuredText(rounded(v), u"kcal"_s); }, secondary),
    };
}

// The child widgets are created without a parent and get their owner when a layout of this widget
// takes them in.
LifeTrendPreviewCharts::LifeTrendPreviewCharts(QWidget *parent)
    : QWidget(parent),
      _header(new QGridLayout),
      _texts(new QWidget),
      _badge(new chart_parts::Badge),
      _noData(new TintedBox),
      _strip(new LifeSparklineStrip)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *texts = new QVBoxLayout(_texts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    auto *title = new AppText(u"نمودارهای تو"_s, TypeRole::titleLarge);
    title->setTextStyle(chart_parts::boldStyle(this, TypeRole::titleLarge));
    texts->addWidget(title);
    auto *text = new AppText(
        u"برای باز کردن هر حوزه روی کارت بزن؛ خط‌ها نرم و پیوسته‌اند و روز بدون ثبت صفر فرض "
        u"نمی‌شود."_s,
        TypeRole::bodySmall);
    // Starting from the effective style keeps the rest of the type role and changes only the line
    // height; the copied colour is cleared so that the style does not carry a fixed one alongside
    // the muted setting.
    AppTextStyle style = text->effectiveStyle();
    style.height = 1.45;
    style.color.reset();
    text->setTextStyle(style);
    text->setMuted(true);
    texts->addWidget(text);
    _header->setContentsMargins(0, 0, 0, 0);
    _header->setHorizontalSpacing(12);
    _header->setVerticalSpacing(8);
    // The grid joins the column before placeHeader fills it, so the texts and the badge become
    // children of this widget as soon as they are placed.
    column->addLayout(_header);
    placeHeader(width());

    auto *box = new QHBoxLayout(_noData);
    box->setContentsMargins(12, 10, 12, 10);
    box->setSpacing(10);
    auto *icon = new AppIconView(u"info_outline_rounded"_s, 20);
    icon->setColor(schemeOf(this).primary);
    box->addWidget(icon, 0, Qt::AlignTop);
    auto *info = new AppText(
        u"در این بازه هنوز داده واقعی ثبت نشده است. کارت‌ها همچنان باز می‌شوند و هر شاخص توضیح "
        u"می‌دهد چه چیزی برای تحلیل نیاز دارد."_s,
        TypeRole::bodySmall);
    info->setMuted(true);
    box->addWidget(info, 1);
    column->addWidget(_noData);
    column->addWidget(_strip);
}

void LifeTrendPreviewCharts::placeHeader(int width)
{
    // The badge sits beside the texts from 560 pixels on; at 559 it goes below them.
    const bool beside = width >= 560;
    // Resizes that stay on one side of the limit leave the layout alone. _placed forces the first
    // pass: at a width of 640, beside is true and already equals the initial _badgeBeside, so
    // without the flag the header would stay empty.
    if (_placed && beside == _badgeBeside)
        return;
    _placed = true;
    _badgeBeside = beside;
    // Taking a widget out of the layout does not delete it; it only frees the old cell before the
    // new one is assigned.
    _header->removeWidget(_texts);
    _header->removeWidget(_badge);
    _header->addWidget(_texts, 0, 0);
    if (beside) {
        _header->addWidget(_badge, 0, 1, Qt::AlignTop | Qt::AlignTrailing);
        // The text column takes all spare width, so the badge keeps to the trailing edge.
        _header->setColumnStretch(0, 1);
    } else {
        _header->addWidget(_badge, 1, 0, Qt::AlignLeading);
    }
}

void LifeTrendPreviewCharts::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHeader(event->size().width());
}

void LifeTrendPreviewCharts::setData(QList<LifeDailySnapshot> snapshots, TrendReportPeriod period,
                                     std::function<void(LifeTrendMetric)> open)
{
    // Counts days, not buckets or metrics: seven snapshots of which three hold real data give 3,
    // and an empty list gives 0.
    int days = 0;
    for (const LifeDailySnapshot &snapshot : snapshots)
        if (snapshot.hasAnyRealData())
            ++days;
    const QColor primary = schemeOf(this).primary;
    QColor fill = primary;
    fill.setAlphaF(0.1f);
    // The cast relies on the constructor having created _badge as a chart_parts::Badge; badgeText
    // depends on the same thing, so the type must change in all three places together.
    static_cast<chart_parts::Badge *>(_badge)->setContent(summaryBadge(days, period), primary, fill, true);
    _noData->setVisible(days == 0);
    // The strip is filled even when the count is 0, so the notice appears above the cards and does
    // not replace them.
    _strip->setMetrics(metricsFor(snapshots, period, this, open));
}

QString LifeTrendPreviewCharts::badgeText() const
{
    return static_cast<chart_parts::Badge *>(_badge)->text();
}

bool LifeTrendPreviewCharts::noDataBoxShown() const
{
    // Tests the widget's own hidden state instead of isVisible, which would also be false while a
    // parent is not on screen.
    return !_noData->isHidden();
}

} // namespace vevuvi
