#pragma once

#include "core/design_system/buttons/app_button.h"

#include <optional>

namespace vevuvi {

class AppProgressRing;
class AppText;

// An action button whose busy state keeps a label: while busy, an 18 ring stands in place of
// the icon beside the idle label or the busy label given, over the same frame. Busy alone
// does not disable the button: its owner takes the action away as it does for any button.
class AppBusyButton : public AppButton {
    Q_OBJECT

public:
    static constexpr int ringSize = 18;

    AppBusyButton(AppButtonVariant variant, const QString &label, std::function<void()> action = {},
                  QWidget *parent = nullptr);

    // `busyLabel` is shown (and is the button's label) while busy; none keeps the idle label.
    void setBusy(bool busy, std::optional<QString> busyLabel = std::nullopt);
    bool isBusy() const noexcept { return _busy; }
    // The ring and the label drawn while busy; hidden otherwise.
    QWidget *busyFace() const noexcept { return _face; }
    AppProgressRing *busyRing() const noexcept { return _ring; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    bool _busy = false;
    QString _idleLabel;
    QWidget *_face;
    AppProgressRing *_ring;
    AppText *_text;
};

} // namespace vevuvi
