#pragma once

#include "features/app_updates/domain/app_update_info.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace vevuvi {

class AppUpdateInstaller;

// The answer's title, or the standard one.
QString appUpdateTitle(const AppUpdateInfo &info);

// The sheet's content: the version, every release note after a dot and the stretched download
// control.
class AppUpdateSheet final : public QWidget {
    Q_OBJECT

public:
    AppUpdateSheet(const AppUpdateInfo &info, std::shared_ptr<AppUpdateInstaller> installer, QWidget *parent = nullptr);

    QString versionText() const;
    QStringList notes() const;
};

// Opens the details sheet of an answer; completes when it closes.
QCoro::Task<void> showAppUpdateDetails(QWidget *context, AppUpdateInfo info,
                                       std::shared_ptr<AppUpdateInstaller> installer);

} // namespace vevuvi
