/*
 * Arranges children in rows of equally wide cells, with the number of columns chosen from the
 * width on offer. metricsFor() turns the width and the number of shown children into columns and a
 * cell width. doLayout() walks the rows with these numbers both to measure and to place, so the
 * reported height and the geometry follow the same arithmetic. The widget at the end wraps the
 * layout and declares that its height depends on its width.
 */
#include "core/design_system/layout/responsive_grid.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vevuvi {

ResponsiveGridLayout::ResponsiveGridLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ResponsiveGridLayout::~ResponsiveGridLayout()
{
    // The layout owns its items and has to delete them, while the widgets they hold belong to
    // their parent widget. takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ResponsiveGridLayout::setSpacings(double columnSpacing, double rowSpacing)
{
    _columnSpacing = std::max(0.0, columnSpacing);
    _rowSpacing = std::max(0.0, rowSpacing);
    invalidate();
}

void ResponsiveGridLayout::setMaxColumns(ResponsiveGridColumns columns)
{
    _maxColumns = columns;
    invalidate();
}

ResponsiveGridMetrics ResponsiveGridLayout::metricsFor(double width, qsizetype childCount, double columnSpacing,
                                                       const ResponsiveGridColumns &maxColumns)
{
    // The class comes from the width passed in and not from the window, so a grid in a narrow pane
    // gets the columns of a narrow window.
    const int maximum = maxColumns[std::size_t(AppBreakpoints::windowClassFor(width))];
    // At least 1 even without children, since std::clamp() needs an upper bound no lower than the
    // lower one. A single child gets one column and the full width, whatever the maximum.
    const int upper = int(std::min<qsizetype>(std::max<qsizetype>(1, childCount), INT_MAX));
    const int columns = std::clamp(maximum, 1, upper);
    // Two columns in a width of 612 with spacing 12 get (612 - 12) / 2 = 300 each.
    const double itemWidth = std::max(0.0, (width - (columns - 1) * columnSpacing) / columns);
    return {columns, itemWidth};
}

ResponsiveGridMetrics ResponsiveGridLayout::metrics(double width) const
{
    return metricsFor(width, shownItems().size(), _columnSpacing, _maxColumns);
}

void ResponsiveGridLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
    invalidate();
}

QLayoutItem *ResponsiveGridLayout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem *ResponsiveGridLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    QLayoutItem *item = _items.takeAt(index);
    invalidate();
    return item;
}

int ResponsiveGridLayout::count() const
{
    return int(_items.size());
}

QSize ResponsiveGridLayout::sizeHint() const
{
    // The preferred width is that of the widest item, hidden ones included, and the height is then
    // worked out for that width.
    int width = 0;
    for (const QLayoutItem *item : _items)
        width = std::max(width, item->sizeHint().width());
    const QMargins m = contentsMargins();
    const int inner = std::max(width, 1);
    return {width + m.left() + m.right(), heightForWidth(inner + m.left() + m.right())};
}

QSize ResponsiveGridLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    // Only the margins count, because cells shrink with the grid and the children's own widths set
    // no lower limit.
    return {m.left() + m.right(), m.top() + m.bottom()};
}

int ResponsiveGridLayout::heightForWidth(int width) const
{
    // The height of 0 does no harm, as the measuring pass reads only the width and the top of the
    // rectangle.
    return doLayout(QRect(0, 0, width, 0), false);
}

void ResponsiveGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

QList<QLayoutItem *> ResponsiveGridLayout::shownItems() const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : _items) {
        // The item of a hidden widget reports itself empty, so it takes no cell and the children
        // after it close up.
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

int ResponsiveGridLayout::doLayout(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const QList<QLayoutItem *> items = shownItems();
    if (items.isEmpty())
        return m.top() + m.bottom();
    const ResponsiveGridMetrics grid = metricsFor(area.width(), items.size(), _columnSpacing, _maxColumns);
    const int itemWidth = std::max(0, int(std::floor(grid.itemWidth)));
    const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;

    double top = area.top();
    for (qsizetype rowStart = 0; rowStart < items.size(); rowStart += grid.columns) {
        const qsizetype rowEnd = std::min<qsizetype>(rowStart + grid.columns, items.size());
        int rowHeight = 0;
        for (qsizetype i = rowStart; i < rowEnd; ++i) {
            QLayoutItem *item = items.at(i);
            // Each child keeps its own height, at the top of its row.
            const int h = item->hasHeightForWidth() ? item->heightForWidth(itemWidth) : item->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
            if (apply) {
                // Offsets use the unrounded cell width, so rounding does not add up along the row:
                // three columns in 100 without spacing are 33 wide and start at 0, 33 and 67.
                const double left = area.left() + double(i - rowStart) * (grid.itemWidth + _columnSpacing);
                const QRect logical(int(std::lround(left)), int(std::lround(top)), itemWidth, h);
                // Cells are counted from the left; visualRect() mirrors them within the area for
                // right-to-left layouts.
                item->setGeometry(QStyle::visualRect(direction, area, logical));
            }
        }
        top += rowHeight;
        // Spacing goes between rows only, not after the last one.
        if (rowEnd < items.size())
            top += _rowSpacing;
    }
    // Rounded up so that a fractional row spacing cannot cut off the last row.
    return int(std::ceil(top - area.top())) + m.top() + m.bottom();
}

ResponsiveGrid::ResponsiveGrid(QWidget *parent) : ResponsiveGrid(12, 12, {1, 2, 2, 2}, parent) {}

ResponsiveGrid::ResponsiveGrid(double columnSpacing, double rowSpacing, ResponsiveGridColumns maxColumns,
                               QWidget *parent)
    : QWidget(parent), _layout(new ResponsiveGridLayout(this))
{
    _layout->setSpacings(columnSpacing, rowSpacing);
    _layout->setMaxColumns(maxColumns);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Parent layouts and scroll areas look at this flag before they ask for a height that suits
    // the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ResponsiveGrid::addWidget(QWidget *child)
{
    // QLayout::addWidget() also makes the child a child of the grid.
    _layout->addWidget(child);
}

} // namespace vevuvi
