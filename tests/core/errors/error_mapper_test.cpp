/*
 * Checks how any thrown thing is turned into a Failure with a kind, a code, a message for the
 * user, metadata, a retry flag and field errors. A large table feeds one exception per row to
 * ErrorMapper::map and compares the outcome field by field. The separate tests after it cover what
 * the table leaves out: failures that pass through unchanged, mapping from inside a catch block,
 * and which stack trace the result carries when both the exception and the caller offer one.
 */
#include "core/errors/app_database_exception.h"
#include "core/errors/app_exception.h"
#include "core/errors/error_mapper.h"
#include "core/errors/network_exception.h"

#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

// One row of the table: a way to make the error, followed by the Failure expected from it. Rows
// may leave out the last two fields, which then expect no retry and no field errors.
struct MapCase {
    // Also becomes the last part of the test's name, so it must be unique within the table and
    // consist of letters, digits and underscores.
    const char *name;
    // A function rather than a ready pointer, so the pointer is made when the test runs. It may
    // also return a null exception_ptr, as the no_error row does; that maps to an unknown error
    // with "Null" as its errorType.
    std::function<std::exception_ptr()> error;
    FailureKind kind;
    // Exceptions with a code of their own pass it on. Storage errors get "database_" plus the enum
    // name, so delete_ gives "database_delete", without the underscore of the enumerator.
    QString code;
    // For most shared exceptions a Persian message is kept and an English one is replaced by a
    // fixed Persian text. Cache and validation errors keep their own text, even in English.
    QString message;
    // For unknown errors this holds the type name under "errorType". Storage errors list the
    // operation and, if there is one, the box name; the key is left out, as the permission row
    // with key "k1" shows.
    ValueMap metadata;
    bool isRetryable = false;
    FieldErrors fieldErrors = {};
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// has to stay in the same namespace as MapCase. Without it, a failing row would be printed as raw
// bytes.
void PrintTo(const MapCase &c, std::ostream *os)
{
    *os << c.name;
}

// Deduces the concrete type of the error. This matters because make_exception_ptr stores an object
// of its static type: passing a base type here would cut off the derived part and change which
// rule of the mapper applies.
template <typename E>
std::function<std::exception_ptr()> thrown(E error)
{
    // The lambda owns a copy of the error, so it can be called after the argument is gone, and
    // each call gives a separate exception object.
    return [error] { return std::make_exception_ptr(error); };
}

// Builds metadata in the order written. The order counts, because the table compares metadata with
// equalsInOrder().
ValueMap meta(std::initializer_list<std::pair<const char *, Value>> entries)
{
    ValueMap map;
    for (const auto &[key, value] : entries)
        map.insert(Value(key), value);
    return map;
}

// Shows that the mapper goes by exact type. Although it derives from NotFoundException, the
// subclass_is_not_exact row expects an unknown error, not "not_found".
class OwnNotFound : public NotFoundException {
public:
    using NotFoundException::NotFoundException;
    // This name is what the row expects as the errorType in the metadata.
    QString typeName() const override { return u"OwnNotFound"_s; }
};

// An error with the common base class but no rule of its own, so it is expected to end as an
// unknown error that carries its type name.
class PlainError : public core::Error {
public:
    using core::Error::Error;
    QString typeName() const override { return u"PlainError"_s; }
};

// Uses the same code and the same 404 for every kind, so a row shows the effect of the kind alone:
// the unauthorized row still expects an authentication failure. The retry flag given here is what
// the exception claims, which the mapper may overrule.
NetworkException network(NetworkFailureKind kind, QString message, bool retryable = false, ValueMap metadata = {})
{
    // The designated initializer sets just the metadata; the other optional details keep their
    // defaults.
    return NetworkException(std::move(message), u"net_code"_s, kind, 404, retryable, {.metadata = std::move(metadata)});
}

// Expected for the application's own timeout exception and for network timeouts. The platform's
// TimeoutError gets a longer text that also invites the user to try again, so its row spells that
// out instead of using this constant.
const QString kTimeoutText = u"عملیات در زمان مورد انتظار کامل نشد."_s;
// Expected for errors without a rule of their own. The general storage failure has nearly the same
// text with a different verb ending, so the two can't be swapped.
const QString kUnknownText = u"مشکلی پیش آمد. دوباره تلاش کن."_s;
// Replaces the English text of argument and range errors, both the project's own and the standard
// library's. Persian text in such an error is trimmed and kept instead.
const QString kInvalidArgumentText = u"یکی از مقادیر واردشده معتبر نیست."_s;
// Shared by FormatError and TypeError, whose own English text does not reach the user.
const QString kFormatText = u"فرمت اطلاعات معتبر نیست. دوباره تلاش کن."_s;
// Stands in for the English text of a StateError; a Persian one is shown as it is. A plain
// std::logic_error does not get this text but counts as unknown.
const QString kStateText = u"وضعیت فعلی اجازه انجام این عملیات را نمیدهد."_s;

class ErrorMapperTable : public ::testing::TestWithParam<MapCase> {};

TEST_P(ErrorMapperTable, GivesKindCodeMessageAndMetadata)
{
    const MapCase &c = GetParam();
    const Failure failure = ErrorMapper::map(c.error());
    // Comparing names rather than enum values makes a failing row print readable words.
    EXPECT_EQ(enumName(failure.kind()), enumName(c.kind));
    EXPECT_EQ(failure.code(), c.code);
    EXPECT_PERSIAN_EQ(failure.message(), c.message);
    // Stricter than plain equality, since the order of the entries has to match too. The size is
    // printed as a first hint when it doesn't.
    EXPECT_TRUE(failure.metadata().equalsInOrder(c.metadata)) << failure.metadata().size();
    // The flag follows the kind first and the exception second. A rate-limited error passed with
    // false becomes retryable, a cancelled or timed-out one passed with true does not, and a
    // server error keeps the true it came with.
    EXPECT_EQ(failure.isRetryable(), c.isRetryable);
    // Network validation errors carry their field errors inside the metadata. There {email:
    // "taken", age: 3} becomes the texts "taken" and "3", while the metadata itself stays as it
    // was.
    EXPECT_EQ(failure.fieldErrors(), c.fieldErrors);
    EXPECT_EQ(failure.fieldErrors().fields(), c.fieldErrors.fields());
}

// The rows follow the groups of rules in the mapper. Blank text counts as no text: "   " gives the
// default message for the kind. Surrounding white space is cut from Persian messages, but the
// cache row keeps its spaces. The thrown_qstring, thrown_std_string and thrown_c_string rows all
// expect "String" as the type name, so the C++ type of a thrown text does not show. A new
// exception type with its own rule needs a row here. The lambda at the end takes the test names
// from the rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorMapperTable,
    ::testing::Values(
        // The shared exceptions.
        MapCase{"not_found_english",
                thrown(NotFoundException(u"Task t1 missing"_s)),
                FailureKind::notFound,
                u"not_found"_s,
                u"مورد درخواستی پیدا نشد."_s,
                {}},
        MapCase{"not_found_persian_trimmed",
                thrown(NotFoundException(u"  کار پیدا نشد \n"_s, u"task_missing"_s)),
                FailureKind::notFound,
                u"task_missing"_s,
                u"کار پیدا نشد"_s,
                {}},
        MapCase{"not_found_blank",
                thrown(NotFoundException(u"   "_s)),
                FailureKind::notFound,
                u"not_found"_s,
                u"مورد درخواستی پیدا نشد."_s,
                {}},
        MapCase{"not_found_keeps_metadata",
                thrown(NotFoundException(u"x"_s, u"not_found"_s, {.metadata = meta({{"taskId", u"t1"_s}})})),
                FailureKind::notFound, u"not_found"_s, u"مورد درخواستی پیدا نشد."_s, meta({{"taskId", u"t1"_s}})},
        MapCase{"timeout_english",
                thrown(AppTimeoutException(u"Timed out"_s, u"request_timeout"_s)),
                FailureKind::timeout,
                u"request_timeout"_s,
                kTimeoutText,
                {}},
        MapCase{"conflict_english",
                thrown(ConflictException(u"Link first"_s, u"account_link_required"_s)),
                FailureKind::conflict,
                u"account_link_required"_s,
                u"وضعیت فعلی با این تغییر سازگار نیست."_s,
                {}},
        MapCase{"permission_english",
                thrown(PermissionException(u"Denied"_s, u"forbidden"_s)),
                FailureKind::permission,
                u"forbidden"_s,
                u"برای انجام این کار، دسترسی لازم را فعال کن."_s,
                {}},
        MapCase{"authentication_english",
                thrown(AuthenticationException(u"Expired"_s)),
                FailureKind::authentication,
                u"authentication_error"_s,
                u"نشست کاربری معتبر نیست. دوباره وارد شو."_s,
                {}},
        MapCase{"authentication_persian",
                thrown(AuthenticationException(u"رمز اشتباه است."_s, u"bad_password"_s)),
                FailureKind::authentication,
                u"bad_password"_s,
                u"رمز اشتباه است."_s,
                {}},
        MapCase{"cache_keeps_english",
                thrown(CacheException(u" Record is not a map "_s)),
                FailureKind::database,
                u"cache_error"_s,
                u" Record is not a map "_s,
                {},
                true},
        MapCase{"validation_keeps_all",
                thrown(ValidationException(u"Title needed"_s, u"validation_error"_s,
                                           {{u"title"_s, u"عنوان لازم است"_s}}, {.metadata = meta({{"n", 1}})})),
                FailureKind::validation,
                u"validation_error"_s,
                u"Title needed"_s,
                meta({{"n", 1}}),
                false,
                {{u"title"_s, u"عنوان لازم است"_s}}},
        // Network exceptions, through ApiErrorMapper where it converts.
        MapCase{"network_not_found_persian",
                thrown(network(NetworkFailureKind::notFound, u"کار پیدا نشد."_s)),
                FailureKind::notFound,
                u"net_code"_s,
                u"کار پیدا نشد."_s,
                {}},
        MapCase{"network_unauthorized_english",
                thrown(network(NetworkFailureKind::unauthorized, u"401"_s)),
                FailureKind::authentication,
                u"net_code"_s,
                u"نشست کاربری معتبر نیست. دوباره وارد شو."_s,
                {}},
        MapCase{"network_timeout",
                thrown(network(NetworkFailureKind::timeout, u"slow"_s, true)),
                FailureKind::timeout,
                u"net_code"_s,
                kTimeoutText,
                {}},
        MapCase{"network_validation",
                thrown(network(NetworkFailureKind::validation, u"Bad"_s, false,
                               meta({{"fieldErrors", Value::map(meta({{"email", u"taken"_s}, {"age", 3}}))}}))),
                FailureKind::validation,
                u"net_code"_s,
                u"Bad"_s,
                meta({{"fieldErrors", Value::map(meta({{"email", u"taken"_s}, {"age", 3}}))}}),
                false,
                {{u"email"_s, u"taken"_s}, {u"age"_s, u"3"_s}}},
        MapCase{"network_rate_limited_retryable",
                thrown(network(NetworkFailureKind::rateLimited, u"Slow down"_s)),
                FailureKind::network,
                u"net_code"_s,
                u"Slow down"_s,
                {},
                true},
        MapCase{"network_cancelled_not_retryable",
                thrown(network(NetworkFailureKind::cancelled, u"x"_s, true)),
                FailureKind::network,
                u"net_code"_s,
                u"x"_s,
                {},
                false},
        MapCase{"network_server_own_flag",
                thrown(network(NetworkFailureKind::server, u"500"_s, true, meta({{"status", 500}}))),
                FailureKind::network, u"net_code"_s, u"500"_s, meta({{"status", 500}}), true},
        MapCase{"network_malformed_own_flag",
                thrown(NetworkException(u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s, u"malformed_response"_s,
                                        NetworkFailureKind::malformedResponse)),
                FailureKind::network,
                u"malformed_response"_s,
                u"پاسخ سرور قابل پردازش نبود. دوباره تلاش کن."_s,
                {},
                false},
        // The store's exception.
        MapCase{
            "database_permission_denied",
            thrown(AppDatabaseException(DatabaseFailureType::permissionDenied,
                                        u"The application cannot access local storage."_s, u"put"_s, u"vevuvi_tasks"_s,
                                        Value(u"k1"_s))),
            FailureKind::database, u"database_permissionDenied"_s,
            u"برنامه اجازهٔ دسترسی به فضای ذخیره‌سازی محلی را ندارد."_s,
            meta({{"operation", u"put"_s}, {"boxName", u"vevuvi_tasks"_s}}), false},
        MapCase{"database_insufficient_storage",
                thrown(AppDatabaseException(DatabaseFailureType::insufficientStorage,
                                            u"There is not enough free storage space."_s, u"put value"_s,
                                            u"vevuvi_tasks"_s, Value(u"k1"_s))),
                FailureKind::database, u"database_insufficientStorage"_s, u"فضای کافی برای ذخیره روی دستگاه نیست."_s,
                meta({{"operation", u"put value"_s}, {"boxName", u"vevuvi_tasks"_s}}), true},
        MapCase{
            "database_incompatible_schema",
            thrown(AppDatabaseException(DatabaseFailureType::incompatibleSchema, u"m"_s, u"open"_s)),
            FailureKind::database, u"database_incompatibleSchema"_s,
            u"نسخهٔ اطلاعات ذخیره‌شده با این نسخه از برنامه سازگار نیست."_s,
            meta({{"operation", u"open"_s}}), false},
        MapCase{"database_delete_retryable",
                thrown(AppDatabaseException(DatabaseFailureType::delete_, u"A database operation failed."_s,
                                            u"delete value"_s, u"vevuvi_notes"_s, Value(7))),
                FailureKind::database, u"database_delete"_s, u"مشکلی پیش آمد. دوباره تلاش کنید."_s,
                meta({{"operation", u"delete value"_s}, {"boxName", u"vevuvi_notes"_s}}), true},
        // Platform and language errors.
        MapCase{"platform_timeout",
                thrown(TimeoutError(u"Future not completed"_s, 8000)),
                FailureKind::timeout,
                u"timeout"_s,
                u"عملیات در زمان مورد انتظار کامل نشد. دوباره تلاش کن."_s,
                {}},
        MapCase{"format_error",
                thrown(FormatError(u"Unexpected character"_s)),
                FailureKind::validation,
                u"invalid_data_format"_s,
                kFormatText,
                {}},
        MapCase{"type_error",
                thrown(TypeError(u"not a map"_s)),
                FailureKind::validation,
                u"invalid_data_format"_s,
                kFormatText,
                {}},
        MapCase{"range_error_english",
                thrown(RangeError(1600, 1601, 2499, u"year"_s)),
                FailureKind::validation,
                u"invalid_argument"_s,
                kInvalidArgumentText,
                {}},
        MapCase{"argument_error_persian",
                thrown(ArgumentError(u" سال معتبر نیست "_s)),
                FailureKind::validation,
                u"invalid_argument"_s,
                u"سال معتبر نیست"_s,
                {}},
        MapCase{"std_invalid_argument",
                thrown(std::invalid_argument("bad")),
                FailureKind::validation,
                u"invalid_argument"_s,
                kInvalidArgumentText,
                {}},
        MapCase{"std_out_of_range_persian",
                thrown(std::out_of_range("خارج از بازه")),
                FailureKind::validation,
                u"invalid_argument"_s,
                u"خارج از بازه"_s,
                {}},
        MapCase{"state_error_english",
                thrown(StateError(u"Closed"_s)),
                FailureKind::conflict,
                u"invalid_state"_s,
                kStateText,
                {}},
        MapCase{"state_error_persian",
                thrown(StateError(u"بسته شده است"_s)),
                FailureKind::conflict,
                u"invalid_state"_s,
                u"بسته شده است"_s,
                {}},
        // Anything else.
        MapCase{"thrown_qstring", thrown(u"oops"_s), FailureKind::unknown, u"unknown_error"_s, kUnknownText,
                meta({{"errorType", u"String"_s}})},
        MapCase{"thrown_std_string", thrown(std::string("oops")), FailureKind::unknown, u"unknown_error"_s,
                kUnknownText, meta({{"errorType", u"String"_s}})},
        MapCase{"thrown_c_string", [] { return std::make_exception_ptr("oops"); }, FailureKind::unknown,
                u"unknown_error"_s, kUnknownText, meta({{"errorType", u"String"_s}})},
        MapCase{"std_runtime_error", thrown(std::runtime_error("x")), FailureKind::unknown, u"unknown_error"_s,
                kUnknownText, meta({{"errorType", u"std::runtime_error"_s}})},
        MapCase{"std_logic_error_not_state", thrown(std::logic_error("x")), FailureKind::unknown, u"unknown_error"_s,
                kUnknownText, meta({{"errorType", u"std::logic_error"_s}})},
        MapCase{"thrown_int", thrown(42), FailureKind::unknown, u"unknown_error"_s, kUnknownText,
                meta({{"errorType", u"int"_s}})},
        MapCase{"own_core_error", thrown(PlainError(u"x"_s)), FailureKind::unknown, u"unknown_error"_s, kUnknownText,
                meta({{"errorType", u"PlainError"_s}})},
        MapCase{"subclass_is_not_exact", thrown(OwnNotFound(u"x"_s)), FailureKind::unknown, u"unknown_error"_s,
                kUnknownText, meta({{"errorType", u"OwnNotFound"_s}})},
        MapCase{"plain_app_exception", thrown(AppException(u"x"_s, u"c"_s)), FailureKind::unknown, u"unknown_error"_s,
                kUnknownText, meta({{"errorType", u"AppException"_s}})},
        MapCase{"no_error", [] { return std::exception_ptr(); }, FailureKind::unknown, u"unknown_error"_s, kUnknownText,
                meta({{"errorType", u"Null"_s}})}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// A Failure that is already finished must not be wrapped or classified a second time, whether it
// was thrown directly or inside a FailureException.
TEST(ErrorMapper_Failure_ComesBackUnchanged, PassThrough)
{
    const StackTrace trace = StackTrace::current();
    // Uses a retry flag of true, one metadata entry and a real trace, so that a loss of any of
    // them on the way would show.
    const Failure original = NetworkFailure(u"m"_s, u"c"_s, true, trace, meta({{"a", 1}}));

    for (const std::exception_ptr &error :
         {std::make_exception_ptr(original), std::make_exception_ptr(FailureException(original))}) {
        // The empty trace passed here must not replace the one the failure already carries.
        const Failure mapped = ErrorMapper::map(error, StackTrace());
        EXPECT_EQ(mapped, original);
        EXPECT_TRUE(mapped.isRetryable());
        EXPECT_TRUE(mapped.metadata().equalsInOrder(original.metadata()));
        // Ends the test if there is no trace, because the next line dereferences the optional.
        ASSERT_TRUE(mapped.stackTrace().has_value());
        EXPECT_EQ(mapped.stackTrace()->toString(), trace.toString());
    }
}

TEST(ErrorMapper_MapCurrent_MapsTheExceptionBeingHandled, CatchBlock)
{
    try {
        throw NotFoundException(u"gone"_s);
    } catch (...) {
        // mapCurrent() takes no argument, so it has to be called while an exception is being
        // handled, as in this catch block. The English "gone" gives way to the default Persian
        // text, and the code is the default of NotFoundException.
        EXPECT_EQ(ErrorMapper::mapCurrent(), NotFoundFailure(u"مورد درخواستی پیدا نشد."_s, u"not_found"_s));
    }
}

// Two sources compete for the trace: the exception itself and the caller's second argument. Which
// one wins depends on the type of the error, so each group below checks one type against the same
// given trace.
TEST(ErrorMapper_StackTrace_OwnForExceptionsGivenForLanguageErrors, StackTrace)
{
    const StackTrace given = StackTrace::current();

    // A shared exception keeps its own trace; a copy made for another kind keeps the origin's.
    const NetworkException origin = network(NetworkFailureKind::notFound, u"x"_s);
    // A network error of kind notFound ends as a not-found failure, so it changes its kind on the
    // way. This is where the trace of the origin could get lost.
    const Failure viaApi = ErrorMapper::map(std::make_exception_ptr(origin), given);
    ASSERT_TRUE(viaApi.stackTrace().has_value());
    EXPECT_EQ(viaApi.stackTrace()->toString(), origin.stackTrace().toString());
    // Guards the check above: if both traces had the same text, it could not tell which of them
    // was used.
    EXPECT_NE(viaApi.stackTrace()->toString(), given.toString());

    // Language errors take the given trace, and their own when none is given.
    const StateError state(u"x"_s);
    // The StateError has a trace of its own, yet the caller's is preferred. This is the opposite
    // of the rule for the shared exceptions above.
    EXPECT_EQ(ErrorMapper::map(std::make_exception_ptr(state), given).stackTrace()->toString(), given.toString());
    EXPECT_EQ(ErrorMapper::map(std::make_exception_ptr(state)).stackTrace()->toString(), state.stackTrace().toString());

    // Thrown text has no trace of its own.
    EXPECT_FALSE(ErrorMapper::map(std::make_exception_ptr(u"x"_s)).stackTrace().has_value());
    // A thrown string has nothing to offer, so the given trace is the sole source; without one the
    // result has no trace at all.
    EXPECT_EQ(ErrorMapper::map(std::make_exception_ptr(u"x"_s), given).stackTrace()->toString(), given.toString());
}

TEST(ErrorMapper_DatabaseException_GivenUnderlyingTraceWins, StackTrace)
{
    const StackTrace underlying = StackTrace::current();
    // The arguments before the trace stand for no box name, no key, not recoverable and no cause.
    // The last one passes in the trace of the underlying error, which the exception is expected to
    // keep instead of recording the place where it was built.
    const AppDatabaseException withTrace(DatabaseFailureType::read, u"m"_s, u"get value"_s, std::nullopt, {}, false,
                                         nullptr, underlying);
    // Passes an empty trace, so the trace in the result can't have come from the caller.
    const Failure failure = ErrorMapper::map(std::make_exception_ptr(withTrace), StackTrace());
    EXPECT_EQ(failure.stackTrace()->toString(), underlying.toString());
}
