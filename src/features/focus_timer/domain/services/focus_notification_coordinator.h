#pragma once

#include "features/focus_timer/domain/focus_session.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class NotificationService;

// Keeps the one ongoing focus notification in step with the unfinished session. It is shown
// again only when the session, the minutes left, the status or the phase change.
class FocusNotificationCoordinator {
public:
    static constexpr int notificationId = 41001;

    FocusNotificationCoordinator(std::shared_ptr<NotificationService> notifications,
                                 std::shared_ptr<ClockService> clock);
    virtual ~FocusNotificationCoordinator() = default;

    // Shows or updates the notification; removes it for none or a finished session. Nothing
    // while the notification service is not initialised.
    virtual QCoro::Task<void> sync(std::optional<FocusSession> session);
    // Removes the notification (when the service is initialised) and forgets what was shown.
    virtual QCoro::Task<void> clear();

    // "1 ساعت و 15 دقیقه" and the like, of whole minutes.
    static QString pauseText(Duration paused);
    // The phase's word: "تمرکز", "استراحت کوتاه", …
    static QString phaseWord(FocusTimerPhase phase);

private:
    struct Shown {
        QString sessionId;
        qint64 minutesLeft = 0;
        FocusSessionStatus status = FocusSessionStatus::active;
        FocusTimerPhase phase = FocusTimerPhase::idle;
        bool operator==(const Shown &) const = default;
    };

    std::shared_ptr<NotificationService> _notifications;
    std::shared_ptr<ClockService> _clock;
    std::optional<Shown> _shown;
};

} // namespace vevuvi
