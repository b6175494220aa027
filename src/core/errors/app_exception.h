#pragma once

#include "core/errors/core_error.h"
#include "core/errors/field_errors.h"
#include "core/shared/stack_trace.h"
#include "core/shared/value.h"

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

// What an exception may carry besides its message and code.
struct AppExceptionDetails {
    // The error that led to this one.
    std::exception_ptr cause;
    // A text of the cause for logs; taken from the cause when not given.
    std::optional<QString> causeText;
    // Where the problem arose; when not given, where the exception was made.
    std::optional<StackTrace> stackTrace;
    // Extra facts, keyed by text.
    ValueMap metadata;
};

// Base of the exceptions that data and domain layers throw. Screens never see them:
// ErrorMapper turns them into failures.
class AppException : public core::Error {
public:
    AppException(QString message, QString code, AppExceptionDetails details = {});

    // Lower snake case, machine-readable.
    const QString &code() const noexcept { return _code; }
    const std::exception_ptr &cause() const noexcept { return _cause; }
    const std::optional<QString> &causeText() const noexcept { return _causeText; }
    // The trace handed in at construction (a copied exception keeps its origin's), else
    // where this exception was made. core::Error::stackTrace() is always the latter.
    const StackTrace &stackTrace() const noexcept { return _stackTrace ? *_stackTrace : core::Error::stackTrace(); }
    const ValueMap &metadata() const noexcept { return _metadata; }

    // The details to hand to a copy of this exception of another kind.
    AppExceptionDetails details() const;

    QString typeName() const override { return QStringLiteral("AppException"); }
    // "<TypeName>(code: <code>, message: <message>)".
    QString toString() const override;

private:
    QString _code;
    std::exception_ptr _cause;
    std::optional<QString> _causeText;
    std::optional<StackTrace> _stackTrace;
    ValueMap _metadata;
};

// Input that breaks a rule; fieldErrors maps field names to messages.
class ValidationException : public AppException {
public:
    explicit ValidationException(QString message, QString code = QStringLiteral("validation_error"),
                                 FieldErrors fieldErrors = {}, AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details)), _fieldErrors(std::move(fieldErrors))
    {
    }

    const FieldErrors &fieldErrors() const noexcept { return _fieldErrors; }
    QString typeName() const override { return QStringLiteral("ValidationException"); }

private:
    FieldErrors _fieldErrors;
};

class NotFoundException : public AppException {
public:
    explicit NotFoundException(QString message, QString code = QStringLiteral("not_found"),
                               AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }
    QString typeName() const override { return QStringLiteral("NotFoundException"); }
};

class ConflictException : public AppException {
public:
    explicit ConflictException(QString message, QString code = QStringLiteral("conflict"),
                               AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }
    QString typeName() const override { return QStringLiteral("ConflictException"); }
};

// A stored record that is not a map or cannot be decoded.
class CacheException : public AppException {
public:
    explicit CacheException(QString message, QString code = QStringLiteral("cache_error"),
                            AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }
    QString typeName() const override { return QStringLiteral("CacheException"); }
};

class AppTimeoutException : public AppException {
public:
    explicit AppTimeoutException(QString message, QString code = QStringLiteral("timeout"),
                                 AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }
    QString typeName() const override { return QStringLiteral("AppTimeoutException"); }
};

class PermissionException : public AppException {
public:
    explicit PermissionException(QString message, QString code = QStringLiteral("permission_error"),
                                 AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }
    QString typeName() const override { return QStringLiteral("PermissionException"); }
};

class AuthenticationException : public AppException {
public:
    explicit AuthenticationException(QString message, QString code = QStringLiteral("authentication_error"),
                                     AppExceptionDetails details = {})
        : AppException(std::move(message), std::move(code), std::move(details))
    {
    }
    QString typeName() const override { return QStringLiteral("AuthenticationException"); }
};

} // namespace vevuvi
