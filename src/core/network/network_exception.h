/*
 * Describes a failed server call as an exception that callers can sort by kind instead of by text.
 * The kind, the optional status and the retry flag are fixed at construction and can only be read
 * afterwards. The flag is not worked out from the kind: whoever throws must set it, and it is
 * false by default.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "core/shared/enum_names.h"

#include <QString>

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

// The names stand in the same order as the enumerators, so a new kind needs its name at the
// matching place.
constexpr auto enumNameTable(NetworkFailureKind)
{
    return enumNames(u"unknown", u"noConnection", u"timeout", u"cancelled", u"rateLimited", u"server",
                     u"malformedResponse", u"unauthorized", u"forbidden", u"notFound", u"conflict",
                     u"validation");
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

} // namespace vevuvi
