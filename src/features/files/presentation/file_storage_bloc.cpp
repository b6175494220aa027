/*
 * Turns file events into server calls and publishes the outcome as view states. An event starts a
 * coroutine that emits a busy state, awaits the repository, then emits the result or an error
 * message. Since the machine may be destroyed during a wait, the coroutines share a pointer cell
 * that the destructor clears, and they look at it again after waiting before touching the machine.
 */
#include "features/files/presentation/file_storage_bloc.h"

#include "core/errors/app_exception.h"
#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"
#include "core/shared/spawn.h"

namespace vevuvi {

FileStorageBloc::FileStorageBloc(std::shared_ptr<RemoteFileRepository> repository)
    : _repository(std::move(repository)), _self(std::make_shared<FileStorageBloc *>(this))
{
}

// Clearing the cell tells coroutines still waiting that the machine is gone; they hold the cell
// itself, so reading it stays valid.
FileStorageBloc::~FileStorageBloc()
{
    *_self = nullptr;
}

void FileStorageBloc::add(FileStorageBlocEvent event)
{
    if (isClosed())
        return;
    // The last branch takes whatever the earlier ones don't name, at present only the restore
    // event. A new event type needs its own branch above it, or it would be treated as a restore.
    std::visit(
        [this](const auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, FileStorageStarted>) {
                spawnReported(load(true));
            } else if constexpr (std::is_same_v<E, FileStorageRefreshRequested>) {
                spawnReported(load(false));
            } else if constexpr (std::is_same_v<E, FileStorageIncludeDeletedChanged>) {
                // The flag is stored before the load starts, because load takes it from the state
                // and not from the event.
                RemoteFileStorageViewState next = state();
                next.includeDeleted = e.includeDeleted;
                emitState(next);
                spawnReported(load(false));
            } else if constexpr (std::is_same_v<E, FileStorageDeleteRequested>) {
                spawnReported(runAction(FileStorageAction::remove, e.fileId));
            } else {
                spawnReported(runAction(FileStorageAction::restore, e.fileId));
            }
        },
        event);
}

// Picks the text to show: the mapped app message if it isn't blank, else the network error's own
// message, else the fixed text for other exceptions. The pointer must not be null, since
// rethrowing a null one is undefined.
QString FileStorageBloc::messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &network) {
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

QCoro::Task<void> FileStorageBloc::load(bool initial)
{
    // Remembered from before the wait, as it decides below whether a failure replaces the view or
    // only adds a message.
    const bool hadData = state().hasData();
    RemoteFileStorageViewState loading = state();
    if (initial && !hadData)
        loading.status = FileStorageStatus::loading;
    loading.refreshing = hadData;
    loading.message.reset();
    emitState(loading);

    // These copies live in the coroutine frame. After the first co_await, members may be reached
    // only through the cell, as the machine may no longer exist.
    std::shared_ptr<FileStorageBloc *> self = _self;
    std::shared_ptr<RemoteFileRepository> repository = _repository;
    std::optional<FileStorageState> storage;
    std::optional<QList<RemoteFile>> files;
    std::exception_ptr failure;
    try {
        storage = co_await repository->getState();
        FileStorageBloc *bloc = *self;
        // Read after the quota has arrived, so a switch flipped in the meantime already counts for
        // this list.
        const bool includeDeleted = bloc ? bloc->state().includeDeleted : false;
        files = co_await repository->list(includeDeleted);
    } catch (...) {
        failure = std::current_exception();
    }
    FileStorageBloc *bloc = *self;
    if (!bloc || bloc->isClosed())
        co_return;
    // Starts from the current state, not from the copy made before the wait, so changes by other
    // events, such as a running action, aren't overwritten.
    RemoteFileStorageViewState next = bloc->state();
    next.refreshing = false;
    // The list is fetched last, so having it means both calls succeeded. If only the quota
    // arrived, it is dropped, and an exception is sure to be in failure.
    if (files) {
        next.status = FileStorageStatus::ready;
        next.storage = storage;
        next.files = *files;
        next.message.reset();
    } else {
        next.status = hadData ? FileStorageStatus::ready : FileStorageStatus::failure;
        next.message = messageOf(failure);
    }
    bloc->emitState(next);
}

QCoro::Task<void> FileStorageBloc::runAction(FileStorageAction action, QString fileId)
{
    // A second action is dropped, not queued. The flag is set before the first co_await, so an
    // event handled during the wait finds it.
    if (state().actionInProgress)
        co_return;
    RemoteFileStorageViewState running = state();
    running.actionInProgress = true;
    running.activeFileId = fileId;
    running.activeAction = action;
    running.message.reset();
    emitState(running);

    std::shared_ptr<FileStorageBloc *> self = _self;
    std::shared_ptr<RemoteFileRepository> repository = _repository;
    std::optional<FileStorageState> storage;
    std::optional<QList<RemoteFile>> files;
    std::exception_ptr failure;
    try {
        // The action must finish before the reload for the new quota and list to reflect it; if it
        // throws, the reload is skipped.
        if (action == FileStorageAction::remove)
            co_await repository->remove(fileId);
        else
            co_await repository->restore(fileId);
        storage = co_await repository->getState();
        FileStorageBloc *bloc = *self;
        const bool includeDeleted = bloc ? bloc->state().includeDeleted : false;
        files = co_await repository->list(includeDeleted);
    } catch (...) {
        failure = std::current_exception();
    }
    FileStorageBloc *bloc = *self;
    if (!bloc || bloc->isClosed())
        co_return;
    RemoteFileStorageViewState next = bloc->state();
    next.actionInProgress = false;
    next.activeFileId.reset();
    next.activeAction.reset();
    if (files) {
        next.status = FileStorageStatus::ready;
        next.storage = storage;
        next.files = *files;
        next.message.reset();
    } else {
        // Status, quota and files stay as they were; only the message is new.
        next.message = messageOf(failure);
    }
    bloc->emitState(next);
}

} // namespace vevuvi
