/*
 * Supplies the Persian source names and the version text shown to the user, with a fixed wording
 * where the data has none.
 */
#include "features/app_updates/domain/app_update_info.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QString AppUpdateDownloadSource::label() const
{
    if (type == u"direct")
        return u"دانلود مستقیم"_s;
    if (type == u"cafebazaar")
        return u"کافه‌بازار"_s;
    if (type == u"myket")
        return u"مایکت"_s;
    return u"دریافت نسخه جدید"_s;
}

std::optional<QString> AppUpdateInfo::versionLabel() const
{
    // Version "2.1" with build 57 gives "2.1"; build 57 alone gives "57".
    if (latestVersion)
        return latestVersion;
    if (latestBuild)
        return QString::number(*latestBuild);
    return std::nullopt;
}

QString AppUpdateInfo::versionLabelOrNew() const
{
    return versionLabel().value_or(u"جدید"_s);
}

} // namespace vevuvi
