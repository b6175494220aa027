/*
 * Checks a column that builds its rows only as a scroll area's visible part comes near them, and
 * the animated entity list on top of it. The first fixture sets the column between two focusable
 * rows and counts factory calls, so a test can tell a built row from one stood in for by an
 * estimated height. The second holds 500 keyed entries and records builds and in-place updates. In
 * both, the rows are set first, then the window is shown and events are run, and the same goes for
 * scrolling: the events must run before the built count is read.
 */
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/motion/app_motion_entity_slot.h"

#include "../motion/motion_fixture.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QLabel>

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vevuvi {
namespace {

using namespace Qt::StringLiterals;

constexpr int kRowHeight = 40;
constexpr int kViewport = 300;
// Pixels beyond the visible part that are built ahead. A row meant to stay unbuilt must lie more
// than 200 / 40 = 5 rows below the visible ones.
constexpr int kMargin = 200;

// A row of fixed height that takes the keyboard focus (a plain widget: the application's
// style sheet of other tests leaves it alone).
QWidget *focusRow(const QString &name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    // A plain QWidget takes no focus by default, so without this Tab would pass over the row. The
    // name set above is what the keyboard tests read back to see where the focus went.
    row->setFocusPolicy(Qt::StrongFocus);
    row->setFixedHeight(kRowHeight);
    return row;
}

// A scroll area of 300 visible pixels holding a column of 40-pixel rows between a button
// above and one below.
class LazyRowColumnTest : public ::testing::Test {
protected:
    // Nothing is shown here and the column has no rows yet: each test chooses its row count with
    // resetRows() and then calls show().
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, kViewport);
        auto *outer = new QVBoxLayout(window.get());
        outer->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(window.get());
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        // With no margins and no spacing the list starts at exactly y = 40, right under the first
        // row. The counts expected from reachBy() depend on that.
        column->setSpacing(0);
        before = focusRow(u"before"_s, content);
        column->addWidget(before);
        list = new LazyRowColumn(content);
        list->setBuildMargin(kMargin);
        // The estimate equals the real height, so building a row shifts nothing, and y = row * 40
        // holds whether the rows above are built or not.
        list->setEstimatedRowHeight(kRowHeight);
        // Counts the calls, so a row made twice would push `made` above builtCount().
        list->setRowFactory([this](int row, QWidget *parent) {
            ++made;
            return focusRow(u"row-%1"_s.arg(row), parent);
        });
        column->addWidget(list);
        after = focusRow(u"after"_s, content);
        column->addWidget(after);
        column->addStretch(1);
        scroll->setWidget(content);
    }

    // The window has to be active for the keyboard tests to move the focus in it. Running the
    // events lets the layout settle and the rows in reach be built.
    void show()
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    // Rows whose top lies above `bottom` (in the column), with the margin.
    static int reachBy(int bottom) { return (bottom + kMargin + kRowHeight - 1) / kRowHeight; }

    // Owns the whole tree: the scroll area, its content and the rows are descendants, so the raw
    // pointers below stay good as long as this window lives.
    std::unique_ptr<QWidget> window;
    QScrollArea *scroll = nullptr;
    QWidget *before = nullptr;
    QWidget *after = nullptr;
    LazyRowColumn *list = nullptr;
    int made = 0;
};

TEST_F(LazyRowColumnTest, ManyRows_BuildsWhatTheViewportReachesBeforeItIsShownThenMoreAsItScrolls)
{
    list->resetRows(1000);
    EXPECT_EQ(made, 0) << "nothing is built before the column is shown";
    show();
    // The column starts 40 below the top of the 300 visible pixels.
    const int first = list->builtCount();
    // The visible part ends at 300 - 40 = 260 in the column, or 460 with the margin, and 460 / 40
    // = 11.5 rounds up to 12 rows.
    EXPECT_EQ(first, reachBy(kViewport - kRowHeight));
    EXPECT_EQ(made, first);
    // The rest stand in at their estimated height: the scroll range covers every row.
    EXPECT_EQ(list->height(), 1000 * kRowHeight);
    for (int row = 0; row < first; ++row)
        EXPECT_EQ(list->builtRow(row)->geometry(), QRect(0, row * kRowHeight, list->width(), kRowHeight)) << row;
    EXPECT_EQ(list->builtRow(first), nullptr);

    scroll->verticalScrollBar()->setValue(4000);
    QApplication::processEvents();
    // The visible part now ends at 4260 in the column, 4460 with the margin, which makes 112 rows.
    // The run has no gaps: it starts at row 0, so the rows jumped over are built too.
    EXPECT_EQ(list->builtCount(), reachBy(4000 + kViewport - kRowHeight));
    EXPECT_EQ(made, list->builtCount()) << "every row is made once";
    EXPECT_EQ(list->builtRow(100)->objectName(), u"row-100"_s);
    EXPECT_EQ(list->builtRow(100)->y(), 100 * kRowHeight);
    EXPECT_TRUE(list->builtRow(100)->isVisible());
}

