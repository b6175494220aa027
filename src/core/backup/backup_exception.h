#pragma once

#include "core/errors/app_exception.h"

namespace vevuvi {

// A failed backup operation. Text form: "BackupException(code: <code>, message: <message>)".
class BackupException : public AppException {
public:
    BackupException(QString message, QString code, AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }

    // Wraps another error as the cause, keeping its stack when it carries one.
    static BackupException wrapping(QString message, QString code, std::exception_ptr cause);

    QString typeName() const override { return QStringLiteral("BackupException"); }
};

} // namespace vevuvi
