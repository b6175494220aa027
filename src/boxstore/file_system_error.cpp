/*
 * Builds the error's system text once at construction and assembles the full message on request.
 */
#include "boxstore/file_system_error.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

FileSystemError::FileSystemError(QString message, QString path, int osErrorCode)
    : core::Error(std::move(message)), _path(std::move(path)), _osErrorCode(osErrorCode)
{
    // Copied at once, since a later strerror call may overwrite its buffer.
    if (osErrorCode != 0)
        _osMessage = QString::fromLocal8Bit(std::strerror(osErrorCode));
}

QString FileSystemError::toString() const
{
    QString text = typeName() + u": "_s + message();
    if (!_path.isEmpty())
        text += u", path = '"_s + _path + u'\'';
    // Code 0 means no system error, so the whole bracket is left out.
    if (_osErrorCode != 0)
        text += u" (OS Error: "_s + _osMessage + u", errno = "_s + QString::number(_osErrorCode) + u')';
    return text;
}

} // namespace vevuvi::boxstore
