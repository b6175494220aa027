#pragma once

#include <QString>
#include <QStringList>

namespace vevuvi::testing {

// The lines that start with `prefix`, in their order.
inline QStringList linesStartingWith(const QStringList &lines, const QString &prefix)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

} // namespace vevuvi::testing
