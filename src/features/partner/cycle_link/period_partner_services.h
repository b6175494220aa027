#pragma once

#include "features/partner/cycle_link/period_partner_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The client of the server's cycle-sharing endpoints.
class PeriodPartnerRemoteDataSource {
public:
    virtual ~PeriodPartnerRemoteDataSource() = default;
    virtual QCoro::Task<QList<PeriodPartnerConnection>> listConnections() = 0;
    virtual QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString connectionId) = 0;
    virtual QCoro::Task<void> revokeConnection(QString connectionId) = 0;
    virtual QCoro::Task<PeriodPartnerConnection> acceptInvite(QString inviteCode) = 0;
    virtual QCoro::Task<void> revokeInvite(QString inviteId) = 0;
    virtual QCoro::Task<PeriodPartnerConnection> updatePermissions(QString connectionId,
                                                                   PeriodPartnerPermissions permissions) = 0;
    virtual QCoro::Task<PeriodPartnerConnection>
    enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions) = 0;
};

// Cycle-sharing connections, invites, permissions and the shared snapshot. Nothing is cached.
class PeriodPartnerRepository {
public:
    virtual ~PeriodPartnerRepository() = default;
    // In the server's order.
    virtual QCoro::Task<QList<PeriodPartnerConnection>> listConnections() = 0;
    virtual QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString connectionId) = 0;
    virtual QCoro::Task<void> revokeConnection(QString connectionId) = 0;
    virtual QCoro::Task<PeriodPartnerConnection> acceptInvite(QString inviteCode) = 0;
    virtual QCoro::Task<void> revokeInvite(QString inviteId) = 0;
    virtual QCoro::Task<PeriodPartnerConnection> updatePermissions(QString connectionId,
                                                                   PeriodPartnerPermissions permissions) = 0;
    virtual QCoro::Task<PeriodPartnerConnection>
    enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions) = 0;
};

// The pending invite of the older invite-code sharing, per user. A blank user id is refused.
class PeriodPartnerInviteStore {
public:
    virtual ~PeriodPartnerInviteStore() = default;
    virtual QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString userId) = 0;
    virtual QCoro::Task<void> clear(QString userId) = 0;
};

// The owner's support preferences, kept on this device. A blank user id is refused.
class PeriodPartnerSupportPreferenceStore {
public:
    virtual ~PeriodPartnerSupportPreferenceStore() = default;
    virtual QCoro::Task<PeriodPartnerSupportPreferences> read(QString userId) = 0;
    virtual QCoro::Task<void> write(QString userId, PeriodPartnerSupportPreferences preferences) = 0;
};

// Checks ids and invite codes before the data source is called; its errors pass unchanged.
class PeriodPartnerRepositoryImpl final : public PeriodPartnerRepository {
public:
    explicit PeriodPartnerRepositoryImpl(std::shared_ptr<PeriodPartnerRemoteDataSource> remote);

    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override;
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString connectionId) override;
    QCoro::Task<void> revokeConnection(QString connectionId) override;
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString inviteCode) override;
    QCoro::Task<void> revokeInvite(QString inviteId) override;
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString connectionId,
                                                           PeriodPartnerPermissions permissions) override;
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions) override;

    // The sixteen characters of a typed code (hyphens and spaces dropped, upper case); a
    // ValidationException for anything else.
    static QString normalizeInviteCode(const QString &inviteCode);

private:
    std::shared_ptr<PeriodPartnerRemoteDataSource> _remote;
};

// While cycle sharing has no server client in the program: no connections; every call that
// would reach the server fails with a clear message and changes nothing.
class UnlinkedPeriodPartnerRemoteDataSource final : public PeriodPartnerRemoteDataSource {
public:
    QCoro::Task<QList<PeriodPartnerConnection>> listConnections() override;
    QCoro::Task<PeriodPartnerSnapshot> getSnapshot(QString connectionId) override;
    QCoro::Task<void> revokeConnection(QString connectionId) override;
    QCoro::Task<PeriodPartnerConnection> acceptInvite(QString inviteCode) override;
    QCoro::Task<void> revokeInvite(QString inviteId) override;
    QCoro::Task<PeriodPartnerConnection> updatePermissions(QString connectionId,
                                                           PeriodPartnerPermissions permissions) override;
    QCoro::Task<PeriodPartnerConnection> enableSharingWithCurrentPartner(PeriodPartnerPermissions permissions) override;
};

// No pending invite for anyone; clearing has nothing to remove.
class NoPeriodPartnerInviteStore final : public PeriodPartnerInviteStore {
public:
    QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString userId) override;
    QCoro::Task<void> clear(QString userId) override;
};

// Nothing stored: every user reads the default; a write is refused, so nothing chosen is
// silently dropped.
class EmptyPeriodPartnerSupportPreferenceStore final : public PeriodPartnerSupportPreferenceStore {
public:
    QCoro::Task<PeriodPartnerSupportPreferences> read(QString userId) override;
    QCoro::Task<void> write(QString userId, PeriodPartnerSupportPreferences preferences) override;
};

} // namespace vevuvi
