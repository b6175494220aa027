#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class FocusSessionStatus { active, paused, completed, cancelled };
constexpr auto enumNameTable(FocusSessionStatus)
{
    return enumNames(u"active", u"paused", u"completed", u"cancelled");
}

// The fields of a focus session the shell reads.
struct FocusSession {
    QString id;
    // What the session was started from ("book", "education_study", …) and its id there.
    QString sourceType;
    QString sourceId;
    DateTime startedAt;
    std::optional<DateTime> endedAt;
    Duration plannedFocusDuration{};
    Duration actualDuration{};
    FocusSessionStatus status = FocusSessionStatus::active;

    friend bool operator==(const FocusSession &, const FocusSession &) = default;
};

} // namespace vevuvi
