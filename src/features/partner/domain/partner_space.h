#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class PartnerSpaceStatus { active, paused };
constexpr auto enumNameTable(PartnerSpaceStatus)
{
    return enumNames(u"active", u"paused");
}

// The space two partners share.
struct PartnerSpace {
    QString id;
    PartnerSpaceStatus status = PartnerSpaceStatus::active;
    std::optional<QString> partnerDisplayName;
    bool pausedByMe = false;

    bool operator==(const PartnerSpace &) const = default;
};

// An invitation the signed-in user made and that waits to be accepted.
struct PartnerInvite {
    QString id;
    // As the server formats it.
    QString inviteCode;
    DateTime expiresAt;

    bool isActiveAt(const DateTime &moment) const { return expiresAt.isAfter(moment); }
    bool operator==(const PartnerInvite &) const = default;
};

// Who made a code, shown before the code is accepted.
struct PartnerInvitePreview {
    std::optional<QString> inviterDisplayName;

    bool operator==(const PartnerInvitePreview &) const = default;
};

// A person the signed-in user blocked.
struct PartnerBlock {
    QString id;
    std::optional<QString> blockedDisplayName;

    bool operator==(const PartnerBlock &) const = default;
};

} // namespace vevuvi
