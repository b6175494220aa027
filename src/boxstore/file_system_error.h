#pragma once

#include "core/errors/core_error.h"

#include <QString>

namespace vevuvi::boxstore {

// A failed file operation of the box store: what was attempted, on which path, and the
// operating system's error code and text (0 and empty when the failure is not the system's).
class FileSystemError : public core::Error {
public:
    FileSystemError(QString message, QString path, int osErrorCode);

    const QString &path() const noexcept { return _path; }
    int osErrorCode() const noexcept { return _osErrorCode; }
    const QString &osMessage() const noexcept { return _osMessage; }

    QString typeName() const override { return QStringLiteral("FileSystemError"); }
    // "FileSystemError: <message>, path = '<path>' (OS Error: <os message>, errno = <code>)"
    QString toString() const override;

private:
    QString _path;
    int _osErrorCode;
    QString _osMessage;
};

} // namespace vevuvi::boxstore
