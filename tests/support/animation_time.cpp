#include "support/animation_time.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <memory>

namespace vevuvi::testing {

namespace {

// Never ticks by itself; elapsed() is the time the test has moved since the animation
// system last started the driver.
class TestAnimationDriver final : public QAnimationDriver {
public:
    using QAnimationDriver::QAnimationDriver;

    void step(qint64 ms)
    {
        if (!isRunning())
            return;
        _elapsed += ms;
        // Through an event, as a timer's tick comes: what the frame hands to deleteLater()
        // then goes on the loop's next turn.
        QEvent tick(tickType());
        QCoreApplication::sendEvent(this, &tick);
    }

    qint64 elapsed() const override { return _elapsed; }

    bool event(QEvent *event) override
    {
        if (event->type() != tickType())
            return QAnimationDriver::event(event);
        advanceAnimation();
        return true;
    }

protected:
    void start() override
    {
        _elapsed = 0;
        QAnimationDriver::start();
    }

private:
    static QEvent::Type tickType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    qint64 _elapsed = 0;
};

std::unique_ptr<TestAnimationDriver> &driver()
{
    static std::unique_ptr<TestAnimationDriver> instance;
    return instance;
}

TestAnimationDriver &installed()
{
    installTestAnimationDriver();
    return *driver();
}

// One turn of the event loop. An animation started meanwhile joins the animation timer on
// the next turn, and that timer starts the driver on the one after; while the driver is
// stopped, the second turn comes too, so the frame that follows moves the new animation.
void turn()
{
    QCoreApplication::processEvents();
    if (!installed().isRunning())
        QCoreApplication::processEvents();
}

} // namespace

void installTestAnimationDriver()
{
    if (driver())
        return;
    driver() = std::make_unique<TestAnimationDriver>();
    driver()->install();
}

void removeTestAnimationDriver()
{
    driver().reset();
}

void advanceAnimations(std::chrono::milliseconds duration, std::chrono::milliseconds frame)
{
    const qint64 frameMs = std::max<qint64>(1, frame.count());
    for (qint64 left = duration.count(); left > 0;) {
        turn();
        const qint64 step = std::min(frameMs, left);
        installed().step(step);
        left -= step;
    }
}

bool advanceAnimationsUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit,
                            std::chrono::milliseconds frame)
{
    const qint64 frameMs = std::max<qint64>(1, frame.count());
    for (qint64 left = limit.count(); left > 0;) {
        turn();
        if (condition())
            return true;
        const qint64 step = std::min(frameMs, left);
        installed().step(step);
        left -= step;
    }
    QCoreApplication::processEvents();
    return condition();
}

} // namespace vevuvi::testing
