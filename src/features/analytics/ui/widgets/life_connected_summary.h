#pragma once

#include "features/analytics/domain/life_daily_snapshot.h"

#include <QList>
#include <QWidget>

namespace vevuvi {

class LifeColumnFlowLayout;

// One tile of the connected summary.
struct LifeSummaryItem {
    QString icon;
    QString label;
    QString value;
    bool missing = false;
    QString unit;
    friend bool operator==(const LifeSummaryItem &, const LifeSummaryItem &) = default;
};

// A rounded tile: the icon beside the value line (value and unit, or "ثبت نشده") over the label;
// a missing measure is muted at 0.58.
class LifeSummaryTile : public QWidget {
    Q_OBJECT
public:
    explicit LifeSummaryTile(QWidget *parent = nullptr);
    ~LifeSummaryTile() override;
    void setItem(const LifeSummaryItem &item);
    QString valueLine() const;
    double targetOpacity() const noexcept { return _missing ? 0.58 : 1.0; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Parts;
    Parts *_parts;
    bool _missing = false;
};

// "یک تصویر، چند بخش از زندگی": sixteen measures of the range from many features at once; a
// measure that no day recorded reads as not recorded, never as zero.
class LifeConnectedSummary : public QWidget {
    Q_OBJECT
public:
    explicit LifeConnectedSummary(QWidget *parent = nullptr);
    void setSnapshots(const QList<LifeDailySnapshot> &snapshots);
    static QList<LifeSummaryItem> itemsFor(const QList<LifeDailySnapshot> &snapshots);
    QList<LifeSummaryTile *> tiles() const { return _tiles; }
    static int columnsFor(int width) { return width >= 650 ? 4 : 2; }

private:
    LifeColumnFlowLayout *_flow;
    QList<LifeSummaryTile *> _tiles;
};

} // namespace vevuvi
