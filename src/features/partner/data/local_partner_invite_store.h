#pragma once

#include "features/partner/domain/partner_invite_store.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// One preferences key per user, "partner_pending_invite_v1:" and the trimmed user id; each
// write or clear touches that key only and flushes the box.
class LocalPartnerInviteStore final : public PartnerInviteStore {
public:
    explicit LocalPartnerInviteStore(std::shared_ptr<AppDatabase> database);

    static QString key(const QString &userId);

    QCoro::Task<std::optional<PartnerInvite>> read(QString userId) override;
    QCoro::Task<void> write(QString userId, PartnerInvite invite) override;
    QCoro::Task<void> clear(QString userId) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