// Without a scroll area there is no visible part to limit the run, so all 30 rows are built by the
// time show() returns, with no events run in between.
TEST_F(LazyRowColumnTest, OutsideAScrollArea_EveryRowIsBuiltWhenShown)
{
    auto host = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(host.get());
    auto *plain = new LazyRowColumn(host.get());
    plain->setRowFactory([](int, QWidget *parent) { return new QLabel(u"x"_s, parent); });
    column->addWidget(plain);
    plain->resetRows(30);
    EXPECT_EQ(plain->builtCount(), 0);
    host->show();
    EXPECT_EQ(plain->builtCount(), 30);
}

// Qt can give the focus only to widgets that exist, so the next row has to be built before Tab can
// land on it. With 12 of the 40 rows built, a walk over those alone would leave the column after
// row-11.
TEST_F(LazyRowColumnTest, Keyboard_TabReachesRowsNotBuiltYetInOrderAndShiftTabFromBelowReachesTheLast)
{
    list->resetRows(40);
    show();
    const int first = list->builtCount();
    ASSERT_LT(first, 30);
    before->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (int i = 0; i < 40; ++i) {
        testing::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QStringList expected;
    for (int i = 0; i < 40; ++i)
        expected << u"row-%1"_s.arg(i);
    EXPECT_EQ(seen, expected);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << "the focused row is scrolled into view";
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // A fresh column: Shift+Tab from the button below lands on the last row, not the last built.
    scroll->verticalScrollBar()->setValue(0);
    // Tabbing has built all 40 rows, so the run is dropped to make the last row unbuilt again. The
    // scroll position goes back to the top first, as the reach from the bottom would cover the
    // last row and build the lot.
    list->resetRows(40);
    QApplication::processEvents();
    ASSERT_LT(list->builtCount(), 40);
    after->setFocus(Qt::TabFocusReason);
    testing::pressKey(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"row-39"_s);
    testing::pressKey(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"row-38"_s);
}

TEST_F(LazyRowColumnTest, RowsChangingAroundTheBuiltRun)
{
    list->resetRows(200);
    show();
    const int first = list->builtCount();
    // Restarts the count, so that the checks below see just the calls caused by the changes.
    made = 0;
    // Beyond the built run: stood in, nothing made.
    list->insertRow(150);
    // One row in and one out take the count from 200 to 201 and back to 200.
    list->removeRow(100);
    list->rebuildRow(120);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(list->rowCount(), 200);
    // Inside it: made at once at its place, the rows after it move down.
    QWidget *second = list->builtRow(1);
    // No events are run from here on, so the new row and the shifted positions must be in place as
    // soon as the call returns.
    list->insertRow(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(list->builtRow(2), second);
    EXPECT_EQ(second->y(), 2 * kRowHeight);
    list->rebuildRow(0);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(list->builtRow(2), second) << "only the rebuilt row changes";
    // Takes out the row inserted above, which brings `second` back to index 1 and y = 40.
    list->removeRow(1);
    EXPECT_EQ(list->builtRow(1), second);
    EXPECT_EQ(second->y(), kRowHeight);
    // A removal may leave the run one row shorter, as nothing obliges the column to build another
    // in its place at once.
    EXPECT_GE(list->builtCount(), first - 1);
    // Asking for a row far down builds the run up to it.
    EXPECT_EQ(list->row(180)->objectName(), u"row-180"_s);
    // Rows 0 to 180 make 181, since the run is built without gaps.
    EXPECT_EQ(list->builtCount(), 181);
}

// --- the animated entity list on top of it ---------------------------------------------------

struct Entry {
    // The key tells which entry is which from one list to the next: another text under the same
    // key is a changed entry, not a new one.
    QString key;
    QString text;
    friend bool operator==(const Entry &, const Entry &) = default;
};

QList<Entry> numbered(int count)
{
    QList<Entry> out;
    for (int i = 0; i < count; ++i)
        out.append({u"k%1"_s.arg(i), u"متن %1"_s.arg(i)});
    return out;
}

class LazyEntityListTest : public testing::MotionTest {
protected:
    using List = AppMotionEntityList<Entry, QString>;

    // The updater is optional because a changed entry has two paths. With one, the existing label
    // is edited in place and kept; without one, the entry's view is built anew.
    void make(bool withUpdater)
    {
        List::Options options;
        options.estimatedHeight = kRowHeight;
        if (withUpdater) {
            options.updater = [this](QWidget *view, const Entry &e, int index) {
                updated << index;
                static_cast<QLabel *>(view)->setText(e.text);
                return true;
            };
        }
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(kViewport);
        list = new List(
            numbered(500), [](const Entry &e) { return e.key; },
            [this](const Entry &e, int, QWidget *parent) {
                ++built;
                auto *label = new QLabel(e.text, parent);
                label->setFixedHeight(kRowHeight);
                return label;
            },
            std::move(options));
        scroll->setWidget(list);
        place(scroll);
        QApplication::processEvents();
    }

    QScrollArea *scroll = nullptr;
    List *list = nullptr;
    int built = 0;
    QList<int> updated;
};

TEST_F(LazyEntityListTest, ShownEntriesOnly_AndAnUpdateToOneEntryChangesThatEntryOnly)
{
    for (const bool withUpdater : {true, false}) {
        SCOPED_TRACE(withUpdater ? "updater" : "rebuild");
        built = 0;
        updated.clear();
        make(withUpdater);
        const int first = list->builtCount();
        EXPECT_LT(first, 30);
        EXPECT_EQ(built, first);
        QList<QWidget *> views;
        for (int i = 0; i < first; ++i)
            views << list->builtEntryAt(i);

        QList<Entry> next = numbered(500);
        next[2].text = u"ویرایش شده"_s;
        next[400].text = u"دور از دید"_s;
        list->setItems(next);
        EXPECT_EQ(static_cast<QLabel *>(list->builtEntryAt(2))->text(), u"ویرایش شده"_s);
        // Entries 2 and 400 both changed, but entry 400 has no view. So an updater costs no build
        // at all, and its absence costs exactly one, for entry 2.
        EXPECT_EQ(built, first + (withUpdater ? 0 : 1));
        // As a vector: Qt compares two empty lists with a null pointer to memcmp.
        EXPECT_EQ(std::vector<int>(updated.cbegin(), updated.cend()),
                  withUpdater ? std::vector<int>{2} : std::vector<int>{});
        for (int i = 0; i < first; ++i) {
            // Without an updater entry 2 has a new widget, so its old pointer is left out of the
            // comparison.
            if (i != 2 || withUpdater) {
                EXPECT_EQ(list->builtEntryAt(i), views[i]) << i;
            }
        }
        // The far entry takes its new text when it is built.
        EXPECT_EQ(list->builtEntryAt(400), nullptr);
        scroll->verticalScrollBar()->setValue(400 * kRowHeight);
        QApplication::processEvents();
        ASSERT_NE(list->builtEntryAt(400), nullptr);
        EXPECT_EQ(static_cast<QLabel *>(list->builtEntryAt(400))->text(), u"دور از دید"_s);
        // Each pass makes its own scroll area. The list is its child and is deleted with it.
        delete scroll;
    }
}

TEST_F(LazyEntityListTest, OnScreenChangesAnimate_FarOnesChangeWithoutMotion)
{
    make(false);
    QList<std::pair<int, bool>> inserted;
    QList<std::pair<int, bool>> removed;
    QObject::connect(list, &AppMotionEntityListView::entryInserted, list, [&](int i, bool animated) {
        inserted.append({i, animated});
    });
    QObject::connect(list, &AppMotionEntityListView::entryRemoved, list, [&](int i, bool animated) {
        removed.append({i, animated});
    });
    const int first = list->builtCount();
    QList<Entry> next = numbered(500);
    // Taking out 450 before 1 keeps both numbers positions in the old list; the other way round,
    // 450 would hit the entry that was at 451.
    next.removeAt(450);
    next.removeAt(1);
    next.insert(3, {u"new-near"_s, u"تازه"_s});
    next.insert(300, {u"new-far"_s, u"دور"_s});
    list->setItems(next);
    // Removals are reported by their place in the old list, from the end backwards, and insertions
    // by their place in the new one, going forwards. The flag is true for the two inside the built
    // run.
    EXPECT_EQ(removed, (QList<std::pair<int, bool>>{{450, false}, {1, true}}));
    EXPECT_EQ(inserted, (QList<std::pair<int, bool>>{{3, true}, {300, false}}));
    EXPECT_EQ(list->entryCount(), 500);
    // The near ones run their transitions; the far ones were never built.
    ASSERT_EQ(list->entrySlots().size(), first + 1);
    // The leaving k1 keeps its slot during its transition, so the slots begin k0, k1, k2, k3,
    // new-near. That is why the entry inserted at index 3 sits in slot 4, and why there is one
    // slot more than before.
    EXPECT_TRUE(list->entrySlots()[1]->isLeaving());
    EXPECT_TRUE(list->entrySlots()[4]->isEntering());
    EXPECT_EQ(list->builtEntryAt(300), nullptr);
    // Unlike builtEntryAt(), which returned null just above, entryAt() builds the entry on demand.
    EXPECT_EQ(static_cast<QLabel *>(list->entryAt(300))->text(), u"دور"_s);
}

} // namespace
} // namespace vevuvi
