#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace vevuvi {

enum class PartnerSharedReaction { heart, support, celebrate, hug, sprout };
constexpr auto enumNameTable(PartnerSharedReaction)
{
    return enumNames(u"heart", u"support", u"celebrate", u"hug", u"sprout");
}

// One reaction kind on one shared object.
struct PartnerSharedReactionCount {
    PartnerSharedReaction reaction = PartnerSharedReaction::heart;
    qint64 count = 0;
    // This account gave one of them.
    bool mine = false;

    bool operator==(const PartnerSharedReactionCount &) const = default;
};

// The names are the code's; the server has its own words (wireName).
enum class PartnerSharedStatusKind { available, busy, needSpace, wantTalk, custom };
constexpr auto enumNameTable(PartnerSharedStatusKind)
{
    return enumNames(u"available", u"busy", u"needSpace", u"wantTalk", u"custom");
}

// "available", "busy", "need_space", "want_talk", "custom".
QString wireName(PartnerSharedStatusKind kind);
std::optional<PartnerSharedStatusKind> partnerSharedStatusKindFromWire(const QString &text);

// A short status one partner shows the other until it expires.
struct PartnerSharedStatus {
    QString id;
    PartnerSharedStatusKind kind = PartnerSharedStatusKind::available;
    // Empty when there is none.
    QString note;
    // Set by this account.
    bool isMine = false;
    DateTime expiresAt;
    qint64 revision = 1;
    QList<PartnerSharedReactionCount> reactions;
    DateTime updatedAt;

    bool operator==(const PartnerSharedStatus &) const = default;
};

} // namespace vevuvi
