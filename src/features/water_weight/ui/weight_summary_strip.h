#pragma once

#include "features/water_weight/domain/entities/weight_settings.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppText;

namespace weight_summary {

// "تنظیم نشده" without both bounds, else "min–max" in the unit with one decimal each.
QString goalText(const WeightSettings &settings);
// "اختیاری" without both bounds, else the long unit name.
QString goalCaption(const WeightSettings &settings);

} // namespace weight_summary

// Three items between soft dividers: the starting weight, the lowest weight and the goal range,
// the last one tappable.
class WeightSummaryStrip final : public QWidget {
    Q_OBJECT

public:
    explicit WeightSummaryStrip(std::function<void()> editGoal, QWidget *parent = nullptr);

    void setData(std::optional<double> startingKg, std::optional<double> lowestKg, const WeightSettings &settings);
    // The three values and their captions, start to end.
    QStringList values() const;
    QStringList captions() const;
    QWidget *goalItem() const noexcept { return _goalItem; }

private:
    QList<AppText *> _values;
    QList<AppText *> _captions;
    QWidget *_goalItem;
};

} // namespace vevuvi
