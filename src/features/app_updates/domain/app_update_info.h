#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

enum class AppUpdateStatus { upToDate, optionalUpdate, requiredUpdate };

// The names on the wire.
constexpr auto enumNameTable(AppUpdateStatus)
{
    return enumNames(u"up_to_date", u"optional_update", u"required_update");
}

// Where a newer build can be had: "direct", "cafebazaar" or "myket", an https address with a
// host, and its place in the list (lower first). Only enabled sources are ever built.
struct AppUpdateDownloadSource {
    QString type;
    QString url;
    qint64 priority = 0;

    // The Persian name of the type.
    QString label() const;

    bool operator==(const AppUpdateDownloadSource &) const = default;
};

// The decoded answer of the update check.
struct AppUpdateInfo {
    AppUpdateStatus status = AppUpdateStatus::upToDate;
    std::optional<QString> latestVersion;
    std::optional<qint64> latestBuild;
    std::optional<QString> title;
    // Non-empty trimmed texts.
    QStringList releaseNotes;
    std::optional<QString> forceUpdateMessage;
    // In ascending priority.
    QList<AppUpdateDownloadSource> downloadSources;

    // latestVersion, else latestBuild in decimal, else none.
    std::optional<QString> versionLabel() const;
    // versionLabel, or "جدید" when the answer has none.
    QString versionLabelOrNew() const;

    bool operator==(const AppUpdateInfo &) const = default;
};

} // namespace vevuvi
