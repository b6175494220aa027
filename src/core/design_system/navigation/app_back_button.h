#pragma once

#include "core/design_system/buttons/app_icon_button.h"

namespace vevuvi {

// The standard back button: the directional back arrow (pointing right under right-to-left).
// A tap runs the given action; without one it closes the surface it sits on, or else asks the
// nearest navigator to go back when it can, and does nothing on a navigator's first page.
class AppBackButton : public AppIconButton {
    Q_OBJECT

public:
    explicit AppBackButton(std::function<void()> onTap = {}, const QString &tooltip = QStringLiteral("بازگشت"),
                           QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void goBack();
    void refreshIcon();

    std::function<void()> _action;
};

} // namespace vevuvi
