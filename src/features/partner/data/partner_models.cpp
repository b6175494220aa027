/*
 * Turns decoded JSON answers into partner records, reading field by field through partner_json.
 * Checks run in the order written and the first failure throws, so a caller gets a complete record
 * or none. Some fields are checked and then dropped because the record has no use for them here,
 * yet a bad one still rejects the answer.
 */
#include "features/partner/data/partner_models.h"

#include "core/errors/core_error.h"
#include "features/partner/data/partner_strict_json.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

std::optional<PartnerSpace> PartnerStateModel::fromJson(const Value &json)
{
    // A root that is not an object throws; only a missing or null "space" inside it means no
    // space.
    const ValueMap &map = partner_json::object(json, u"response"_s);
    const Value *space = map.find(Value(u"space"_s));
    if (!space || space->isNull())
        return std::nullopt;
    return PartnerSpaceModel::fromJson(*space, u"space"_s);
}

PartnerSpace PartnerSpaceModel::fromJson(const Value &json, const QString &name)
{
    const ValueMap &map = partner_json::object(json, name);
    PartnerSpace space;
    const QString status = partner_json::requiredText(map, u"status"_s);
    const std::optional<PartnerSpaceStatus> known = enumFromName<PartnerSpaceStatus>(status);
    // An unknown status fails the whole read instead of falling back to a default, so a new server
    // status needs an enum value first.
    if (!known)
        throw FormatError(u"Unknown partner space status: "_s + status);
    space.status = *known;
    space.id = partner_json::requiredText(map, u"id"_s);
    space.partnerDisplayName = partner_json::optionalText(map, u"partnerDisplayName"_s);
    // Called for the check alone: an answer without acceptedAt is refused although the date is not
    // kept. pausedAt may be absent, createdAt may not.
    partner_json::dateTime(map, u"acceptedAt"_s);
    partner_json::optionalDateTime(map, u"pausedAt"_s);
    space.pausedByMe = partner_json::boolean(map, u"pausedByMe"_s);
    partner_json::dateTime(map, u"createdAt"_s);
    return space;
}

PartnerInvite PartnerInviteModel::fromJson(const Value &json)
{
    const ValueMap &map = partner_json::object(json, u"response"_s);
    PartnerInvite invite;
    invite.id = partner_json::requiredText(map, u"id"_s);
    invite.inviteCode = partner_json::requiredText(map, u"inviteCode"_s);
    invite.expiresAt = partner_json::dateTime(map, u"expiresAt"_s);
    return invite;
}

PartnerInvitePreview PartnerInvitePreviewModel::fromJson(const Value &json)
{
    const ValueMap &map = partner_json::object(json, u"response"_s);
    // The invite id must be present but is not passed on in the preview.
    partner_json::requiredText(map, u"inviteId"_s);
    PartnerInvitePreview preview;
    preview.inviterDisplayName = partner_json::optionalText(map, u"inviterDisplayName"_s);
    partner_json::dateTime(map, u"expiresAt"_s);
    return preview;
}

PartnerBlock PartnerBlockModel::fromJson(const Value &json, const QString &name)
{
    const ValueMap &map = partner_json::object(json, name);
    PartnerBlock block;
    block.id = partner_json::requiredText(map, u"id"_s);
    block.blockedDisplayName = partner_json::optionalText(map, u"blockedDisplayName"_s);
    partner_json::dateTime(map, u"createdAt"_s);
    return block;
}

QList<PartnerBlock> PartnerBlocksModel::fromJson(const Value &json)
{
    const ValueMap &map = partner_json::object(json, u"response"_s);
    const ValueList items = partner_json::list(map, u"blocks"_s);
    QList<PartnerBlock> blocks;
    blocks.reserve(items.size());
    // One bad entry fails the whole list. A non-object entry is reported as "blocks must be an
    // object.", since the list's name is handed down.
    for (const Value &item : items)
        blocks.append(PartnerBlockModel::fromJson(item, u"blocks"_s));
    return blocks;
}

} // namespace vevuvi
