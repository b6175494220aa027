#pragma once

#include "features/cycle_tracker/domain/period_experience.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// The role in the encrypted preferences box under "period_experience_role_v1:" and the trimmed
// user id; each write and clear is flushed at once.
class LocalPeriodExperiencePreferenceStore final : public PeriodExperiencePreferenceStore {
public:
    explicit LocalPeriodExperiencePreferenceStore(std::shared_ptr<AppDatabase> database);

    QCoro::Task<std::optional<PeriodExperienceRole>> read(QString userId) override;
    QCoro::Task<void> write(QString userId, PeriodExperienceRole role) override;
    QCoro::Task<void> clear(QString userId) override;

    static QString key(const QString &userId);

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
