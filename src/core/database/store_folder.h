#pragma once

#include <QDateTime>
#include <QString>

namespace vevuvi {

// Whether the folder holds a box file of an encrypted box (of any scope) with data in it. A
// folder that exists but cannot be listed fails with AppDatabaseException (permissionDenied):
// it may hold such files.
bool storeFolderHoldsEncryptedBoxes(const QString &folder);

// Moves the store folder aside, next to itself, as "<name>.unreadable-<UTC time>" (with a
// counter when that name is taken), so that the next start makes an empty store; nothing is
// deleted. Returns the new path, or an empty text when there was no folder. Throws
// FileSystemError when the folder cannot be moved. The boxes must be closed.
QString moveStoreFolderAside(const QString &folder, const QDateTime &now);

} // namespace vevuvi
