#pragma once

#include "core/shared/broadcast.h"

#include <QAbstractButton>

#include <memory>

namespace vevuvi {

class AppText;
class AppUpdateController;

// The settings row that checks for a newer build: "بررسی نسخه جدید", and while the
// controller checks "در حال بررسی نسخه…" (the row is disabled then).
class AppUpdateSettingsTile final : public QAbstractButton {
    Q_OBJECT

public:
    // `wide`: the roomier spacing and 40-point icon box of the settings' navigation column.
    AppUpdateSettingsTile(std::shared_ptr<AppUpdateController> controller, bool wide, QWidget *parent = nullptr);

    QString title() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    std::shared_ptr<AppUpdateController> _controller;
    Subscription _subscription;
    AppText *_title;
    QWidget *_box;
};

} // namespace vevuvi
