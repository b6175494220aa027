#pragma once

#include "features/settings/domain/entities/app_settings.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class SettingsRepository;

// Saves the external-access policy into the stored record.
class ManageApiAccess {
public:
    explicit ManageApiAccess(std::shared_ptr<SettingsRepository> repository) : _repository(std::move(repository)) {}

    // The saved record.
    QCoro::Task<AppSettings> call(ApiAccessSettings settings);

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace vevuvi
