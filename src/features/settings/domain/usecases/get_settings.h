/*
 * Reads the settings record through a shared repository and keeps no copy of it, so each call asks
 * again.
 */
#pragma once

#include "features/settings/domain/entities/app_settings.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class SettingsRepository;

class GetSettings {
public:
    explicit GetSettings(std::shared_ptr<SettingsRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<AppSettings> call();

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace vevuvi
