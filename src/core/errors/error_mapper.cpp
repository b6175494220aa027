/*
 * Maps a thrown value to a Failure in stages. mapAny() rethrows it to sort by broad type,
 * mapCoreError() handles the core::Error family, and within that mapExactType() gets the first try
 * before the wider dynamic_cast checks. What no stage claims becomes an unknown failure carrying
 * the thrown type's name. ErrorMapper::map() wraps the whole path, so an exception raised while
 * mapping also ends as a Failure.
 */
#include "core/errors/error_mapper.h"

#include "core/errors/app_database_exception.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_message_resolver.h"
#include "core/errors/exception_info.h"
#include "core/errors/network_exception.h"
#include "core/errors/persian_text.h"

#include <stdexcept>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Shared by unknownFailure() and the last resort in map(), so both show the same sentence.
const QString kUnknownMessage = u"مشکلی پیش آمد. دوباره تلاش کن."_s;

// The type name goes into the metadata under "errorType" and not into the message, which the user
// sees.
Failure unknownFailure(const std::optional<StackTrace> &stackTrace, const QString &errorType)
{
    return UnknownFailure(kUnknownMessage, u"unknown_error"_s, stackTrace,
                          ValueMap{{Value(u"errorType"_s), Value(errorType)}});
}

Failure invalidArgument(const QString &message, const std::optional<StackTrace> &stackTrace)
{
    return ValidationFailure(persianOrFallback(message, u"یکی از مقادیر واردشده معتبر نیست."_s), u"invalid_argument"_s,
                             {}, stackTrace);
}

// The kind overrides the exception's own flag in two cases: rate limiting is retryable and a
// cancelled request is not, whatever isRetryable() says. Other kinds keep the flag.
bool networkFailureRetryable(const NetworkException &e)
{
    switch (e.kind()) {
    case NetworkFailureKind::rateLimited:
        return true;
    case NetworkFailureKind::cancelled:
        return false;
    default:
        return e.isRetryable();
    }
}

// Step 2: the exact types. nullopt when the error is none of them.
std::optional<Failure> mapExactType(const std::exception_ptr &error, const core::Error &e,
                                    const std::optional<StackTrace> &given)
{
    // typeid on a reference to a polymorphic object gives the type actually thrown, so a subclass
    // of a listed exception matches nothing here and falls through to the checks in
    // mapCoreError(). Each static_cast below relies on the exact match made just before it.
    const std::type_info &type = typeid(e);

    if (type == typeid(NetworkException)) {
        const auto &network = static_cast<const NetworkException &>(e);
        // appExceptionOf() may hand back a different exception, which is then mapped from the
        // start with the caller's stack trace. Getting the same pointer back means there was no
        // conversion; without that comparison the mapping would call itself endlessly.
        const std::exception_ptr converted = appExceptionOf(error);
        if (converted != error)
            return ErrorMapper::map(converted, given);
        return NetworkFailure(network.message(), network.code(), networkFailureRetryable(network), network.stackTrace(),
                              network.metadata());
    }

    if (type == typeid(AppTimeoutException)) {
        // The cast to the AppException base is enough, since only the members shared by these
        // exceptions are read. The code, stack trace and metadata pass through unchanged; the
        // message goes through persianOrFallback() with a sentence for this kind.
        const auto &x = static_cast<const AppException &>(e);
        return TimeoutFailure(persianOrFallback(x.message(), u"عملیات در زمان مورد انتظار کامل نشد."_s), x.code(),
                              x.stackTrace(), x.metadata());
    }
    if (type == typeid(ConflictException)) {
        const auto &x = static_cast<const AppException &>(e);
        return ConflictFailure(persianOrFallback(x.message(), u"وضعیت فعلی با این تغییر سازگار نیست."_s), x.code(),
                               x.stackTrace(), x.metadata());
    }
    if (type == typeid(NotFoundException)) {
        const auto &x = static_cast<const AppException &>(e);
        return NotFoundFailure(persianOrFallback(x.message(), u"مورد درخواستی پیدا نشد."_s), x.code(), x.stackTrace(),
                               x.metadata());
    }
    if (type == typeid(PermissionException)) {
        const auto &x = static_cast<const AppException &>(e);
        return PermissionFailure(persianOrFallback(x.message(), u"برای انجام این کار، دسترسی لازم را فعال کن."_s),
                                 x.code(), x.stackTrace(), x.metadata());
    }
    if (type == typeid(AuthenticationException)) {
        const auto &x = static_cast<const AppException &>(e);
        return AuthenticationFailure(persianOrFallback(x.message(), u"نشست کاربری معتبر نیست. دوباره وارد شو."_s),
                                     x.code(), x.stackTrace(), x.metadata());
    }
    if (type == typeid(CacheException)) {
        const auto &x = static_cast<const AppException &>(e);
        // A cache error becomes a database failure that is always retryable, and its message is
        // passed on as it is.
        return DatabaseFailure(x.message(), x.code(), true, x.stackTrace(), x.metadata());
    }
    if (type == typeid(ValidationException)) {
        const auto &x = static_cast<const ValidationException &>(e);
        // The message is kept as written, and the field errors travel along so that each can still
        // be matched to its field.
        return ValidationFailure(x.message(), x.code(), x.fieldErrors(), x.stackTrace(), x.metadata());
    }

    if (type == typeid(AppDatabaseException)) {
        const auto &x = static_cast<const AppDatabaseException &>(e);
        // The box name is added only when there is one, so a missing "boxName" key means that the
        // error named no box.
        ValueMap metadata{{Value(u"operation"_s), Value(x.operation())}};
        if (x.boxName())
            metadata.insert(Value(u"boxName"_s), Value(*x.boxName()));
        // Denied permission and an incompatible schema are the two causes marked as not retryable;
        // a new DatabaseFailureType counts as retryable unless it is added here.
        const bool retryable =
            x.type() != DatabaseFailureType::permissionDenied && x.type() != DatabaseFailureType::incompatibleSchema;
        // This code doubles as the lookup key in the resolver's table, as in
        // "database_insufficientStorage". Renaming an enumerator without changing the table would
        // lose the specific sentence.
        const QString code = u"database_"_s + enumName(x.type());
        // The store speaks English; the screen shows the store's Persian sentence for the cause.
        const QString message = ErrorMessageResolver::message(DatabaseFailure(x.message(), code, retryable), u"fa");
        return DatabaseFailure(message, code, retryable, x.stackTrace(), std::move(metadata));
    }

    if (type == typeid(TimeoutError)) {
        // Uses the error's own stack trace even when the caller gave one, and replaces the message
        // with a fixed sentence.
        return TimeoutFailure(u"عملیات در زمان مورد انتظار کامل نشد. دوباره تلاش کن."_s, u"timeout"_s, e.stackTrace());
    }

    return std::nullopt;
}

