/*
 * Holds the parts of Failure that depend on its kind and compared fields. The type name is derived
 * from the stored kind, and toString() builds on it. FailureException wraps such a value so that
 * it can travel as a core::Error.
 */
#include "core/errors/failure.h"

#include <QHashFunctions>

using namespace Qt::StringLiterals;

namespace vevuvi {

Failure::Failure(FailureKind kind, QString message, QString code, std::optional<StackTrace> stackTrace,
                 ValueMap metadata, bool isRetryable, FieldErrors fieldErrors)
    : _kind(kind),
      _message(std::move(message)),
      _code(std::move(code)),
      _stackTrace(std::move(stackTrace)),
      _metadata(std::move(metadata)),
      _isRetryable(isRetryable),
      _fieldErrors(std::move(fieldErrors))
{
}

// Works from the kind and not from a virtual function, so a NetworkFailure copied into a plain
// Failure still reports "NetworkFailure".
QString Failure::typeName() const
{
    switch (_kind) {
    case FailureKind::unknown:
        return u"UnknownFailure"_s;
    case FailureKind::network:
        return u"NetworkFailure"_s;
    case FailureKind::timeout:
        return u"TimeoutFailure"_s;
    case FailureKind::conflict:
        return u"ConflictFailure"_s;
    case FailureKind::notFound:
        return u"NotFoundFailure"_s;
    case FailureKind::permission:
        return u"PermissionFailure"_s;
    case FailureKind::authentication:
        return u"AuthenticationFailure"_s;
    case FailureKind::database:
        return u"DatabaseFailure"_s;
    case FailureKind::validation:
        return u"ValidationFailure"_s;
    }
    // Reached only if _kind holds a value that is none of the enumerators.
    return u"Failure"_s;
}

QString Failure::toString() const
{
    return typeName() + u"(code: "_s + _code + u", message: "_s + _message + u')';
}

std::size_t Failure::hash() const noexcept
{
    // Must use no field that operator== leaves out, or equal failures could get different hashes
    // and be missed in hash containers.
    return qHashMulti(0, static_cast<int>(_kind), _message, _code);
}

// The base is initialised before the member, so the message is read while the parameter is still
// whole; only then is it moved into _failure.
FailureException::FailureException(Failure failure) : core::Error(failure.message()), _failure(std::move(failure)) {}

} // namespace vevuvi
