/*
 * Defines what passes between the files view and its state machine: events go in through the port,
 * and one comparable state value comes out. The view depends on this port alone, not on the class
 * that does the loading.
 */
#pragma once

#include "core/shared/machine_port.h"
#include "features/files/domain/remote_file.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

enum class FileStorageStatus { initial, loading, ready, failure };
enum class FileStorageAction { restore, remove };

// What the file sheet shows.
struct RemoteFileStorageViewState {
    FileStorageStatus status = FileStorageStatus::initial;
    // Empty until a load has succeeded; later failures leave the last value in place.
    std::optional<FileStorageState> storage;
    QList<RemoteFile> files;
    bool includeDeleted = false;
    // Shown once.
    std::optional<QString> message;
    bool actionInProgress = false;
    bool refreshing = false;
    // Set together with activeAction when an action starts, and both are cleared when it ends,
    // whatever its outcome.
    std::optional<QString> activeFileId;
    std::optional<FileStorageAction> activeAction;

    // A known quota counts as data even when the account has no files.
    bool hasData() const { return storage.has_value() || !files.isEmpty(); }

    friend bool operator==(const RemoteFileStorageViewState &, const RemoteFileStorageViewState &) = default;
};

struct FileStorageStarted {};
struct FileStorageRefreshRequested {};
struct FileStorageIncludeDeletedChanged {
    bool includeDeleted = false;
};
struct FileStorageDeleteRequested {
    QString fileId;
};
struct FileStorageRestoreRequested {
    QString fileId;
};

using FileStorageBlocEvent =
    std::variant<FileStorageStarted, FileStorageRefreshRequested, FileStorageIncludeDeletedChanged,
                 FileStorageDeleteRequested, FileStorageRestoreRequested>;
// The account's files, as the sheet and the backup page see them.
class FileStorageBlocPort : public MachinePort<RemoteFileStorageViewState, FileStorageBlocEvent> {};

} // namespace vevuvi
