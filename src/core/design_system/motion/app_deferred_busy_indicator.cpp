/*
 * Keeps a fixed square and puts a progress ring in it once a one-shot delay has passed. The first
 * show starts the delay; its callback and setBusy() both go through refresh(), which does nothing
 * before the delay is over, creates the ring when first needed and then shows or hides it.
 */
#include "core/design_system/motion/app_deferred_busy_indicator.h"

#include "core/design_system/motion/app_progress_ring.h"
#include "core/shared/timer_source.h"

namespace vevuvi {

namespace {

std::shared_ptr<TimerSource> loopTimers()
{
    // Held weakly, so indicators alive at the same time share one source and it is freed with its
    // last user.
    static std::weak_ptr<TimerSource> shared;
    std::shared_ptr<TimerSource> timers = shared.lock();
    if (!timers) {
        timers = std::make_shared<QtTimerSource>();
        shared = timers;
    }
    return timers;
}

} // namespace

AppDeferredBusyIndicator::AppDeferredBusyIndicator(QWidget *parent)
    : AppDeferredBusyIndicator(Options{}, nullptr, parent)
{
}

AppDeferredBusyIndicator::AppDeferredBusyIndicator(Options options, std::shared_ptr<TimerSource> timers,
                                                   QWidget *parent)
    : QWidget(parent), _options(options), _timers(timers ? std::move(timers) : loopTimers())
{
    setFixedSize(_options.size, _options.size);
}

AppDeferredBusyIndicator::~AppDeferredBusyIndicator() = default;

void AppDeferredBusyIndicator::setBusy(bool busy)
{
    if (busy == _options.busy)
        return;
    _options.busy = busy;
    refresh();
}

bool AppDeferredBusyIndicator::isIndicatorShown() const
{
    // Asks for the ring's own hidden flag, so a hidden ancestor does not change the answer.
    return _ring && !_ring->isHidden();
}

void AppDeferredBusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The delay counts from the first time the indicator is shown, once.
    if (!_timer && !_elapsed) {
        _timer = _timers->startOneShot(_options.delay, [this] {
            _elapsed = true;
            refresh();
        });
    }
}

void AppDeferredBusyIndicator::refresh()
{
    if (!_elapsed)
        return;
    // An indicator that is not busy when the delay ends gets no ring yet; a later setBusy(true)
    // creates it at once, with no second delay.
    if (_options.busy && !_ring) {
        _ring = new AppProgressRing(_options.size, _options.strokeWidth, this);
        _ring->move(0, 0);
    }
    if (_ring)
        _ring->setVisible(_options.busy);
}

} // namespace vevuvi
