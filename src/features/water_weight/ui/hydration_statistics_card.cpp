/*
 * Draws the card that sums up the water drunk over a chosen range, together with the chart widget
 * inside it. Choosing a segment and handing over new intakes both end in the same rebuild: it cuts
 * the ordered log to two ranges, has the calculator work out the figures and daily totals, and
 * writes them to the chart, the tiles and the note. The intakes therefore have to be in time
 * order, and the child widgets have to exist, before a rebuild runs. The chart keeps its last
 * inputs and compares new ones with them to decide on a repaint.
 */
#include "features/water_weight/ui/hydration_statistics_card.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/ltr_measurement.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "features/water_weight/presentation/kept_log.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The one time key of the log: setData sorts by it and rebuild cuts by it. Both have to use the
// same key, or the cut would run over a list ordered by something else.
qint64 drunkAt(const WaterIntake &intake)
{
    return intake.consumedAt.microsecondsSinceEpoch();
}

constexpr HydrationStatsRange ranges[] = {HydrationStatsRange::sevenDays, HydrationStatsRange::thirtyDays,
                                          HydrationStatsRange::ninetyDays};

// Rounds before formatting, so halves go away from zero: 1234.5 becomes 1235 and is then written
// in Persian digits.
QString persianWhole(double value)
{
    return StringX::toPersianDigits(QString::number(std::round(value), 'f', 0));
}

// A rounded tile: the value in bold on one line over its label.
class Metric final : public QWidget {
public:
    // Hands the value text back through `value`, so the card can fill it later. The layout makes
    // this tile the parent of both texts, so the pointer is good for as long as the tile lives.
    Metric(const QString &label, AppText **value)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 10, 8, 10);
        column->setSpacing(4);
        *value = appBoldText(QString(), TypeRole::titleSmall);
        (*value)->setWordWrap(false);
        (*value)->setMaxLines(1);
        (*value)->setAlignment(Qt::AlignHCenter);
        column->addWidget(*value);
        auto *caption = new AppText(label, TypeRole::labelSmall);
        caption->setMuted(true);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setMaxLines(2);
        column->addWidget(caption);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The scheme is read at each painting, so the tile takes on a new theme with its next
        // repaint. A scheme without the highest container colour falls back to the plain surface.
        const AppColorScheme &scheme = schemeOf(this);
        QColor fill = scheme.surfaceContainerHighest.value_or(scheme.surface);
        fill.setAlphaF(0.34f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

} // namespace

int hydrationRangeDays(HydrationStatsRange range)
{
    switch (range) {
    case HydrationStatsRange::sevenDays:
        return 7;
    case HydrationStatsRange::thirtyDays:
        return 30;
    case HydrationStatsRange::ninetyDays:
        return 90;
    }
    // Reached only by a value outside the enum, which counts as the shortest range.
    return 7;
}

QString hydrationRangeLabel(HydrationStatsRange range)
{
    switch (range) {
    case HydrationStatsRange::sevenDays:
        return u"۷ روز"_s;
    case HydrationStatsRange::thirtyDays:
        return u"۳۰ روز"_s;
    case HydrationStatsRange::ninetyDays:
        return u"۳ ماه"_s;
    }
    return {};
}

// The sign goes into the word and the size into the number: 0.25 reads as 25 percent more, -0.1 as
// 10 percent less. Zero takes the "more" wording with 0 percent.
QString hydrationTrendNoteText(double changeRatio)
{
    const QString word = changeRatio >= 0 ? u"بیشتر"_s : u"کمتر"_s;
    return u"میانگین این بازه "_s + persianWhole(std::abs(changeRatio) * 100) + u"٪ "_s + word
           + u" از بازه قبلی بوده است."_s;
}

HydrationTrendChart::HydrationTrendChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"hydrationTrendChart"_s);
    setFixedHeight(164);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Gives changeEvent a first set of colours to compare with, before any data has arrived.
    _inputs.colors = themeColors();
}

