/*
 * Parses and orders payload format versions and decides which ones can be read.
 */
#include "core/backup/backup_version.h"

#include "core/errors/core_error.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

const BackupVersion BackupVersion::current{1, 0, 0};
const BackupVersion BackupVersion::minimumSupported{1, 0, 0};

BackupVersion BackupVersion::parse(const QString &text)
{
    static const QRegularExpression pattern(u"^(\\d+)\\.(\\d+)\\.(\\d+)$"_s);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    // Quotes the text as given, before trimming.
    const auto invalid = [&text] { return FormatError(u"Invalid backup version: \""_s + text + u"\"."_s); };
    if (!match.hasMatch())
        throw invalid();
    BackupVersion version;
    qint64 *parts[] = {&version.major, &version.minor, &version.patch};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // \d also takes digits of other scripts; only ASCII ones make a number here.
        *parts[i] = match.captured(i + 1).toLongLong(&ok, 10);
        // Also reached when a group exceeds the qint64 range, such as 9223372036854775808.
        if (!ok)
            throw invalid();
    }
    return version;
}

QString BackupVersion::toString() const
{
    return QString::number(major) + u'.' + QString::number(minor) + u'.' + QString::number(patch);
}

BackupCompatibility BackupVersion::compatibilityWith() const
{
    // Compares major, then minor, then patch, so 0.9.9 is below 1.0.0.
    if (*this < minimumSupported)
        return BackupCompatibility::olderThanMinimumSupported;
    // Newer minor and patch numbers are accepted: 1.4.0 is compatible with 1.0.0, but 2.0.0 is
    // not.
    if (major <= current.major)
        return BackupCompatibility::compatible;
    return BackupCompatibility::newerMajorVersion;
}

} // namespace vevuvi
