#pragma once

#include "core/design_system/scaffold/compact_page_app_bar.h"

#include <QScrollArea>
#include <QString>

#include <optional>

class QStackedWidget;
class QWidget;

namespace vevuvi {

// The frame the water and weight pages share: their stack under a compact bar, the loading
// skeleton, the failure body, the centred history list, the two groups of the tracker that
// stand side by side from 1024 wide, and the guard before a page tells a new message.
namespace body_records_frame {

// Fills `page` with a scaffold under the bar titled `title`; the page's bodies go in the stack.
QStackedWidget *scaffold(QWidget *page, const QString &title, CompactPageAppBarOptions bar);

// A skeleton of four rows, shown while nothing is loaded yet.
QWidget *loadingBody();

// Shows `error` in the stack in place of the failure body shown before, kept in `failure`.
void showFailure(QStackedWidget *stack, QWidget *&failure, QWidget *error);

// A history list standing centred at up to 780 wide in a transparent scroll column named
// `scrollName`; `frame` carries the side inset that follows the page's width.
struct CentredList {
    QWidget *frame = nullptr;
    QScrollArea *scroll = nullptr;
};
CentredList centredList(QWidget *list, const QString &scrollName);
void setListInset(QWidget *frame, int pageWidth);
int listInset(const QWidget *frame);

// The tracker's two groups, one above the other and from 1024 wide side by side, the first at
// the start (the right under right-to-left), at most 1280 wide together.
class TwoGroups {
public:
    // Lays the two out and returns the page's scrolling body, revealed on the first visit under
    // `revealKey`.
    QWidget *build(QWidget *first, QWidget *second, const QString &scrollName, const QString &revealKey, int width);
    // Gaps and insets for the page's width; the direction only when it changes.
    void arrange(int width);
    bool isBuilt() const noexcept { return _row != nullptr; }
    bool isSideBySide() const noexcept { return _sideBySide; }

private:
    QWidget *_row = nullptr;
    QWidget *_first = nullptr;
    QWidget *_second = nullptr;
    bool _sideBySide = false;
    bool _arranged = false;
};

// Whether `message` is one the page should tell now: set, not the one it told last, and the
// page on top of its navigator (a history over the tracker tells it there). `last` takes it.
bool takeNewMessage(std::optional<QString> &last, const std::optional<QString> &message, const QWidget *page);

} // namespace body_records_frame
} // namespace vevuvi
