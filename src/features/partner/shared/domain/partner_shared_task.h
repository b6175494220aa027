/*
 * Models a task shared by two partners and gives its three enums text names. Who a task is for,
 * whether that was accepted and how far the work has come are kept apart, so one can change
 * without the others.
 */
#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class PartnerSharedTaskAssignment { me, partner, anyone, together };
// The names stand in the order of the enumerators; reorder or extend both together.
constexpr auto enumNameTable(PartnerSharedTaskAssignment)
{
    return enumNames(u"me", u"partner", u"anyone", u"together");
}

enum class PartnerSharedAssignmentStatus { accepted, pending, declined };
constexpr auto enumNameTable(PartnerSharedAssignmentStatus)
{
    return enumNames(u"accepted", u"pending", u"declined");
}

enum class PartnerSharedTaskStatus { open, completed, cancelled };
constexpr auto enumNameTable(PartnerSharedTaskStatus)
{
    return enumNames(u"open", u"completed", u"cancelled");
}

// A task the two partners share, as the server keeps it.
struct PartnerSharedTask {
    QString id;
    QString title;
    QString description;
    PartnerSharedTaskAssignment assignment = PartnerSharedTaskAssignment::anyone;
    // Accepted is the default, so a default-built task needs no answer before it can be completed.
    PartnerSharedAssignmentStatus assignmentStatus = PartnerSharedAssignmentStatus::accepted;
    bool assignedToMe = false;
    bool createdByMe = false;
    std::optional<DateTime> scheduledAt;
    std::optional<DateTime> dueAt;
    PartnerSharedTaskStatus status = PartnerSharedTaskStatus::open;
    bool completedByMe = false;
    bool completedByPartner = false;
    qint64 revision = 1;
    DateTime createdAt;
    DateTime updatedAt;

    bool operator==(const PartnerSharedTask &) const = default;
};

} // namespace vevuvi
