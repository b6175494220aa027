#pragma once

#include <QString>
#include <QStringList>

namespace vevuvi {

// The adaptive shell over a stand-in page and the command palette over the shell, at the
// gallery's widths in both themes. Adds each written path to `written`; returns how many
// pictures could not be written.
int renderShellScenes(const QString &folder, QStringList &written);

} // namespace vevuvi
