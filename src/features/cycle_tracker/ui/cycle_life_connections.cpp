/*
 * Sets the cycle beside sleep, mood, focus and other metrics, as linked-data chips, pattern tiles
 * and a chart of means per cycle day. setInputs() and selectMetric() store their input and call
 * render(), which discards the old body and builds a loading, empty or content one. In the content
 * case explorer() settles which metric is shown and hands its summary back, and showChart() puts
 * the chart in place as the last step. The switcher holding the chart is moved out of the old body
 * and into the new one, while the rest is rebuilt. The text helpers turn raw means into Persian
 * values with units, long for the headline and short for the chart's edge.
 */
#include "features/cycle_tracker/ui/cycle_life_connections.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/motion/app_async_state_switcher.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Drawn in the chart's area in place of the line when drawsChart() is false.
const QString CycleLifeMetricChart::tooFewText = u"برای رسم روند روزهای پریود، ثبت بیشتری لازم است."_s;

namespace {

constexpr std::chrono::milliseconds chartFade{260};

// The switch has no default label, so a compiler that checks enum switches can point out a metric
// without an icon; the last return covers values outside the enum.
QString iconOf(CycleLifeMetric metric)
{
    switch (metric) {
    case CycleLifeMetric::sleepDuration:
        return u"bedtime_outlined"_s;
    case CycleLifeMetric::sleepQuality:
        return u"nights_stay_outlined"_s;
    case CycleLifeMetric::mood:
        return u"sentiment_satisfied_alt_rounded"_s;
    case CycleLifeMetric::anxiety:
        return u"air_rounded"_s;
    case CycleLifeMetric::energy:
        return u"bolt_rounded"_s;
    case CycleLifeMetric::selfRatedFocus:
        return u"center_focus_strong_rounded"_s;
    case CycleLifeMetric::focusMinutes:
        return u"timer_outlined"_s;
    case CycleLifeMetric::productivity:
        return u"trending_up_rounded"_s;
    case CycleLifeMetric::habitAdherence:
        return u"check_circle_outline_rounded"_s;
    case CycleLifeMetric::weightDeviation:
        return u"monitor_weight_outlined"_s;
    }
    return u"insights_rounded"_s;
}

// The metrics written as a mark out of ten. The others carry their own unit: time, percent or
// kilograms.
bool isScore(CycleLifeMetric metric)
{
    return metric == CycleLifeMetric::sleepQuality || metric == CycleLifeMetric::mood
           || metric == CycleLifeMetric::anxiety || metric == CycleLifeMetric::energy
           || metric == CycleLifeMetric::selfRatedFocus;
}

QString oneDecimal(double value)
{
    return StringX::persianDecimal(value, 1);
}

QString whole(double value)
{
    // Halves round away from zero: 2.5 becomes 3.
    return StringX::persianNumber(qint64(std::round(value)));
}

QLabel *glyph(const QString &name, int size, const QColor &color, const QWidget *context)
{
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::pixmap(name, size, color, context->devicePixelRatioF()));
    icon->setFixedSize(size, size);
    return icon;
}

// Takes the role's themed style and changes only its weight, so size and family still follow the
// theme. The context widget supplies the theme because the label has no parent yet.
AppText *bold(const QString &text, TypeRole role, const QWidget *context)
{
    auto *label = new AppText(text, role);
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

AppText *plain(const QString &text, bool muted = false)
{
    auto *label = new AppText(text, TypeRole::bodySmall);
    label->setWordWrap(true);
    label->setMuted(muted);
    return label;
}

AppCard *card(QWidget *child, AppCardVariant variant)
{
    auto *c = new AppCard(child);
    c->setVariant(variant);
    c->setPadding(12);
    c->setRadius(14);
    return c;
}

// Lays an icon beside a stack of lines. The icon keeps to the top and the column takes the
// remaining width, so long lines wrap without pushing the icon down.
QWidget *iconAndColumn(QLabel *icon, QList<QWidget *> lines)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    for (QWidget *w : lines)
        column->addWidget(w);
    line->addLayout(column, 1);
    return row;
}

