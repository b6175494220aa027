/*
 * Checks the step that turns a network exception into an application exception. Six failure kinds
 * become a new exception of their own type, which carries over the message, code, metadata and
 * stack trace and keeps the original as its cause. The other six kinds, and errors that are not
 * network exceptions, come back as the same pointer when a pointer was given. One sample exception
 * feeds most of the tests, and the last test checks the names of the kinds.
 */
#include "core/errors/network_exception.h"
#include "core/network/api_error_mapper.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace vevuvi;
using namespace Qt::StringLiterals;

namespace {

struct KindCase {
    const char *name;
    NetworkFailureKind kind;
    const std::type_info *type; // nullptr: the network exception itself comes back
};

void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name;
}

// The inner map mixes a text entry with a number key, a boolean and a list, so that the conversion
// of field errors to text has something to convert.
ValueMap sampleMetadata()
{
    ValueMap fieldErrors;
    fieldErrors.insert(Value(u"email"_s), Value(u"ایمیل تکراری است"_s));
    fieldErrors.insert(Value(7), Value(true));
    fieldErrors.insert(Value(u"tags"_s), Value::intList({1, 2}));
    ValueMap metadata;
    metadata.insert(Value(u"requestId"_s), Value(u"r-1"_s));
    metadata.insert(Value(u"fieldErrors"_s), Value::map(fieldErrors));
    return metadata;
}

NetworkException sample(NetworkFailureKind kind)
{
    // Status 418 and the retryable mark stay the same for each kind, even where they do not fit
    // it, so a value derived from the kind instead of copied would show.
    return NetworkException(u"پیام سرور"_s, u"server_code"_s, kind, 418, true, {.metadata = sampleMetadata()});
}

class ApiErrorMapperTable : public ::testing::TestWithParam<KindCase> {};

TEST_P(ApiErrorMapperTable, ConvertsSixKindsCopyingFieldsAndCause)
{
    const KindCase &c = GetParam();
    const NetworkException original = sample(c.kind);
    // Holds a copy of original, so the checks below use this pointer for identity and original for
    // content.
    const std::exception_ptr error = std::make_exception_ptr(original);
    const std::exception_ptr result = ApiErrorMapper::toAppException(error);

    if (c.type == nullptr) {
        // Equal exception pointers refer to the same exception object, so an equal copy would not
        // pass.
        EXPECT_EQ(result, error);
        return;
    }
    ASSERT_NE(result, error);
    try {
        // This call does not return. An exception that is not an AppException passes the handler,
        // and GoogleTest reports it as a failure.
        std::rethrow_exception(result);
    } catch (const AppException &e) {
        // On a reference, typeid gives the dynamic type, so a subclass of the expected type does
        // not pass.
        EXPECT_EQ(typeid(e), *c.type);
        EXPECT_EQ(e.message(), original.message());
        EXPECT_EQ(e.code(), u"server_code"_s);
        EXPECT_TRUE(e.metadata().equalsInOrder(original.metadata()));
        // The trace must be the original's, not one taken at the conversion.
        EXPECT_EQ(e.stackTrace().toString(), original.stackTrace().toString());
        EXPECT_EQ(e.cause(), error);
        EXPECT_EQ(e.causeText(), original.toString());
    }

    // The overload for an exception at hand gives the same kind of result.
    const std::exception_ptr fromObject = ApiErrorMapper::toAppException(original);
    try {
        std::rethrow_exception(fromObject);
    } catch (const std::exception &e) {
        EXPECT_EQ(typeid(e), *c.type);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ApiErrorMapperTable,
    ::testing::Values(KindCase{"validation", NetworkFailureKind::validation, &typeid(ValidationException)},
                      KindCase{"unauthorized", NetworkFailureKind::unauthorized, &typeid(AuthenticationException)},
                      KindCase{"forbidden", NetworkFailureKind::forbidden, &typeid(PermissionException)},
                      KindCase{"not_found", NetworkFailureKind::notFound, &typeid(NotFoundException)},
                      KindCase{"conflict", NetworkFailureKind::conflict, &typeid(ConflictException)},
                      KindCase{"timeout", NetworkFailureKind::timeout, &typeid(AppTimeoutException)},
                      KindCase{"unknown", NetworkFailureKind::unknown, nullptr},
                      KindCase{"no_connection", NetworkFailureKind::noConnection, nullptr},
                      KindCase{"cancelled", NetworkFailureKind::cancelled, nullptr},
                      KindCase{"rate_limited", NetworkFailureKind::rateLimited, nullptr},
                      KindCase{"server", NetworkFailureKind::server, nullptr},
                      KindCase{"malformed_response", NetworkFailureKind::malformedResponse, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(ApiErrorMapper_Validation_FieldErrorsFromMetadataAsText, FieldErrors)
{
    const std::exception_ptr result = ApiErrorMapper::toAppException(sample(NetworkFailureKind::validation));
    try {
        std::rethrow_exception(result);
    } catch (const ValidationException &e) {
        // Keys become text as well: the number 7 is filed as "7". Insertion order is kept.
        EXPECT_EQ(e.fieldErrors().fields(), (QStringList{u"email"_s, u"7"_s, u"tags"_s}));
        EXPECT_EQ(e.fieldErrors().value(u"email"_s), u"ایمیل تکراری است"_s);
        EXPECT_EQ(e.fieldErrors().value(u"7"_s), u"true"_s);
        EXPECT_EQ(e.fieldErrors().value(u"tags"_s), u"[1, 2]"_s);
    }

    // "fieldErrors" that is not a map gives none.
    const NetworkException notAMap(u"m"_s, u"c"_s, NetworkFailureKind::validation, 422, false,
                                   {.metadata = {{Value(u"fieldErrors"_s), Value(u"email"_s)}}});
    try {
        std::rethrow_exception(ApiErrorMapper::toAppException(notAMap));
    } catch (const ValidationException &e) {
        EXPECT_TRUE(e.fieldErrors().isEmpty());
    }
}

TEST(ApiErrorMapper_OtherErrors_ReturnedAsTheSamePointer, PassThrough)
{
    const std::exception_ptr other = std::make_exception_ptr(StateError(u"x"_s));
    EXPECT_EQ(ApiErrorMapper::toAppException(other), other);
    EXPECT_EQ(ApiErrorMapper::toAppException(std::exception_ptr()), std::exception_ptr());

    // A pass-through kind from the object overload is a copy of the same exception.
    try {
        // This overload gets an object, so there is no pointer to compare with, and the fields are
        // checked instead.
        std::rethrow_exception(ApiErrorMapper::toAppException(sample(NetworkFailureKind::server)));
    } catch (const NetworkException &e) {
        EXPECT_EQ(e.kind(), NetworkFailureKind::server);
        EXPECT_EQ(e.statusCode(), 418);
        EXPECT_TRUE(e.isRetryable());
    }
}

TEST(NetworkFailureKind_Names_RoundTrip, Names)
{
    const QStringList names{u"unknown"_s,     u"noConnection"_s, u"timeout"_s,           u"cancelled"_s,
                            u"rateLimited"_s, u"server"_s,       u"malformedResponse"_s, u"unauthorized"_s,
                            u"forbidden"_s,   u"notFound"_s,     u"conflict"_s,          u"validation"_s};
    // The list position is used as the enum value, so the names must stand in declaration order,
    // with values running from 0 without gaps: index 3 is cancelled. A kind added in the middle
    // shifts those after it.
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(enumName(static_cast<NetworkFailureKind>(i)), names.at(i));
        EXPECT_EQ(enumFromName<NetworkFailureKind>(names.at(i)), static_cast<NetworkFailureKind>(i));
    }
}
