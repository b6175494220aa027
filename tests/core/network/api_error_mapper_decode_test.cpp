/*
 * Checks how an error body and a status become a code, a Persian message, field errors and
 * details. A table of cases runs through one parameterised test, grouped by the form of the body:
 * none, a map under "detail", a list under "detail", or a flat body. The form decides where the
 * code and the metadata come from, and the status fills in when the body gives no code. Separate
 * tests call the mapper's helper steps directly, for the order of the message rules, the shared
 * texts and the field errors in metadata.
 */
#include "core/network/api_error_mapper.h"
#include "core/shared/json.h"

#include "support/network/fake_error_bodies.h"
#include "support/persian_text.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace vevuvi;
using namespace vevuvi::testing;
using namespace Qt::StringLiterals;

namespace {

// Expected when neither a code nor a server text selects anything more exact. The Persian texts
// here leave out non-joiners, so they need the Persian-aware comparison and not plain equality.
const QString fallback = u"ارتباط با سرور تارنل با مشکل روبهرو شد."_s;
const QString notPossible = u"انجام این عملیات ممکن نشد. لطفاً دوباره تلاش کنید."_s;
// Goes with a list of field errors, at 400 as well as 422; a 422 without a body has a different
// text.
const QString someInvalid = u"بعضی از اطلاعات واردشده معتبر نیست."_s;

Value parsed(const QByteArray &body)
{
    // An empty body skips the parser, since empty text is not JSON, and stands for a response
    // without a body. The two bytes "{}" are a different case: an empty map.
    return body.isEmpty() ? Value() : parseJson(QString::fromUtf8(body));
}

// Rows fill these members by position, so a new member belongs at the end, with a default, or the
// rows shift.
struct DecodeCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits or underscores.
    const char *name;
    QByteArray body; // empty: no body
    // Empty when there is no HTTP status at all, as in the noStatus row.
    std::optional<int> status;
    QString code;
    QString message;
    QList<std::pair<QString, QString>> fieldErrors = {};
    // The default is a check too: a row that leaves it out expects no metadata.
    QByteArray details = "{}"; // JSON; compared with its member order
};

// Found by GoogleTest through argument-dependent lookup; without it, a failing case would be
// printed as raw bytes.
void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

// A field error pair equal to the expected one, its Persian text compared without non-joiners.
MATCHER(SameFieldError, "")
{
    // Pointwise passes a tuple of the actual and the expected element. Field names must match
    // exactly.
    const auto &[actual, expected] = arg;
    return actual.first == expected.first && samePersianText(actual.second, expected.second);
}

// Holds no state; all four suites below feed the same test body.
class ApiErrorDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ApiErrorDecode, GivesCodeMessageFieldErrorsAndDetails)
{
    const DecodeCase &c = GetParam();
    const ApiErrorDetails result = ApiErrorMapper::decode(parsed(c.body), c.status);

    EXPECT_EQ(result.code, c.code);
    EXPECT_PERSIAN_EQ(result.message, c.message);
    // Copied into a plain list for Pointwise, which also compares length and order, so a row fixes
    // the order of its fields.
    QList<std::pair<QString, QString>> fieldErrors;
    for (const FieldErrors::Entry &entry : result.fieldErrors)
        fieldErrors.append(entry);
    EXPECT_THAT(fieldErrors, ::testing::Pointwise(SameFieldError(), c.fieldErrors));
    // Member order survives the parsing, so the same entries in another order fail the comparison
    // below.
    const ValueMap expected = parseJson(QString::fromUtf8(c.details)).toMap();
    EXPECT_TRUE(result.details.equalsInOrder(expected))
        << "details " << Value(result.details).debugString().toStdString() << " expected "
        << Value(expected).debugString().toStdString();
}

