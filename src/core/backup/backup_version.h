#pragma once

#include "core/shared/enum_names.h"

#include <QString>

#include <compare>

namespace vevuvi {

enum class BackupCompatibility { compatible, olderThanMinimumSupported, newerMajorVersion };

constexpr auto enumNameTable(BackupCompatibility)
{
    return enumNames(u"compatible", u"olderThanMinimumSupported", u"newerMajorVersion");
}

// The version of the backup payload format: "major.minor.patch".
struct BackupVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;

    static const BackupVersion current;
    static const BackupVersion minimumSupported;

    // The trimmed text must be three groups of decimal digits joined by "." (FormatError
    // 'Invalid backup version: "<text>".' otherwise).
    static BackupVersion parse(const QString &text);

    QString toString() const;
    BackupCompatibility compatibilityWith() const;

    auto operator<=>(const BackupVersion &other) const = default;
};

} // namespace vevuvi
