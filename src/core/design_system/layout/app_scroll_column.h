#pragma once

class QScrollArea;
class QWidget;

namespace vevuvi {

enum class ScrollColumnBackground {
    painted,
    // Neither the viewport nor the content paints a background, so the page's shows through.
    transparent,
};

// A frameless area that scrolls `content` vertically and keeps it as wide as the area, with no
// horizontal bar; it takes `content` as its widget.
QScrollArea *makeScrollColumn(QWidget *content, ScrollColumnBackground background = ScrollColumnBackground::painted,
                              QWidget *parent = nullptr);

} // namespace vevuvi
