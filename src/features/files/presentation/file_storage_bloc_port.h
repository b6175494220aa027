#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct FileStorageMachineState {
    friend bool operator==(const FileStorageMachineState &, const FileStorageMachineState &) = default;
};

struct FileStorageStarted {};
// Asks for the list again (nothing is listed in this build).
struct FileStorageRefreshRequested {};

using FileStorageBlocEvent = std::variant<FileStorageStarted, FileStorageRefreshRequested>;
// The stored files.
class FileStorageBlocPort : public MachinePort<FileStorageMachineState, FileStorageBlocEvent> {};

} // namespace vevuvi
