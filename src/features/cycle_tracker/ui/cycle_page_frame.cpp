/*
 * Lays out the shell of a cycle page as one vertical stack without gaps: an optional app bar, a
 * slot for the busy bar, then the scroll area. A page adds its widgets to the inner column, while
 * resizing changes only the side margins of the row around it. No separate busy flag is kept; the
 * progress bar's own hidden state is the answer.
 */
#include "features/cycle_tracker/ui/cycle_page_frame.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/didero_zedu_palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

void paintCycleBackground(QWidget *widget)
{
    QPainter painter(widget);
    painter.fillRect(widget->rect(), DideroZeduPalette::of(widget).backgroundGradient(QRectF(widget->rect())));
}

CyclePageFrame::CyclePageFrame(CompactPageAppBar *appBar, int maxContentWidth, int wideFrom, QWidget *parent)
    : QWidget(parent), _appBar(appBar), _wideFrom(wideFrom)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (_appBar)
        outer->addWidget(_appBar);
    // The bar keeps its 2 pixels while hidden, so the content does not jump when it shows.
    auto *progressSlot = new QWidget(this);
    progressSlot->setFixedHeight(2);
    auto *progressLayout = new QVBoxLayout(progressSlot);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    _progress = AppLinearProgress::indeterminate(2, progressSlot);
    _progress->setObjectName(u"cycle-page-progress"_s);
    progressLayout->addWidget(_progress);
    _progress->hide();
    outer->addWidget(progressSlot);

    _content = new QWidget;
    _content->setMinimumHeight(1);
    _row = new QHBoxLayout(_content);
    _row->setContentsMargins(narrowMargin, 16, narrowMargin, 36);
    AppFeedbackHost::keepBottomClear(_row, 36);
    _row->setSpacing(0);
    auto *columnHost = new QWidget(_content);
    columnHost->setMaximumWidth(maxContentWidth);
    _column = new QVBoxLayout(columnHost);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    // The host takes the width up to its maximum and the two stretches share the rest. With 1144
    // inside the margins and a maximum of 900, each side gets 122.
    _row->addStretch(0);
    _row->addWidget(columnHost, 1, Qt::AlignTop);
    _row->addStretch(0);
    _scroll = makeScrollColumn(_content, ScrollColumnBackground::transparent, this);
    outer->addWidget(_scroll, 1);
}

void CyclePageFrame::setBusy(bool busy)
{
    _progress->setVisible(busy);
}

bool CyclePageFrame::isBusy() const
{
    // Asks for isHidden, not isVisible: a child of a page that is not on screen is never visible,
    // so isVisible would report a busy page as idle.
    return !_progress->isHidden();
}

void CyclePageFrame::paintEvent(QPaintEvent *)
{
    paintCycleBackground(this);
}

void CyclePageFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int side = sideMarginFor(event->size().width());
    // Top and bottom are read back and passed on unchanged, so a bottom margin set elsewhere
    // survives a resize.
    const QMargins margins = _row->contentsMargins();
    if (margins.left() != side)
        _row->setContentsMargins(side, margins.top(), side, margins.bottom());
}

} // namespace vevuvi
