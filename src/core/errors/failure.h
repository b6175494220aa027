/*
 * Defines the error value that the rest of the program passes around, and an exception that
 * carries it. One class holds the data and a kind; the subclasses are constructors that fix the
 * kind and decide which optional parts a caller may set. Because they add no fields or virtual
 * functions, a failure can be stored, copied and compared as a plain Failure. Equality, hash(),
 * qHash() and std::hash rest on the same three fields and have to change together.
 */
#pragma once

#include "core/errors/core_error.h"
#include "core/errors/field_errors.h"
#include "core/shared/enum_names.h"
#include "core/shared/stack_trace.h"
#include "core/shared/value.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace vevuvi {

// A new kind also needs a name in enumNameTable(), a case in Failure::typeName() and a subclass
// that sets it.
enum class FailureKind {
    unknown,
    network,
    timeout,
    conflict,
    notFound,
    permission,
    authentication,
    database,
    validation
};

// The parameter is unnamed because only its type matters: it selects this table among the
// overloads for other enums. The names stand in the same order as the enumerators, and the two
// lists must be kept in step.
constexpr auto enumNameTable(FailureKind)
{
    return enumNames(u"unknown", u"network", u"timeout", u"conflict", u"notFound", u"permission", u"authentication",
                     u"database", u"validation");
}

// A problem as screens hold it: a value, copied freely and compared.
//
// The kinds are the subclasses below. They add no data of their own, so a failure keeps
// its kind when held as a plain Failure. isRetryable means something for the network
// and database kinds only (false elsewhere), fieldErrors for the validation kind only.
//
// Equal when of the same kind with equal message and code; the hash combines the same.
class Failure {
public:
    FailureKind kind() const noexcept { return _kind; }
    const QString &message() const noexcept { return _message; }
    // A stable key rather than text for the user: ErrorMessageResolver picks the Persian sentence
    // by it.
    const QString &code() const noexcept { return _code; }
    // Empty when the failure was made without a trace; test it before use.
    const std::optional<StackTrace> &stackTrace() const noexcept { return _stackTrace; }
    const ValueMap &metadata() const noexcept { return _metadata; }
    bool isRetryable() const noexcept { return _isRetryable; }
    const FieldErrors &fieldErrors() const noexcept { return _fieldErrors; }

    // "NotFoundFailure" and so on.
    QString typeName() const;
    // "<TypeName>(code: <code>, message: <message>)".
    QString toString() const;

    std::size_t hash() const noexcept;

    // The stack trace, metadata, retry flag and field errors are left out. Two database failures
    // with the same message and code are equal even if only one is retryable, so a set keeps just
    // the first.
    friend bool operator==(const Failure &a, const Failure &b) noexcept
    {
        return a._kind == b._kind && a._message == b._message && a._code == b._code;
    }

protected:
    // Protected, so a failure can be made only through a subclass, which ties the kind to the
    // arguments that suit it. The defaults serve the kinds without a retry flag or field errors.
    Failure(FailureKind kind, QString message, QString code, std::optional<StackTrace> stackTrace, ValueMap metadata,
            bool isRetryable = false, FieldErrors fieldErrors = {});

private:
    // No field is const, so that a failure can be assigned as well as copied; there are no
    // setters, so its content otherwise stays as constructed.
    FailureKind _kind;
    QString _message;
    QString _code;
    std::optional<StackTrace> _stackTrace;
    ValueMap _metadata;
    bool _isRetryable;
    FieldErrors _fieldErrors;
};

// Found by QHash and QSet through the argument's namespace. The seed is mixed in afterwards, so
// with seed 0 the result equals hash().
inline std::size_t qHash(const Failure &failure, std::size_t seed = 0) noexcept
{
    return failure.hash() ^ seed;
}

// ErrorMapper uses this kind for whatever it cannot place and then names the thrown type in the
// metadata.
class UnknownFailure : public Failure {
public:
    UnknownFailure(QString message, QString code, std::optional<StackTrace> stackTrace = std::nullopt,
                   ValueMap metadata = {})
        : Failure(FailureKind::unknown, std::move(message), std::move(code), std::move(stackTrace), std::move(metadata))
    {
    }
};

