/*
 * Runs the cloud backup screen's state machine. An event enters through add, which spawns load or
 * runAction; each emits a busy state, awaits the repository, then emits the outcome, with failures
 * put into words by messageOf. The machine may be closed or destroyed during a wait, so both tasks
 * copy what they need beforehand and afterwards reach it through the shared `_self` box, not
 * through `this`.
 */
#include "features/cloud_backup/presentation/cloud_backup_bloc.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/errors/server_failure_text.h"
#include "core/network/api_error_mapper.h"
#include "core/shared/spawn.h"
#include "features/cloud_backup/domain/cloud_backup.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString CloudBackupBloc::createdMessage = u"نسخهٔ پشتیبان ابری ساخته شد."_s;
const QString CloudBackupBloc::deletedMessage = u"نسخهٔ پشتیبان حذف شد."_s;
const QString CloudBackupBloc::restoredMessage =
    u"بازیابی روی سرور انجام شد؛ همگام‌سازی داده‌ها آغاز شد."_s;

CloudBackupBloc::CloudBackupBloc(std::shared_ptr<CloudBackupRepository> repository, std::function<void()> startSync)
    : _repository(std::move(repository)),
      _startSync(std::move(startSync)),
      _self(std::make_shared<CloudBackupBloc *>(this))
{
}

// Waiting tasks hold their own share of the box, so they find null in it instead of a dangling
// pointer.
CloudBackupBloc::~CloudBackupBloc()
{
    *_self = nullptr;
}

// Events that come after closing are dropped. Starting and refreshing both load the list; the
// plain else handles the restore, the one action that asks for a sync, so a new event type needs
// its own branch before it.
void CloudBackupBloc::add(CloudBackupBlocEvent event)
{
    if (isClosed())
        return;
    std::visit(
        [this](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, CloudBackupStarted> || std::is_same_v<E, CloudBackupRefreshRequested>)
                spawnReported(load());
            else if constexpr (std::is_same_v<E, CloudBackupCreateRequested>)
                spawnReported(runAction(CloudBackupAction::create, createdMessage, std::nullopt, false));
            else if constexpr (std::is_same_v<E, CloudBackupDeleteRequested>)
                spawnReported(runAction(CloudBackupAction::remove, deletedMessage, e.backupId, false));
            else
                spawnReported(runAction(CloudBackupAction::restore, restoredMessage, e.backupId, true));
        },
        event);
}

// Tries the sources in order: the server's own text, then the mapped message of a
// NetworkException, then that exception's raw message. Any other error without a server text gets
// actionFailedMessage.
QString CloudBackupBloc::messageOf(std::exception_ptr error)
{
    if (std::optional<QString> text = serverFailureText(error))
        return *text;
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
        // The mapper's result is an exception pointer, so it is thrown again to read its message.
        // A blank message, or another type, falls through to the network text.
        try {
            std::rethrow_exception(ApiErrorMapper::toAppException(network));
        } catch (const AppException &mapped) {
            if (!mapped.message().trimmed().isEmpty())
                return mapped.message();
        } catch (...) {
        }
        return network.message();
    } catch (...) {
    }
    return actionFailedMessage;
}

// Does not look at actionInProgress, so a load can overlap a running action.
QCoro::Task<void> CloudBackupBloc::load()
{
    CloudBackupState loading = state();
    loading.status = CloudBackupStatus::loading;
    loading.message.reset();
    loading.successMessage.reset();
    emitState(loading);
    std::shared_ptr<CloudBackupBloc *> self = _self;
    std::shared_ptr<CloudBackupRepository> repository = _repository;
    std::optional<CloudBackupList> list;
    std::exception_ptr failure;
    try {
        list = co_await repository->list();
    } catch (...) {
        failure = std::current_exception();
    }
    // From here on `this` may be gone; use `bloc` alone, and only after this check.
    CloudBackupBloc *bloc = *self;
    if (!bloc || bloc->isClosed())
        co_return;
    // Read afresh, not taken from `loading`: an action may have started or ended during the wait,
    // and the old copy would undo its fields.
    CloudBackupState next = bloc->state();
    if (list) {
        next.status = CloudBackupStatus::ready;
        next.backups = list->backups;
        // Clamped before the narrowing cast: 3000000000 becomes 2147483647 rather than a wrapped
        // number.
        next.maxReadyBackups = int(std::min<qint64>(list->maxReadyBackups, std::numeric_limits<int>::max()));
        next.message.reset();
    } else {
        // The backups loaded earlier stay in the state, so a failed refresh does not empty the
        // list.
        next.status = CloudBackupStatus::failure;
        next.message = messageOf(failure);
    }
    bloc->emitState(next);
}

// The arguments are taken by value because they are used again after the waits, when the event
// that brought them may be gone.
QCoro::Task<void> CloudBackupBloc::runAction(CloudBackupAction action, QString successText,
                                             std::optional<QString> backupId, bool syncAfter)
{
    // The flag is set below before the first wait, so a second request made meanwhile ends here
    // and leaves no trace in the state.
    if (state().actionInProgress)
        co_return;
    CloudBackupState running = state();
    running.actionInProgress = true;
    running.activeAction = action;
    running.activeBackupId = backupId;
    running.message.reset();
    running.successMessage.reset();
    emitState(running);

    std::shared_ptr<CloudBackupBloc *> self = _self;
    std::shared_ptr<CloudBackupRepository> repository = _repository;
    std::function<void()> startSync = _startSync;
    std::optional<CloudBackupList> list;
    std::exception_ptr failure;
    try {
        switch (action) {
        case CloudBackupAction::create:
            co_await repository->create();
            break;
        case CloudBackupAction::remove:
            co_await repository->remove(backupId.value_or(QString()));
            break;
        case CloudBackupAction::restore:
            co_await repository->restore(backupId.value_or(QString()));
            break;
        }
        // Comes after the server has answered the restore, as an earlier pass could miss the
        // restored data, and before the list is read, so a failed read does not hold the sync
        // back.
        if (syncAfter && startSync)
            startSync();
        list = co_await repository->list();
    } catch (...) {
        failure = std::current_exception();
    }
    CloudBackupBloc *bloc = *self;
    if (!bloc || bloc->isClosed())
        co_return;
    // The busy fields are cleared on success and failure alike; otherwise the guard at the top
    // would refuse all later actions.
    CloudBackupState next = bloc->state();
    next.actionInProgress = false;
    next.activeAction.reset();
    next.activeBackupId.reset();
    if (list) {
        next.status = CloudBackupStatus::ready;
        next.backups = list->backups;
        next.maxReadyBackups = int(std::min<qint64>(list->maxReadyBackups, std::numeric_limits<int>::max()));
        next.message.reset();
        next.successMessage = successText;
    } else {
        // Unlike a failed load, this leaves `status` as it is, so a list that was ready stays
        // ready beside the error text.
        next.message = messageOf(failure);
    }
    bloc->emitState(next);
}

} // namespace vevuvi
