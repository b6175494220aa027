#include "features/settings/presentation/settings_bloc.h"

#include "core/errors/core_error.h"
#include "features/settings/domain/repositories/settings_repository.h"

#include <exception>

namespace vevuvi {

SettingsBloc::SettingsBloc(std::shared_ptr<SettingsRepository> repository)
    : Bloc(SettingsState{}), _repository(std::move(repository))
{
}

QCoro::Task<> SettingsBloc::onEvent(SettingsEvent)
{
    const std::shared_ptr<SettingsRepository> repository = _repository;
    SettingsState loading = state();
    loading.status = SettingsStatus::loading;
    loading.errorMessage.reset();
    emitState(loading);
    try {
        const AppSettings settings = co_await repository->getSettings();
        emitState(SettingsState{.status = SettingsStatus::ready, .settings = settings});
    } catch (const core::Error &error) {
        SettingsState failed = state();
        failed.status = SettingsStatus::failure;
        failed.errorMessage = error.message();
        emitState(failed);
    }
}

} // namespace vevuvi
