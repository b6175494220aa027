#pragma once

#include "core/datetime/date_time.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"
#include "features/water_weight/ui/weight_trend_chart.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppAnimatedDouble;
class AppCard;
class AppIconView;
class AppText;

namespace weight_hero {

// The last minus the first of the range's entries in the unit; none below two entries.
std::optional<double> change(const QList<WeightEntry> &rangeEntries, WeightUnit unit);
// Below 0.05 kg or 0.1 lb.
bool isSteady(double change, WeightUnit unit);
// "تقریباً بدون تغییر" when steady, else the magnitude with one decimal and the long unit.
QString changeText(double change, WeightUnit unit);
// What the caption under the chart says for a range of `count` entries.
QString caption(qsizetype count);

} // namespace weight_hero

// The current weight, gliding over 260 ms to each new value, and its long unit; "—" without one.
class AnimatedWeightNumber final : public QWidget {
    Q_OBJECT

public:
    explicit AnimatedWeightNumber(QWidget *parent = nullptr);
    // The value in the display unit.
    void setValue(std::optional<double> value, WeightUnit unit);
    AppText *numberText() const noexcept { return _number; }
    AppText *unitText() const noexcept { return _unit; }

private:
    AppAnimatedDouble *_shown;
    bool _shownBefore = false;
    AppText *_number;
    AppText *_unit;
};

// The change over the range: steady, or an arrow (up from zero) and the magnitude, in one
// colour for gains and losses.
class WeightChangeBadge final : public QWidget {
    Q_OBJECT

public:
    explicit WeightChangeBadge(QWidget *parent = nullptr);
    void setChange(double change, WeightUnit unit);
    AppText *text() const noexcept { return _text; }
    AppIconView *icon() const noexcept { return _icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIconView *_icon;
    AppText *_text;
};

// The weight tracker's top card: the current weight and its change over the chosen range, the
// range menu and the trend chart with its caption.
class AnimatedWeightHero final : public QWidget {
    Q_OBJECT

public:
    explicit AnimatedWeightHero(std::function<void(WeightTrendRange)> onRange, QWidget *parent = nullptr);

    void setData(const QList<WeightEntry> &entries, WeightUnit unit, WeightTrendRange range, const DateTime &now);
    // Opens the range menu (the pill's tap).
    void openRangeMenu();

    AnimatedWeightNumber *number() const noexcept { return _number; }
    // Hidden below two entries in the range.
    WeightChangeBadge *badge() const noexcept { return _badge; }
    WeightTrendChart *chart() const noexcept { return _chart; }
    AppText *captionText() const noexcept { return _caption; }
    AppText *rangeText() const noexcept { return _rangeLabel; }
    AppCard *rangeButton() const noexcept { return _rangeButton; }
    WeightTrendRange range() const noexcept { return _range; }

private:
    std::function<void(WeightTrendRange)> _onRange;
    WeightTrendRange _range = WeightTrendRange::sevenDays;
    AnimatedWeightNumber *_number;
    WeightChangeBadge *_badge;
    WeightTrendChart *_chart;
    AppText *_caption;
    AppText *_rangeLabel;
    AppCard *_rangeButton;
};

} // namespace vevuvi
