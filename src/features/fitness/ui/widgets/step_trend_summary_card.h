#pragma once

#include "features/fitness/domain/steps/step_trend_calculator.h"

#include <QWidget>

class QBoxLayout;

namespace vevuvi {

class AppIconView;
class AppText;

// The step trend: three tiles (7-day and 30-day means, the best day) in one row from 520 wide,
// stacked below, then the comparison with the user's own usual count by this hour.
class StepTrendSummaryCard final : public QWidget {
    Q_OBJECT

public:
    explicit StepTrendSummaryCard(StepTrendSummary summary, QWidget *parent = nullptr);

    QString tileValue(int tile) const;
    QString sentence() const;
    // Empty without a usual count.
    QString lastLine() const;
    QString comparisonIcon() const;
    bool tilesInOneRow() const noexcept { return _oneRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *_tiles;
    QList<AppText *> _values;
    AppText *_sentence;
    AppText *_lastLine;
    AppIconView *_icon;
    bool _oneRow = false;
};

} // namespace vevuvi
