#pragma once

#include "features/dashboard/data/models/dashboard_model.h"

#include <QList>

#include <memory>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The cached day summaries.
class DashboardLocalDataSource {
public:
    virtual ~DashboardLocalDataSource() = default;

    // The summaries of the date's day and before, newest first, at most seven.
    virtual QList<DashboardModel> getRecentSummaries(const DateTime &date) = 0;
    virtual void saveSummary(const DashboardModel &model) = 0;
    // Removes every cached summary.
    virtual void clearCache() = 0;
};

// The summaries in the preferences box, one record per day under "dashboard:summary:" and
// the day, kept decoded by day; other keys of the box are left alone and never read. Records
// that do not decode are skipped.
class VorrelDashboardLocalDataSource final : public DashboardLocalDataSource {
public:
    static constexpr const char16_t *keyPrefix = u"dashboard:summary:";

    explicit VorrelDashboardLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelDashboardLocalDataSource() override;

    QList<DashboardModel> getRecentSummaries(const DateTime &date) override;
    void saveSummary(const DashboardModel &model) override;
    void clearCache() override;

    static QString keyOf(const DateTime &date);

private:
    QStringList summaryKeys() const;

    std::shared_ptr<AppDatabase> _database;
    std::unique_ptr<ModelBox<DashboardModel>> _summaries;
    int _byDay = 0;
};

// The dashboard has no server part.
class DashboardRemoteDataSource {
public:
    virtual ~DashboardRemoteDataSource() = default;
};

class DisabledDashboardRemoteDataSource final : public DashboardRemoteDataSource {};

} // namespace vevuvi