QLabel *tintedIcon(CycleLifeMetric metric, const QWidget *context)
{
    const AppColorScheme &scheme = AppTheme::of(context).colorScheme;
    QLabel *icon = glyph(iconOf(metric), 20, scheme.primary, context);
    // Replaces the 20 by 20 size set in glyph(): the picture stays 20 wide and gains 7 of tinted
    // margin on each side.
    icon->setFixedSize(34, 34);
    icon->setAlignment(Qt::AlignCenter);
    // A scheme without a container colour falls back to a lighter primary.
    QColor tint = scheme.primaryContainer.value_or(scheme.primary.lighter(170));
    tint.setAlphaF(0.55);
    // HexArgb keeps the alpha set above; the default colour name would drop it and paint the tint
    // opaque.
    icon->setStyleSheet(u"background:%1;border-radius:10px;"_s.arg(tint.name(QColor::HexArgb)));
    return icon;
}

} // namespace

QString cycleLifeMetricLabel(CycleLifeMetric metric)
{
    switch (metric) {
    case CycleLifeMetric::sleepDuration:
        return u"مدت خواب"_s;
    case CycleLifeMetric::sleepQuality:
        return u"کیفیت خواب"_s;
    case CycleLifeMetric::mood:
        return u"خلق"_s;
    case CycleLifeMetric::anxiety:
        return u"تنش"_s;
    case CycleLifeMetric::energy:
        return u"انرژی"_s;
    case CycleLifeMetric::selfRatedFocus:
        return u"تمرکز ذهنی"_s;
    case CycleLifeMetric::focusMinutes:
        return u"فوکوس"_s;
    case CycleLifeMetric::productivity:
        return u"بهره‌وری"_s;
    case CycleLifeMetric::habitAdherence:
        return u"پایبندی عادت‌ها"_s;
    case CycleLifeMetric::weightDeviation:
        return u"تغییر وزن"_s;
    }
    return {};
}

// Rounds to whole minutes and limits them to one day, 0 to 1440, before splitting, so 59.6 becomes
// 60 and reads as 1 hour, not as 60 minutes. A zero part is left out: 45 gives minutes alone, 480
// gives 8 hours, and 450 gives both, 7 and 30. Zero itself reads as 0 minutes.
QString cycleLifeMinutesText(double minutes)
{
    const int total = std::clamp(int(std::round(minutes)), 0, 1440);
    const int hours = total / 60;
    const int rest = total % 60;
    if (hours == 0)
        return StringX::persianNumber(rest) + u" دقیقه"_s;
    if (rest == 0)
        return StringX::persianNumber(hours) + u" ساعت"_s;
    return StringX::persianNumber(hours) + u" س و "_s + StringX::persianNumber(rest) + u" د"_s;
}

// Expects the value in the metric's stored unit, which is minutes for sleep. Whatever matches none
// of the tests is treated as a weight change in kilograms.
QString cycleLifeMetricText(CycleLifeMetric metric, double value)
{
    if (metric == CycleLifeMetric::sleepDuration)
        return cycleLifeMinutesText(value);
    if (isScore(metric))
        return oneDecimal(value) + u" / ۱۰"_s;
    if (metric == CycleLifeMetric::focusMinutes)
        return whole(value) + u" دقیقه"_s;
    if (metric == CycleLifeMetric::productivity || metric == CycleLifeMetric::habitAdherence)
        return whole(value) + u"٪"_s;
    // Zero and gains get a plus sign, so the number reads as a difference and not as a body
    // weight; negative values get no added sign.
    return (value >= 0 ? u"+"_s : QString()) + oneDecimal(value) + u" کیلو"_s;
}

