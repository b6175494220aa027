/*
 * Carries out a pause or resume that was pressed on the home widget. The payload is checked first,
 * then the session it names is compared with the unfinished one in the repository, and only then
 * does the matching use case change it. The saved session goes on to the notification coordinator,
 * and the result carries the message for the user.
 */
#include "features/focus_timer/domain/services/focus_widget_action_performer.h"

#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/focus_timer/domain/services/focus_notification_coordinator.h"
#include "features/focus_timer/domain/usecases/focus_use_cases.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString FocusWidgetActionPerformer::pausedMessage = u"جلسه مکث شد."_s;
const QString FocusWidgetActionPerformer::resumedMessage = u"جلسه ادامه یافت."_s;

FocusWidgetActionPerformer::FocusWidgetActionPerformer(std::shared_ptr<FocusRepository> sessions,
                                                       std::shared_ptr<PauseFocusSession> pause,
                                                       std::shared_ptr<ResumeFocusSession> resume,
                                                       std::shared_ptr<FocusNotificationCoordinator> notification)
    : _sessions(std::move(sessions)),
      _pause(std::move(pause)),
      _resume(std::move(resume)),
      _notification(std::move(notification))
{
}

QCoro::Task<HomeWidgetActionResult> FocusWidgetActionPerformer::perform(HomeWidgetActionPayload action,
                                                                        std::function<bool()> accountStillCurrent)
{
    const QString type = action.type.trimmed().toLower();
    const QString sessionId = action.itemId.trimmed();
    const bool pausing = type == u"pause_focus"_s;
    // An empty id or another action type ends here with a default result, before the repository is
    // read.
    if (sessionId.isEmpty() || (!pausing && type != u"resume_focus"_s))
        co_return HomeWidgetActionResult{};
    const std::optional<FocusSession> active = _sessions->getActiveSession();
    // The account is asked about last, and no co_await lies between that check and the call of the
    // use case. Keep it so, or the account could change in between.
    if (!active || active->id != sessionId || !accountStillCurrent())
        co_return HomeWidgetActionResult{};

    std::optional<FocusSession> updated;
    if (pausing) {
        QCoro::Task<FocusSession> pausingTask = _pause->call(sessionId);
        updated = co_await pausingTask;
    } else {
        QCoro::Task<FocusSession> resuming = _resume->call(sessionId);
        updated = co_await resuming;
    }
    // The notification is best effort: the session is changed either way.
    if (_notification) {
        // Only the sync is guarded: an exception from the pause or resume above still reaches the
        // caller, since then no change was confirmed.
        try {
            QCoro::Task<void> syncing = _notification->sync(updated);
            co_await syncing;
        } catch (...) {
        }
    }
    co_return HomeWidgetActionResult{.performed = true, .message = pausing ? pausedMessage : resumedMessage};
}

} // namespace vevuvi
