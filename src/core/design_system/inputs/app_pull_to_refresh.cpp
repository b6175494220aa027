/*
 * Turns a wheel turn, a drag or F5 on a scroll area into one run of an asynchronous refresh, and
 * shows a busy row meanwhile. The gestures are read by an event filter on the viewport and meet in
 * start(), which launches refresh() as a detached task. A run ends when its task completes or when
 * the owner calls finish(), whichever comes first. The busy flag blocks overlapping runs, and the
 * generation number keeps an old task from ending a newer run.
 */
#include "core/design_system/inputs/app_pull_to_refresh.h"

#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/shared/spawn.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace vevuvi {

AppPullToRefresh::AppPullToRefresh(QAbstractScrollArea *scroll, Refresh onRefresh, QWidget *parent,
                                   std::shared_ptr<TimerSource> timers)
    : QWidget(parent), _scroll(scroll), _onRefresh(std::move(onRefresh))
{
    setObjectName(u"app-pull-to-refresh"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    AppDeferredBusyIndicator::Options options;
    options.busy = false;
    options.size = 24;
    _indicator = new AppDeferredBusyIndicator(options, std::move(timers), this);
    row->addWidget(_indicator, 0, Qt::AlignHCenter);
    hide();

    // The shortcut lives on the scroll area, which stays shown while this row is hidden.
    _shortcut = new QShortcut(QKeySequence(Qt::Key_F5), scroll ? static_cast<QWidget *>(scroll) : this);
    // With the window as context, F5 works wherever the focus is in that window, so the handler
    // checks that the scroll area is visible.
    _shortcut->setContext(Qt::WindowShortcut);
    connect(_shortcut, &QShortcut::activated, this, [this] {
        if (_scroll && _scroll->isVisible())
            start();
    });
    if (scroll) {
        _viewport = scroll->viewport();
        // Wheel and mouse events of a scroll area arrive at its viewport, so the filter sits
        // there.
        _viewport->installEventFilter(this);
    }
}

// The shortcut's QPointer is null if the scroll area was destroyed first, and deleting null does
// nothing.
AppPullToRefresh::~AppPullToRefresh()
{
    // The shortcut may belong to the scroll area, which can outlive this row.
    delete _shortcut;
}

QShortcut *AppPullToRefresh::shortcut() const
{
    return _shortcut.data();
}

bool AppPullToRefresh::atTop() const
{
    const QScrollBar *bar = _scroll ? _scroll->verticalScrollBar() : nullptr;
    // Without a scroll bar the content counts as being at its top.
    return !bar || bar->value() <= bar->minimum();
}

void AppPullToRefresh::start()
{
    if (!_refreshing)
        spawnReported(refresh());
}

QCoro::Task<void> AppPullToRefresh::refresh()
{
    if (_refreshing)
        co_return;
    // A slot of refreshStarted or the awaited task may delete this widget, so members are touched
    // after those points only once self is checked.
    QPointer<AppPullToRefresh> self(this);
    _refreshing = true;
    // If finish() ends run 1 while its task is pending and run 2 starts, task 1 later finds 2
    // instead of 1 and leaves the busy row alone.
    const int generation = ++_generation;
    show();
    _indicator->setBusy(true);
    Q_EMIT refreshStarted();
    if (!self)
        co_return;
    // The local copy keeps the callable and its captures alive until the task has ended, even if
    // this widget goes away.
    if (const Refresh onRefresh = _onRefresh) {
        QCoro::Task<void> running = onRefresh();
        co_await std::move(running);
    }
    if (self && self->_generation == generation)
        self->finish();
}

void AppPullToRefresh::finish()
{
    // A task completing after the owner has already called finish() stops here, so refreshFinished
    // is emitted once per run.
    if (!_refreshing)
        return;
    _refreshing = false;
    _indicator->setBusy(false);
    hide();
    Q_EMIT refreshFinished();
}

bool AppPullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    if (!_viewport || watched != _viewport.data())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->angleDelta().y() > 0 && atTop())
            start();
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Only a press made at the top arms the drag; scrolling up to the top within a drag does
        // not.
        if (press->button() == Qt::LeftButton && atTop())
            _dragStartY = press->position().y();
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        // A press at y 100 triggers from y 172 on. The start is cleared first, so one press gives
        // at most one refresh.
        if (_dragStartY && (move->buttons() & Qt::LeftButton) && move->position().y() - *_dragStartY >= pullDistance) {
            _dragStartY.reset();
            start();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        _dragStartY.reset();
        break;
    default:
        break;
    }
    // The base filter returns false, so the viewport still handles the events and scrolls as
    // usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
