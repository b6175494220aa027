/*
 * Sums up the weight log over a selectable period, as three figures and a line of text below them.
 * The entries, the unit and the range are the state; setData and selectRange change it and then
 * call rebuild, which computes the statistics afresh and writes them into labels made once in the
 * constructor. Either the figures or the empty text is visible, depending on whether the period
 * holds an entry. The formatting helpers build on weight_display, so a missing value reads as a
 * dash here too.
 */
#include "features/water_weight/ui/weight_statistics_card.h"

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
#include "features/water_weight/ui/weight_display.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The order here is the order of the segments in the control.
constexpr WeightStatsRange ranges[] = {WeightStatsRange::thirtyDays, WeightStatsRange::ninetyDays,
                                       WeightStatsRange::oneYear};

// The value in bold on one line over its label, in a lightly tinted box.
class WeightMetric final : public QWidget {
public:
    // Creates the value label and hands it back through the pointer, so the card can change its
    // text later while the box owns it as a child.
    WeightMetric(const QString &label, AppText **value)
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
        column->addWidget(caption);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(schemeOf(this).primary, 0.07));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

} // namespace

int weightStatsRangeDays(WeightStatsRange range)
{
    switch (range) {
    case WeightStatsRange::thirtyDays:
        return 30;
    case WeightStatsRange::ninetyDays:
        return 90;
    case WeightStatsRange::oneYear:
        return 365;
    }
    // Reached only by a value outside the enumerators; it falls back to the shortest period.
    return 30;
}

QString weightStatsRangeLabel(WeightStatsRange range)
{
    switch (range) {
    case WeightStatsRange::thirtyDays:
        return u"۳۰ روز"_s;
    case WeightStatsRange::ninetyDays:
        return u"۳ ماه"_s;
    case WeightStatsRange::oneYear:
        return u"۱ سال"_s;
    }
    return {};
}

namespace weight_statistics {

QString format(std::optional<double> kg, WeightUnit unit)
{
    return weight_display::measurement(kg, unit);
}

QString formatSigned(std::optional<double> differenceKg, WeightUnit unit)
{
    if (!differenceKg)
        return u"—"_s;
    // The sign is chosen before rounding, so a change of 0.04 kg in kilograms reads as +۰.۰. A
    // negative value brings its own minus from the number formatting, and exactly zero has no
    // sign.
    const double value = kilogramsToUnit(*differenceKg, unit);
    const QString digits = (value > 0 ? u"+"_s : QString()) + weight_display::oneDecimal(value);
    return ltrMeasurement(digits, weight_display::shortUnit(unit));
}

} // namespace weight_statistics

WeightStatisticsCard::WeightStatisticsCard(std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent), _clock(std::move(clock))
{
    setObjectName(u"weightStatisticsCard"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(appBoldText(u"خلاصه روند"_s, TypeRole::titleMedium), 1);
    auto *icon = new AppIconView(u"insights_rounded"_s, 24);
    icon->setColor(schemeOf(this).primary);
    header->addWidget(icon);
    column->addLayout(header);

    QList<AppSegment> segments;
    for (WeightStatsRange range : ranges)
        segments.append({enumName(range), weightStatsRangeLabel(range), std::nullopt});
    // Segments are identified by the enumerator's name, which is turned back into a range here; an
    // id that names no range is ignored.
    _segments = new AppSegmentedControl(segments, enumName(_range), [this](const QString &id) {
        if (const std::optional<WeightStatsRange> range = enumFromName<WeightStatsRange>(id))
            selectRange(*range);
    });
    column->addWidget(_segments);

    _empty = new AppText(u"در این بازه هنوز ثبت وزنی وجود ندارد."_s, TypeRole::bodyMedium);
    _empty->setObjectName(u"weightStatisticsEmpty"_s);
    column->addWidget(_empty);

    _figures = new QWidget;
    auto *figures = new QVBoxLayout(_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(10);
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(8);
    // Each box sets the label pointer it is given, so the object names below can only be assigned
    // after these three lines.
    metrics->addWidget(new WeightMetric(u"تغییر"_s, &_change), 1);
    metrics->addWidget(new WeightMetric(u"میانگین"_s, &_average), 1);
    metrics->addWidget(new WeightMetric(u"تعداد ثبت"_s, &_count), 1);
    _change->setObjectName(u"weightStatisticsChange"_s);
    _average->setObjectName(u"weightStatisticsAverage"_s);
    _count->setObjectName(u"weightStatisticsCount"_s);
    figures->addLayout(metrics);
    _foot = new AppText(QString(), TypeRole::bodySmall);
    _foot->setObjectName(u"weightStatisticsFoot"_s);
    _foot->setMuted(true);
    _foot->setAlignment(Qt::AlignHCenter);
    figures->addWidget(_foot);
    column->addWidget(_figures);

    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Needs every label and the segment control in place; with no entries yet it leaves the empty
    // text showing.
    rebuild();
}

void WeightStatisticsCard::setData(QList<WeightEntry> entries, WeightUnit unit)
{
    _entries = std::move(entries);
    _unit = unit;
    rebuild();
}

void WeightStatisticsCard::selectRange(WeightStatsRange range)
{
    // The range is stored before rebuild, which reads it to choose the number of days. Setting the
    // selected id keeps the control in step when the call comes from code and not from a tap.
    _range = range;
    _segments->setSelectedId(enumName(range));
    rebuild();
}

void WeightStatisticsCard::rebuild()
{
    // Without a clock service the system time is used. The time is taken anew on each rebuild, so
    // the period moves along with it.
    const DateTime now = _clock ? _clock->now() : DateTime::now();
    _statistics = WaterWeightStatisticsCalculator::weight(weightStatsRangeDays(_range), _entries, now);
    const int count = _statistics.entryCount;
    _empty->setVisible(count == 0);
    _figures->setVisible(count > 0);
    // The labels keep their former texts while hidden; they are written again before the figures
    // matter, on the next rebuild that finds an entry.
    if (count == 0)
        return;
    // A single entry has nothing to be compared with, so a dash stands in for a change of zero,
    // and the line below asks for a second entry.
    _change->setText(count == 1 ? u"—"_s : weight_statistics::formatSigned(_statistics.changeKg(), _unit));
    _average->setText(weight_statistics::format(_statistics.averageKg, _unit));
    _count->setText(StringX::toPersianDigits(QString::number(count)));
    if (count == 1)
        _foot->setText(u"برای محاسبه تغییر و بازه وزن، یک ثبت دیگر لازم است."_s);
    else
        _foot->setText(u"کمترین "_s + weight_statistics::format(_statistics.lowestKg, _unit) + u"  •  بیشترین "_s
                       + weight_statistics::format(_statistics.highestKg, _unit));
}

} // namespace vevuvi
