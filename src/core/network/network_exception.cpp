/*
 * Passes message, code and details to the AppException base and keeps the kind, status and retry
 * flag in the object itself.
 */
#include "core/network/network_exception.h"

namespace vevuvi {

NetworkException::NetworkException(QString message, QString code, NetworkFailureKind kind,
                                   std::optional<int> statusCode, bool isRetryable, AppExceptionDetails details)
    : AppException(std::move(message), std::move(code), std::move(details)),
      _kind(kind),
      _statusCode(statusCode),
      _isRetryable(isRetryable)
{
}

} // namespace vevuvi
