#pragma once

#include "core/database/model_box.h"
#include "features/focus_timer/data/datasources/focus_local_data_source.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Focus sessions in vevuvi_focus_sessions, through a kept model box; sessions are kept by
// start for range reads, those without a readable start apart.
class VorrelFocusLocalDataSource final : public FocusLocalDataSource {
public:
    explicit VorrelFocusLocalDataSource(std::shared_ptr<AppDatabase> database);
    ~VorrelFocusLocalDataSource() override;

    QList<FocusModel> getAll() const override;
    QList<FocusModel> getStartedIn(const std::optional<DateTime> &from,
                                   const std::optional<DateTime> &to) const override;
    std::optional<FocusModel> getById(const QString &id) const override;
    WatchHandle watchAll(FocusModelsListener onData, std::function<void(std::exception_ptr)> onError) override;
    WatchHandle watchKept(FocusModelsListener onData, FocusChangeListener onChange,
                          std::function<void(std::exception_ptr)> onError) override;
    void put(const FocusModel &model) override;

private:
    std::unique_ptr<ModelBox<FocusModel>> _sessions;
    int _byStart = 0;
    int _unplaced = 0;
};

} // namespace vevuvi
