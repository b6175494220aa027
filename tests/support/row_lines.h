#pragma once

#include <QList>
#include <QWidget>

#include <algorithm>

namespace vevuvi::testing {

// The shown children of a wrapping row that open one of its lines: the first, and each that stands
// lower than the one before it.
inline QList<QWidget *> lineStarts(const QWidget *row)
{
    QList<QWidget *> starts;
    int lastTop = -1;
    for (QWidget *child : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(row))
            continue;
        if (starts.isEmpty() || child->y() > lastTop)
            starts.append(child);
        lastTop = child->y();
    }
    return starts;
}

// How far each line's first child stands from the row's right edge; all zero when the row reads from
// the start edge in right-to-left.
inline QList<int> lineStartGaps(const QWidget *row)
{
    QList<int> gaps;
    for (const QWidget *start : lineStarts(row))
        gaps.append(row->rect().right() - start->geometry().right());
    return gaps;
}

// For each line of a wrapping row, the room left of it less the room right of it; 0 (or -1 for an odd
// leftover) when the line is centred.
inline QList<int> lineImbalances(const QWidget *row)
{
    QList<int> imbalances;
    int top = -1;
    int left = 0;
    int right = 0;
    const auto close = [&] {
        if (top >= 0)
            imbalances.append(left - (row->rect().right() - right));
    };
    for (const QWidget *child : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(row))
            continue;
        if (child->y() != top) {
            close();
            top = child->y();
            left = child->x();
            right = child->geometry().right();
        }
        left = std::min(left, child->x());
        right = std::max(right, child->geometry().right());
    }
    close();
    return imbalances;
}

} // namespace vevuvi::testing
