#pragma once

#include "core/shared/value.h"
#include "features/focus_timer/domain/focus_session.h"

#include <optional>

namespace vevuvi {

// The stored record of a focus session.
class FocusModel {
public:
    FocusModel() = default;
    // The map with every key as text.
    static FocusModel fromMap(const ValueMap &map);
    static FocusModel fromEntity(const FocusSession &session);

    ValueMap toMap() const { return _map; }
    const ValueMap &map() const noexcept { return _map; }
    // The record's "id" as text; empty when absent.
    QString id() const;
    // The stored start in UTC; none when missing or unreadable (toEntity puts `now` there).
    std::optional<DateTime> startedAt() const;
    // The stored status as toEntity() reads it.
    FocusSessionStatus status() const;
    // Never fails: every field falls back to its default. `now` (UTC) stands in for a missing
    // start and measures open pauses.
    FocusSession toEntity(const DateTime &now) const;

private:
    ValueMap _map;
    // startedAt() once read (a record never changes): the indexes and the mapping of one
    // record read it several times.
    mutable std::optional<std::optional<DateTime>> _startedAt;
};

} // namespace vevuvi
