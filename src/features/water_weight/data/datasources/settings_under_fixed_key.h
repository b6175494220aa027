#pragma once

#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

class AppDatabase;

// A settings map kept under a fixed key with a mirror under its older key. The fixed key wins
// and the mirror is brought in line with it (not flushed); with only the older key holding a
// value, that value moves to the fixed key, flushed. A value that is no map gives nothing.
// Store failures reach the caller.
std::optional<ValueMap> readSettingsUnderFixedKey(AppDatabase &database, const QString &box, const QString &key,
                                                  const QString &olderKey);
// Writes the map under both keys, each flushed.
void writeSettingsUnderFixedKey(AppDatabase &database, const QString &box, const QString &key, const QString &olderKey,
                                const ValueMap &map);

} // namespace vevuvi
