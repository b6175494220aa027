#include "core/design_system/motion/app_motion_entity_list_view.h"

#include "core/design_system/motion/app_motion_entity_slot.h"
#include "core/errors/core_error.h"

#include <QVBoxLayout>

#include <algorithm>

namespace vevuvi {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

AppMotionEntityListView::AppMotionEntityListView(QMargins insets, QWidget *parent)
    : QWidget(parent), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(insets);
    _column->setSpacing(0);
    _column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    _column->addStretch(1);
}

AppMotionEntityListView::~AppMotionEntityListView()
{
    for (AppMotionEntitySlot *slot : std::as_const(_slots))
        slot->disconnect(this);
}

int AppMotionEntityListView::entryCount() const
{
    return int(
        std::count_if(_slots.begin(), _slots.end(), [](const AppMotionEntitySlot *s) { return !s->isLeaving(); }));
}

int AppMotionEntityListView::liveSlotIndex(int index) const
{
    int live = -1;
    for (int p = 0; p < _slots.size(); ++p) {
        if (!_slots[p]->isLeaving() && ++live == index)
            return p;
    }
    return -1;
}

QWidget *AppMotionEntityListView::entryAt(int index) const
{
    const int p = liveSlotIndex(index);
    return p < 0 ? nullptr : _slots[p]->content();
}

// The column position of live index `index`: leaving slots at or before it push it on.
int AppMotionEntityListView::slotIndexFor(int index) const
{
    int position = index;
    for (int p = 0; p < _slots.size(); ++p) {
        if (!_slots[p]->isLeaving())
            continue;
        if (p <= position)
            ++position;
        else
            break;
    }
    return position;
}

void AppMotionEntityListView::insertEntry(int index, QWidget *content, std::chrono::milliseconds duration)
{
    const int position = std::min(slotIndexFor(index), int(_slots.size()));
    auto *slot = new AppMotionEntitySlot(content, this);
    _slots.insert(position, slot);
    _column->insertWidget(position, slot);
    connect(slot, &AppMotionEntitySlot::left, this, [this, slot] { dropSlot(slot); });
    slot->enter(duration);
    if (_appeared)
        Q_EMIT entryInserted(index, duration > 0ms);
}

void AppMotionEntityListView::removeEntry(int index, std::chrono::milliseconds duration)
{
    const int position = slotIndexFor(index);
    if (position < 0 || position >= _slots.size() || _slots[position]->isLeaving())
        throw RangeError(u"No entry at index %1"_s.arg(index));
    AppMotionEntitySlot *slot = _slots[position];
    if (_appeared)
        Q_EMIT entryRemoved(index, duration > 0ms);
    slot->leave(duration);
}

void AppMotionEntityListView::replaceEntry(int index, QWidget *content)
{
    const int p = liveSlotIndex(index);
    if (p < 0)
        throw RangeError(u"No entry at index %1"_s.arg(index));
    _slots[p]->setContent(content);
}

void AppMotionEntityListView::resetEntries(const QList<QWidget *> &contents)
{
    while (!_slots.isEmpty())
        dropSlot(_slots.last());
    for (int i = 0; i < contents.size(); ++i) {
        auto *slot = new AppMotionEntitySlot(contents[i], this);
        _slots.append(slot);
        _column->insertWidget(i, slot);
        connect(slot, &AppMotionEntitySlot::left, this, [this, slot] { dropSlot(slot); });
    }
}

void AppMotionEntityListView::dropSlot(AppMotionEntitySlot *slot)
{
    if (!_slots.removeOne(slot))
        return;
    slot->disconnect(this);
    _column->removeWidget(slot);
    slot->hide();
    slot->deleteLater();
}

void AppMotionEntityListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _appeared = true;
}

} // namespace vevuvi