// The compact form for the 38 pixel strip left of the chart. Sleep turns from minutes into decimal
// hours, so 450 gives 7.5, and scores and weight lose their unit.
QString cycleLifeShortValue(CycleLifeMetric metric, double value)
{
    if (metric == CycleLifeMetric::sleepDuration)
        return oneDecimal(value / 60) + u"س"_s;
    if (isScore(metric))
        return oneDecimal(value);
    if (metric == CycleLifeMetric::focusMinutes)
        return whole(value) + u"د"_s;
    if (metric == CycleLifeMetric::productivity || metric == CycleLifeMetric::habitAdherence)
        return whole(value) + u"٪"_s;
    return (value >= 0 ? u"+"_s : QString()) + oneDecimal(value);
}

// Maps each mean to a pixel position, with x by cycle day and y by value. In a 300 by 205 area the
// plot is 252 by 163, so days 1, 5 and 9 land at x 38, 164 and 290. Gaps between days keep their
// true width, as x depends on the day and not on the index. An empty list returns the default
// geometry without points.
CycleLifeMetricChart::Geometry CycleLifeMetricChart::geometry(const QList<CycleLifeMetricPoint> &points, QSizeF size)
{
    Geometry g;
    if (points.isEmpty())
        return g;
    // The 48 is 38 on the left for value labels plus 10 on the right; the 42 below is 12 above the
    // plot plus 30 under it for the day labels. The floor of 1 keeps both sizes positive in a tiny
    // widget.
    const double w = std::max(1.0, size.width() - 48);
    const double h = std::max(1.0, size.height() - 42);
    double lo = points.front().mean, hi = lo;
    int dMin = points.front().cycleDay, dMax = dMin;
    for (const CycleLifeMetricPoint &p : points) {
        lo = std::min(lo, p.mean);
        hi = std::max(hi, p.mean);
        dMin = std::min(dMin, p.cycleDay);
        dMax = std::max(dMax, p.cycleDay);
    }
    // Widens the range by 12% at each end so the extremes do not touch the edges: means from 4 to
    // 6 give 3.76 to 6.24. Equal means get one unit each way, so a flat 5 runs from 4 to 6 with
    // its line in the middle, and the division by hi - lo below never meets zero.
    if (hi - lo >= 0.001) {
        const double range = hi - lo;
        lo -= 0.12 * range;
        hi += 0.12 * range;
    } else {
        lo -= 1;
        hi += 1;
    }
    g.low = lo;
    g.high = hi;
    for (const CycleLifeMetricPoint &p : points) {
        // A single day would give a span of 0, so the divisor is at least 1 and the point sits at
        // the left edge. The value fraction is subtracted from 1 because y grows downwards on
        // screen.
        g.points << QPointF(38 + (p.cycleDay - dMin) * w / std::max(dMax - dMin, 1),
                            12 + (1 - (p.mean - lo) / (hi - lo)) * h);
        // A day backed by fewer than two cycles gets a smaller dot, marking a mean that rests on
        // less data.
        g.radii << (p.cycleCount < 2 ? 3.2 : 4.5);
    }
    return g;
}

