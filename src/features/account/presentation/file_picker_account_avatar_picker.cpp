/*
 * Lets the user choose a picture in a file dialog and turns it into an avatar candidate of bytes,
 * name and MIME type. pick() wraps the dialog in the lock service's begin and end calls, then
 * hands the path to candidateFromFile(), which checks name, size and leading bytes in that order.
 * A dismissed dialog gives an empty result, while a file that fails a check ends in a
 * ValidationException.
 */
#include "features/account/presentation/file_picker_account_avatar_picker.h"

#include "core/errors/app_exception.h"
#include "core/security/biometric_lock_service.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

[[noreturn]] void refuse(const QString &message, const QString &code)
{
    throw ValidationException(message, code);
}

[[noreturn]] void refuseUnreadable()
{
    refuse(
        u"خواندن تصویر انتخاب‌شده ممکن نشد. تصویر دیگری انتخاب کنید."_s,
        u"avatar_file_unreadable"_s);
}

[[noreturn]] void refuseTooLarge()
{
    refuse(u"حجم تصویر باید حداکثر ۱۰ مگابایت باشد."_s, u"avatar_file_too_large"_s);
}

} // namespace

std::optional<QString> QtAvatarFileDialog::chooseFile(const QString &filter)
{
    // Blocks in its own event loop until the user is done; dismissing it gives an empty path.
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), u"انتخاب تصویر پروفایل"_s,
                                                      QString(), u"تصویر (%1)"_s.arg(filter));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// A missing dialog is replaced by the Qt one, so pick() calls _dialog without a check. The lock
// may be null.
FilePickerAccountAvatarPicker::FilePickerAccountAvatarPicker(std::shared_ptr<BiometricLockService> lock,
                                                             std::shared_ptr<AvatarFileDialog> dialog)
    : _lock(std::move(lock)), _dialog(dialog ? std::move(dialog) : std::make_shared<QtAvatarFileDialog>())
{
}

// Goes by the leading bytes alone; the file's extension plays no part and the picture is not
// decoded.
std::optional<QString> FilePickerAccountAvatarPicker::detectMimeType(QByteArrayView bytes)
{
    if (bytes.size() >= 3 && bytes.first(3) == QByteArrayView("\xFF\xD8\xFF", 3))
        return u"image/jpeg"_s;
    if (bytes.size() >= 8 && bytes.first(8) == QByteArrayView("\x89PNG\r\n\x1A\n", 8))
        return u"image/png"_s;
    // Bytes 4 to 7 hold the RIFF length, which differs per file, so they are skipped.
    if (bytes.size() >= 12 && bytes.first(4) == QByteArrayView("RIFF") && bytes.sliced(8, 4) == QByteArrayView("WEBP"))
        return u"image/webp"_s;
    return std::nullopt;
}

AccountAvatarCandidate FilePickerAccountAvatarPicker::candidateFromFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName().trimmed();
    if (name.isEmpty() || name.size() > maxFileNameLength)
        refuse(u"نام فایل تصویر معتبر نیست یا بیش از حد طولانی است."_s, u"avatar_file_name_invalid"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuseUnreadable();
    // Checked before reading: a huge file never reaches memory.
    if (file.size() > maxBytes)
        refuseTooLarge();
    // One byte more than allowed tells a file that grew since.
    const QByteArray bytes = file.read(maxBytes + 1);
    // read() gives an empty array both for an empty file and for a failed read.
    if (bytes.isEmpty())
        refuseUnreadable();
    if (bytes.size() > maxBytes)
        refuseTooLarge();
    const std::optional<QString> mimeType = detectMimeType(bytes);
    if (!mimeType)
        refuse(u"فقط تصویر معتبر JPEG، PNG یا WebP قابل استفاده است."_s, u"avatar_file_type_invalid"_s);
    return AccountAvatarCandidate{bytes, name, *mimeType};
}

QCoro::Task<std::optional<AccountAvatarCandidate>> FilePickerAccountAvatarPicker::pick()
{
    if (_lock)
        _lock->beginTrustedExternalActivity();
    std::optional<QString> path;
    try {
        path = _dialog->chooseFile(QString::fromUtf16(fileFilter));
    } catch (...) {
        // The end call has to match the begin call on this path too; the dialog's exception then
        // goes on unchanged.
        if (_lock)
            _lock->endTrustedExternalActivity();
        throw;
    }
    // Ends before the file is read, so a refusal thrown by candidateFromFile() cannot leave the
    // activity open.
    if (_lock)
        _lock->endTrustedExternalActivity();
    if (!path || path->isEmpty())
        co_return std::nullopt;
    co_return candidateFromFile(*path);
}

} // namespace vevuvi
