/*
 * Drives a TaskBlockEditor inside a shown window and checks the block lists it passes to its
 * change callback. The fixture's open() wires that callback to append each list to handedOut and,
 * while echo is true, to feed it back through setBlocks, so the rows then show the result of the
 * edit. Tests click row buttons, call move, send drag events or type, then compare handedOut with
 * the rows. Nothing may touch editor before open(), since it is null until then.
 */
#include "features/tasks/ui/widgets/task_block_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/extensions/string_x.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The order is zero-based and the default title is one-based: order 0 gives "بخش ۱". An empty
// title selects that default, so a block with an empty title has to be made by setting the field
// afterwards.
TaskBlock block(const QString &id, int order, std::optional<int> minutes = std::nullopt, QString title = {})
{
    TaskBlock b;
    b.id = id;
    b.taskId = u"t1"_s;
    b.title = title.isEmpty() ? u"بخش "_s + StringX::persianNumber(order + 1) : title;
    b.order = order;
    // Without minutes the field keeps its default, which the editor labels "بدون زمان".
    if (minutes)
        b.estimatedDuration = std::chrono::duration_cast<Duration>(std::chrono::minutes(*minutes));
    return b;
}

QStringList ids(const QList<TaskBlock> &blocks)
{
    QStringList out;
    for (const TaskBlock &b : blocks)
        out << b.id;
    return out;
}

QList<int> orders(const QList<TaskBlock> &blocks)
{
    QList<int> out;
    for (const TaskBlock &b : blocks)
        out << b.order;
    return out;
}

void expectSameFields(const QList<TaskBlock> &a, const QList<TaskBlock> &b)
{
    // Guards the indexing below. ASSERT returns from this helper alone, so after a size mismatch
    // the calling test still goes on.
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].taskId, b[i].taskId);
        EXPECT_EQ(a[i].title, b[i].title);
        EXPECT_EQ(a[i].order, b[i].order);
        EXPECT_EQ(a[i].estimatedDuration, b[i].estimatedDuration);
        EXPECT_EQ(a[i].isCompleted, b[i].isCompleted);
        EXPECT_EQ(a[i].scheduledStart, b[i].scheduledStart);
        EXPECT_EQ(a[i].scheduledEnd, b[i].scheduledEnd);
    }
}

// An owner that records every handed-out list and, when echoing, gives it back as the
// decomposer does.
class TaskBlockEditorTest : public ::testing::Test {
protected:
    // The window owns the editor as its parent. The change callback reads the editor member when
    // it is called, not when it is built, which is why it can be passed to the constructor whose
    // result sets that member.
    void open(QList<TaskBlock> blocks, int width = 700)
    {
        window = std::make_unique<QWidget>();
        window->resize(width, 900);
        editor = new TaskBlockEditor(
            std::move(blocks),
            [this](QList<TaskBlock> next) {
                // Recorded before the echo, so handedOut holds the list exactly as the editor gave
                // it.
                handedOut.append(next);
                if (echo)
                    editor->setBlocks(next);
            },
            [this] { ++adds; }, window.get());
        editor->setGeometry(0, 0, width, 800);
        window->show();
        QApplication::processEvents();
    }

    // Gives an empty list when no overlay is open, so a caller's size check fails instead of a
    // null surface being used. It searches the top surface alone, so the pointers hold for the
    // current sheet and must be fetched again for the next one.
    QList<QAbstractButton *> sheetOptions() const
    {
        OverlayHost *host = OverlayHost::of(editor);
        if (!host || !host->topSurface())
            return {};
        return host->topSurface()->findChildren<QAbstractButton *>(u"taskBlockDurationOption"_s);
    }

    std::unique_ptr<QWidget> window;
    TaskBlockEditor *editor = nullptr;
    QList<QList<TaskBlock>> handedOut;
    // Read at each callback, so a test can switch it off after open().
    bool echo = true;
    int adds = 0;
};

TEST_F(TaskBlockEditorTest, OneBlockCannotBeDeletedAndAnEmptyListShowsOnlyTheAddButton)
{
    open({block(u"a"_s, 0)});
    ASSERT_EQ(editor->rowCount(), 1);
    // With one row left, deletion is blocked; the empty list below can be reached here through
    // setBlocks.
    EXPECT_FALSE(editor->row(0)->deleteButton()->isEnabled());
    EXPECT_EQ(editor->row(0)->badgeText(), u"۱"_s);

    editor->setBlocks({});
    QApplication::processEvents();
    EXPECT_EQ(editor->rowCount(), 0);
    // Passes if the row widget is gone, and also if it still exists as a child but is hidden.
    // findChild cannot be null on the right-hand side, because that side runs only when the list
    // is not empty.
    EXPECT_TRUE(editor->findChildren<TaskBlockRow *>().isEmpty() || !editor->findChild<TaskBlockRow *>()->isVisible());
    ASSERT_TRUE(editor->addButton()->isEnabled());
    editor->addButton()->click();
    // Adding goes through the second callback and yields no list: making the new block is left to
    // the owner.
    EXPECT_EQ(adds, 1);
    EXPECT_TRUE(handedOut.isEmpty());
}

