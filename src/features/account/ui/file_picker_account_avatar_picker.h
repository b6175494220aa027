#pragma once

#include "features/account/domain/account_avatar_picker.h"

#include <QByteArrayView>

#include <memory>
#include <optional>

class QWidget;

namespace vevuvi {

class BiometricLockService;

// The system's file dialog for one picture file; a seam, so tests can answer it.
class AvatarFileDialog {
public:
    virtual ~AvatarFileDialog() = default;
    // The chosen file's path, or none when the dialog was closed without a choice.
    virtual std::optional<QString> chooseFile(const QString &filter) = 0;
};

// QFileDialog over the active window.
class QtAvatarFileDialog final : public AvatarFileDialog {
public:
    std::optional<QString> chooseFile(const QString &filter) override;
};

// Opens the file dialog as a trusted outside trip (so coming back does not lock the app) and
// turns the chosen file into a candidate. The type comes from the first bytes, never from the
// name; the size is checked before the file is read.
class FilePickerAccountAvatarPicker final : public AccountAvatarPicker {
public:
    static constexpr qint64 maxBytes = 10'485'760;
    static constexpr int maxFileNameLength = 160;
    static constexpr const char16_t *fileFilter = u"*.jpg *.jpeg *.png *.webp";

    // Without a dialog the system's is used.
    explicit FilePickerAccountAvatarPicker(std::shared_ptr<BiometricLockService> lock,
                                           std::shared_ptr<AvatarFileDialog> dialog = nullptr);

    QCoro::Task<std::optional<AccountAvatarCandidate>> pick() override;

    // "image/jpeg", "image/png", "image/webp" or none, from at most the first 12 bytes.
    static std::optional<QString> detectMimeType(QByteArrayView bytes);
    // The candidate of the file at `path`; throws ValidationException for a file that can't be used.
    static AccountAvatarCandidate candidateFromFile(const QString &path);

private:
    std::shared_ptr<BiometricLockService> _lock;
    std::shared_ptr<AvatarFileDialog> _dialog;
};

} // namespace vevuvi
