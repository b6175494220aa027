#pragma once

#include "core/datetime/date_time.h"
#include "features/partner/domain/partner_space.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/sharing/domain/partner_sharing_types.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class CalendarPartnerStatus { initial, loading, ready, saving, failure, disconnected };

// The partner side of the calendar for one range. No ==: every new state is announced.
struct CalendarPartnerState {
    CalendarPartnerStatus status = CalendarPartnerStatus::initial;
    std::optional<PartnerSpace> space;
    std::optional<DateTime> rangeStart;
    std::optional<DateTime> rangeEnd;
    // Events both partners see and change.
    QList<PartnerSharedEvent> sharedEvents;
    // One's own calendar items with their sharing decisions.
    QList<PartnerShareItem> ownCalendarItems;
    // The partner's calendar items shared with the user, view only.
    QList<PartnerShareItem> receivedEvents;
    std::optional<PartnerSharePolicy> calendarPolicy;
    std::optional<QString> errorMessage;
    std::optional<QString> noticeMessage;
    // Grows with each new error or notice; the screens tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const { return {errorMessage, noticeMessage}; }

    bool isPaused() const { return space && space->status == PartnerSpaceStatus::paused; }
    bool isBusy() const { return status == CalendarPartnerStatus::loading || status == CalendarPartnerStatus::saving; }
    // An active space and no load or save running: a shared event may be created.
    bool canCreateShared() const { return space && !isPaused() && !isBusy(); }
    std::optional<PartnerSharedEvent> sharedEventById(const QString &id) const
    {
        for (const PartnerSharedEvent &event : sharedEvents) {
            if (event.id == id)
                return event;
        }
        return std::nullopt;
    }
};

} // namespace vevuvi
