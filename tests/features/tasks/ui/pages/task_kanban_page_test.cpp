/*
 * Tests the kanban board page of tasks, from plain width and menu calculations up to real Qt drag
 * events. Apart from the two layout tests, a test stores tasks through the bloc fixture, shows the
 * page off screen, acts on a column, row or menu, and runs the event loop so that the change
 * reaches the store and the columns catch up. Results are then read from both sides: the stored
 * task and the rows on the board. The clock is fixed, because a move writes the current time as
 * the task's new board order.
 */
#include "features/tasks/ui/pages/task_kanban_page.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_motion_effect.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "features/tasks/presentation/bloc/task_bloc_fixture.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/widgets/kanban_column.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::testing {
namespace {

TEST(TaskKanbanLayoutTest, ColumnWidthIsTheFifthOfTheRowClampedTo240And310)
{
    EXPECT_DOUBLE_EQ(TaskKanbanPage::columnWidthFor(1000), 240);
    EXPECT_DOUBLE_EQ(TaskKanbanPage::columnWidthFor(1480), 277.6);
    EXPECT_DOUBLE_EQ(TaskKanbanPage::columnWidthFor(1600), 301.6);
    EXPECT_DOUBLE_EQ(TaskKanbanPage::columnWidthFor(1700), 310);
}

// The expected lists are the board's column order with the task's own status left out; the other
// four keep their relative order.
TEST(TaskKanbanLayoutTest, TheMenuOffersTheOtherFourColumnsInColumnOrder)
{
    EXPECT_EQ(KanbanTaskRow::menuTargets(TaskStatus::planned),
              (QList<TaskStatus>{TaskStatus::inbox, TaskStatus::inProgress, TaskStatus::notCompleted,
                                 TaskStatus::completed}));
    EXPECT_EQ(
        KanbanTaskRow::menuTargets(TaskStatus::completed),
        (QList<TaskStatus>{TaskStatus::inbox, TaskStatus::planned, TaskStatus::inProgress, TaskStatus::notCompleted}));
}

class TaskKanbanPageTest : public TaskBlocFixture {
protected:
    void SetUp() override
    {
        TaskBlocFixture::SetUp();
        // The same instant as the constant now below. Change both together, or the kanbanOrder
        // checks after a move fail.
        clock->setNow(DateTime::utc(2025, 6, 15, 6, 30));
    }

    // The id doubles as the title. Lower orders come first in a column, so 10 is listed above 20
    // whatever the order of storing.
    void storeTask(const QString &id, TaskStatus status, double order)
    {
        TaskFields fields = sampleFields(id, id);
        fields.status = status;
        fields.kanbanOrder = order;
        // A completed task gets a completion time so that its fields agree with each other; for
        // other statuses the field stays as sampleFields left it.
        if (status == TaskStatus::completed)
            fields.completedAt = DateTime::utc(2025, 6, 1, 8, 0);
        store(fields);
    }

    // The height is fixed at 800 so that tests vary the width alone. The caller owns the page;
    // several pages in one test share the fixture's bloc and so show the same tasks.
    std::unique_ptr<TaskKanbanPage> showPage(int width)
    {
        auto page = std::make_unique<TaskKanbanPage>(bloc.get(), clock);
        // Lets Qt show and lay out the widget without putting a window on the screen, so the
        // widths and scroll ranges read later are real ones.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(width, 800);
        page->show();
        runLoop(10);
        return page;
    }

    // Keeps the order in which the column lists its rows, so comparing the result checks the
    // sorting as well as the membership.
    static QStringList idsIn(const KanbanColumn *column)
    {
        QStringList out;
        for (const KanbanTaskRow *row : column->rows())
            out << row->task().id();
        return out;
    }