CycleLifeMetricChart::CycleLifeMetricChart(CycleLifeMetricSummary summary, QWidget *parent)
    : QWidget(parent), _summary(std::move(summary))
{
    // With 42 taken for margins this leaves a plot height of 163.
    setFixedHeight(205);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Paints from back to front: grid, line, dots, then labels, so that the line covers the grid and
// the dots cover the line's corners.
void CycleLifeMetricChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    const QColor muted = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    QFont font = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
    font.setPixelSize(10);
    p.setFont(font);
    // Has to return before the code below, which takes the first point and so needs a list that is
    // not empty.
    if (!drawsChart()) {
        p.setPen(muted);
        p.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextWordWrap, tooFewText);
        return;
    }
    const Geometry g = geometry(_summary.points, QSizeF(size()));
    // The same formula as in geometry(). The two must change together, or the grid and the lower
    // label no longer line up with the points.
    const double h = std::max(1.0, height() - 42.0);
    QColor grid = scheme.outlineVariant;
    // Scales the alpha the scheme already has, so a translucent outline stays fainter still.
    grid.setAlphaF(grid.alphaF() * 0.55);
    // Four lines split the plot into thirds; with a height of 163 they lie at about y 12, 66.3,
    // 120.7 and 175.
    p.setPen(QPen(grid, 1));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(38, 12 + i * h / 3), QPointF(width() - 10, 12 + i * h / 3));
    // Joins the points in list order, without sorting them by day.
    QPainterPath path(g.points.front());
    for (qsizetype i = 1; i < g.points.size(); ++i)
        path.lineTo(g.points[i]);
    p.setPen(QPen(scheme.primary, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    // Without an outline the dots keep exactly the radius from geometry().
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.primary);
    for (qsizetype i = 0; i < g.points.size(); ++i)
        p.drawEllipse(g.points[i], g.radii[i], g.radii[i]);
    p.setPen(muted);
    // The labels are right-to-left text, for which Qt swaps left and right alignment.
    // AlignAbsolute turns the swap off, so the first day stays at the left end and the last day at
    // the right.
    QTextOption rtl;
    rtl.setTextDirection(Qt::RightToLeft);
    // Takes the first and last entry as the lowest and highest day, whereas geometry() searches
    // for them. The labels therefore rely on points sorted by cycle day.
    const int dMin = _summary.points.front().cycleDay;
    const int dMax = _summary.points.back().cycleDay;
    rtl.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    p.drawText(QRectF(38, height() - 20, 80, 16), u"روز "_s + StringX::persianNumber(dMin), rtl);
    rtl.setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    p.drawText(QRectF(width() - 90, height() - 20, 80, 16), u"روز "_s + StringX::persianNumber(dMax), rtl);
    rtl.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    // Shows the upper end of the widened range, not the largest mean: for means of 4 and 6 it is
    // made from 6.24.
    p.drawText(QRectF(0, 4, 38, 14), cycleLifeShortValue(_summary.metric, g.high), rtl);
    rtl.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    // The box starts 7 above the lowest grid line and is 14 high, so the centred text sits level
    // with that line.
    p.drawText(QRectF(0, 12 + h - 7, 38, 14), cycleLifeShortValue(_summary.metric, g.low), rtl);
}

// The steps are 0 to 1, exactly 2, and 3 or more linked cycles.
QString CycleLifeConnections::dataQualityText(int linkedCycleCount)
{
    if (linkedCycleCount <= 1)
        return u"برای مقایسه بین پریودها هنوز داده کافی وجود ندارد. ثبت‌های فعلی نمایش داده می‌شوند، اما تارنل از آن‌ها الگوی شخصی نتیجه‌گیری نمی‌کند."_s;
    if (linkedCycleCount == 2)
        return u"اولین مقایسه‌ها شکل گرفته‌اند؛ برای الگوهای پایدارتر بهتر است چند پریود دیگر نیز داده داشته باشند."_s;
    return u"فقط تفاوت‌هایی به‌عنوان الگو نمایش داده می‌شوند که حداقل در دو پریود داده داشته باشند و از آستانه تغییر معنادار عبور کنند."_s;
}

CycleLifeConnections::CycleLifeConnections(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CycleLifeConnections"_s);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // This heading and the privacy card are added once and stay; render() replaces only what comes
    // after them.
    _column->addWidget(iconAndColumn(
        glyph(u"hub_rounded"_s, 24, scheme.primary, this),
        {bold(u"پریود × زندگی در تارنل"_s, TypeRole::titleMedium, this),
         plain(
             u"مقایسه با داده‌های واقعی خود شما؛ بدون کپی‌کردن داده‌ها در بخش پریود"_s,
             true)}));
    _column->addWidget(card(
        iconAndColumn(
            glyph(u"lock_rounded"_s, 20, scheme.primary, this),
            {plain(
                u"این مقایسه هنگام بازکردن تحلیل، روی داده‌های واقعی خودت ساخته می‌شود. نتیجه فقط توصیفی است و نزدیک‌بودن به پریود به‌تنهایی علت تغییرات فرض نمی‌شود."_s)}),
        AppCardVariant::glass));
    render();
}

