#pragma once

#include "features/cloud_backup/domain/cloud_backup.h"

namespace vevuvi {

class Value;

// The strict readers of the server's answers; each fault throws FormatError.
CloudBackup decodeCloudBackup(const Value &json);
CloudBackupList decodeCloudBackupList(const Value &json);

} // namespace vevuvi
