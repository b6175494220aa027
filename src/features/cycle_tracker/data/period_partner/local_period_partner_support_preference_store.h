#pragma once

#include "features/partner/cycle_link/period_partner_services.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// The owner's support preferences on this device only: one preferences key per user,
// "period_partner_support_preferences_v1:" and the trimmed user id; a write touches that key
// only and flushes at once.
class LocalPeriodPartnerSupportPreferenceStore final : public PeriodPartnerSupportPreferenceStore {
public:
    explicit LocalPeriodPartnerSupportPreferenceStore(std::shared_ptr<AppDatabase> database);

    static QString key(const QString &userId);
    // The value's wire name ("listenOnly").
    static QString nameOf(PeriodPartnerSupportPreference preference);

    QCoro::Task<PeriodPartnerSupportPreferences> read(QString userId) override;
    QCoro::Task<void> write(QString userId, PeriodPartnerSupportPreferences preferences) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
