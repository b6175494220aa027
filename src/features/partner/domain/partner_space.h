#pragma once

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

} // namespace vevuvi