// Empty bodies: the status alone decides.
INSTANTIATE_TEST_SUITE_P(
    StatusDefaults, ApiErrorDecode,
    ::testing::Values(
        DecodeCase{"s400", {}, 400, u"bad_request"_s, u"اطلاعات واردشده معتبر نیست."_s},
        DecodeCase{"s401", {}, 401, u"authentication_required"_s, u"نشست شما معتبر نیست. لطفاً دوباره وارد شوید."_s},
        DecodeCase{"s403", {}, 403, u"forbidden"_s, u"دسترسی به این حساب در حال حاضر امکانپذیر نیست."_s},
        DecodeCase{"s404", {}, 404, u"not_found"_s, u"اطلاعات موردنظر پیدا نشد."_s},
        DecodeCase{"s409", {}, 409, u"conflict"_s, u"این عملیات با وضعیت فعلی حساب سازگار نیست."_s},
        DecodeCase{"s410", {}, 410, u"expired"_s, u"اعتبار این درخواست به پایان رسیده است."_s},
        DecodeCase{"s413", {}, 413, u"payload_too_large"_s, u"حجم داده بیشتر از حد مجاز است."_s},
        DecodeCase{"s422", {}, 422, u"validation_error"_s, u"اطلاعات واردشده معتبر نیست."_s},
        DecodeCase{"s429", {}, 429, u"rate_limited"_s, u"تعداد درخواستها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s},
        DecodeCase{"s500", {}, 500, u"network_error"_s, fallback},
        DecodeCase{"s502", {}, 502, u"network_error"_s, fallback},
        DecodeCase{"s503", {}, 503, u"service_unavailable"_s, u"این سرویس فعلاً در دسترس نیست."_s},
        DecodeCase{"s507",
                   {},
                   507,
                   u"storage_quota_exceeded"_s,
                   u"سهمیهٔ فضای حساب پر شده است؛ ابتدا بخشی از دادهها یا فایلها را مدیریت کنید."_s},
        DecodeCase{"s418", {}, 418, u"network_error"_s, fallback},
        DecodeCase{"noStatus", {}, std::nullopt, u"network_error"_s, fallback},
        // Bodies that are not maps read as a flat body with nothing in it.
        DecodeCase{"textBody", "\"Service Unavailable\"", 503, u"service_unavailable"_s,
                   u"این سرویس فعلاً در دسترس نیست."_s},
        DecodeCase{"listBody", "[{\"code\": \"conflict\"}]", 500, u"network_error"_s, fallback},
        DecodeCase{"emptyMap", "{}", 404, u"not_found"_s, u"اطلاعات موردنظر پیدا نشد."_s}),
    [](const auto &info) { return std::string(info.param.name); });

// Here "detail" is a map, and its own code and message count. In the metadataOrder row, "details"
// gives spaceId s-1 and retry 1; the other inner keys then set retry to 2 in its old second place
// and append revision 7. The inner code and message do not appear among the details, so rows
// without expected details also check that they are left out. A blank code counts as none, so the
// 503 gives service_unavailable.
INSTANTIATE_TEST_SUITE_P(
    Envelope, ApiErrorDecode,
    ::testing::Values(
        // The inner code is trimmed and lower-cased.
        DecodeCase{"rateLimitCodeInCapitals", envelopeErrorBody(u"  RATE_LIMITED "_s, u"Too many requests"_s), 429,
                   u"rate_limited"_s, u"تعداد درخواستها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s},
        // Without an inner code the status decides; the top-level code is not used.
        DecodeCase{"noInnerCodeIgnoresTopCode",
                   jsonBody(parseJson(u"{\"code\": \"invalid_otp\", \"detail\": {\"message\": \"nope\"}}"_s)), 403,
                   u"forbidden"_s, u"دسترسی به این حساب در حال حاضر امکانپذیر نیست."_s},
        // Metadata: the inner "details" first, then the other inner keys; a later key wins in place.
        DecodeCase{"metadataOrder",
                   envelopeErrorBody(u"shared_space_paused"_s, u"paused"_s,
                                     ValueMap{{Value(u"spaceId"_s), Value(u"s-1"_s)}, {Value(u"retry"_s), Value(1)}},
                                     ValueMap{{Value(u"retry"_s), Value(2)}, {Value(u"revision"_s), Value(7)}}),
                   409,
                   u"shared_space_paused"_s,
                   u"فضای مشترک فعلاً مکث شده است. برای تغییرها ابتدا آن را دوباره فعال کنید."_s,
                   {},
                   R"({"spaceId": "s-1", "retry": 2, "revision": 7})"},
        // A "details" that is not a map adds nothing, and is not kept as an entry either.
        DecodeCase{"detailsNotAMap", jsonBody(parseJson(u"{\"detail\": {\"code\": \"conflict\", \"details\": 5}}"_s)),
                   409, u"conflict"_s, u"این عملیات با وضعیت فعلی حساب سازگار نیست."_s},
        // An unknown code keeps its name; the server's message only picks one of our texts.
        DecodeCase{"unknownCodeTemporarilyUnavailable",
                   envelopeErrorBody(u"Partner_Offline"_s, u" Feature temporarily unavailable "_s), 500,
                   u"partner_offline"_s, u"این قابلیت موقتاً در دسترس نیست."_s},
        DecodeCase{"blankCodeFallsBackToStatus", envelopeErrorBody(u"   "_s, u"whatever"_s), 503,
                   u"service_unavailable"_s, u"این سرویس فعلاً در دسترس نیست."_s},
        DecodeCase{"noCodeNoMessage", envelopeErrorBody(std::nullopt), 500, u"network_error"_s, fallback}),
    [](const auto &info) { return std::string(info.param.name); });

// Here "detail" is a list with one entry per problem, and the code is validation_error even at
// 400, unless the top level has one. In rulesAndFields, "name" first gets the too-short text, then
// the required text from its later entry, and keeps its first place; that later message also
// contains "at least", so the required rule must be tried first. In the next row, ["body", 2]
// files under "2", an empty "loc" under "form", and the bare text entry is skipped. An empty list
// still counts as this form.
INSTANTIATE_TEST_SUITE_P(
    ValidationList, ApiErrorDecode,
    ::testing::Values(
        DecodeCase{"fieldRequiredAnyCase",
                   validationErrorBody({{{u"body"_s, u"email"_s}, u"Field Required"_s}}),
                   422,
                   u"validation_error"_s,
                   someInvalid,
                   {{u"email"_s, u"این فیلد الزامی است."_s}}},
        // Empty messages are skipped, a missing "loc" files under "form", the last element of a
        // field wins, and the rules go field required, at least, at most, anything else.
        DecodeCase{"rulesAndFields",
                   validationErrorBody({{{u"body"_s, u"name"_s}, u"ensure this value has at least 3 characters"_s},
                                        {{u"body"_s, u"email"_s}, u"   "_s},
                                        {{}, u"value is not a valid enumeration member"_s},
                                        {{u"body"_s, u"bio"_s}, u"ensure this value has AT MOST 5 characters"_s},
                                        {{u"body"_s, u"name"_s}, u"field required; at least one"_s}}),
                   400,
                   u"validation_error"_s,
                   someInvalid,
                   {{u"name"_s, u"این فیلد الزامی است."_s},
                    {u"form"_s, u"مقدار واردشده معتبر نیست."_s},
                    {u"bio"_s, u"مقدار واردشده بلندتر از حد مجاز است."_s}}},
        // The top code is kept exactly as sent; metadata is never read from this form.
        DecodeCase{"topCodeUnchangedNoDetails",
                   jsonBody(parseJson(uR"({"code": " Profile_Invalid", "details": {"a": 1}, "extra": true,
                       "detail": [{"loc": ["body", 0, "tags"], "msg": "too short: at least 1"}, "junk",
                                  {"loc": [], "msg": "bad"}, {"loc": ["body", 2], "msg": "bad"}]})"_s)),
                   422,
                   u" Profile_Invalid"_s,
                   someInvalid,
                   {{u"tags"_s, u"مقدار واردشده کوتاهتر از حد مجاز است."_s},
                    {u"form"_s, u"مقدار واردشده معتبر نیست."_s},
                    {u"2"_s, u"مقدار واردشده معتبر نیست."_s}}},
        DecodeCase{"emptyList", jsonBody(parseJson(u"{\"detail\": []}"_s)), 422, u"validation_error"_s, someInvalid}),
    [](const auto &info) { return std::string(info.param.name); });

// Here "detail" is plain text, a number or missing. A sent code is kept; without one, the text is
// tried against the message rules and then the status decides, so "Recent authentication" at 403
// gives recent_login_required and not forbidden. In topLevelKeyWinsOverDetails, used changes from
// 1 to 3 in first place, limit stays 10 and plan is appended. The number 42 matches no rule, so
// the 409 gives conflict.
INSTANTIATE_TEST_SUITE_P(
    Flat, ApiErrorDecode,
    ::testing::Values(
        DecodeCase{"invalidCredentialsAnyCase", flatErrorBody(u"Invalid EMAIL or Password"_s), 401,
                   u"invalid_credentials"_s, u"ایمیل، نام کاربری یا رمز عبور صحیح نیست."_s},
        DecodeCase{"teapotNoRule", flatErrorBody(u"I am a teapot"_s), 418, u"network_error"_s, notPossible},
        // A code in capitals stays as sent; the table is looked up lower-cased.
        DecodeCase{"capitalCodeNoRowNoMessage", flatErrorBody(std::nullopt, u"SOMETHING_ODD"_s), 400,
                   u"SOMETHING_ODD"_s, fallback},
        DecodeCase{"capitalCodeWithRow", flatErrorBody(std::nullopt, u"RATE_LIMITED"_s), 400, u"RATE_LIMITED"_s,
                   u"تعداد درخواستها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s},
        // A top-level key wins over the same key in "details", keeping the place it had.
        DecodeCase{"topLevelKeyWinsOverDetails",
                   flatErrorBody(u"Quota exceeded"_s, std::nullopt,
                                 ValueMap{{Value(u"used"_s), Value(1)}, {Value(u"limit"_s), Value(10)}},
                                 ValueMap{{Value(u"used"_s), Value(3)}, {Value(u"plan"_s), Value(u"free"_s)}}),
                   507,
                   u"storage_quota_exceeded"_s,
                   u"سهمیهٔ فضای حساب پر شده است؛ ابتدا بخشی از دادهها یا فایلها را مدیریت کنید."_s,
                   {},
                   R"({"used": 3, "limit": 10, "plan": "free"})"},
        // A top-level "message" is neither the message nor metadata.
        DecodeCase{"topLevelMessageIgnored",
                   jsonBody(parseJson(u"{\"message\": \"Invalid code\", \"requestId\": \"r-9\"}"_s)),
                   400,
                   u"bad_request"_s,
                   u"اطلاعات واردشده معتبر نیست."_s,
                   {},
                   R"({"requestId": "r-9"})"},
        // The message picks one of our texts when the code has no row.
        DecodeCase{"unknownCodeExpiredMessage", flatErrorBody(u"Link EXPIRED"_s, u"link_gone"_s), 400, u"link_gone"_s,
                   u"اعتبار کد به پایان رسیده است."_s},
        DecodeCase{"unknownCodeInvalidCode", flatErrorBody(u"That code looks invalid"_s, u"x"_s), 400, u"x"_s,
                   u"کد واردشده صحیح نیست."_s},
        DecodeCase{"unknownCodeNotConfigured", flatErrorBody(u"Payments not configured"_s, u"x"_s), 400, u"x"_s,
                   u"این قابلیت هنوز فعال نشده است."_s},
        DecodeCase{"recentLogin", flatErrorBody(u"Recent authentication is needed"_s), 403, u"recent_login_required"_s,
                   u"برای این تغییر امنیتی، یکبار خارج شوید و دوباره وارد حساب شوید."_s},
        // A 500 with a server text still shows one of our texts.
        DecodeCase{"serverTextNeverShown", flatErrorBody(u"Internal Server Error"_s), 500, u"network_error"_s,
                   notPossible},
        // A detail that is not text is read as text.
        DecodeCase{"numericDetail", jsonBody(parseJson(u"{\"detail\": 42}"_s)), 409, u"conflict"_s,
                   u"این عملیات با وضعیت فعلی حساب سازگار نیست."_s}),
    [](const auto &info) { return std::string(info.param.name); });

// _codeFromMessage: each rule, with the status default when none holds.
TEST(ApiErrorMapper_CodeFromMessage_RulesInOrder, Rules)
{
    // The rows run at status 400, so bad_request means that no rule matched. Some texts fit two
    // rules and so fix their order: "Storage quota reached; backup limit" has the words of the
    // backup rule too, yet must give storage_quota_exceeded. Matching ignores case.
    const QList<std::pair<QString, QString>> rules{
        {u"Recent Authentication required"_s, u"recent_login_required"_s}, // before "authentication required"
        {u"Storage quota reached; backup limit"_s, u"storage_quota_exceeded"_s},
        {u"over the storage limit"_s, u"storage_quota_exceeded"_s},
        {u"Backup count LIMIT"_s, u"backup_limit_reached"_s},
        {u"cursor is ahead of server"_s, u"sync_cursor_conflict"_s},
        {u"mutation id reuse"_s, u"sync_mutation_reuse"_s},
        {u"profile is required"_s, u"profile_incomplete"_s},
        {u"Please complete account setup"_s, u"profile_incomplete"_s},
        {u"email verification required"_s, u"verification_required"_s},
        {u"Email already verified"_s, u"already_verified"_s},
        {u"provider already linked"_s, u"already_linked"_s},
        {u"Invalid email or password"_s, u"invalid_credentials"_s},
        {u"invalid username or password"_s, u"invalid_credentials"_s},
        {u"Authentication required"_s, u"authentication_required"_s},
        {u"Account access denied"_s, u"account_denied"_s},
        {u"account has no email"_s, u"account_email_missing"_s},
        {u"Email not found"_s, u"account_email_missing"_s},
        {u"Not an Iranian mobile number"_s, u"invalid_phone"_s},
        {u"challenge expired"_s, u"otp_expired"_s},
        {u"OTP expired, code already sent"_s, u"otp_expired"_s}, // "expired" before "already sent"
        {u"code already sent"_s, u"otp_already_sent"_s},
        {u"an OTP is already active"_s, u"otp_already_sent"_s},
        {u"wrong code"_s, u"invalid_otp"_s},
        {u"OTP incorrect"_s, u"invalid_otp"_s},
        {u"please wait before asking again"_s, u"resend_too_soon"_s},
        {u"resend later"_s, u"resend_too_soon"_s},
        {u"challenge already sent"_s, u"bad_request"_s}, // "challenge" counts only for "expired"
        {u"something else"_s, u"bad_request"_s},
        {u""_s, u"bad_request"_s},
    };
    for (const auto &[message, code] : rules)
        EXPECT_EQ(ApiErrorMapper::_codeFromMessage(message, 400), code) << message.toStdString();
    // No message at all leaves the choice to the status, and without a status the result is
    // network_error.
    EXPECT_EQ(ApiErrorMapper::_codeFromMessage(std::nullopt, 429), u"rate_limited"_s);
    EXPECT_EQ(ApiErrorMapper::_codeFromMessage(std::nullopt, std::nullopt), u"network_error"_s);
}

TEST(ApiErrorMapper_FriendlyMessage_AliasesShareOneText, Aliases)
{
    // The codes of one group must give the same text. The last group also shows that the lookup
    // trims the code and ignores its case.
    const QList<std::pair<QStringList, QString>> groups{
        {{u"invalid_otp"_s, u"otp_not_verified"_s, u"otp_invalid"_s, u"invalid_code"_s, u"incorrect_code"_s,
          u"verification_code_invalid"_s},
         u"کد واردشده صحیح نیست."_s},
        {{u"otp_expired"_s, u"challenge_expired"_s, u"otp_challenge_not_found"_s, u"challenge_not_found"_s,
          u"verification_code_expired"_s},
         u"اعتبار کد به پایان رسیده است؛ کد جدید دریافت کنید."_s},
        {{u"sms_unavailable"_s, u"otp_service_unavailable"_s},
         u"ارسال پیامک موقتاً در دسترس نیست؛ کمی بعد دوباره تلاش کنید."_s},
        {{u"server_error"_s, u" Server_Error "_s}, u"خطایی در سرور رخ داد؛ کمی بعد دوباره تلاش کنید."_s},
    };
    for (const auto &[codes, message] : groups) {
        // Message and status are the same for all codes. "Invalid code" would select the
        // wrong-code text for a code without a row, so the expired, SMS and server groups show
        // that a code with its own text wins over the message.
        for (const QString &code : codes)
            EXPECT_PERSIAN_EQ(ApiErrorMapper::_friendlyMessage(code, u"Invalid code"_s, 500), message)
                << code.toStdString();
    }
}

TEST(ApiErrorMapper_FieldErrorsFromMetadata_TextKeysAndValues, Metadata)
{
    // Values are turned into text, so the number 3 arrives as "3". Keys outside "fieldErrors" are
    // ignored, and the order of the fields is kept.
    const Value details = parseJson(uR"({"fieldErrors": {"email": "taken", "age": 3}, "other": 1})"_s);
    const FieldErrors errors = ApiErrorMapper::_fieldErrorsFromMetadata(details.toMap());
    EXPECT_EQ(errors.fields(), (QStringList{u"email"_s, u"age"_s}));
    EXPECT_EQ(errors.value(u"age"_s), u"3"_s);
    // A list in place of the map gives no field errors instead of an exception.
    EXPECT_TRUE(ApiErrorMapper::_fieldErrorsFromMetadata(parseJson(u"{\"fieldErrors\": [1]}"_s).toMap()).isEmpty());
}

} // namespace
