/*
 * Translates failed server calls into the application's shared exception types. Both
 * appExceptionOf overloads pass through mapped(), which either builds the new exception with the
 * network one attached as its cause or answers nullopt, in which case the network exception is
 * handed back. Validation failures also go through fieldErrorsFromMetadata() to recover the
 * messages per field.
 */
#include "core/errors/network_exception.h"

#include "core/errors/exception_info.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

NetworkException::NetworkException(QString message, QString code, NetworkFailureKind kind,
                                   std::optional<int> statusCode, bool isRetryable, AppExceptionDetails details)
    : AppException(std::move(message), std::move(code), std::move(details)),
      _kind(kind),
      _statusCode(statusCode),
      _isRetryable(isRetryable)
{
}

FieldErrors fieldErrorsFromMetadata(const ValueMap &details)
{
    FieldErrors errors;
    const Value *entry = details.find(Value(u"fieldErrors"_s));
    if (entry == nullptr || !entry->isMap())
        return errors;
    // Keys that turn into the same text share one entry, and the later message wins.
    for (const ValueMap::Entry &item : entry->toMap())
        errors.insert(errorValueText(item.key), errorValueText(item.value));
    return errors;
}

namespace {

// The shared-family exception for a mapped kind, or nullopt for a kind that stays a
// network failure.
std::optional<std::exception_ptr> mapped(const NetworkException &e, std::exception_ptr cause)
{
    // Starts from a copy of the network exception's own details, so what they hold carries over;
    // only causeText and cause are replaced.
    AppExceptionDetails details = e.details();
    details.causeText = e.toString();
    details.cause = std::move(cause);
    switch (e.kind()) {
    case NetworkFailureKind::validation: {
        FieldErrors fieldErrors = fieldErrorsFromMetadata(e.metadata());
        return std::make_exception_ptr(
            ValidationException(e.message(), e.code(), std::move(fieldErrors), std::move(details)));
    }
    case NetworkFailureKind::unauthorized:
        return std::make_exception_ptr(AuthenticationException(e.message(), e.code(), std::move(details)));
    case NetworkFailureKind::forbidden:
        return std::make_exception_ptr(PermissionException(e.message(), e.code(), std::move(details)));
    case NetworkFailureKind::notFound:
        return std::make_exception_ptr(NotFoundException(e.message(), e.code(), std::move(details)));
    case NetworkFailureKind::conflict:
        return std::make_exception_ptr(ConflictException(e.message(), e.code(), std::move(details)));
    case NetworkFailureKind::timeout:
        return std::make_exception_ptr(AppTimeoutException(e.message(), e.code(), std::move(details)));
    // Without a default label, a compiler that checks enum switches can point out a newly added
    // kind that is not handled here.
    case NetworkFailureKind::unknown:
    case NetworkFailureKind::noConnection:
    case NetworkFailureKind::cancelled:
    case NetworkFailureKind::rateLimited:
    case NetworkFailureKind::server:
    case NetworkFailureKind::malformedResponse:
        break;
    }
    return std::nullopt;
}

} // namespace

std::exception_ptr appExceptionOf(const std::exception_ptr &error) noexcept
{
    // std::rethrow_exception needs a non-null pointer, so null goes straight back.
    if (!error)
        return error;
    // The inner catch (...) does not cover an exception thrown inside its sibling handler. The
    // outer try does, so a failure in mapped() still ends with the original error being returned.
    try {
        try {
            std::rethrow_exception(error);
        } catch (const NetworkException &e) {
            if (std::optional<std::exception_ptr> result = mapped(e, error))
                return *result;
        } catch (...) {
        }
    } catch (...) {
    }
    return error;
}

std::exception_ptr appExceptionOf(const NetworkException &exception) noexcept
{
    try {
        const std::exception_ptr self = std::make_exception_ptr(exception);
        if (std::optional<std::exception_ptr> result = mapped(exception, self))
            return *result;
        return self;
    } catch (...) {
        // Reached when copying or mapping throws; the caller then gets that newer exception, since
        // nothing may leave a noexcept function.
        return std::current_exception();
    }
}

} // namespace vevuvi
