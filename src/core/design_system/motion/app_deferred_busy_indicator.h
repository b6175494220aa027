#pragma once

#include <QWidget>

#include <chrono>
#include <memory>

namespace vevuvi {

class AppProgressRing;
class Timer;
class TimerSource;

// A busy indicator that shows itself only when a wait lasts: it reserves its square at
// once and draws a progress ring in it from `delay` (180 ms) after it was first shown.
// A wait shorter than that never flashes a spinner. The delay ignores the motion policy.
class AppDeferredBusyIndicator : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool busy = true;
        std::chrono::milliseconds delay{180};
        int size = 20;
        double strokeWidth = 2.2;
    };

    // `timers` defaults to the event loop's timers.
    explicit AppDeferredBusyIndicator(QWidget *parent = nullptr);
    explicit AppDeferredBusyIndicator(Options options, std::shared_ptr<TimerSource> timers = nullptr,
                                      QWidget *parent = nullptr);
    ~AppDeferredBusyIndicator() override;

    // Neither restarts nor cancels the delay. Not busy shows an empty square.
    void setBusy(bool busy);
    bool isBusy() const noexcept { return _options.busy; }
    bool delayElapsed() const noexcept { return _elapsed; }
    // The ring is shown (the delay has passed and the indicator is busy).
    bool isIndicatorShown() const;
    AppProgressRing *ring() const noexcept { return _ring; }

    QSize sizeHint() const override { return QSize(_options.size, _options.size); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    Options _options;
    std::shared_ptr<TimerSource> _timers;
    std::unique_ptr<Timer> _timer;
    AppProgressRing *_ring = nullptr;
    bool _elapsed = false;
};

} // namespace vevuvi
