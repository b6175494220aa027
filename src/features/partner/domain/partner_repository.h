#pragma once

#include "features/partner/domain/partner_space.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

// The account's partner space on the server. Invite codes and ids are checked before any
// request (ValidationException); server failures reach the caller as they come.
class PartnerRepository {
public:
    virtual ~PartnerRepository() = default;

    // None when the account has no partner space.
    virtual QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() = 0;

    // The operations below have no server behind them by default: the blocks are none, and
    // every change is refused (StateError).
    virtual QCoro::Task<QList<PartnerBlock>> listBlocks();
    virtual QCoro::Task<PartnerInvite> createInvite();
    // The code as typed; it is normalised before it is sent.
    virtual QCoro::Task<PartnerInvitePreview> previewInvite(QString code);
    virtual QCoro::Task<PartnerSpace> acceptInvite(QString code);
    virtual QCoro::Task<void> revokeInvite(QString inviteId);
    virtual QCoro::Task<PartnerSpace> pauseSpace(QString spaceId);
    virtual QCoro::Task<PartnerSpace> resumeSpace(QString spaceId);
    virtual QCoro::Task<void> disconnectSpace(QString spaceId);
    virtual QCoro::Task<PartnerBlock> blockPartner(QString spaceId);
    virtual QCoro::Task<void> unblock(QString blockId);
};

// For tests and galleries: there is no space.
class NoPartnerRepository final : public PartnerRepository {
public:
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override;
};

} // namespace vevuvi
