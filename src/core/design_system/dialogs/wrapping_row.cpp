/*
 * Packs child widgets into rows that wrap at the available width. Measuring and placing share one
 * pass, arrange(): heightForWidth() and rowCount() run it without moving a child, while a resize,
 * a new packing or a layout request runs it to set geometries. Both uses therefore break rows by
 * the same rule, and the height reported is the height laid out.
 */
#include "core/design_system/dialogs/wrapping_row.h"

#include "core/design_system/layout/show_with_parent.h"
#include "core/design_system/motion/preferred_size.h"

#include <QEvent>

#include <algorithm>

namespace vevuvi {

WrappingRow::WrappingRow(int spacing, QWidget *parent) : QWidget(parent), _spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void WrappingRow::addWidget(QWidget *child)
{
    child->setParent(this);
    _children.append(child);
    showWithParent(child);
    updateGeometry();
}

void WrappingRow::setPacking(Packing packing)
{
    if (_packing == packing)
        return;
    _packing = packing;
    // Packing shifts children only sideways, so the rows and the height stay as they are and
    // updateGeometry() is not needed.
    arrange(width(), true);
}

int WrappingRow::rowCount() const
{
    int rows = 0;
    arrange(width(), false, &rows);
    return rows;
}

QSize WrappingRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QWidget *child : _children) {
        const QSize hint = motion_detail::preferredSize(child);
        // The preferred width is that of a single row: children of 50 and 60 with a spacing of 8
        // ask for 118.
        width += hint.width() + (width > 0 ? _spacing : 0);
        height = std::max(height, hint.height());
    }
    return {width, height};
}

QSize WrappingRow::minimumSizeHint() const
{
    int width = 0;
    for (QWidget *child : _children)
        width = std::max(width, child->minimumSizeHint().width());
    return {width, heightForWidth(width)};
}

int WrappingRow::heightForWidth(int width) const
{
    return arrange(width, false);
}

int WrappingRow::arrange(int width, bool apply, int *rows) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Rows of children, each as wide as its children and the spacing between them.
    QList<QList<QWidget *>> lines;
    QList<int> lineWidths;
    int used = 0;
    for (QWidget *child : _children) {
        // Only a child hidden on purpose is left out. One that was not shown yet also reports
        // isHidden(), but it must count or the row would measure too small before its first show.
        if (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        const int w = std::min(motion_detail::preferredSize(child).width(), width);
        // An empty row takes its first child whatever its width. At width 200 and spacing 8,
        // children of 90, 90 and 60 use 90, then 188, and the third would need 256, so it opens a
        // new row.
        if (lines.isEmpty() || (used > 0 && used + _spacing + w > width)) {
            lines.append(QList<QWidget *>());
            lineWidths.append(0);
            used = 0;
        }
        used += (used > 0 ? _spacing : 0) + w;
        lines.last().append(child);
        lineWidths.last() = used;
    }
    int y = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        int lineHeight = 0;
        for (QWidget *child : lines[i])
            lineHeight = std::max(lineHeight, motion_detail::preferredSize(child).height());
        // The row's left edge; the end edge is the left one in right-to-left, the start edge the right one.
        const int free = width - lineWidths[i];
        const int left = _packing == Packing::centre ? free / 2 : ((_packing == Packing::end) != rtl ? free : 0);
        // In right-to-left, x is the right edge of the next child and moves left; otherwise it is
        // the left edge and moves right.
        int x = rtl ? left + lineWidths[i] : left;
        for (QWidget *child : lines[i]) {
            const int w = std::min(motion_detail::preferredSize(child).width(), width);
            if (apply)
                child->setGeometry(rtl ? x - w : x, y, w, lineHeight);
            x += rtl ? -(w + _spacing) : (w + _spacing);
        }
        y += lineHeight + (i + 1 < lines.size() ? _spacing : 0);
    }
    if (rows)
        *rows = int(lines.size());
    return y;
}

void WrappingRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

bool WrappingRow::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::LayoutDirectionChange) {
        // A child that changes its size hint posts a layout request here, as no QLayout manages
        // the children.
        arrange(width(), true);
        // A child that grew (or shrank) may change the number of lines: ask for the new height.
        if (heightForWidth(width()) != height())
            updateGeometry();
    }
    return QWidget::event(event);
}

} // namespace vevuvi
