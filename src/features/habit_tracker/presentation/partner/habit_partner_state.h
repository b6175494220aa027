#pragma once

#include "features/partner/domain/partner_space.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class HabitPartnerStatus { initial, loading, ready, saving, disconnected, failure };

// What the habit screens show of the partner space. No ==: every emit is announced.
struct HabitPartnerState {
    HabitPartnerStatus status = HabitPartnerStatus::initial;
    // The account's partner space; none without a partner.
    std::optional<PartnerSpace> space;
    // The habits the two partners keep together.
    QList<PartnerSharedHabit> sharedHabits;
    // One's own habits as the sharing service lists them.
    QList<PartnerShareItem> ownHabitItems;
    // The partner's habits one may see.
    QList<PartnerShareItem> receivedHabits;
    // One's sharing policy of the feature "habits".
    std::optional<PartnerSharePolicy> habitPolicy;
    // One-shot texts; the screen shows the error, else the notice, once and clears them.
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;
    // Grows with each new error or notice; the screens tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {errorMessage, noticeMessage}; }

    bool isPaused() const { return space && space->status == PartnerSpaceStatus::paused; }

    bool isPersonalHabitShared(const QString &habitId) const
    {
        const std::optional<PartnerShareItem> item = ownShareItemFor(habitId);
        return item && item->effectiveShared;
    }

    std::optional<PartnerShareItem> ownShareItemFor(const QString &recordId) const
    {
        for (const PartnerShareItem &item : ownHabitItems) {
            if (item.recordId == recordId)
                return item;
        }
        return std::nullopt;
    }
};

} // namespace vevuvi