Failure mapCoreError(const std::exception_ptr &error, const core::Error &e, const std::optional<StackTrace> &given)
{
    // Must come before the family checks below, which would otherwise claim an exact type that
    // also belongs to one of the families.
    if (std::optional<Failure> failure = mapExactType(error, e, given))
        return *std::move(failure);

    // From here on the caller's stack trace wins, the reverse of the exact types, which keep their
    // own.
    const std::optional<StackTrace> stackTrace = given ? given : std::optional<StackTrace>(e.stackTrace());

    if (dynamic_cast<const FormatError *>(&e) != nullptr || dynamic_cast<const TypeError *>(&e) != nullptr) {
        return ValidationFailure(u"فرمت اطلاعات معتبر نیست. دوباره تلاش کن."_s, u"invalid_data_format"_s, {},
                                 stackTrace);
    }
    // dynamic_cast accepts subclasses, so RangeError and ArgumentValueError land here too. Only
    // message() is used, so the argument name that toString() adds is left out.
    if (dynamic_cast<const ArgumentError *>(&e) != nullptr)
        return invalidArgument(e.message(), stackTrace);
    if (dynamic_cast<const StateError *>(&e) != nullptr) {
        return ConflictFailure(
            persianOrFallback(e.message(),
                              u"وضعیت فعلی اجازه انجام این عملیات را نمی‌دهد."_s),
            u"invalid_state"_s, stackTrace);
    }
    // Reached by, for example, UnsupportedError, whose "errorType" then reads "UnsupportedError".
    return unknownFailure(stackTrace, e.typeName());
}

Failure mapAny(const std::exception_ptr &error, const std::optional<StackTrace> &given)
{
    // std::rethrow_exception() must not be given a null pointer, so an empty error is answered
    // first, with "Null" as its type name.
    if (!error)
        return unknownFailure(given, exceptionTypeName(error));
    try {
        std::rethrow_exception(error);
    } catch (const Failure &failure) {
        // Failure does not derive from std::exception, so it needs a handler of its own. The
        // return type is a plain Failure, so a thrown NotFoundFailure is copied as its base, which
        // loses nothing because the kind is a field.
        return failure;
    } catch (const FailureException &e) {
        // Must stand before the core::Error handler, since FailureException derives from it and
        // the carried failure would otherwise be lost.
        return e.failure();
    } catch (const core::Error &e) {
        return mapCoreError(error, e, given);
    } catch (const std::invalid_argument &e) {
        // Standard exceptions carry no StackTrace, so the failure has one only if the caller gave
        // it.
        return invalidArgument(QString::fromUtf8(e.what()), given);
    } catch (const std::out_of_range &e) {
        return invalidArgument(QString::fromUtf8(e.what()), given);
    } catch (...) {
        return unknownFailure(given, exceptionTypeName(error));
    }
}

} // namespace

Failure ErrorMapper::map(const std::exception_ptr &error, const std::optional<StackTrace> &stackTrace) noexcept
{
    try {
        return mapAny(error, stackTrace);
    } catch (...) {
        // Reached when the mapping itself throws, for instance when a string cannot be allocated.
        // The failure then carries no "errorType".
        return UnknownFailure(kUnknownMessage, u"unknown_error"_s, stackTrace);
    }
}

} // namespace vevuvi