// isRetryable has no default, so each caller has to decide whether trying again makes sense.
class NetworkFailure : public Failure {
public:
    NetworkFailure(QString message, QString code, bool isRetryable, std::optional<StackTrace> stackTrace = std::nullopt,
                   ValueMap metadata = {})
        : Failure(FailureKind::network, std::move(message), std::move(code), std::move(stackTrace), std::move(metadata),
                  isRetryable)
    {
    }
};

// Takes no retry flag, so isRetryable() is false here; code that offers a retry after a timeout
// has to look at the kind.
class TimeoutFailure : public Failure {
public:
    TimeoutFailure(QString message, QString code, std::optional<StackTrace> stackTrace = std::nullopt,
                   ValueMap metadata = {})
        : Failure(FailureKind::timeout, std::move(message), std::move(code), std::move(stackTrace), std::move(metadata))
    {
    }
};

// ErrorMapper also uses this kind for a StateError, with the code "invalid_state".
class ConflictFailure : public Failure {
public:
    ConflictFailure(QString message, QString code, std::optional<StackTrace> stackTrace = std::nullopt,
                    ValueMap metadata = {})
        : Failure(FailureKind::conflict, std::move(message), std::move(code), std::move(stackTrace),
                  std::move(metadata))
    {
    }
};

class NotFoundFailure : public Failure {
public:
    NotFoundFailure(QString message, QString code, std::optional<StackTrace> stackTrace = std::nullopt,
                    ValueMap metadata = {})
        : Failure(FailureKind::notFound, std::move(message), std::move(code), std::move(stackTrace),
                  std::move(metadata))
    {
    }
};

class PermissionFailure : public Failure {
public:
    PermissionFailure(QString message, QString code, std::optional<StackTrace> stackTrace = std::nullopt,
                      ValueMap metadata = {})
        : Failure(FailureKind::permission, std::move(message), std::move(code), std::move(stackTrace),
                  std::move(metadata))
    {
    }
};

class AuthenticationFailure : public Failure {
public:
    AuthenticationFailure(QString message, QString code, std::optional<StackTrace> stackTrace = std::nullopt,
                          ValueMap metadata = {})
        : Failure(FailureKind::authentication, std::move(message), std::move(code), std::move(stackTrace),
                  std::move(metadata))
    {
    }
};

// Like NetworkFailure, it demands the retry flag. Cache errors arrive as this kind too.
class DatabaseFailure : public Failure {
public:
    DatabaseFailure(QString message, QString code, bool isRetryable,
                    std::optional<StackTrace> stackTrace = std::nullopt, ValueMap metadata = {})
        : Failure(FailureKind::database, std::move(message), std::move(code), std::move(stackTrace),
                  std::move(metadata), isRetryable)
    {
    }
};

// The field errors come before the stack trace, unlike in the other kinds, so a caller with only a
// trace passes {} first. The retry flag is fixed to false because the base constructor takes it
// ahead of the field errors.
class ValidationFailure : public Failure {
public:
    ValidationFailure(QString message, QString code, FieldErrors fieldErrors = {},
                      std::optional<StackTrace> stackTrace = std::nullopt, ValueMap metadata = {})
        : Failure(FailureKind::validation, std::move(message), std::move(code), std::move(stackTrace),
                  std::move(metadata), false, std::move(fieldErrors))
    {
    }
};

// A failure thrown as an exception. ErrorMapper hands the carried failure back unchanged
// (as it does for a Failure thrown by value).
class FailureException : public core::Error {
public:
    // The base's message is set from the failure's, so message() agrees on both. stackTrace() of
    // the exception tells where it was made and may differ from the trace inside the failure.
    explicit FailureException(Failure failure);

    // The reference points into the exception; copy the failure if it has to outlive the catch
    // block.
    const Failure &failure() const noexcept { return _failure; }
    QString typeName() const override { return QStringLiteral("FailureException"); }
    // Gives the carried failure's text, so what() and logs show its kind and code instead of
    // "FailureException".
    QString toString() const override { return _failure.toString(); }

private:
    Failure _failure;
};

} // namespace vevuvi

// Lets a Failure be a key in the standard unordered containers, which do not look for qHash().
template <>
struct std::hash<vevuvi::Failure> {
    std::size_t operator()(const vevuvi::Failure &failure) const noexcept { return failure.hash(); }
};