void HydrationTrendChart::setData(HydrationTotals values, double goalMl, DateTime startDate)
{
    // The totals are compared by pointer, so a list changed in place would not show. The rebuild
    // passes a newly made list while the old one is still held here, so the two pointers differ
    // and its data is taken.
    if (values == _inputs.values && goalMl == _inputs.goalMl && startDate == _inputs.startDate)
        return;
    _inputs.values = std::move(values);
    _inputs.goalMl = goalMl;
    _inputs.startDate = startDate;
    update();
}

HydrationTrendColors HydrationTrendChart::themeColors() const
{
    const AppColorScheme &scheme = schemeOf(this);
    return {scheme.primary, scheme.secondary, scheme.outlineVariant, mutedColor(this), scheme.surface};
}

void HydrationTrendChart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        const HydrationTrendColors colors = themeColors();
        // Palette and style events also arrive when none of the five chart colours has changed;
        // comparing first saves those repaints.
        if (!(colors == _inputs.colors)) {
            _inputs.colors = colors;
            update();
        }
    }
}

void HydrationTrendChart::paintEvent(QPaintEvent *)
{
    // Reads the colours again, so a painting uses the current theme even if no palette or style
    // event announced it. No update is needed, as the painting is already under way.
    const HydrationTrendColors colors = themeColors();
    if (!(colors == _inputs.colors))
        _inputs.colors = colors;
    if (!_inputs.values || _inputs.values->isEmpty())
        return;
    // Counted after the empty check, so a paint event without data leaves the count as it was.
    ++_paints;
    QPainter painter(this);
    paintHydrationTrend(painter, QSizeF(size()), _inputs);
}

