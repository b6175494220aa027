/*
 * Builds the page structure for the body records and adapts it to the page's width. scaffold
 * returns an empty stack, into which a page puts its loading, failure and content bodies.
 * centredList and TwoGroups wrap content in a scroll column with margins that follow the width,
 * set again through setListInset and arrange. takeNewMessage stands apart from the layout and
 * decides whether a message is told.
 */
#include "features/water_weight/ui/body_records_frame.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/states/state_views.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>

namespace vevuvi::body_records_frame {

// Installs the layout on `page`, which must not have one yet.
QStackedWidget *scaffold(QWidget *page, const QString &title, CompactPageAppBarOptions bar)
{
    auto *stack = new QStackedWidget;
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(title, std::move(bar));
    auto *scaffold = new AppScaffold(stack, options);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    return stack;
}

QWidget *loadingBody()
{
    auto *loading = new QWidget;
    auto *layout = new QVBoxLayout(loading);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new LoadingState(std::nullopt, LoadingStateType::skeleton, 4));
    layout->addStretch(1);
    return loading;
}

// Removing a widget from the stack does not delete it, so the old body is deleted separately, and
// later, because the call may come from a button inside it. `error` has to be a new widget:
// passing the current body again would show one that is about to be deleted.
void showFailure(QStackedWidget *stack, QWidget *&failure, QWidget *error)
{
    if (failure) {
        stack->removeWidget(failure);
        failure->deleteLater();
    }
    failure = error;
    stack->addWidget(failure);
    stack->setCurrentWidget(failure);
}

CentredList centredList(QWidget *list, const QString &scrollName)
{
    auto *frame = new QWidget;
    auto *centred = new QHBoxLayout(frame);
    centred->setContentsMargins(16, 12, 16, 40);
    AppFeedbackHost::keepBottomClear(centred, 40);
    list->setMaximumWidth(780);
    // The list grows to its 780 and stands centred; the two stretches take what is left.
    centred->addStretch(1);
    // The factor of 1000 against 1 gives the list nearly all the room until its maximum stops it.
    // With 968 available it takes 780, and the remaining 188 is split between the two sides.
    centred->addWidget(list, 1000, Qt::AlignTop);
    centred->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(frame, ScrollColumnBackground::transparent);
    scroll->setObjectName(scrollName);
    return {frame, scroll};
}

void setListInset(QWidget *frame, int pageWidth)
{
    // 759 still gets 16, and 760 gets 28.
    const int side = pageWidth >= 760 ? 28 : 16;
    frame->layout()->setContentsMargins(side, 12, side, 40);
    AppFeedbackHost::keepBottomClear(frame->layout(), 40);
}

int listInset(const QWidget *frame)
{
    return frame->layout()->contentsMargins().left();
}

// Both groups need a layout of their own beforehand, because arrange sets its spacing. The call to
// arrange comes after _row has joined the column, whose layout it reaches through the parent.
QWidget *TwoGroups::build(QWidget *first, QWidget *second, const QString &scrollName, const QString &revealKey,
                          int width)
{
    _first = first;
    _second = second;
    _row = new QWidget;
    _row->setMaximumWidth(1280);
    auto *row = new QBoxLayout(QBoxLayout::TopToBottom, _row);
    row->addWidget(first, 6, Qt::AlignTop);
    row->addWidget(second, 5, Qt::AlignTop);

    auto *column = new QWidget;
    auto *centred = new QHBoxLayout(column);
    centred->addStretch(1);
    centred->addWidget(_row, 1000, Qt::AlignTop);
    centred->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(column, ScrollColumnBackground::transparent);
    scroll->setObjectName(scrollName);
    auto *reveal = new AppFirstVisibleReveal(revealKey, scroll);
    arrange(width);
    return reveal;
}

// Margins and gaps follow each call, while the direction is set on the first call and when the
// width crosses 1024. Going from 900 to 1000 changes spacing alone; going on to 1024 turns the
// row.
void TwoGroups::arrange(int width)
{
    if (!_row)
        return;
    const int gap = int(AppBreakpoints::sectionGap(width));
    const int inset = int(AppBreakpoints::horizontalPagePadding(width));
    _row->parentWidget()->layout()->setContentsMargins(inset, 12, inset, 44);
    AppFeedbackHost::keepBottomClear(_row->parentWidget()->layout(), 44);
    auto *row = static_cast<QBoxLayout *>(_row->layout());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    _first->layout()->setSpacing(gap);
    _second->layout()->setSpacing(gap);
    const bool side = width >= 1024;
    if (_arranged && side == _sideBySide)
        return;
    _arranged = true;
    _sideBySide = side;
    // Left to right is mirrored under right-to-left: the first group stands at the start.
    row->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// `last` takes the message before the checks, so one that arrives while the page is covered counts
// as seen and is not told later. An unset message resets it: "a", "a", unset, "a" on a top page
// gives true, false, false, true.
bool takeNewMessage(std::optional<QString> &last, const std::optional<QString> &message, const QWidget *page)
{
    const std::optional<QString> previous = last;
    last = message;
    if (!message || message == previous)
        return false;
    const AppNavigatorHandle *navigator = AppNavigatorHandle::of(page);
    return !navigator || navigator->isCurrent(page);
}

} // namespace vevuvi::body_records_frame
