#pragma once

#include "core/shared/state_machine.h"
#include "features/settings/domain/entities/app_settings.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class SettingsRepository;

enum class SettingsStatus { initial, loading, ready, failure };

struct SettingsState {
    SettingsStatus status = SettingsStatus::initial;
    AppSettings settings;
    std::optional<QString> errorMessage;

    bool operator==(const SettingsState &) const = default;
};

// Loads the settings record.
struct SettingsStarted {};

using SettingsEvent = std::variant<SettingsStarted>;

// The settings screens' state machine; here it only (re)loads the record.
class SettingsBloc final : public Bloc<SettingsState, SettingsEvent> {
public:
    explicit SettingsBloc(std::shared_ptr<SettingsRepository> repository);

protected:
    QCoro::Task<> onEvent(SettingsEvent event) override;

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace vevuvi