// Equal input returns early, so repeated state changes neither rebuild the section nor restart the
// chart.
void CycleLifeConnections::setInputs(const std::optional<CycleLifeAnalyticsSnapshot> &snapshot, bool loading)
{
    if (snapshot == _snapshot && loading == _loading && _body)
        return;
    _snapshot = snapshot;
    _loading = loading;
    // A choice the new snapshot has no summary for is dropped, and explorer() then starts from the
    // first metric. Passing no snapshot drops the choice as well.
    if (_selected && (!_snapshot || !_snapshot->summaryFor(*_selected)))
        _selected.reset();
    render();
}

// Does not check that the metric has data; explorer() falls back to the first summary when it has
// none.
void CycleLifeConnections::selectMetric(CycleLifeMetric metric)
{
    _selected = metric;
    render();
}

void CycleLifeConnections::render()
{
    // The chart's switcher lives on between renders, so that a new metric cross-fades in.
    if (_chartSwitch && _body)
        _chartSwitch->setParent(this);
    if (_body) {
        // When a metric chip is clicked, its callback is still running inside this body, so
        // deletion has to wait for the event loop. The switcher has already been moved out and is
        // not deleted along with it.
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    // These describe the body about to be built. Clearing them first keeps a loading or empty body
    // from reporting the tiles, chart or headline of the previous one.
    _tiles = 0;
    _noPattern = false;
    _chart = nullptr;
    _shownMetric.reset();
    _headline.clear();
    _refreshing = false;
    // Filled by explorer() alone, so it stays empty for the loading and empty bodies, which tells
    // showChart() to remove the switcher.
    std::optional<CycleLifeMetricSummary> chartSummary;
    _body = new QWidget;
    auto *body = new QVBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    if (!_snapshot && _loading) {
        // Only for a load with nothing to show yet. A reload over a snapshot with metrics keeps
        // the content and adds a thin bar at its end.
        _shown = Shown::loading;
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch(1);
        line->addWidget(new AppProgressRing(24));
        line->addStretch(1);
        body->addWidget(card(row, AppCardVariant::glass));
    } else if (!_snapshot || _snapshot->metrics.isEmpty()) {
        // Also reached by a snapshot without metrics, even while loading. Past this branch the
        // metric list has at least one entry, which explorer() depends on.
        _shown = Shown::empty;
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->addWidget(glyph(u"spa_rounded"_s, 32, scheme.primary, this), 0, Qt::AlignHCenter);
        auto *title =
            bold(u"هنوز داده‌ای برای اتصال پیدا نشد"_s, TypeRole::titleSmall, this);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *text = plain(
            u"وقتی در تارنل خواب، چک‌این، فوکوس، وزن یا عادت‌ها ثبت داشته باشید، این بخش بدون ثبت دوباره آن‌ها را کنار پریود قرار می‌دهد."_s,
            true);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        body->addWidget(card(box, AppCardVariant::outlined));
    } else {
        _shown = Shown::content;
        const CycleLifeAnalyticsSnapshot &s = *_snapshot;
        // Linked data.
        auto *linked = new QWidget;
        auto *linkedColumn = new QVBoxLayout(linked);
        linkedColumn->setContentsMargins(0, 0, 0, 0);
        linkedColumn->setSpacing(8);
        linkedColumn->addWidget(bold(u"داده‌های متصل"_s, TypeRole::titleSmall, this));
        linkedColumn->addWidget(plain(
            StringX::persianNumber(s.linkedDayCount) + u" روز از "_s + StringX::persianNumber(s.linkedCycleCount)
            + u" پریود با داده‌های دیگر تارنل قابل مقایسه بوده است."_s));
        auto *chips = new WrappingRow(6);
        chips->setPackedAtStart(true);
        for (const CycleLifeMetricSummary &summary : s.metrics) {
            auto *chip =
                new AppCard(iconAndColumn(glyph(iconOf(summary.metric), 14, scheme.primary, this),
                                          {new AppText(cycleLifeMetricLabel(summary.metric) + u" · "_s
                                                           + StringX::persianNumber(summary.sampleCount) + u" ثبت"_s,
                                                       TypeRole::labelSmall)}));
            chip->setPadding(QMargins(9, 4, 9, 4));
            chip->setRadius(999);
            QColor tint = scheme.primaryContainer.value_or(scheme.primary.lighter(170));
            tint.setAlphaF(0.45);
            chip->setBackgroundColor(tint);
            chip->setBorderColor(Qt::transparent);
            chips->addWidget(chip);
        }
        linkedColumn->addWidget(chips);
        body->addWidget(card(linked, AppCardVariant::outlined));

        // Personal patterns.
        if (!s.insights.isEmpty()) {
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(10);
            column->addWidget(
                iconAndColumn(glyph(u"auto_awesome_rounded"_s, 20, scheme.primary, this),
                              {bold(u"الگوهایی که در داده‌های شما دیده شده"_s,
                                    TypeRole::titleSmall, this)}));
            // Takes the first four insights in the order given; a shorter list is used whole.
            for (const CyclePersonalInsight &insight : s.insights.mid(0, 4)) {
                auto *strength = bold((insight.strength == CyclePersonalInsightStrength::repeated
                                           ? u"الگوی تکرارشونده"_s
                                           : u"الگوی در حال شکل‌گیری"_s)
                                          + u" · "_s + StringX::persianNumber(insight.cycleCount) + u" پریود · "_s
                                          + StringX::persianNumber(insight.sampleCount) + u" ثبت"_s,
                                      TypeRole::labelSmall, this);
                strength->setColor(scheme.primary);
                column->addWidget(
                    iconAndColumn(tintedIcon(insight.metric, this),
                                  {bold(insight.title, TypeRole::bodyMedium, this), plain(insight.message), strength}));
                ++_tiles;
            }
            body->addWidget(card(box, AppCardVariant::glass));
        } else {
            // Tells the "no pattern yet" message apart from the loading and empty bodies, which
            // have no tiles either.
            _noPattern = true;
            body->addWidget(card(
                iconAndColumn(
                    glyph(u"hourglass_empty_rounded"_s, 20, scheme.primary, this),
                    {plain(
                        u"هنوز تفاوت تکرارشونده‌ای که از حداقل داده لازم عبور کند دیده نشده است. تارنل به‌جای ساختن نتیجه، تا جمع‌شدن شواهد بیشتر صبر می‌کند."_s)}),
                AppCardVariant::outlined));
        }

        // The explorer.
        body->addWidget(card(explorer(s, chartSummary), AppCardVariant::glass));

        body->addWidget(card(iconAndColumn(glyph(u"insights_rounded"_s, 20, scheme.primary, this),
                                           {plain(dataQualityText(s.linkedCycleCount))}),
                             AppCardVariant::outlined));
        if (_loading) {
            _refreshing = true;
            body->addWidget(new AppLinearProgress(2));
        }
    }
    // The body joins the layout before the chart is set, because showChart() shows the body first
    // when the section is on screen.
    _column->addWidget(_body);
    showChart(chartSummary);
}

// The metric explorer: the choice of metric, its headline and the chart's place; `shown` is the
// summary whose chart goes there.
QWidget *CycleLifeConnections::explorer(const CycleLifeAnalyticsSnapshot &s,
                                        std::optional<CycleLifeMetricSummary> &shown)
{
    // Without a choice the first metric is taken, so the list must not be empty; the same entry
    // stands in when the chosen metric has no summary.
    const CycleLifeMetric metric = _selected.value_or(s.metrics.front().metric);
    const CycleLifeMetricSummary summary = s.summaryFor(metric).value_or(s.metrics.front());
    // Records the metric really shown, which can differ from the one asked for.
    _shownMetric = summary.metric;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(bold(u"مقایسه بر اساس روز سیکل"_s, TypeRole::titleSmall, this));
    column->addWidget(plain(
        u"یک شاخص را انتخاب کن. هر نقطه میانگین ثبت‌های همان روز سیکل در دوره‌های مختلف خودته؛ این نمودار برای شناخت الگوست، نه پیش‌بینی توانایی یا عملکرد."_s,
        true));
    auto *choices = new WrappingRow(6);
    choices->setPackedAtStart(true);
    QPointer<CycleLifeConnections> self(this);
    for (const CycleLifeMetricSummary &option : s.metrics) {
        // Copied because the callback outlives this loop and the snapshot behind `option` may be
        // replaced before a click comes.
        const CycleLifeMetric chosen = option.metric;
        // The callback ignores the chip's new checked state, so a click on the metric already
        // shown selects it again and does not clear the choice.
        auto *chip = new AppSelectionChip(cycleLifeMetricLabel(option.metric), option.metric == summary.metric,
                                          [self, chosen](bool) {
                                              if (self)
                                                  self->selectMetric(chosen);
                                          });
        chip->setIconName(iconOf(option.metric));
        choices->addWidget(chip);
    }
    column->addWidget(choices);
    // For 12 entries over 3 periods with a mean sleep of 450 minutes this reads "۱۲ ثبت در ۳ پریود
    // · میانگین ۷ س و ۳۰ د".
    _headline = StringX::persianNumber(summary.sampleCount) + u" ثبت در "_s + StringX::persianNumber(summary.cycleCount)
                + u" پریود · میانگین "_s + cycleLifeMetricText(summary.metric, summary.mean);
    column->addWidget(iconAndColumn(
        tintedIcon(summary.metric, this),
        {bold(cycleLifeMetricLabel(summary.metric), TypeRole::bodyMedium, this), plain(_headline, true)}));
    // Adding the switcher to this column gives it a parent in the new body. It still holds what it
    // showed before, until showChart() sets the new chart.
    column->addWidget(chartHolder());
    shown = summary;
    return box;
}

// Creates the switcher on first use and returns the same one afterwards, so the fade is configured
// once for its lifetime.
AppAsyncStateSwitcher *CycleLifeConnections::chartHolder()
{
    if (!_chartSwitch) {
        _chartSwitch = new AppAsyncStateSwitcher;
        _chartSwitch->setObjectName(u"cycle-life-chart-switch"_s);
        _chartSwitch->setFade(chartFade, AppMotionCurves::emphasizedDecelerate(),
                              AppMotionCurves::emphasizedAccelerate());
    }
    return _chartSwitch;
}

void CycleLifeConnections::showChart(const std::optional<CycleLifeMetricSummary> &summary)
{
    if (!summary) {
        // No chart belongs to this body, and render() may have parked the switcher directly under
        // this widget, where it would linger outside any layout. Deleting null does nothing, which
        // covers the first render.
        delete _chartSwitch.data();
        return;
    }
    // Qt shows a widget newly added to a visible parent's layout only later, from the event loop.
    // Showing the body now makes the switcher visible before its state changes.
    if (isVisible())
        _body->show();
    // Set once shown: a new metric fades in from the one shown before.
    _chart = new CycleLifeMetricChart(*summary);
    // The metric's number serves as the key, so a refresh of the same metric passes the same key
    // and another metric a different one.
    _chartSwitch->setState(QString::number(int(summary->metric)), _chart);
}

} // namespace vevuvi
