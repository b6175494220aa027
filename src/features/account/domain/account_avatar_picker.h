#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// A picture chosen by the user and not yet sent.
struct AccountAvatarCandidate {
    // The encoded picture.
    QByteArray bytes;
    // 1 to 160 characters.
    QString fileName;
    // "image/jpeg", "image/png" or "image/webp", found from the bytes.
    QString mimeType;
};

// Lets the user choose a picture file.
class AccountAvatarPicker {
public:
    virtual ~AccountAvatarPicker() = default;
    // None when the user cancelled; throws ValidationException for a file that can't be used.
    virtual QCoro::Task<std::optional<AccountAvatarCandidate>> pick() = 0;
};

// Tells whether bytes decode to a picture. Only pictures that decode are shown.
class AccountAvatarPictureCheck {
public:
    virtual ~AccountAvatarPictureCheck() = default;
    virtual bool decodes(const QByteArray &bytes) const = 0;
};

} // namespace vevuvi
