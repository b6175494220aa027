#pragma once

#include "features/partner/shared/domain/partner_shared_goal.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/domain/partner_shared_status.h"
#include "features/partner/shared/domain/partner_shared_task.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class PartnerSharedLifeStatus { initial, loading, ready, saving, failure };

// Everything the couple shares, as last loaded. No ==: every emit is announced.
struct PartnerSharedLifeState {
    PartnerSharedLifeStatus status = PartnerSharedLifeStatus::initial;
    QList<PartnerSharedTask> tasks;
    QList<PartnerSharedEvent> events;
    QList<PartnerSharedGoal> goals;
    QList<PartnerSharedHabit> habits;
    QList<PartnerSharedStatus> statuses;
    std::optional<PartnerSharedToday> today;
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;
    // Grows with each new error or notice; the pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {errorMessage, noticeMessage}; }

    bool isBusy() const
    {
        return status == PartnerSharedLifeStatus::loading || status == PartnerSharedLifeStatus::saving;
    }
};

} // namespace vevuvi