TEST_F(TaskBlockEditorTest, DeleteHandsOutTheRestRenumberedWithDurationsKept)
{
    open({block(u"a"_s, 0, 45), block(u"b"_s, 1, 5), block(u"c"_s, 2)});
    ASSERT_TRUE(editor->row(1)->deleteButton()->isEnabled());
    editor->row(0)->deleteButton()->click();
    ASSERT_EQ(handedOut.size(), 1);
    // Removing a leaves b and c with orders 1 and 2, which are handed out as 0 and 1. The 5
    // minutes stay with b, now at index 0.
    EXPECT_EQ(ids(handedOut[0]), (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(orders(handedOut[0]), (QList<int>{0, 1}));
    EXPECT_EQ(handedOut[0][0].estimatedDuration, std::optional<Duration>(5min));
    // The echo has put b in the first row, and its order 0 shows as ۱.
    EXPECT_EQ(editor->row(0)->badgeText(), u"۱"_s);
}

TEST_F(TaskBlockEditorTest, DurationLabels)
{
    EXPECT_PERSIAN_EQ(TaskBlockEditor::durationLabel(block(u"a"_s, 0)), u"بدون زمان"_s);
    EXPECT_PERSIAN_EQ(TaskBlockEditor::durationLabel(block(u"a"_s, 0, 90)), u"۹۰ دقیقه"_s);
    EXPECT_PERSIAN_EQ(TaskBlockEditor::durationLabel(block(u"a"_s, 0, 5)), u"۵ دقیقه"_s);
    TaskBlock fraction = block(u"a"_s, 0);
    // 150 s is 2 full minutes with 30 s over; the remainder is dropped, where rounding up would
    // read ۳.
    fraction.estimatedDuration = 150s; // 2.5 minutes: whole minutes only
    EXPECT_PERSIAN_EQ(TaskBlockEditor::durationLabel(fraction), u"۲ دقیقه"_s);
}

TEST_F(TaskBlockEditorTest, DurationSheetMarksTheCurrentChoiceAndHandsOutTheChosenOne)
{
    const QList<TaskBlock> given{block(u"a"_s, 0), block(u"b"_s, 1, 25)};
    open(given);
    // No list comes back to the editor from here on, so the assertions below read handedOut and
    // not the rows.
    echo = false;

    // No duration: "بدون زمان" is marked; choosing it hands out an equal list.
    editor->row(0)->durationChip()->click();
    QApplication::processEvents();
    QList<QAbstractButton *> options = sheetOptions();
    // Seven is asserted because index 6 is read next; index 0 is no duration and index 6 is 90
    // minutes.
    ASSERT_EQ(options.size(), 7);
    EXPECT_PERSIAN_EQ(options[0]->text(), u"بدون زمان"_s);
    EXPECT_PERSIAN_EQ(options[6]->text(), u"۹۰ دقیقه"_s);
    EXPECT_TRUE(options[0]->property("marked").toBool());
    options[0]->click();
    QApplication::processEvents();
    ASSERT_EQ(handedOut.size(), 1);
    // Choosing the value already set still calls the callback, unlike a move onto the same place.
    expectSameFields(handedOut[0], given);

    // 25 minutes marked; 90 chosen replaces only that block's duration, without renumbering.
    editor->row(1)->durationChip()->click();
    QApplication::processEvents();
    options = sheetOptions();
    ASSERT_EQ(options.size(), 7);
    // A missing property would read as false, so this true result also shows that the false check
    // on the next line tests a real mark.
    EXPECT_TRUE(options[2]->property("marked").toBool());
    EXPECT_FALSE(options[0]->property("marked").toBool());
    options[6]->click();
    QApplication::processEvents();
    ASSERT_EQ(handedOut.size(), 2);
    EXPECT_EQ(handedOut[1][1].estimatedDuration, std::optional<Duration>(90min));
    EXPECT_FALSE(handedOut[1][0].estimatedDuration);

    // Dismissed: nothing.
    editor->row(1)->durationChip()->click();
    QApplication::processEvents();
    ASSERT_TRUE(OverlayHost::of(editor)->topSurface());
    OverlayHost::of(editor)->topSurface()->dismiss();
    QApplication::processEvents();
    EXPECT_EQ(handedOut.size(), 2);
}

TEST_F(TaskBlockEditorTest, MovingTheFirstOfThreeToTheEndRenumbers)
{
    open({block(u"a"_s, 0, 30), block(u"b"_s, 1), block(u"c"_s, 2)});
    // Taken before the move, to compare widget identity afterwards and not just the row's content.
    TaskBlockRow *first = editor->row(0);
    editor->move(0, 2);
    ASSERT_EQ(handedOut.size(), 1);
    // The second argument is the final index: a,b,c becomes b,c,a. If it meant "insert before
    // index 2", the result would be b,a,c.
    EXPECT_EQ(ids(handedOut[0]), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(orders(handedOut[0]), (QList<int>{0, 1, 2}));
    EXPECT_EQ(handedOut[0][2].estimatedDuration, std::optional<Duration>(30min));
    // The row travelled with its block.
    EXPECT_EQ(editor->row(2), first);
    EXPECT_EQ(first->badgeText(), u"۳"_s);

    // A move onto its own place hands out nothing.
    editor->move(1, 1);
    EXPECT_EQ(handedOut.size(), 1);
}

TEST_F(TaskBlockEditorTest, DropBelowTheLastRowMovesTheBlockThere)
{
    open({block(u"a"_s, 0), block(u"b"_s, 1), block(u"c"_s, 2)});
    QApplication::processEvents();
    const QRect last = editor->row(2)->geometry();
    // A row without height has not been laid out, and the drop point computed from it would mean
    // nothing.
    ASSERT_GT(last.height(), 0);
    QMimeData mime;
    // The payload is the block's id as bytes, under the editor's own type.
    mime.setData(QString::fromLatin1(TaskBlockEditor::mimeType), QByteArray("a"));
    // Two pixels above the bottom edge is in the lower half of c's row, so the drop counts as
    // after c and a lands at index 2.
    const QPointF at(last.center().x(), last.bottom() - 2);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so no real drag is needed. The events hold just a pointer
    // to mime, which has to outlive both of them.
    QApplication::sendEvent(editor, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &drop);
    ASSERT_EQ(handedOut.size(), 1);
    EXPECT_EQ(ids(handedOut[0]), (QStringList{u"b"_s, u"c"_s, u"a"_s}));

    // A foreign id is refused.
    QMimeData other;
    other.setData(QString::fromLatin1(TaskBlockEditor::mimeType), QByteArray("zzz"));
    QDragEnterEvent foreign(at.toPoint(), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

TEST_F(TaskBlockEditorTest, TypingKeepsSpacesAndTheFieldKeepsFocusAndCursorAcrossNewLists)
{
    open({block(u"a"_s, 0), block(u"b"_s, 1)});
    QLineEdit *edit = editor->row(1)->titleField()->lineEdit();
    // The object name follows the block's id, not its position, so it stays the same when rows are
    // reordered.
    EXPECT_EQ(editor->row(1)->titleField()->objectName(), u"title-b"_s);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, u"  "_s);
    ASSERT_FALSE(handedOut.isEmpty());
    // The spaces are not trimmed. Only the last list is read, as the number of lists handed out so
    // far is not fixed by this test.
    EXPECT_EQ(handedOut.last()[1].title, u"  "_s);
    QTest::keyClicks(edit, u"ab"_s);
    // Position 3 lies between a and b in "  ab". QLineEdit::setText would put the cursor at the
    // end, 4, so a needless rewrite of the text would show.
    edit->setCursorPosition(3);
    const int typed = handedOut.size();

    // The owner hands in a new list (reordered, the other title renamed): the row is the same
    // widget, still focused, its text and cursor untouched.
    QList<TaskBlock> next = handedOut.last();
    next[0].title = u"Renamed"_s;
    // The swap leaves orders 1, 0. normalizeOrder numbers by list position, so b becomes 0 and its
    // row moves to the top.
    std::swap(next[0], next[1]);
    editor->setBlocks(TaskBlockEditor::normalizeOrder(next));
    QApplication::processEvents();
    EXPECT_EQ(editor->row(0)->titleField()->lineEdit(), edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), u"  ab"_s);
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(editor->row(1)->titleField()->text(), u"Renamed"_s);
    // setBlocks does not call back, even with a changed title; otherwise an echoing owner would
    // loop.
    EXPECT_EQ(handedOut.size(), typed);
}

TEST_F(TaskBlockEditorTest, OnlyAHeldPressOnTheHandleStartsTheDrag)
{
    open({block(u"a"_s, 0), block(u"b"_s, 1)});
    QSignalSpy started(editor, &TaskBlockEditor::dragStarted);
    TaskBlockDragHandle *handle = editor->row(1)->handle();
    const QPoint centre = handle->rect().center();

    auto timers = std::make_shared<testing::FakeTimerSource>();
    // Set before the first press, so the hold is measured on the fake clock and needs no real
    // waiting.
    editor->setTimerSource(timers);
    const auto hold = std::chrono::milliseconds(TaskBlockDragHandle::holdMs);

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, centre);
    timers->advance(50ms);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, centre);
    // Goes past the full hold time after an early release; a timer left running by the release
    // would fire here.
    timers->advance(hold + 100ms);
    EXPECT_EQ(started.count(), 0);

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, centre);
    // Checks the exact limit: one millisecond short starts nothing, and the next one starts the
    // drag.
    timers->advance(hold - 1ms);
    EXPECT_EQ(started.count(), 0);
    timers->advance(1ms);
    ASSERT_EQ(started.count(), 1);
    // The signal's first argument is the id of the block whose handle was held.
    EXPECT_EQ(started.takeFirst().at(0).toString(), u"b"_s);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace
} // namespace vevuvi
