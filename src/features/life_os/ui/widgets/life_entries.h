#pragma once

#include "core/design_system/motion/app_tactile_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppButton;
class AppText;

// A thin line in the outline-variant colour between the parts of a hub panel.
class LifeDivider : public QWidget {
    Q_OBJECT

public:
    explicit LifeDivider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One tappable line of the hub: the icon in a rounded square of `tileSide`, the title, the
// subtitle on one line cut with an ellipsis (none without one) and a disclosure chevron. It is
// announced as a button labelled with the title.
class LifeEntryRow : public AppTactileSurface {
    Q_OBJECT

public:
    LifeEntryRow(const QString &icon, int tileSide, const QString &title, std::optional<QString> subtitle,
                 std::function<void()> onTap, QWidget *parent = nullptr);

    AppText *titleText() const noexcept { return _title; }
    AppText *subtitleText() const noexcept { return _subtitle; }

private:
    AppText *_title;
    AppText *_subtitle = nullptr;
};

// The way to the partner space at the top of the hub: "همراه".
LifeEntryRow *makePartnerOverviewEntry(std::function<void()> onPartner, QWidget *parent = nullptr);
// The way to the wellness overview under the health panel's header: "نمای کلی سلامت".
LifeEntryRow *makeWellnessOverviewEntry(std::function<void()> onWellness, QWidget *parent = nullptr);

// What stands in place of the domains while no feature has an entry on the hub: the icon, the
// title and the text, centred, and the button to the feature management page.
class EmptyLifeState : public QWidget {
    Q_OBJECT

public:
    explicit EmptyLifeState(std::function<void()> onManage, QWidget *parent = nullptr);

    AppText *titleText() const noexcept { return _title; }
    AppText *messageText() const noexcept { return _message; }
    AppButton *manageButton() const noexcept { return _manage; }

private:
    AppText *_title;
    AppText *_message;
    AppButton *_manage;
};

} // namespace vevuvi
