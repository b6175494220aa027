#pragma once

#include <memory>

namespace vevuvi {

class SettingsRepository;

// The theme's use case. The theme is changed through the theme machine; nothing calls this.
class UpdateTheme {
public:
    explicit UpdateTheme(std::shared_ptr<SettingsRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace vevuvi
