#pragma once

#include "features/account/domain/account_avatar_picker.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;
class AvatarCropView;

// Frames the picked picture under a circle and gives back the square under it as a new
// candidate (JPEG for a JPEG source, else PNG). Leaves with the cropped candidate, or with
// nothing when closed or cancelled; while a crop runs it cannot be left.
class AccountAvatarCropPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int contentMaxWidth = 760;
    static constexpr int narrowWidth = 640;
    static constexpr double maxScale = 8.0;

    explicit AccountAvatarCropPage(AccountAvatarCandidate candidate, QWidget *parent = nullptr);
    ~AccountAvatarCropPage() override;

    bool isReady() const noexcept { return _ready; }
    bool isCropping() const noexcept { return _cropping; }
    // True when the picture did not decode.
    bool hasFailed() const noexcept { return _failed; }
    std::optional<QString> errorMessage() const { return _error; }
    AvatarCropView *cropView() const noexcept { return _view; }
    AppButton *confirmButton() const noexcept { return _confirm; }
    AppButton *cancelButton() const noexcept { return _cancel; }
    AppIconButton *closeButton() const noexcept { return _close; }

    // The confirm button's work: one crop at a time, only when the picture is ready.
    void crop();
    // Leaves with nothing, unless a crop is running.
    void cancel();

    // "Holiday photo.JPEG" with "image/jpeg" gives "Holiday photo-cropped.jpg".
    static QString croppedFileName(const QString &fileName, const QString &mimeType);

Q_SIGNALS:
    // The page is done: with the cropped candidate, or none.
    void left(std::optional<AccountAvatarCandidate> candidate);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onStatus(int status);
    void onCropped(std::optional<QByteArray> bytes);
    void finishCrop(const QByteArray &bytes);
    void showError(std::optional<QString> message);
    void leave(std::optional<AccountAvatarCandidate> candidate);
    void refresh();

    AccountAvatarCandidate _candidate;
    AvatarCropView *_view = nullptr;
    QWidget *_content = nullptr;
    QWidget *_dim = nullptr;
    QWidget *_failure = nullptr;
    QWidget *_hint = nullptr;
    QWidget *_errorBox = nullptr;
    AppText *_errorText = nullptr;
    AppButton *_confirm = nullptr;
    AppButton *_cancel = nullptr;
    AppIconButton *_close = nullptr;
    QHBoxLayout *_outer = nullptr;
    bool _ready = false;
    bool _cropping = false;
    bool _failed = false;
    bool _left = false;
    std::optional<QString> _error;
};

} // namespace vevuvi
