/*
 * Listens to the controller's `changed` signal and compares the current item's identity with the
 * last one seen, so a repeated signal about one item adds nothing to `shown`. The destructor
 * clears the process-wide controller, so two captures must not overlap: the first to go would take
 * the controller from the other.
 */
#pragma once

#include "core/design_system/feedback/app_feedback.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <QStringList>

#include <memory>

namespace vevuvi::testing {

// While it lives, the process's feedback controller runs on fake time and every message it
// brings up is kept in `shown`, in order.
class SupportFeedbackCapture {
public:
    SupportFeedbackCapture()
    {
        AppFeedback::setController(controller);
        QObject::connect(controller.get(), &AppFeedbackController::changed, controller.get(), [this] {
            const auto &item = controller->currentItem();
            const QString identity = item ? item->identity() : QString();
            if (item && identity != _last)
                shown.append(item->message);
            // Updated even when no item is current, so an item that comes back after a gap is
            // recorded again.
            _last = identity;
        });
    }
    ~SupportFeedbackCapture() { AppFeedback::setController(nullptr); }
    SupportFeedbackCapture(const SupportFeedbackCapture &) = delete;
    SupportFeedbackCapture &operator=(const SupportFeedbackCapture &) = delete;

    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2025, 6, 15, 9, 0));
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    // Must stay below `clock` and `timers`, which its initializer reads.
    std::shared_ptr<AppFeedbackController> controller = std::make_shared<AppFeedbackController>(clock, timers);
    QStringList shown;

private:
    QString _last;
};

} // namespace vevuvi::testing
