/*
 * Declares the asynchronous interface to the partner space and its implementation over ApiClient.
 * PartnerRepositoryImpl holds the interface only, so another source can be put in its place
 * without touching the repository.
 */
#pragma once

#include "features/partner/domain/partner_space.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

// A forward declaration is enough for the shared_ptr member and keeps the network headers out of
// files that include this one.
class ApiClient;

// The partner space resource of the server ("/api/v1/partner").
class PartnerRemoteDataSource {
public:
    virtual ~PartnerRemoteDataSource() = default;

    // Empty when the server reports no space, which is a normal answer and not an error.
    virtual QCoro::Task<std::optional<PartnerSpace>> getState() = 0;
    virtual QCoro::Task<QList<PartnerBlock>> listBlocks() = 0;
    virtual QCoro::Task<PartnerInvite> createInvite() = 0;
    // Expects a code already normalized; neither this call nor acceptInvite tidies it.
    virtual QCoro::Task<PartnerInvitePreview> previewInvite(QString code) = 0;
    virtual QCoro::Task<PartnerSpace> acceptInvite(QString code) = 0;
    virtual QCoro::Task<void> revokeInvite(QString inviteId) = 0;
    virtual QCoro::Task<PartnerSpace> pauseSpace(QString spaceId) = 0;
    virtual QCoro::Task<PartnerSpace> resumeSpace(QString spaceId) = 0;
    virtual QCoro::Task<PartnerBlock> blockPartner(QString spaceId) = 0;
    virtual QCoro::Task<void> disconnectSpace(QString spaceId) = 0;
    // Wants the id of a PartnerBlock, as given by listBlocks or blockPartner, not a space id.
    virtual QCoro::Task<void> unblock(QString blockId) = 0;
};

// Over the server client; answers are read strictly (a bad answer is "malformed_response").
class VevuviPartnerRemoteDataSource final : public PartnerRemoteDataSource {
public:
    explicit VevuviPartnerRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<std::optional<PartnerSpace>> getState() override;
    QCoro::Task<QList<PartnerBlock>> listBlocks() override;
    QCoro::Task<PartnerInvite> createInvite() override;
    QCoro::Task<PartnerInvitePreview> previewInvite(QString code) override;
    QCoro::Task<PartnerSpace> acceptInvite(QString code) override;
    QCoro::Task<void> revokeInvite(QString inviteId) override;
    QCoro::Task<PartnerSpace> pauseSpace(QString spaceId) override;
    QCoro::Task<PartnerSpace> resumeSpace(QString spaceId) override;
    QCoro::Task<PartnerBlock> blockPartner(QString spaceId) override;
    QCoro::Task<void> disconnectSpace(QString spaceId) override;
    QCoro::Task<void> unblock(QString blockId) override;

private:
    // Shared so that a running deletion can keep its own copy.
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
