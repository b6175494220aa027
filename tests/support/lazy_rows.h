#pragma once

#include <QApplication>
#include <QList>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace vevuvi::testing {

// Checks for columns whose rows are built as the scroll area reaches them.
namespace lazy_rows {

inline void settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// Scrolls down two screens at a time until the bar stops; returns the steps taken.
inline int scrollToTheEnd(QScrollArea *scroll)
{
    QScrollBar *bar = scroll->verticalScrollBar();
    int steps = 0;
    for (; steps < 10000 && bar->value() < bar->maximum(); ++steps) {
        bar->setValue(bar->value() + 2 * scroll->viewport()->height());
        settle();
    }
    return steps;
}

inline bool isTabStop(QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(widget->window()) && widget->isEnabled();
}

// The widgets of `row` that take Tab focus, in the window's focus chain order.
inline QList<QWidget *> tabStops(QWidget *row)
{
    QList<QWidget *> out;
    QWidget *start = row->window();
    QWidget *w = start;
    do {
        if (row->isAncestorOf(w) && isTabStop(w))
            out << w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return out;
}

// The next Tab stop after `widget` in the focus chain.
inline QWidget *nextTabStop(QWidget *widget)
{
    QWidget *w = widget->nextInFocusChain();
    while (w && w != widget && !isTabStop(w))
        w = w->nextInFocusChain();
    return w;
}

} // namespace lazy_rows
} // namespace vevuvi::testing
