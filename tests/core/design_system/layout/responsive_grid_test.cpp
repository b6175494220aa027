/*
 * Checks a grid that takes its column count from its own width, never more columns than children,
 * and shares out evenly what the gaps leave. The arithmetic is tested first without widgets, then
 * through shown grids whose child rectangles must agree with it. Events are run after each show so
 * that the layout is done before geometry is read.
 */
#include "core/design_system/layout/responsive_grid.h"

#include <QApplication>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// A child of a given height.
QWidget *block(int height)
{
    auto *widget = new QWidget;
    // A bare QWidget has no size hint, so the minimum height becomes the height a layout works
    // with. The Fixed policy below keeps the block from being stretched to a taller row.
    widget->setMinimumHeight(height);
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return widget;
}

TEST(ResponsiveGridMetrics, ColumnsFromOwnWidthClampedToChildren)
{
    const ResponsiveGridColumns columns{1, 2, 2, 2};
    const struct {
        double width;
        qsizetype children;
        ResponsiveGridMetrics expected;
    } cases[] = {
        {700, 3, {2, 344}},   // medium: (700 − 12) ÷ 2
        {500, 3, {1, 500}},   // compact: one column
        {1600, 1, {1, 1600}}, // wide space, one child: the full width
        {1600, 0, {1, 1600}}, // no children: no division by zero
        {1200, 5, {2, 594}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ResponsiveGridLayout::metricsFor(c.width, c.children, 12, columns), c.expected);
    }
    // Four columns have three gaps: (1500 - 3 * 10) / 4 = 367.5, and the fraction is kept. With
    // three children the same width gives three columns, and a column setting of 0 is raised to 1.
    EXPECT_EQ(ResponsiveGridLayout::metricsFor(1500, 10, 10, {1, 2, 3, 4}), (ResponsiveGridMetrics{4, 367.5}));
    EXPECT_EQ(ResponsiveGridLayout::metricsFor(1500, 3, 10, {1, 2, 3, 4}).columns, 3);
    EXPECT_EQ(ResponsiveGridLayout::metricsFor(100, 3, 10, {0, 2, 3, 4}).columns, 1);
}

TEST(ResponsiveGrid, ThreeChildrenAt700_TwoColumnsThirdAloneNotStretched)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *grid = new ResponsiveGrid;
    QWidget *a = block(40);
    QWidget *b = block(60);
    QWidget *c = block(30);
    grid->addWidget(a);
    grid->addWidget(b);
    grid->addWidget(c);
    row->addWidget(grid);
    window.resize(700, 400);
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(grid->width(), 700);
    // Right to left: the first child at the right; each keeps its height at the top of its row.
    EXPECT_EQ(a->geometry(), QRect(700 - 344, 0, 344, 40));
    EXPECT_EQ(b->geometry(), QRect(0, 0, 344, 60));
    // The first row is as tall as its tallest child, 60, so this one starts at 60 + 12 = 72. It
    // keeps one column's width although the cell beside it is empty.
    EXPECT_EQ(c->geometry(), QRect(700 - 344, 60 + 12, 344, 30));
    EXPECT_EQ(grid->heightForWidth(700), 60 + 12 + 30);
}

TEST(ResponsiveGrid, NarrowPanelInWideWindow_OneColumnFromItsOwnWidth)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *grid = new ResponsiveGrid;
    // The window is wide enough for two columns and the grid is not, so a count taken from the
    // window would show up as two blocks side by side.
    grid->setFixedWidth(360);
    QWidget *a = block(20);
    QWidget *b = block(20);
    grid->addWidget(a);
    grid->addWidget(b);
    row->addWidget(grid);
    row->addStretch(1);
    window.resize(1600, 400);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(a->width(), 360);
    EXPECT_EQ(b->geometry().top(), 20 + 12);
}

TEST(ResponsiveGrid, NoChildren_NothingLaidOut)
{
    ResponsiveGrid grid;
    grid.resize(800, 100);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(grid.gridLayout()->count(), 0);
    EXPECT_EQ(grid.heightForWidth(800), 0);
    EXPECT_EQ(grid.gridLayout()->metrics(800), (ResponsiveGridMetrics{1, 800}));
}

TEST(ResponsiveGrid, HiddenChild_TakesNoCell)
{
    ResponsiveGrid grid;
    QWidget *a = block(20);
    QWidget *hidden = block(20);
    QWidget *c = block(20);
    grid.addWidget(a);
    grid.addWidget(hidden);
    grid.addWidget(c);
    // Hidden explicitly before the grid is shown, so showing the grid does not bring it back. `c`
    // then moves up into the second cell, at 344 + 12 = 356, and not into a second row.
    hidden->hide();
    // Fixes the direction so that the expected x values count from the left.
    grid.setLayoutDirection(Qt::LeftToRight);
    grid.resize(700, 100);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 344, 20));
    EXPECT_EQ(c->geometry(), QRect(356, 0, 344, 20));
}

} // namespace
} // namespace vevuvi
