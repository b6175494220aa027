#pragma once

#include "features/focus_timer/data/datasources/focus_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

class VorrelFocusLocalDataSource final : public FocusLocalDataSource {
public:
    explicit VorrelFocusLocalDataSource(std::shared_ptr<AppDatabase> database);

    QList<FocusModel> getAll() const override;
    std::optional<FocusModel> getById(const QString &id) const override;
    WatchHandle watchAll(FocusModelsListener onData, std::function<void(std::exception_ptr)> onError) override;
    void put(const FocusModel &model) override;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
