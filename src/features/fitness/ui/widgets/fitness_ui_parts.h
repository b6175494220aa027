#pragma once

#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/entities/fitness_enums.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppSelectionChip;
struct CompactPageAppBarOptions;

// The icon of an activity type's chip and card.
QString fitnessActivityIconName(FitnessActivityType type);

// A rounded square with an icon in `color` on a 12 % tint of it.
QWidget *fitnessIconTile(const QString &iconName, const QColor &color, int extent, QWidget *parent = nullptr);

// Fills `page` with the history's and the analytics' frame: `column` centred in a transparent scroll
// column named `scrollName` under a pull to refresh that runs `refresh`, below the bar titled `title`.
void fitnessRefreshablePage(QWidget *page, QWidget *column, const QString &scrollName, const QString &title,
                            const CompactPageAppBarOptions &bar, std::function<void()> refresh);

// The range chips of the history and the analytics: disabled while loading, a tap reports its range.
class FitnessRangeChips final : public QWidget {
    Q_OBJECT

public:
    FitnessRangeChips(QList<FitnessTimeRange> ranges, std::function<void(FitnessTimeRange)> onChosen,
                      QWidget *parent = nullptr);
    void setState(FitnessTimeRange selected, bool loading);
    AppSelectionChip *chip(FitnessTimeRange range) const;

private:
    QList<FitnessTimeRange> _ranges;
    QList<AppSelectionChip *> _chips;
};

} // namespace vevuvi
