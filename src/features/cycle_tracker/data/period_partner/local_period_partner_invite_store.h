#pragma once

#include "features/partner/cycle_link/period_partner_services.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// The pending invite of the older invite-code sharing: one preferences key per user,
// "period_partner_pending_invite_v1:" and the trimmed user id. Nothing here writes it; a stored
// record that does not read whole is no invite.
class LocalPeriodPartnerInviteStore final : public PeriodPartnerInviteStore {
public:
    explicit LocalPeriodPartnerInviteStore(std::shared_ptr<AppDatabase> database);

    static QString key(const QString &userId);

    QCoro::Task<std::optional<PeriodPartnerInvite>> read(QString userId) override;
    QCoro::Task<void> clear(QString userId) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
