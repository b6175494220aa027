#pragma once

#include "core/design_system/buttons/app_button.h"

#include <QFont>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppBloc;
class AppProgressRing;
class AppText;

// The button of the lock page. Idle: a fingerprint icon and "open the app", running the
// action. Busy: disabled, with a small progress ring where the icon was and the checking text.
class UnlockButton final : public PrimaryButton {
    Q_OBJECT

public:
    static constexpr int ringSize = 18;

    UnlockButton(bool busy, std::function<void()> action, QWidget *parent = nullptr);
    bool isBusy() const noexcept { return _ring != nullptr; }
    AppProgressRing *ring() const noexcept { return _ring; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct BusyLayout {
        QRectF ring;
        QRectF text;
    };
    BusyLayout busyLayout() const;
    QFont busyFont() const;
    void placeRing();

    AppProgressRing *_ring = nullptr;
};

// Shown while the app lock holds: a lock icon, the title, the message when there is one and
// the unlock button, which asks the app status machine to unlock. While `isUnlocking` the
// button is busy and does nothing.
class LockedPage final : public QWidget {
    Q_OBJECT

public:
    LockedPage(bool isUnlocking, std::optional<QString> message, std::shared_ptr<AppBloc> bloc,
               QWidget *parent = nullptr);

    bool isUnlocking() const noexcept { return _button->isBusy(); }
    UnlockButton *unlockButton() const noexcept { return _button; }
    // The message shown, or null.
    AppText *messageText() const noexcept { return _message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::weak_ptr<AppBloc> _bloc;
    AppText *_message = nullptr;
    UnlockButton *_button;
};

} // namespace vevuvi
