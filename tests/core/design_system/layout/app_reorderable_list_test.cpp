/*
 * Checks the reorderable list through real mouse and key events on its handles and compares the
 * moves it reports. A move is a pair of the row's index and a gap, where gap 0 lies above the
 * first row and gap 3 below the third. The list reports a move and leaves the order of the rows
 * alone, so the indices stay valid through a whole test. A shared fixture builds the three rows
 * and records the reports.
 */
#include "core/design_system/layout/app_reorderable_list.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace vevuvi {
namespace {

// A list of three 40-high rows, each with a handle on a label-like spacer.
struct ReorderFixture {
    // Has to stay the first member, because the list below is created as its child, and the window
    // deletes the list when the fixture goes.
    QWidget window;
    AppReorderableList *list = new AppReorderableList(&window);
    // Pairs of row and gap as reported. The gap is counted with the row still in its old place.
    QList<std::pair<int, int>> moves;
    QList<AppReorderHandle *> handles;

    ReorderFixture()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        layout->addStretch();
        // Together with the row height of 40 this puts the rows at 0, 50 and 100, the numbers the
        // tests below rely on.
        list->setSpacing(10);
        list->setOnReorder([this](int from, int gap) { moves.append({from, gap}); });
        for (int k = 0; k < 3; ++k) {
            auto *row = new QWidget;
            row->setFixedHeight(40);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            // The handle sits one level down, inside a nested widget of the row.
            auto *inner = new QWidget;
            auto *innerLine = new QHBoxLayout(inner);
            innerLine->setContentsMargins(0, 0, 0, 0);
            // Sits two parents below the list's item, so the list cannot find the row from the
            // handle's direct parent.
            AppReorderHandle *handle = list->makeHandle(QStringLiteral("move"));
            innerLine->addWidget(handle);
            line->addWidget(inner);
            line->addStretch();
            list->addItem(row);
            handles.append(handle);
        }
        window.resize(300, 400);
        window.show();
        // Lets the layout settle, since the tests use positions as soon as the fixture exists.
        QApplication::processEvents();
    }

    // Presses the handle of `row` and releases the button at `y` in the list.
    void dragTo(int row, int y)
    {
        AppReorderHandle *handle = handles[row];
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // Mouse events carry positions in the handle's own coordinates, so the target in the list
        // has to be mapped back to it.
        const QPoint end = handle->mapFrom(list, QPoint(start.x(), y));
        // Built by hand to say that the left button is held during the move: no button changed,
        // but the left one is down.
        QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
    }
};

// Rows at 0–40, 50–90, 100–140: middles 20, 70, 120.
TEST(AppReorderableList, GapFollowsItemMiddles)
{
    ReorderFixture f;
    const struct {
        int y;
        int gap;
    } cases[] = {{-5, 0}, {19, 0}, {20, 1}, {69, 1}, {70, 2}, {119, 2}, {120, 3}, {500, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(f.list->gapAt(c.y), c.gap);
    }
}

TEST(AppReorderableList, DropsReportMovesButNotTheItemsOwnPlace)
{
    ReorderFixture f;
    f.dragTo(0, 130); // first below the last
    f.dragTo(2, 5);   // last above the first
    f.dragTo(1, 60);  // onto its own place: gap 1
    f.dragTo(1, 100); // just after itself: gap 2, still its place
    // The second entry starts from 2 although row 0 was dropped at the end before, which shows
    // that the list did not reorder itself. Gaps 1 and 2 both surround row 1, so neither drop is a
    // move.
    EXPECT_EQ(f.moves, (QList<std::pair<int, int>>{{0, 3}, {2, 0}}));
    EXPECT_FALSE(f.list->dropIndicator()->isVisible());
    EXPECT_FALSE(f.list->dragPreview()->isVisible());
    // Taking row 0 out moves the rows after it up by one, so gap 3 becomes index 2. A move upwards
    // needs no such correction.
    EXPECT_EQ(AppReorderableList::finalIndex(0, 3), 2);
    EXPECT_EQ(AppReorderableList::finalIndex(2, 0), 0);
}

TEST(AppReorderableList, ADragShowsTheGapAndThePictureUntilTheDrop)
{
    ReorderFixture f;
    AppReorderHandle *handle = f.handles[0];
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    // 110 lies between the middles 70 and 120, hence the gap of 2 at the end.
    const QPoint over = handle->mapFrom(f.list, QPoint(5, 110));
    QMouseEvent move(QEvent::MouseMove, over, handle->mapToGlobal(over), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    EXPECT_TRUE(f.list->dropIndicator()->isVisible());
    EXPECT_TRUE(f.list->dragPreview()->isVisible());
    EXPECT_EQ(f.list->dragPreview()->size(), f.list->item(0)->size());
    EXPECT_TRUE(f.moves.isEmpty()); // nothing moves before the drop
    QTest::mouseRelease(handle, Qt::LeftButton, {}, over);
    EXPECT_FALSE(f.list->dragPreview()->isVisible());
    EXPECT_EQ(f.moves, (QList<std::pair<int, int>>{{0, 2}}));
}

TEST(AppReorderableList, OnlyTheHandleStartsADrag)
{
    ReorderFixture f;
    QWidget *row = f.list->item(0);
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(250, 20));
    // Released at 130, where a drag would have reported gap 3, so an empty list of moves proves
    // that none began.
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(250, 130));
    // A right button on the handle does not drag either.
    QTest::mousePress(f.handles[0], Qt::RightButton);
    QTest::mouseRelease(f.handles[0], Qt::RightButton, {}, f.handles[0]->mapFrom(f.list, QPoint(5, 130)));
    EXPECT_TRUE(f.moves.isEmpty());
}

TEST(AppReorderableList, KeyboardMovesOnePlaceWithinBounds)
{
    ReorderFixture f;
    QTest::keyClick(f.handles[0], Qt::Key_Up, Qt::ControlModifier);   // already first
    QTest::keyClick(f.handles[0], Qt::Key_Down, Qt::ControlModifier); // after the second
    QTest::keyClick(f.handles[2], Qt::Key_Down, Qt::ControlModifier); // already last
    QTest::keyClick(f.handles[2], Qt::Key_Up, Qt::ControlModifier);   // before the second
    QTest::keyClick(f.handles[1], Qt::Key_Down);                      // no modifier
    // A move down by one place goes to the gap after the next row, from + 2, and a move up to from
    // - 1. The first and last rows report nothing at their ends.
    EXPECT_EQ(f.moves, (QList<std::pair<int, int>>{{0, 2}, {2, 1}}));
}

TEST(AppReorderableList, ClearDropsItemsAndStaleHandlesReportNothing)
{
    ReorderFixture f;
    // Turns null when the row is destroyed, which a plain pointer could not show.
    QPointer<QWidget> first = f.list->item(0);
    f.list->clear();
    EXPECT_EQ(f.list->count(), 0);
    EXPECT_EQ(f.list->gapAt(0), 0);
    // Stands for a handle that still knows its old index after the rows are gone; with no such row
    // the drop must be ignored.
    f.list->drop(0, 2);
    EXPECT_TRUE(f.moves.isEmpty());
    QApplication::processEvents();
    // Deferred deletes can stay queued after processEvents() when no event loop is running, so
    // they are sent explicitly before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

} // namespace
} // namespace vevuvi
