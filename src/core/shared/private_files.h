#pragma once

#include <QFileDevice>
#include <QString>

namespace vevuvi {

// Files that hold user data or secrets are readable by their owner only, whatever the umask.
inline constexpr QFileDevice::Permissions privateFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder and each missing parent with mode 0700 and sets the folder itself to 0700
// (a folder left open by an earlier run is closed again). False when it cannot be made.
bool makePrivateFolder(const QString &path);

} // namespace vevuvi