HydrationStatisticsCard::HydrationStatisticsCard(std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _clock(std::move(clock))
{
    setObjectName(u"hydrationStatisticsCard"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(appBoldText(u"روند آب"_s, TypeRole::titleMedium));
    auto *note = appWrappedText(
        u"هر نقطه یک روز واقعی است؛ روز بدون ثبت روی صفر قرار می‌گیرد."_s,
        TypeRole::bodySmall);
    note->setMuted(true);
    titles->addWidget(note);
    header->addLayout(titles, 1);
    auto *insights = new AppIconView(u"insights_rounded"_s, 24);
    insights->setColor(schemeOf(this).primary);
    header->addWidget(insights, 0, Qt::AlignTop);
    column->addLayout(header);

    QList<AppSegment> segments;
    for (HydrationStatsRange range : ranges)
        segments.append({enumName(range), hydrationRangeLabel(range), std::nullopt});
    // Segments carry the enum names as ids, and the callback turns the id back into a range. An id
    // that names no range is ignored.
    _segments = new AppSegmentedControl(segments, enumName(_range), [this](const QString &id) {
        if (const std::optional<HydrationStatsRange> range = enumFromName<HydrationStatsRange>(id))
            selectRange(*range);
    });
    column->addWidget(_segments);

    _chart = new HydrationTrendChart;
    column->addWidget(_chart);

    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(8);
    // Each tile writes its value text into the member passed by address, so the object names below
    // can be set only after all three tiles are made.
    metrics->addWidget(new Metric(u"میانگین روزانه"_s, &_average), 1);
    metrics->addWidget(new Metric(u"روزهای رسیدن به هدف"_s, &_goalMet), 1);
    metrics->addWidget(new Metric(u"روز دارای ثبت"_s, &_logged), 1);
    _average->setObjectName(u"hydrationAverage"_s);
    _goalMet->setObjectName(u"hydrationGoalMet"_s);
    _logged->setObjectName(u"hydrationLoggedDays"_s);
    column->addLayout(metrics);

    _noteRow = new QWidget;
    auto *noteLayout = new QHBoxLayout(_noteRow);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(8);
    _noteIcon = new AppIconView(u"trending_up_rounded"_s, 20);
    _noteIcon->setColor(schemeOf(this).primary);
    noteLayout->addWidget(_noteIcon, 0, Qt::AlignTop);
    _note = appWrappedText(QString(), TypeRole::bodySmall);
    _note->setObjectName(u"hydrationTrendNote"_s);
    noteLayout->addWidget(_note, 1);
    column->addWidget(_noteRow);

    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Has to come last, since it writes to the segments' siblings made above: the chart, the tiles
    // and the note row. With no intakes yet it gives the card its empty state.
    rebuild();
}

void HydrationStatisticsCard::setData(QList<WaterIntake> intakes, double dailyGoalMl)
{
    // The machine keeps its log oldest first; a list in another order is put in order once here.
    const auto earlier = [](const WaterIntake &a, const WaterIntake &b) { return drunkAt(a) < drunkAt(b); };
    // The check reads through const iterators, so a list already in order is neither copied nor
    // moved around. Otherwise a stable sort keeps intakes with the same time in the order they
    // came.
    if (!std::is_sorted(intakes.cbegin(), intakes.cend(), earlier))
        std::stable_sort(intakes.begin(), intakes.end(), earlier);
    _intakes = std::move(intakes);
    _goalMl = dailyGoalMl;
    rebuild();
}

void HydrationStatisticsCard::selectRange(HydrationStatsRange range)
{
    _range = range;
    // Needed when the range is set from code rather than by a tap, so that the control shows the
    // range the figures are for.
    _segments->setSelectedId(enumName(range));
    rebuild();
}

void HydrationStatisticsCard::rebuild()
{
    // Read once and passed on, so the cut, the figures and the daily totals agree on which day is
    // today even if midnight passes meanwhile. Without a clock the system time is used.
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    const int days = hydrationRangeDays(_range);
    // Only the range and the one before it count: their intakes are cut from the ordered log.
    const DateTime local = now.toLocal();
    // Two ranges ending today. For 7 days on the 20th this is the 7th at midnight: the 7th to the
    // 13th are the range before, the 14th to the 20th the shown one. Early in a month the day
    // number drops below 1 (the 5th gives -8), so this relies on DateTime::local carrying it into
    // the month before.
    const DateTime from = DateTime::local(local.year(), local.month(), local.day() - (2 * days - 1));
    const DateTime to = DateTime::local(local.year(), local.month(), local.day() + 1);
    const QList<WaterIntake> counted =
        keptBetween(_intakes, from.microsecondsSinceEpoch(), to.microsecondsSinceEpoch(), drunkAt);
    _countedIntakes = int(counted.size());
    _statistics = WaterWeightStatisticsCalculator::hydration(days, counted, now, _goalMl);
    auto values = std::make_shared<QList<double>>();
    values->reserve(days);
    for (const auto &[index, total] : WaterWeightStatisticsCalculator::hydrationDailyTotals(days, counted, now)) {
        (void)index;
        // The position in the list is what the chart takes as the day, with position 0 on the
        // start date, so the totals have to be appended in day order.
        values->append(total);
    }
    const DateTime midnight = DateTime::local(now.year(), now.month(), now.day());
    const DateTime startDate = midnight.subtract(std::chrono::hours(24 * (days - 1)));
    _chart->setData(std::move(values), _goalMl, startDate);

    _average->setText(ltrMeasurement(persianWhole(_statistics.averageDailyMl), u"ml"_s));
    _goalMet->setText(persianWhole(_statistics.goalMetRatio * 100) + u"٪"_s);
    _logged->setText(StringX::toPersianDigits(QString::number(_statistics.loggedDays)));
    // Without a ratio there is nothing to compare with, so the whole row goes away, icon included,
    // and the old text is cleared.
    if (const std::optional<double> ratio = _statistics.changeRatio()) {
        _note->setText(hydrationTrendNoteText(*ratio));
        // The same test as in hydrationTrendNoteText, zero included, so the arrow and the word
        // agree.
        _noteIcon->setIconName(*ratio >= 0 ? u"trending_up_rounded"_s : u"trending_down_rounded"_s);
        _noteRow->setVisible(true);
    } else {
        _note->setText(QString());
        _noteRow->setVisible(false);
    }
}

} // namespace vevuvi
