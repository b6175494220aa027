#pragma once

#include "core/errors/app_exception.h"
#include "core/errors/field_errors.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

// Why a server call failed.
enum class NetworkFailureKind {
    unknown,
    noConnection,
    timeout,
    cancelled,
    rateLimited,
    server,
    malformedResponse,
    unauthorized,
    forbidden,
    notFound,
    conflict,
    validation,
};

constexpr auto enumNameTable(NetworkFailureKind)
{
    return enumNames(u"unknown", u"noConnection", u"timeout", u"cancelled", u"rateLimited", u"server",
                     u"malformedResponse", u"unauthorized", u"forbidden", u"notFound", u"conflict", u"validation");
}

// A failed server call: its kind, the HTTP status when there was one, and whether trying
// again may help.
class NetworkException : public AppException {
public:
    NetworkException(QString message, QString code, NetworkFailureKind kind,
                     std::optional<int> statusCode = std::nullopt, bool isRetryable = false,
                     AppExceptionDetails details = {});

    NetworkFailureKind kind() const noexcept { return _kind; }
    const std::optional<int> &statusCode() const noexcept { return _statusCode; }
    bool isRetryable() const noexcept { return _isRetryable; }

    QString typeName() const override { return QStringLiteral("NetworkException"); }

private:
    NetworkFailureKind _kind;
    std::optional<int> _statusCode;
    bool _isRetryable;
};

// For the kinds validation, unauthorized, forbidden, notFound, conflict and timeout: a new
// ValidationException, AuthenticationException, PermissionException, NotFoundException,
// ConflictException or AppTimeoutException with the message, code, stack trace and metadata
// of the network exception, which becomes its cause. A ValidationException takes its
// fieldErrors from the map under "fieldErrors" in the metadata (keys and values as text; none
// when that entry is not a map).
//
// Any other error, including a network exception of another kind, is returned as the very
// same exception_ptr. Never throws.
std::exception_ptr appExceptionOf(const std::exception_ptr &error) noexcept;

// The same for an exception at hand; one of the other kinds comes back as a copy.
std::exception_ptr appExceptionOf(const NetworkException &exception) noexcept;

// The map under "fieldErrors" with keys and values as text; empty when that is not a map.
FieldErrors fieldErrorsFromMetadata(const ValueMap &details);

} // namespace vevuvi
