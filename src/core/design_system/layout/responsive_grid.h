#pragma once

#include "core/design_system/layout/app_breakpoints.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <array>

namespace vevuvi {

// Columns and item width of a responsive grid at an available width.
struct ResponsiveGridMetrics {
    int columns = 1;
    double itemWidth = 0;
    friend bool operator==(const ResponsiveGridMetrics &, const ResponsiveGridMetrics &) = default;
};

// Maximum columns for compact, medium, expanded and wide.
using ResponsiveGridColumns = std::array<int, 4>;

// The layout behind ResponsiveGrid: children in equal-width columns, wrapping in rows, each at
// the top of its row with its own height; right to left, the first child is at the right. The
// column count comes from the class of the layout's own width, clamped to 1 … the number of
// shown children (hidden ones take no cell).
class ResponsiveGridLayout : public QLayout {
    Q_OBJECT

public:
    explicit ResponsiveGridLayout(QWidget *parent = nullptr);
    ~ResponsiveGridLayout() override;

    void setSpacings(double columnSpacing, double rowSpacing);
    void setMaxColumns(ResponsiveGridColumns columns);
    double columnSpacing() const noexcept { return _columnSpacing; }
    double rowSpacing() const noexcept { return _rowSpacing; }
    const ResponsiveGridColumns &maxColumns() const noexcept { return _maxColumns; }

    static ResponsiveGridMetrics metricsFor(double width, qsizetype childCount, double columnSpacing,
                                            const ResponsiveGridColumns &maxColumns);
    ResponsiveGridMetrics metrics(double width) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    int doLayout(const QRect &rect, bool apply) const;
    // The items that take part in the layout (hidden widgets do not).
    QList<QLayoutItem *> shownItems() const;

    QList<QLayoutItem *> _items;
    double _columnSpacing = 12;
    double _rowSpacing = 12;
    ResponsiveGridColumns _maxColumns{1, 2, 2, 2};
};

// Children in equal-width columns whose count follows the grid's own width. Defaults: spacings
// 12 and 12, columns 1, 2, 2, 2.
class ResponsiveGrid : public QWidget {
    Q_OBJECT

public:
    explicit ResponsiveGrid(QWidget *parent = nullptr);
    ResponsiveGrid(double columnSpacing, double rowSpacing, ResponsiveGridColumns maxColumns,
                   QWidget *parent = nullptr);

    void addWidget(QWidget *child);
    ResponsiveGridLayout *gridLayout() const noexcept { return _layout; }

private:
    ResponsiveGridLayout *_layout;
};

} // namespace vevuvi
