/*
 * Arranges child items in wrapping rows, in equal columns for one layout and at their own widths
 * for the other. In both, a single doLayout pass does the measuring and the placing:
 * heightForWidth runs it with apply off on a rectangle at the origin, setGeometry runs it with
 * apply on, so the promised height and the used height come from the same arithmetic. The layouts
 * own the items in their lists and delete them at the end; takeAt hands ownership to its caller.
 */
#include "features/analytics/ui/widgets/life_column_flow.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vevuvi {

LifeColumnFlowLayout::LifeColumnFlowLayout(std::function<int(int)> columnsFor, int spacing, QWidget *parent)
    : QLayout(parent), _columnsFor(std::move(columnsFor)), _gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

LifeColumnFlowLayout::~LifeColumnFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

// At least 1 whatever the function returns, since doLayout divides by the count and steps through
// the children by it.
int LifeColumnFlowLayout::columnsAt(int width) const
{
    return std::max(1, _columnsFor ? _columnsFor(width) : 1);
}

void LifeColumnFlowLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

QLayoutItem *LifeColumnFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items[index] : nullptr;
}

QLayoutItem *LifeColumnFlowLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

QSize LifeColumnFlowLayout::sizeHint() const
{
    return QSize(200, heightForWidth(200));
}

// No lower limit, so a parent may squeeze the columns; the wrap layout asks for its children's
// minimum instead.
QSize LifeColumnFlowLayout::minimumSize() const
{
    return QSize(0, 0);
}

int LifeColumnFlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

void LifeColumnFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

// Returns the height used, without the gap after the last row. With width 320, gap 8 and 2
// columns, each cell is 156 wide; children 40, 50 and 30 high give rows of 50 and 30, so 50 + 8 +
// 30 = 88.
int LifeColumnFlowLayout::doLayout(const QRect &rect, bool apply) const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : _items)
        if (!item->widget() || !item->widget()->isHidden())
            shown.append(item);
    const int columns = columnsAt(rect.width());
    // Only a real placement is remembered; measuring at a trial width, as sizeHint does with 200,
    // leaves the count alone.
    if (apply)
        _lastColumns = columns;
    if (shown.isEmpty())
        return 0;
    const double cellWidth = std::max(0.0, (rect.width() - (columns - 1) * double(_gap)) / columns);
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int y = rect.y();
    for (qsizetype start = 0; start < shown.size(); start += columns) {
        // The row's height must be known before any child is placed, hence two passes over the
        // row.
        int rowHeight = 0;
        const qsizetype end = std::min(shown.size(), start + columns);
        for (qsizetype i = start; i < end; ++i) {
            QLayoutItem *item = shown[i];
            const int w = int(std::floor(cellWidth));
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
        }
        for (qsizetype i = start; i < end; ++i) {
            const int column = int(i - start);
            const double left = column * (cellWidth + _gap);
            // QRect::right() is x + width − 1, so the 1 restores the true edge.
            const double x = rtl ? rect.right() + 1 - left - cellWidth : rect.x() + left;
            if (apply)
                shown[i]->setGeometry(QRect(int(std::lround(x)), y, int(std::floor(cellWidth)), rowHeight));
        }
        y += rowHeight + _gap;
    }
    return y - _gap - rect.y();
}

} // namespace vevuvi

namespace vevuvi {

LifeWrapLayout::LifeWrapLayout(int spacing, QWidget *parent) : QLayout(parent), _gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

LifeWrapLayout::~LifeWrapLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void LifeWrapLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

QLayoutItem *LifeWrapLayout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items[index] : nullptr;
}

QLayoutItem *LifeWrapLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

// Everything on one row: widths 50 and 70 with gap 8 give 128. Without items the sum less one gap
// would be negative, so it stops at 0.
QSize LifeWrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem *item : _items) {
        width += item->sizeHint().width() + _gap;
        height = std::max(height, item->sizeHint().height());
    }
    return QSize(std::max(0, width - _gap), height);
}

QSize LifeWrapLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : _items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

int LifeWrapLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

void LifeWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

// `offset` already includes the gap after the previous child. At width 200 and gap 8, children 90,
// 90 and 60 wide start at 0 and 98; the third would end at 196 + 60, so it wraps.
int LifeWrapLayout::doLayout(const QRect &rect, bool apply) const
{
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int offset = 0;
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem *item : _items) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        const int w = std::min(hint.width(), rect.width());
        if (offset > 0 && offset + w > rect.width()) {
            y += rowHeight + _gap;
            offset = 0;
            rowHeight = 0;
        }
        if (apply) {
            const int x = rtl ? rect.right() + 1 - offset - w : rect.x() + offset;
            item->setGeometry(QRect(x, y, w, hint.height()));
        }
        offset += w + _gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // The last row is added here because no wrap follows it.
    return y + rowHeight - rect.y();
}

} // namespace vevuvi
