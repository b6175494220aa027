#pragma once

#include "core/shared/broadcast.h"

#include <QAbstractButton>

#include <memory>

#include <QCoroTask>

namespace vevuvi {

class AppText;
class AppUpdateController;

// The settings row that checks for a newer build: "بررسی نسخه جدید", and while the
// controller checks "در حال بررسی نسخه…" (the row is disabled then). Its subtitle names the
// installed version and any newer one.
class AppUpdateSettingsTile final : public QAbstractButton {
    Q_OBJECT

public:
    // `wide`: the roomier spacing and 40-point icon box of the settings' navigation column.
    AppUpdateSettingsTile(std::shared_ptr<AppUpdateController> controller, bool wide, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    std::shared_ptr<AppUpdateController> _controller;
    Subscription _subscription;
    AppText *_title;
    AppText *_subtitle;
    QWidget *_box;
    QWidget *_icon;
    QWidget *_spinner;
    QWidget *_trailing;
};

// The row's action: checks, then tells the outcome (nothing for a required update: the gate
// takes over) or opens the details of an optional one. Nothing is told once `context` is gone.
QCoro::Task<void> checkForAppUpdateFromSettings(QWidget *context, std::shared_ptr<AppUpdateController> controller);

} // namespace vevuvi
