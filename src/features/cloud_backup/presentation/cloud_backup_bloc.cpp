#include "features/cloud_backup/presentation/cloud_backup_bloc.h"

#include <QPointer>

namespace vevuvi {

void CloudBackupBloc::add(CloudBackupBlocEvent event)
{
    if (isClosed())
        return;
    std::visit(
        [this](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, CloudBackupStarted> || std::is_same_v<E, CloudBackupRefreshRequested>)
                load();
            else if constexpr (std::is_same_v<E, CloudBackupCreateRequested>)
                act(CloudBackupAction::create, std::nullopt);
            else if constexpr (std::is_same_v<E, CloudBackupDeleteRequested>)
                act(CloudBackupAction::remove, e.backupId);
            else
                act(CloudBackupAction::restore, e.backupId);
        },
        event);
}

void CloudBackupBloc::load()
{
    CloudBackupState loading = state();
    loading.status = CloudBackupStatus::loading;
    loading.message.reset();
    loading.successMessage.reset();
    emitState(loading);
    QMetaObject::invokeMethod(
        this,
        [this] {
            CloudBackupState ready = state();
            ready.status = CloudBackupStatus::ready;
            ready.backups.clear();
            ready.maxReadyBackups = 0;
            emitState(ready);
        },
        Qt::QueuedConnection);
}

void CloudBackupBloc::act(CloudBackupAction action, std::optional<QString> backupId)
{
    if (state().actionInProgress)
        return;
    CloudBackupState running = state();
    running.actionInProgress = true;
    running.activeAction = action;
    running.activeBackupId = std::move(backupId);
    running.message.reset();
    running.successMessage.reset();
    emitState(running);
    QMetaObject::invokeMethod(
        this,
        [this] {
            CloudBackupState failed = state();
            failed.actionInProgress = false;
            failed.activeAction.reset();
            failed.activeBackupId.reset();
            failed.message = actionFailedMessage;
            emitState(failed);
        },
        Qt::QueuedConnection);
}

} // namespace vevuvi