    // Drops a task id (or other data) on the column as the window system would.
    static bool drop(KanbanColumn *column, QMimeData *data)
    {
        // The enter event goes first because a drop target is asked whether it takes the data
        // before anything is dropped. sendEvent delivers synchronously, so the data has to live
        // only for this call and stays the caller's. The result tells just that the drop was
        // accepted; callers run the loop before they read the store.
        const QPointF at(column->width() / 2.0, 20);
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(column, &enter);
        QDropEvent dropped(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(column, &dropped);
        return dropped.isAccepted();
    }

    // A move stores the clock time in microseconds as the order, here 1749969000000000. That is
    // below 2^53, so the double holds it exactly, and far above the orders 10 and 20 used here, so
    // a moved task lands last.
    const double now = double(DateTime::utc(2025, 6, 15, 6, 30).microsecondsSinceEpoch());
};

TEST_F(TaskKanbanPageTest, FiveColumnsInOrderSortedByBoardOrderWithoutClosedOnesAndEmptyShowsZero)
{
    // Stored in reverse, so that p1 coming first can only be the work of sorting by kanbanOrder.
    storeTask(u"p2"_s, TaskStatus::planned, 20);
    storeTask(u"p1"_s, TaskStatus::planned, 10);
    storeTask(u"i1"_s, TaskStatus::inbox, 5);
    storeTask(u"c1"_s, TaskStatus::completed, 1);
    // Cancelled and archived tasks have no column on the board, while completed ones keep theirs.
    storeTask(u"x1"_s, TaskStatus::cancelled, 1);
    storeTask(u"a1"_s, TaskStatus::archived, 1);
    auto page = showPage(1480);

    QList<TaskStatus> statuses;
    for (const KanbanColumn *column : page->columns())
        statuses << column->status();
    EXPECT_EQ(statuses, (QList<TaskStatus>{TaskStatus::inbox, TaskStatus::planned, TaskStatus::inProgress,
                                           TaskStatus::notCompleted, TaskStatus::completed}));
    EXPECT_EQ(idsIn(page->column(TaskStatus::planned)), (QStringList{u"p1"_s, u"p2"_s}));
    EXPECT_EQ(idsIn(page->column(TaskStatus::inbox)), (QStringList{u"i1"_s}));
    EXPECT_EQ(idsIn(page->column(TaskStatus::completed)), (QStringList{u"c1"_s}));
    EXPECT_PERSIAN_EQ(page->column(TaskStatus::planned)->titleText()->text(), taskStatusLabel(TaskStatus::planned));
    EXPECT_EQ(page->column(TaskStatus::planned)->countText()->text(), u"۲"_s);

    // No task in progress was stored, so this column shows its placeholder text and a Persian
    // zero. emptyText is null for a column that has rows, hence the assert before it is read.
    const KanbanColumn *empty = page->column(TaskStatus::inProgress);
    ASSERT_NE(empty->emptyText(), nullptr);
    EXPECT_PERSIAN_EQ(empty->emptyText()->text(), u"خالی"_s);
    EXPECT_EQ(empty->countText()->text(), u"۰"_s);
    EXPECT_EQ(page->column(TaskStatus::planned)->emptyText(), nullptr);

    // The three cards of a task are told apart by their keys.
    const KanbanTaskRow *row = page->column(TaskStatus::planned)->rows().first();
    EXPECT_EQ(row->card()->objectName(), u"kanban-task-p1"_s);
    EXPECT_EQ(row->menuButton()->toolTip(), u"انتقال به ستون دیگر"_s);
}

TEST_F(TaskKanbanPageTest, At1000ColumnsAre240AndTheRowScrollsAt1480TheyAre277Point6AndFit)
{
    storeTask(u"p1"_s, TaskStatus::planned, 10);
    auto narrow = showPage(1000);
    EXPECT_DOUBLE_EQ(narrow->columnWidth(), 240);
    for (const KanbanColumn *column : narrow->columns()) {
        EXPECT_DOUBLE_EQ(column->columnWidth(), 240);
        EXPECT_EQ(column->width(), 240);
    }
    // Five columns of 240 need 1200 before any gaps, more than the page's 1000, so there must be
    // something to scroll.
    EXPECT_GT(narrow->scrollArea()->horizontalScrollBar()->maximum(), 0);

    auto wide = showPage(1480);
    EXPECT_DOUBLE_EQ(wide->columnWidth(), 277.6);
    // A widget's width is a whole number, and 277.6 is cut to 277. Rounded up, five columns of 278
    // would take 1390, more than the 1388 that five of 277.6 share.
    EXPECT_EQ(wide->column(TaskStatus::inbox)->width(), 277);
    EXPECT_EQ(wide->scrollArea()->horizontalScrollBar()->maximum(), 0);

    // Wider windows keep the content at 1480.
    auto wider = showPage(1900);
    // columnWidthFor(1900) would be clamped to 310, so 277.6 shows that the page works from its
    // limited content width and not from its own.
    EXPECT_DOUBLE_EQ(wider->columnWidth(), 277.6);
}

TEST_F(TaskKanbanPageTest, ADropOnItsOwnColumnKeepsTheStatusAndPutsTheTaskLast)
{
    storeTask(u"p1"_s, TaskStatus::planned, 10);
    storeTask(u"p2"_s, TaskStatus::planned, 20);
    auto page = showPage(1480);

    // p1 starts above p2. The drop replaces its order 10 with the clock time, which is larger than
    // 20, so it must end up below p2.
    std::unique_ptr<QMimeData> data(KanbanTaskRow::mimeDataFor(u"p1"_s));
    ASSERT_TRUE(drop(page->column(TaskStatus::planned), data.get()));
    runLoop(10);
    const std::optional<Task> moved = stored(u"p1"_s);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status(), TaskStatus::planned);
    EXPECT_DOUBLE_EQ(moved->kanbanOrder(), now);
    EXPECT_EQ(idsIn(page->column(TaskStatus::planned)), (QStringList{u"p2"_s, u"p1"_s}));
    ASSERT_FALSE(states.isEmpty());
    // The move is reported with the column-changed message even though the status stayed the same.
    EXPECT_PERSIAN_EQ(states.last().message.value_or(QString()), u"ستون کار تغییر کرد."_s);
}

TEST_F(TaskKanbanPageTest, DropsMoveBetweenColumnsSettingAndClearingTheCompletionAndOtherDataIsRefused)
{
    storeTask(u"p1"_s, TaskStatus::planned, 10);
    auto page = showPage(1480);

    KanbanColumn *completed = page->column(TaskStatus::completed);
    std::unique_ptr<QMimeData> hovering(KanbanTaskRow::mimeDataFor(u"p1"_s));
    // A drag that only passes over: the column lights up on enter, and the leave has to undo it,
    // or the column would stay lit after the drag moved on.
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, hovering.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(completed, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(completed->isHighlighted());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(completed, &leave);
    EXPECT_FALSE(completed->isHighlighted());

    std::unique_ptr<QMimeData> toDone(KanbanTaskRow::mimeDataFor(u"p1"_s));
    ASSERT_TRUE(drop(page->column(TaskStatus::completed), toDone.get()));
    runLoop(10);
    EXPECT_EQ(stored(u"p1"_s)->status(), TaskStatus::completed);
    // Status and completion time change together: entering the completed column sets completedAt,
    // and the next drop, into progress, clears it again.
    ASSERT_TRUE(stored(u"p1"_s)->completedAt());
    EXPECT_EQ(idsIn(page->column(TaskStatus::completed)), (QStringList{u"p1"_s}));
    EXPECT_PERSIAN_EQ(page->column(TaskStatus::planned)->emptyText()->text(), u"خالی"_s);

    std::unique_ptr<QMimeData> back(KanbanTaskRow::mimeDataFor(u"p1"_s));
    ASSERT_TRUE(drop(page->column(TaskStatus::inProgress), back.get()));
    runLoop(10);
    EXPECT_EQ(stored(u"p1"_s)->status(), TaskStatus::inProgress);
    EXPECT_FALSE(stored(u"p1"_s)->completedAt());

    // Text that is not a dragged task is not taken.
    auto other = std::make_unique<QMimeData>();
    // The text is the very id of a stored task, so a refusal here shows that the column goes by
    // the kind of data and not by its text.
    other->setText(u"p1"_s);
    QDragEnterEvent foreign(QPoint(10, 10), Qt::MoveAction, other.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page->column(TaskStatus::inbox), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
    EXPECT_FALSE(page->column(TaskStatus::inbox)->isHighlighted());
    // Sent although the enter was refused, to check that a drop of such data on its own changes
    // nothing either.
    QDropEvent dropped(QPointF(10, 10), Qt::MoveAction, other.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page->column(TaskStatus::inbox), &dropped);
    runLoop(10);
    EXPECT_EQ(stored(u"p1"_s)->status(), TaskStatus::inProgress);
}

TEST_F(TaskKanbanPageTest, TheMenuListsTheOtherColumnsAndMovesToTheChosenOne)
{
    storeTask(u"p1"_s, TaskStatus::planned, 10);
    auto page = showPage(1480);
    KanbanTaskRow *row = page->column(TaskStatus::planned)->rows().first();
    row->menuButton()->click();
    runLoop();
    OverlayHost *host = OverlayHost::of(page.get(), true);
    ASSERT_TRUE(host && host->topSurface());
    QStringList labels;
    QList<QAbstractButton *> items;
    for (QAbstractButton *item : host->topSurface()->panel()->findChildren<QAbstractButton *>()) {
        // Labels and items are filled in step, so the label checked at index 1 belongs to the
        // button clicked at index 1 below.
        labels << item->text();
        items << item;
        EXPECT_EQ(item->height(), 48);
    }
    ASSERT_EQ(labels.size(), 4);
    EXPECT_PERSIAN_EQ(labels[0], taskStatusLabel(TaskStatus::inbox));
    EXPECT_PERSIAN_EQ(labels[1], taskStatusLabel(TaskStatus::inProgress));
    EXPECT_PERSIAN_EQ(labels[2], taskStatusLabel(TaskStatus::notCompleted));
    EXPECT_PERSIAN_EQ(labels[3], taskStatusLabel(TaskStatus::completed));

    // A new state while the menu is open keeps the row (and the choice) until the menu closes.
    storeTask(u"p2"_s, TaskStatus::planned, 20);
    send(TaskExternalRefreshRequested{});
    // The same pointer means that the refresh did not replace the row that opened the menu.
    EXPECT_EQ(page->column(TaskStatus::planned)->rows().first(), row);
    EXPECT_TRUE(row->isHeld());

    // Index 1 is the in-progress entry. When the menu closes, the delayed refresh comes through as
    // well: p2, stored while the menu was open, now appears in the planned column.
    items[1]->click();
    runLoop(10);
    EXPECT_EQ(idsIn(page->column(TaskStatus::planned)), (QStringList{u"p2"_s}));
    EXPECT_EQ(stored(u"p1"_s)->status(), TaskStatus::inProgress);
    EXPECT_DOUBLE_EQ(stored(u"p1"_s)->kanbanOrder(), now);
    EXPECT_EQ(idsIn(page->column(TaskStatus::inProgress)), (QStringList{u"p1"_s}));
    EXPECT_FALSE(host->hasModal());
}

TEST_F(TaskKanbanPageTest, TheDragCarriesTheIdAndANarrowerEnlargedCardWhileTheRowFades)
{
    storeTask(u"p1"_s, TaskStatus::planned, 10);
    storeTask(u"p2"_s, TaskStatus::planned, 20);
    auto page = showPage(1480);
    KanbanTaskRow *row = page->column(TaskStatus::planned)->rows().first();

    // The grab point is in the row's coordinates, 50 right of and 20 below the card's corner; the
    // hot spot checked below is relative to the card.
    const QPoint grab = row->card()->geometry().topLeft() + QPoint(50, 20);
    // The drag is built but not run with exec, so the test owns it and deletes it itself.
    std::unique_ptr<QDrag> drag(row->makeDrag(grab));
    EXPECT_EQ(KanbanTaskRow::taskIdFrom(drag->mimeData()), std::optional<QString>(u"p1"_s));
    const QPixmap picture = drag->pixmap();
    // A pixmap's width counts device pixels; dividing by the ratio gives the logical width to
    // compare with the column.
    const double shownWidth = picture.width() / picture.devicePixelRatio();
    const double columnWidth = std::floor(page->column(TaskStatus::planned)->columnWidth());
    // The column of 277.6 is cut to 277, so the picture should be (277 - 30) * 1.02 = 251.94 wide;
    // one pixel is allowed for rounding.
    EXPECT_NEAR(shownWidth, (columnWidth - 30) * 1.02, 1.0);
    EXPECT_TRUE(picture.toImage().hasAlphaChannel());
    const QPoint onCard = row->card()->mapFrom(row, grab);
    ASSERT_EQ(onCard, QPoint(50, 20));
    // The hot spot grows with the picture, from (50, 20) to (51, 20.4), so that the grabbed spot
    // of the card stays under the pointer.
    EXPECT_NEAR(drag->hotSpot().x(), onCard.x() * 1.02, 1.0);
    EXPECT_NEAR(drag->hotSpot().y(), onCard.y() * 1.02, 1.0);
    drag.reset();

    // While the drag runs, the row shows its card at 28 % and the board waits with changes.
    row->showDragPlaceholder(true);
    EXPECT_DOUBLE_EQ(row->cardEffect()->opacity(), 0.28);
    EXPECT_EQ(row->card()->objectName(), u"kanban-placeholder-p1"_s);
    std::unique_ptr<QMimeData> data(KanbanTaskRow::mimeDataFor(u"p2"_s));
    // p2 is saved while the drag of p1 is still marked as running. The planned column must keep
    // its row widget meanwhile, since the drag started from it.
    ASSERT_TRUE(drop(page->column(TaskStatus::inbox), data.get()));
    runLoop(10);
    EXPECT_EQ(stored(u"p2"_s)->status(), TaskStatus::inbox);
    EXPECT_EQ(page->column(TaskStatus::planned)->rows().first(), row);
    // Ending the placeholder releases the waiting change, and after a run of the loop both columns
    // match the store.
    row->showDragPlaceholder(false);
    runLoop(10);
    EXPECT_EQ(idsIn(page->column(TaskStatus::inbox)), (QStringList{u"p2"_s}));
    EXPECT_EQ(idsIn(page->column(TaskStatus::planned)), (QStringList{u"p1"_s}));
}

} // namespace
} // namespace vevuvi::testing
