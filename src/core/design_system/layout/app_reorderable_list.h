#pragma once

#include "core/design_system/icons/app_icons.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace vevuvi {

class AppReorderableList;

// The grip of one item of an `AppReorderableList`, placed anywhere inside the item: the only
// place a drag starts. Pressing it,
// moving and releasing drops the item at the gap under the pointer; Ctrl+Up / Ctrl+Down move the
// item one place while the handle has the focus.
class AppReorderHandle final : public AppIconView {
    Q_OBJECT

public:
    AppReorderHandle(AppReorderableList *list, QString toolTip);

    bool isDragging() const noexcept { return _dragging; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<AppReorderableList> _list;
    bool _dragging = false;
    // Where in the item the press was, so the picture keeps its place under the pointer.
    int _grabOffset = 0;
};

// A column of items that is reordered only through the handles it makes for them. It does not
// move anything itself: a drop reports `onReorder(from, gap)`, `gap` counted before the item is
// taken out (0 … count), and the owner renders the new order. Drops onto the item's own place
// report nothing.
class AppReorderableList final : public QWidget {
    Q_OBJECT

public:
    using ReorderCallback = std::function<void(int from, int gap)>;

    explicit AppReorderableList(QWidget *parent = nullptr);
    ~AppReorderableList() override;

    void setOnReorder(ReorderCallback callback);
    void setSpacing(int spacing);

    // Appends an item (the list takes it as a child).
    void addItem(QWidget *item);
    // Removes every item; their widgets go on the next loop turn.
    void clear();
    int count() const noexcept { return int(_items.size()); }
    QWidget *item(int index) const;
    int indexOf(const QWidget *item) const;
    // The index of the item `widget` is or lies inside, or -1.
    int indexOfContaining(const QWidget *widget) const;

    // A handle to be placed inside an item (before or after the item is added).
    AppReorderHandle *makeHandle(const QString &toolTip = {});

    // The gap a point at `y` (in the list's coordinates) falls into: before the first item whose
    // middle is below it, else after the last.
    int gapAt(int y) const;
    // Reports a move of the item at `from` to `gap` unless it stays where it is.
    void drop(int from, int gap);
    // The item's index once a move to `gap` is done.
    static int finalIndex(int from, int gap) noexcept { return gap > from ? gap - 1 : gap; }

    // Shown during a drag at the gap a drop would take.
    QFrame *dropIndicator() const noexcept { return _indicator; }
    // The picture of the dragged item that follows the pointer, half see-through.
    QLabel *dragPreview() const noexcept { return _preview; }

private:
    friend class AppReorderHandle;
    void showIndicator(int gap);
    void hideIndicator();
    // The dragged item's picture with its top at `top` (list coordinates).
    void showPreview(QWidget *item, int top);

    QVBoxLayout *_layout;
    QList<QWidget *> _items;
    ReorderCallback _onReorder;
    QFrame *_indicator;
    QLabel *_preview;
};

} // namespace vevuvi
