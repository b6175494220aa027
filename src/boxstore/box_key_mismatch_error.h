#pragma once

#include "boxstore/vorrel_error.h"

namespace vevuvi::boxstore {

// A box file whose frames are whole but none of them matches the cipher the box was opened
// with: written under another key, or an encrypted box opened plain, or the reverse. The
// file is left as it is.
class BoxKeyMismatchError : public VorrelError {
public:
    enum class Reason {
        wrongKey,         // opened encrypted; the frames belong to another key
        encryptedAsPlain, // opened plain; the frames are not plain
        plainAsEncrypted, // opened encrypted; the frames are plain
    };

    BoxKeyMismatchError(QString message, QString path, Reason reason)
        : VorrelError(std::move(message)), _path(std::move(path)), _reason(reason)
    {
    }

    const QString &path() const noexcept { return _path; }
    Reason reason() const noexcept { return _reason; }

private:
    QString _path;
    Reason _reason;
};

} // namespace vevuvi::boxstore
