/*
 * Declares the remote side of partner cycle sharing behind the PeriodPartnerRemoteDataSource
 * interface, with every operation returning a task. Arguments are taken by value, so an operation
 * written as a coroutine still owns them after the caller's variables are gone.
 */
#pragma once

#include "features/partner/cycle_link/period_partner_services.h"

#include <memory>

namespace vevuvi {

class ApiClient;

// The cycle-sharing calls under /api/v1/period/partner; ids travel as single encoded path
// segments and every answer is read strictly.
class VevuviPeriodPartnerRemoteDataSource final : public PeriodPartnerRemoteDataSource {
public:
    explicit VevuviPeriodPartnerRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override;
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString connectionId) override;
    QCoro::Task<void> revokeConnection(QString connectionId) override;
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString inviteCode) override;
    QCoro::Task<void> revokeInvite(QString inviteId) override;
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString connectionId,
                                                           PeriodPartnerPermissions permissions) override;
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions) override;

private:
    // Shared rather than exclusive ownership, which lets a running revoke keep its own reference
    // even if this object is destroyed first.
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
