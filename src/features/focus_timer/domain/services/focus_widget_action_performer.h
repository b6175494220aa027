#pragma once

#include "features/home_widgets/domain/home_widget_action_performer.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class FocusNotificationCoordinator;
class FocusRepository;
class PauseFocusSession;
class ResumeFocusSession;

// The widget's "pause_focus" and "resume_focus": pauses or resumes the unfinished session the
// widget showed, and brings the ongoing notification in step. Nothing for another session or
// none.
class FocusWidgetActionPerformer final : public HomeWidgetActionPerformer {
public:
    static const QString pausedMessage;
    static const QString resumedMessage;

    FocusWidgetActionPerformer(std::shared_ptr<FocusRepository> sessions, std::shared_ptr<PauseFocusSession> pause,
                               std::shared_ptr<ResumeFocusSession> resume,
                               std::shared_ptr<FocusNotificationCoordinator> notification);
    QCoro::Task<HomeWidgetActionResult> perform(HomeWidgetActionPayload action,
                                                std::function<bool()> accountStillCurrent) override;

private:
    std::shared_ptr<FocusRepository> _sessions;
    std::shared_ptr<PauseFocusSession> _pause;
    std::shared_ptr<ResumeFocusSession> _resume;
    std::shared_ptr<FocusNotificationCoordinator> _notification;
};

} // namespace vevuvi
