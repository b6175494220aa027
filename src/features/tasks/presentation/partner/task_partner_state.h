#pragma once

#include "features/partner/domain/partner_space.h"
#include "features/partner/shared/domain/partner_shared_task.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class TaskPartnerStatus { initial, loading, ready, saving, disconnected, failure };

// What the task screens show of the partner space. No ==: every emit is announced.
struct TaskPartnerState {
    TaskPartnerStatus status = TaskPartnerStatus::initial;
    // The account's partner space; none without a partner.
    std::optional<PartnerSpace> space;
    // Every shared task, completed ones included.
    QList<PartnerSharedTask> sharedTasks;
    // One's own tasks as the sharing service lists them.
    QList<PartnerShareItem> ownTaskItems;
    // The partner's tasks shared with one.
    QList<PartnerShareItem> receivedTasks;
    // One's sharing policy of the feature "tasks".
    std::optional<PartnerSharePolicy> taskPolicy;
    // One-shot texts; the screen shows the error, else the notice, once and clears them.
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;
    // Grows with each new error or notice; the screens tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {errorMessage, noticeMessage}; }

    bool isPaused() const { return space && space->status == PartnerSpaceStatus::paused; }

    std::optional<PartnerShareItem> ownShareItemFor(const QString &recordId) const
    {
        for (const PartnerShareItem &item : ownTaskItems) {
            if (item.recordId == recordId)
                return item;
        }
        return std::nullopt;
    }
};

} // namespace vevuvi
