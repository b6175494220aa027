#pragma once

#include "features/app_updates/domain/app_update_info.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppUpdateInstaller;

// What one download button offers: the answer's "direct" source (the last one of the sorted
// list when there are several) or none.
struct DownloadButtonSpec {
    QString type;
    QString label;
    QString shortLabel;
    QString icon;
    std::optional<AppUpdateDownloadSource> source;
};

// The download control under an update answer: one button that opens the direct source's page
// in the browser. Stretched, it fills the width; compact, it shows the short label.
class AppUpdateDownloadButtons final : public QWidget {
    Q_OBJECT

public:
    static const QString openedMessage;
    static const QString failedMessage;

    AppUpdateDownloadButtons(AppUpdateInfo info, std::shared_ptr<AppUpdateInstaller> installer, bool stretched,
                             bool compact, QWidget *parent = nullptr);

    static QList<DownloadButtonSpec> buttonSpecs(const AppUpdateInfo &info);
    QList<AppButton *> buttons() const { return _buttons; }

private:
    void launch(const DownloadButtonSpec &spec);

    std::shared_ptr<AppUpdateInstaller> _installer;
    QList<AppButton *> _buttons;
};

} // namespace vevuvi
