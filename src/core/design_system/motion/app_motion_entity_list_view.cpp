/*
 * Maps live entry indices to rows of the lazy column, where slots that are still leaving occupy
 * rows, and starts the slots' transitions. The code relies on the built rows being an unbroken run
 * from row 0 and on _leaving matching the number of slots on their way out. A removal raises
 * _leaving and calls leave(); the slot's left() signal brings control back to dropSlot(), which
 * takes the row out and lowers the count. A subclass must change its own data before calling in
 * here, because these calls can lead back to buildEntry() with the new indices.
 */
#include "core/design_system/motion/app_motion_entity_list_view.h"

#include "core/design_system/motion/app_motion_entity_slot.h"
#include "core/errors/core_error.h"

namespace vevuvi {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

AppMotionEntityListView::AppMotionEntityListView(QMargins insets, QWidget *parent) : LazyRowColumn(parent)
{
    setInsets(insets);
}

AppMotionEntityListView::~AppMotionEntityListView()
{
    // The slots are child widgets that the base class deletes after this destructor has run, so a
    // left() from one of them must no longer reach dropSlot().
    for (AppMotionEntitySlot *slot : entrySlots())
        slot->disconnect(this);
}

int AppMotionEntityListView::entryCount() const
{
    return rowCount() - _leaving;
}

AppMotionEntitySlot *AppMotionEntityListView::slotAt(int row) const
{
    return static_cast<AppMotionEntitySlot *>(builtRow(row));
}

QList<AppMotionEntitySlot *> AppMotionEntityListView::entrySlots() const
{
    QList<AppMotionEntitySlot *> out;
    out.reserve(builtCount());
    for (int p = 0; p < builtCount(); ++p) {
        if (AppMotionEntitySlot *slot = slotAt(p))
            out << slot;
    }
    return out;
}

// The row of live entry `index`; every leaving slot is among the built rows.
int AppMotionEntityListView::liveRow(int index) const
{
    if (index < 0 || index >= entryCount())
        return -1;
    int live = -1;
    for (int p = 0; p < builtCount(); ++p) {
        if (!slotAt(p)->isLeaving() && ++live == index)
            return p;
    }
    // All leaving rows lie in the built run, so past it they shift the index by their full number.
    // With built rows A, B (leaving), C, index 1 finds row 2 in the loop, while index 2 falls
    // through to 2 + 1 = 3.
    return index + _leaving;
}

QWidget *AppMotionEntityListView::entryAt(int index) const
{
    const int p = liveRow(index);
    if (p < 0)
        return nullptr;
    auto *slot = static_cast<AppMotionEntitySlot *>(const_cast<AppMotionEntityListView *>(this)->row(p));
    return slot ? slot->content() : nullptr;
}

QWidget *AppMotionEntityListView::builtEntryAt(int index) const
{
    AppMotionEntitySlot *slot = slotAt(liveRow(index));
    return slot ? slot->content() : nullptr;
}

// The column row where live index `index` goes: leaving slots at or before it push it on.
int AppMotionEntityListView::rowForInsert(int index) const
{
    int position = index;
    for (int p = 0; p < builtCount(); ++p) {
        if (!slotAt(p)->isLeaving())
            continue;
        // A leaving slot at the target row itself is passed too: with rows A, X (leaving), B,
        // index 1 starts at row 1, moves on to 2 and lands between X and B.
        if (p <= position)
            ++position;
        else
            break;
    }
    return std::min(position, rowCount());
}

AppMotionEntitySlot *AppMotionEntityListView::makeSlot(QWidget *content)
{
    auto *slot = new AppMotionEntitySlot(content, this);
    connect(slot, &AppMotionEntitySlot::left, this, [this, slot] { dropSlot(slot); });
    return slot;
}

QWidget *AppMotionEntityListView::buildEntry(int, QWidget *parent)
{
    return new QWidget(parent);
}

QWidget *AppMotionEntityListView::createRow(int row)
{
    int leavingBefore = 0;
    for (int p = 0; p < std::min(row, builtCount()); ++p) {
        if (slotAt(p)->isLeaving())
            ++leavingBefore;
    }
    // The slot is made empty first so that the view can be built with the slot as its parent.
    AppMotionEntitySlot *slot = makeSlot(nullptr);
    slot->setContent(buildEntry(row - leavingBefore, slot));
    return slot;
}

void AppMotionEntityListView::insertEntry(int index, QWidget *content, std::chrono::milliseconds duration)
{
    const int position = rowForInsert(index);
    if (position > builtCount())
        row(position - 1);
    AppMotionEntitySlot *slot = makeSlot(content);
    insertBuiltRow(position, slot);
    slot->enter(duration);
    if (_appeared)
        Q_EMIT entryInserted(index, duration > 0ms);
}

void AppMotionEntityListView::insertLazyEntry(int index, std::chrono::milliseconds duration)
{
    const int position = rowForInsert(index);
    // Inside the built run the row has to be built now, since the loops over that run use each
    // slot without a null check.
    const bool now = position < builtCount() || (position == builtCount() && builtRunInReach());
    if (now) {
        AppMotionEntitySlot *slot = makeSlot(nullptr);
        slot->setContent(buildEntry(index, slot));
        insertBuiltRow(position, slot);
        slot->enter(duration);
    } else {
        insertRow(position);
    }
    if (_appeared)
        Q_EMIT entryInserted(index, now && duration > 0ms);
}

void AppMotionEntityListView::removeEntry(int index, std::chrono::milliseconds duration)
{
    const int position = liveRow(index);
    if (position < 0)
        throw RangeError(u"No entry at index %1"_s.arg(index));
    AppMotionEntitySlot *slot = slotAt(position);
    if (!slot) {
        if (_appeared)
            Q_EMIT entryRemoved(index, false);
        removeRow(position);
        return;
    }
    if (_appeared)
        Q_EMIT entryRemoved(index, duration > 0ms);
    // The count goes up before leave(), since a zero duration emits left() inside that call and
    // dropSlot() lowers the count again before it returns.
    ++_leaving;
    slot->leave(duration);
}

void AppMotionEntityListView::replaceEntry(int index, QWidget *content)
{
    const int p = liveRow(index);
    if (p < 0)
        throw RangeError(u"No entry at index %1"_s.arg(index));
    auto *slot = static_cast<AppMotionEntitySlot *>(row(p));
    slot->setContent(content);
    chainAfter(p);
}

void AppMotionEntityListView::rebuildEntry(int index)
{
    const int p = liveRow(index);
    AppMotionEntitySlot *slot = slotAt(p);
    if (!slot)
        return;
    slot->setContent(buildEntry(index, slot));
    chainAfter(p);
}

void AppMotionEntityListView::resetEntries(const QList<QWidget *> &contents)
{
    for (AppMotionEntitySlot *slot : entrySlots())
        slot->disconnect(this);
    // The old slots are disconnected by now, so a late left() cannot lower the fresh count below
    // zero.
    _leaving = 0;
    resetRows(0);
    for (int i = 0; i < contents.size(); ++i)
        insertBuiltRow(i, makeSlot(contents[i]));
}

void AppMotionEntityListView::resetLazyEntries(int count)
{
    for (AppMotionEntitySlot *slot : entrySlots())
        slot->disconnect(this);
    _leaving = 0;
    resetRows(count);
}

void AppMotionEntityListView::dropSlot(AppMotionEntitySlot *slot)
{
    int position = -1;
    for (int p = 0; p < builtCount(); ++p) {
        if (slotAt(p) == slot) {
            position = p;
            break;
        }
    }
    if (position < 0)
        return;
    if (slot->isLeaving())
        --_leaving;
    slot->disconnect(this);
    takeRow(position);
    slot->hide();
    // Deletion is deferred because this runs inside the slot's own left() signal, possibly with
    // its leave() still on the stack.
    slot->deleteLater();
    buildVisibleRows();
}

void AppMotionEntityListView::showEvent(QShowEvent *event)
{
    LazyRowColumn::showEvent(event);
    // Not cleared on hiding, so it records that a first showing took place, not whether the column
    // is visible now.
    _appeared = true;
}

} // namespace vevuvi
