#pragma once

#include "core/shell_contracts/page_inputs.h"
#include "features/cloud_backup/presentation/cloud_backup_bloc_port.h"
#include "features/files/presentation/file_storage_bloc_port.h"

#include <QString>

class QWidget;

#include <functional>
#include <memory>

namespace vevuvi {

struct SettingsPageInputs {
    PageContext context;
    // Opens the page of a section id; an unknown id does nothing.
    std::function<void(const QString &sectionId)> onSection;
    bool isShellDestination = false;
    // The trailing element of a destination row of `key`, shown in place of its chevron; null
    // for none. Unset: every row ends in its chevron.
    std::function<QWidget *(const QString &key)> rowTrailing;
};

struct SettingsBackupPageInputs {
    PageContext context;
    std::shared_ptr<CloudBackupBlocPort> cloudBackup;
    std::shared_ptr<FileStorageBlocPort> fileStorage;
};

struct CalendarSettingsPageInputs {
    PageContext context;
    OpenAction onCalendarSync;
};

} // namespace vevuvi
