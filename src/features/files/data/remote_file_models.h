#pragma once

#include "features/files/domain/remote_file.h"

namespace vevuvi {

class Value;

// The strict readers of the file answers; each fault throws FormatError.
RemoteFile decodeRemoteFile(const Value &json);
FileStorageState decodeFileStorageState(const Value &json);
QList<RemoteFile> decodeRemoteFileList(const Value &json);
// A name holding "%" decoded as one URI component (UTF-8, "+" kept); any fault keeps it as sent.
QString decodeRemoteFileName(const QString &name);

} // namespace vevuvi
