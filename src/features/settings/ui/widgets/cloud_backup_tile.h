#pragma once

#include "features/cloud_backup/domain/cloud_backup.h"

#include <QWidget>

#include <functional>

namespace vevuvi {

class AppDeferredBusyIndicator;
class AppIconButton;
class AppText;

// One server snapshot on the backup page: its time, "N رکورد • M فایل • K کیلوبایت" and a menu
// with "بازیابی" and "حذف"; while its own action runs a delayed indicator stands there instead.
class CloudBackupTile final : public QWidget {
    Q_OBJECT

public:
    enum class Choice { restore, remove };

    CloudBackupTile(CloudBackup backup, std::function<void(CloudBackupTile *, Choice)> onChoice,
                    QWidget *parent = nullptr);

    // The row's subtitle, ASCII digits: 1536 bytes give "1.5".
    static QString subtitleFor(const CloudBackup &backup);
    // Bytes as kilobytes with one decimal place, as a person reads it: 1536 → "۱٫۵".
    static QString kilobytesText(qint64 bytes);

    const CloudBackup &backup() const noexcept { return _backup; }
    void setBackup(CloudBackup backup);
    // Whether some action runs, and whether it is this row's.
    void setActionState(bool actionInProgress, bool active);

    QString titleText() const;
    QString subtitleText() const;
    AppIconButton *menuButton() const noexcept { return _menu; }
    AppDeferredBusyIndicator *busyIndicator() const noexcept { return _busy; }
    // What the menu's entries do.
    void choose(Choice choice);

private:
    void openMenu();

    CloudBackup _backup;
    std::function<void(CloudBackupTile *, Choice)> _onChoice;
    AppText *_title;
    AppText *_subtitle;
    AppIconButton *_menu;
    AppDeferredBusyIndicator *_busy;
};

} // namespace vevuvi
