/*
 * Turns the unfinished focus session into the text and payload of a silent, low-priority
 * notification, and hands it to the notification service under one fixed id. sync builds a small
 * snapshot of the session and compares it with the last one it sent, so a caller may call it every
 * second without a new request each time. clear drops both the notification and that snapshot,
 * after which the next sync starts afresh.
 */
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"

#include "core/extensions/string_x.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_service.h"
#include "core/shared/clock_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

FocusNotificationCoordinator::FocusNotificationCoordinator(std::shared_ptr<NotificationService> notifications,
                                                           std::shared_ptr<ClockService> clock)
    : _notifications(std::move(notifications)), _clock(std::move(clock))
{
}

QString FocusNotificationCoordinator::phaseWord(FocusTimerPhase phase)
{
    switch (phase) {
    case FocusTimerPhase::idle:
        return u"آماده"_s;
    case FocusTimerPhase::focus:
        return u"تمرکز"_s;
    case FocusTimerPhase::shortBreak:
        return u"استراحت کوتاه"_s;
    case FocusTimerPhase::longBreak:
        return u"استراحت بلند"_s;
    case FocusTimerPhase::completed:
        // A completed phase leaves the switch and takes the return below, which also gives a word
        // for a value that matches no case.
        break;
    }
    return u"پایان‌یافته"_s;
}

QString FocusNotificationCoordinator::pauseText(Duration paused)
{
    // The cast cuts off started minutes, so 59 min 59 s reads as 59 minutes. 75 minutes give 1
    // hour and a rest of 15; 120 give a rest of 0 and the text with hours alone.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(paused).count();
    if (minutes < 60)
        return StringX::toPersianDigits(QString::number(minutes)) + u" دقیقه"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    if (rest == 0)
        return StringX::toPersianDigits(QString::number(hours)) + u" ساعت"_s;
    return StringX::toPersianDigits(QString::number(hours)) + u" ساعت و "_s
           + StringX::toPersianDigits(QString::number(rest)) + u" دقیقه"_s;
}

QCoro::Task<void> FocusNotificationCoordinator::sync(std::optional<FocusSession> session)
{
    // Leaves before _shown is touched, so the first sync after initialisation is not taken for a
    // repeat.
    if (!_notifications->isInitialized())
        co_return;
    if (!session || session->isFinished()) {
        QCoro::Task<void> clearing = clear();
        co_await std::move(clearing);
        co_return;
    }
    const DateTime now = _clock->utcNow();
    const qint64 remainingSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(session->phaseRemainingAt(now)).count();
    // Rounds started minutes up: 61 s give (61 + 59) / 60 = 2, 60 s give 1, and 0 is reached only
    // when no whole second is left. The upper bound of 960 minutes equals the 16 hours that
    // StartFocusSession allows for a round.
    const qint64 minutesLeft = std::clamp<qint64>((remainingSeconds + 59) / 60, 0, 960);
    const Shown next{session->id, minutesLeft, session->status, session->currentPhase};
    if (_shown == next)
        co_return;
    // Recorded before the await below, so a second sync with the same values that arrives
    // meanwhile returns early.
    _shown = next;

    const bool paused = session->status == FocusSessionStatus::paused;
    const QString title = paused ? u"تمرکز در حالت مکث"_s : phaseWord(session->currentPhase) + u" در حال اجرا"_s;
    const QString body = paused
                             ? u"جلسه ذخیره شده و آماده ادامه است · مکث "_s + pauseText(session->pauseDurationAt(now))
                             : StringX::toPersianDigits(QString::number(minutesLeft))
                                   + u" دقیقه باقی‌مانده · راند "_s
                                   + StringX::toPersianDigits(QString::number(session->currentRound)) + u" از "_s
                                   + StringX::toPersianDigits(QString::number(session->totalRounds));
    ValueMap data;
    data.insert(u"remainingSeconds"_s, remainingSeconds);
    data.insert(u"paused"_s, paused);
    NotificationPayload payload(u"/focus/timer"_s,
                                {.entityType = u"focusSession"_s, .entityId = session->id, .data = std::move(data)});
    AppNotificationRequest request(
        notificationId, title, body, std::move(payload), AppNotificationChannel::focus, AppNotificationPriority::low,
        {.playSound = false, .enableVibration = false, .ongoing = true, .onlyAlertOnce = true});
    QCoro::Task<void> showing = _notifications->show(std::move(request));
    co_await std::move(showing);
}

QCoro::Task<void> FocusNotificationCoordinator::clear()
{
    // Forgotten even when the service is not initialised; otherwise a later sync of the same
    // session could match the old snapshot and show nothing.
    _shown.reset();
    if (!_notifications->isInitialized())
        co_return;
    QCoro::Task<void> cancelling = _notifications->cancel(notificationId);
    co_await std::move(cancelling);
}

} // namespace vevuvi
