#pragma once

#include "features/partner/domain/partner_repository.h"

#include <memory>

namespace vevuvi {

class PartnerRemoteDataSource;

// Checks codes and ids, then calls the server; nothing is cached or retried.
class PartnerRepositoryImpl final : public PartnerRepository {
public:
    explicit PartnerRepositoryImpl(std::shared_ptr<PartnerRemoteDataSource> remote);

    // The code without "-" and spaces, trimmed and upper-cased; ValidationException
    // "partner_invite_invalid" unless it is 16 characters of the invite alphabet.
    static QString normalizeInviteCode(const QString &code);

    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override;
    QCoro::Task<QList<PartnerBlock>> listBlocks() override;
    QCoro::Task<PartnerInvite> createInvite() override;
    QCoro::Task<PartnerInvitePreview> previewInvite(QString code) override;
    QCoro::Task<PartnerSpace> acceptInvite(QString code) override;
    QCoro::Task<void> revokeInvite(QString inviteId) override;
    QCoro::Task<PartnerSpace> pauseSpace(QString spaceId) override;
    QCoro::Task<PartnerSpace> resumeSpace(QString spaceId) override;
    QCoro::Task<void> disconnectSpace(QString spaceId) override;
    QCoro::Task<PartnerBlock> blockPartner(QString spaceId) override;
    QCoro::Task<void> unblock(QString blockId) override;

private:
    std::shared_ptr<PartnerRemoteDataSource> _remote;
};

} // namespace vevuvi
