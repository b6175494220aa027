#pragma once

#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/navigation/app_navigation_item.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace vevuvi {

class AppAnimatedDouble;
class AppText;

namespace bottom_navigation_detail {
class DestinationFace;
}

// One destination of the bottom bar: icon above label, 56 high; the selected one in the primary
// colour with a line along its top edge, a hovered other one on the low surface container.
// Changes glide over 190 ms. Carries its item's guide anchor id as the property
// "guideAnchorId".
class AppBottomNavigationDestination : public AppTactileSurface {
    Q_OBJECT

public:
    static constexpr int destinationHeight = 56;

    AppBottomNavigationDestination(AppNavigationItem item, bool selected, std::function<void()> onTap,
                                   QWidget *parent = nullptr);

    const AppNavigationItem &item() const noexcept { return _item; }
    bool isSelectedDestination() const noexcept { return _selected; }
    void setSelectedDestination(bool selected);
    // 0 … 1, animated.
    double selectionProgress() const;
    double hoverProgress() const;
    // The colour behind the destination now (transparent when none).
    QColor backgroundColor() const;
    QColor foregroundColor() const;
    QString shownIcon() const { return _selected ? _item.selectedIcon : _item.icon; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class bottom_navigation_detail::DestinationFace;
    AppNavigationItem _item;
    bool _selected;
    AppAnimatedDouble *_selection;
    AppAnimatedDouble *_hover;
    bottom_navigation_detail::DestinationFace *_face;
};

// The raised round quick-add button the shell docks over the middle of the bottom bar: a 52
// circle in the primary colour holding the item's icon, 1.08 when selected.
class AppCenterNavigationAction : public AppTactileSurface {
    Q_OBJECT

public:
    static constexpr int diameter = 52;

    AppCenterNavigationAction(AppNavigationItem item, bool selected, std::function<void()> onTap,
                              QWidget *parent = nullptr);

    const AppNavigationItem &item() const noexcept { return _item; }
    bool isSelectedAction() const noexcept { return _selected; }
    void setSelectedAction(bool selected);
    double iconScale() const;

    QSize sizeHint() const override { return {diameter, diameter}; }

private:
    AppNavigationItem _item;
    bool _selected;
    AppAnimatedDouble *_scale;
};

// The compact window's main destinations: two groups of side destinations with a 72 gap between
// them for the centre button (whose label sits under the gap), or, when no item is the centre
// action, a plain bar of every item. 68 high plus the window's bottom inset, which it keeps
// clear. A tap calls the action with the item's index; the selection changes only when the
// caller sets it.
class AppBottomNavigation : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 68;
    static constexpr int centreGap = 72;
    static constexpr int centreLabelTop = 40;

    AppBottomNavigation(QList<AppNavigationItem> items, int selectedIndex, std::function<void(int)> onSelected,
                        QWidget *parent = nullptr);

    const QList<AppNavigationItem> &items() const noexcept { return _items; }
    int selectedIndex() const noexcept { return _selectedIndex; }
    void setSelectedIndex(int index);
    // The first item with the centre flag, or -1 (the plain bar).
    int centreIndex() const noexcept { return _centreIndex; }
    bool isFallback() const noexcept { return _centreIndex < 0; }

    // The destination of the item at `index` (null for the centre item).
    AppBottomNavigationDestination *destinationFor(int index) const;
    QList<AppBottomNavigationDestination *> destinations() const;
    // The centre item's label under the gap (null on the plain bar).
    AppText *centreLabel() const noexcept { return _centreLabel; }

    static int bottomInset(const QWidget *context);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void arrange();
    void refreshCentreLabel();

    QList<AppNavigationItem> _items;
    int _selectedIndex;
    std::function<void(int)> _onSelected;
    int _centreIndex = -1;
    // Item indices of the two side groups (reading order) or of the plain bar.
    QList<int> _first;
    QList<int> _second;
    QList<AppBottomNavigationDestination *> _destinations; // by item index; null for the centre
    AppText *_centreLabel = nullptr;
};

} // namespace vevuvi
