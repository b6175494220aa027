#pragma once

#include <QTimer>

#include <algorithm>
#include <ctime>

namespace vevuvi::testing {

// The most work the window's thread did in one go without turning its loop, told by a timer that
// ticks every 5 ms while this is measuring. It counts the thread's own processor time, so a
// machine busy with other work does not lengthen a step.
class WindowSteps {
public:
    WindowSteps()
    {
        _ticker.setInterval(5);
        QObject::connect(&_ticker, &QTimer::timeout, [this] {
            const qint64 now = threadMs();
            _longest = std::max(_longest, now - _last);
            _last = now;
        });
    }

    void start()
    {
        _longest = 0;
        _last = threadMs();
        _ticker.start();
    }
    void stop() { _ticker.stop(); }
    qint64 longestMs() const noexcept { return _longest; }

private:
    static qint64 threadMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }

    QTimer _ticker;
    qint64 _last = 0;
    qint64 _longest = 0;
};

} // namespace vevuvi::testing
