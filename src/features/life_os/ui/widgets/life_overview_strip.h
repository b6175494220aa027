#pragma once

#include "core/design_system/cards/app_card.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vevuvi {

class AppButton;
class AppText;

// The counts above the hub's domains: "{total} بخش فعال", a chip per domain that has modules
// (health, growth, personal) and the button to the feature management page.
class LifeOverviewStrip : public AppCard {
    Q_OBJECT

public:
    struct Counts {
        int health = 0;
        int growth = 0;
        int personal = 0;
    };

    LifeOverviewStrip(Counts counts, bool desktop, std::function<void()> onManage, QWidget *parent = nullptr);

    // Shows other counts, or the insets and spacing of the other layout class; the strip stays.
    void setCounts(Counts counts, bool desktop);

    AppText *totalText() const noexcept { return _total; }
    // Each chip's label, a space and its count, in order.
    const QStringList &chipTexts() const noexcept { return _chips; }
    AppButton *manageButton() const noexcept { return _manage; }

private:
    Counts _counts;
    bool _desktop = false;
    bool _built = false;
    std::function<void()> _onManage;
    AppText *_total = nullptr;
    QStringList _chips;
    AppButton *_manage = nullptr;
};

} // namespace vevuvi
