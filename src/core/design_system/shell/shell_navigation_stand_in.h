/*
 * Two empty widgets that only hold a fixed amount of space in a layout. Both constructors take the
 * item data, selection state and callback, but pass only the parent on, so nothing is drawn and no
 * callback is called.
 */
#pragma once

// Stand-in for the compact bar and its item until the real ones land; replaced then.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

struct AppNavigationItem {
    QString label;
    QString icon;
    QString selectedIcon;
    std::optional<QString> semanticsLabel;
    bool isCenterAction = false;
    std::optional<QString> guideAnchorId;
};

class AppBottomNavigation : public QWidget {
public:
    static constexpr int barHeight = 68;
    AppBottomNavigation(QList<AppNavigationItem> items, int selectedIndex, std::function<void(int)> onSelected,
                        QWidget *parent = nullptr)
        : QWidget(parent)
    {
        (void)items;
        (void)selectedIndex;
        (void)onSelected;
        // Pins the minimum and maximum height together at 68, so a layout can stretch only the
        // width.
        setFixedHeight(barHeight);
    }
};

class AppCenterNavigationAction : public QWidget {
public:
    AppCenterNavigationAction(AppNavigationItem item, bool selected, std::function<void()> onTap,
                              QWidget *parent = nullptr)
        : QWidget(parent)
    {
        (void)item;
        (void)selected;
        (void)onTap;
        setFixedSize(52, 52);
    }
};

} // namespace vevuvi
