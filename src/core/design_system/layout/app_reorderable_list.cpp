/*
 * Turns drags and key presses on a handle into a pair of item index and gap, which the list passes
 * to its owner. During a drag the handle converts the pointer to list coordinates, asks the list
 * for the gap there and has it place the indicator and the picture; on release it hides both and
 * calls drop(). The list keeps its items in the same order as the layout, and the gap search
 * relies on that order running from top to bottom.
 */
#include "core/design_system/layout/app_reorderable_list.h"

#include "core/design_system/theme/app_theme.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppReorderHandle::AppReorderHandle(AppReorderableList *list, QString toolTip)
    : AppIconView(u"drag_indicator_rounded"_s, 22), _list(list)
{
    setCursor(Qt::OpenHandCursor);
    // Tab focus lets the keyboard reach the handle; a click does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
    if (!toolTip.isEmpty()) {
        setToolTip(toolTip);
        setAccessibleName(toolTip);
    }
}

void AppReorderHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _dragging = true;
    setCursor(Qt::ClosedHandCursor);
    if (_list) {
        // An item at y 50 pressed at list y 62 gives an offset of 12; with the pointer at 90 the
        // picture's top is then 78. A handle outside any item finds none and leaves the offset
        // alone.
        if (const QWidget *item = _list->item(_list->indexOfContaining(this)))
            _grabOffset = mapTo(_list.data(), event->position().toPoint()).y() - item->y();
    }
    event->accept();
}

void AppReorderHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragging || !_list)
        return;
    const int y = mapTo(_list.data(), event->position().toPoint()).y();
    _list->showIndicator(_list->gapAt(y));
    _list->showPreview(_list->item(_list->indexOfContaining(this)), y - _grabOffset);
}

void AppReorderHandle::mouseReleaseEvent(QMouseEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    if (!_dragging || event->button() != Qt::LeftButton)
        return;
    _dragging = false;
    if (!_list)
        return;
    // Hidden before the drop is reported, because the callback may rebuild the list.
    _list->hideIndicator();
    const int from = _list->indexOfContaining(this);
    if (from < 0)
        return;
    // The owner usually rebuilds the items (this handle with them) from the callback.
    _list->drop(from, _list->gapAt(mapTo(_list.data(), event->position().toPoint()).y()));
}

void AppReorderHandle::keyPressEvent(QKeyEvent *event)
{
    if (_list && event->modifiers().testFlag(Qt::ControlModifier)
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int from = _list->indexOfContaining(this);
        if (from >= 0) {
            // One place up is the gap before the item above; one down the gap after the item below.
            const int gap = event->key() == Qt::Key_Up ? from - 1 : from + 2;
            // Stops moves past either end: with three items, Up on the first asks for gap -1 and
            // Down on the last for gap 4. The key press is still consumed.
            if (gap >= 0 && gap <= _list->count())
                _list->drop(from, gap);
        }
        event->accept();
        return;
    }
    AppIconView::keyPressEvent(event);
}

// The indicator and the picture are children of the list but not in its layout, so they float over
// the items and are placed by hand.
AppReorderableList::AppReorderableList(QWidget *parent)
    : QWidget(parent), _layout(new QVBoxLayout(this)), _indicator(new QFrame(this)), _preview(new QLabel(this))
{
    auto *seeThrough = new QGraphicsOpacityEffect(_preview);
    seeThrough->setOpacity(0.7);
    _preview->setGraphicsEffect(seeThrough);
    // The picture is raised above the items and must not catch the mouse in their place.
    _preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    _preview->hide();
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(10);
    _indicator->setFixedHeight(3);
    _indicator->setAutoFillBackground(true);
    _indicator->hide();
}

AppReorderableList::~AppReorderableList() = default;

void AppReorderableList::setOnReorder(ReorderCallback callback)
{
    _onReorder = std::move(callback);
}

void AppReorderableList::setSpacing(int spacing)
{
    _layout->setSpacing(spacing);
}

void AppReorderableList::addItem(QWidget *item)
{
    _layout->addWidget(item);
    _items.append(item);
}

void AppReorderableList::clear()
{
    hideIndicator();
    for (QWidget *item : std::as_const(_items)) {
        _layout->removeWidget(item);
        item->hide();
        // Deletion waits for the event loop because clear() may be called from the reorder
        // callback, while a handle inside one of these items is still running its event handler.
        item->deleteLater();
    }
    _items.clear();
}

QWidget *AppReorderableList::item(int index) const
{
    return index >= 0 && index < _items.size() ? _items[index] : nullptr;
}

int AppReorderableList::indexOf(const QWidget *item) const
{
    for (int k = 0; k < _items.size(); ++k)
        if (_items[k] == item)
            return k;
    return -1;
}

// Climbs to the direct child of the list and looks that up; a child that is not an item, such as
// the indicator, gives -1.
int AppReorderableList::indexOfContaining(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this)
            return indexOf(w);
    }
    return -1;
}

AppReorderHandle *AppReorderableList::makeHandle(const QString &toolTip)
{
    return new AppReorderHandle(this, toolTip);
}

// With items 40 high at y 0, 50 and 100 the middles are 20, 70 and 120, so y 60 gives gap 1 and y
// 130 gives gap 3. An empty list gives 0.
int AppReorderableList::gapAt(int y) const
{
    for (int k = 0; k < _items.size(); ++k) {
        const QWidget *item = _items[k];
        if (y < item->y() + item->height() / 2)
            return k;
    }
    return int(_items.size());
}

void AppReorderableList::drop(int from, int gap)
{
    if (from < 0 || from >= _items.size() || gap < 0 || gap > _items.size())
        return;
    // The gaps just before and just after an item both leave it in place. Item 0 dropped at gap 2
    // is a real move and ends at index 1.
    if (gap == from || gap == from + 1)
        return;
    if (_onReorder)
        _onReorder(from, gap);
}

void AppReorderableList::showIndicator(int gap)
{
    if (_items.isEmpty())
        return;
    const int spacing = _layout->spacing();
    int y = 0;
    if (gap >= _items.size())
        y = _items.last()->geometry().bottom() + spacing / 2;
    else
        y = _items[gap]->y() - (gap == 0 ? 0 : spacing / 2) - 1;
    QPalette palette = _indicator->palette();
    palette.setColor(QPalette::Window, AppTheme::of(this).colorScheme.primary);
    _indicator->setPalette(palette);
    _indicator->setGeometry(0, std::max(0, y - 1), width(), 3);
    _indicator->raise();
    _indicator->show();
}

void AppReorderableList::hideIndicator()
{
    _indicator->hide();
    _preview->hide();
    _preview->clear();
}

void AppReorderableList::showPreview(QWidget *item, int top)
{
    if (!item)
        return;
    // The picture is taken once per drag, while the label is still hidden; hideIndicator() hides
    // it again, so the next drag takes a new one.
    if (!_preview->isVisible()) {
        _preview->setPixmap(item->grab());
        _preview->resize(item->size());
    }
    // The inner max keeps the upper bound from dropping below 0 when the picture is taller than
    // the list, since std::clamp needs ordered bounds.
    _preview->move(item->x(), std::clamp(top, 0, std::max(0, height() - _preview->height())));
    _preview->raise();
    _preview->show();
}

} // namespace vevuvi
