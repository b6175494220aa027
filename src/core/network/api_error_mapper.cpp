/*
 * Turns the body and status of a failed answer into a stable code, a Persian message, field errors
 * and extra details. ApiErrorMapper::decode looks at the shape of "detail" and picks one of three
 * decoders: a map, a list of validation items, or anything else. The map and flat decoders settle
 * the code first from what the server sent and fall back on the status, then look up the message
 * by code. Server wording is only searched for known phrases and never becomes the message itself.
 * The toAppException overloads hand exceptions on to the shared conversion functions.
 */
#include "core/network/api_error_mapper.h"

#include "core/errors/exception_info.h"
#include "core/errors/network_exception.h"

#include <QHash>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Last resort of _friendlyMessage, when the code has no row in the table and the message is
// missing or blank.
const QString fallbackMessage = u"ارتباط با سرور تارنل با مشکل روبه‌رو شد."_s;

// A value read as text; null and a missing entry give none.
std::optional<QString> textOf(const Value *value)
{
    if (value == nullptr || value->isNull())
        return std::nullopt;
    return errorValueText(*value);
}

// Blank text comes back as an empty string, not as none, so callers that need content must also
// test for emptiness.
std::optional<QString> trimmedTextOf(const Value *value)
{
    std::optional<QString> text = textOf(value);
    if (text)
        *text = text->trimmed();
    return text;
}

// Gives null for a missing key, which textOf accepts, so lookups can be chained without a check
// between them.
const Value *entryOf(const ValueMap &map, QStringView key)
{
    return map.find(Value(key.toString()));
}

// The parts may stand in any order and anywhere, even inside longer words. Matching is
// case-sensitive, so callers lower-case the text first and write the parts in lower case.
bool containsAll(const QString &text, std::initializer_list<QStringView> parts)
{
    for (QStringView part : parts) {
        if (!text.contains(part))
            return false;
    }
    return true;
}

bool containsAny(const QString &text, std::initializer_list<QStringView> parts)
{
    for (QStringView part : parts) {
        if (text.contains(part))
            return true;
    }
    return false;
}

// The entries of `source`'s "details" map (when it is one), then every other entry of
// `source` except the named ones; a later key replaces an earlier value.
ValueMap metadataFrom(const ValueMap &source, std::initializer_list<QStringView> excluded)
{
    ValueMap metadata;
    // The nested entries go in first so that outer ones win: {"details": {"limit": 3}, "limit": 5}
    // gives limit 5. The excluded names are not applied here, so a "code" inside "details" is
    // kept.
    if (const Value *nested = entryOf(source, u"details"); nested != nullptr && nested->isMap()) {
        for (const ValueMap::Entry &entry : nested->toMap())
            metadata.insert(Value(errorValueText(entry.key)), entry.value);
    }
    for (const ValueMap::Entry &entry : source) {
        const QString key = errorValueText(entry.key);
        // The "details" entry itself is always left out, so one that is not a map is dropped
        // altogether.
        bool skip = key == u"details";
        for (QStringView name : excluded)
            skip = skip || key == name;
        if (!skip)
            metadata.insert(Value(key), entry.value);
    }
    return metadata;
}

// Reads code and message from the inner map alone; a code beside "detail" at the top level is not
// used. With {"code": " Rate_Limited "} the resulting code is "rate_limited", and the message is
// that code's row in the table.
ApiErrorDetails decodeEnvelope(const ValueMap &inner, std::optional<int> status)
{
    const std::optional<QString> code = trimmedTextOf(entryOf(inner, u"code"));
    const std::optional<QString> message = trimmedTextOf(entryOf(inner, u"message"));
    return ApiErrorDetails{
        .code = ApiErrorMapper::_normalizeCode(code, status),
        .message = ApiErrorMapper::_friendlyMessage(code, message, status),
        .fieldErrors = {},
        .details = metadataFrom(inner, {u"code", u"message"}),
    };
}

// Matches English phrases in any letter case, first match first. "String should have at least 8
// characters" gives the too-short message; unknown wording gives the general one at the end.
QString validationMessage(const QString &msg)
{
    const QString lower = msg.toLower();
    if (lower.contains(u"field required"))
        return u"این فیلد الزامی است."_s;
    if (lower.contains(u"at least"))
        return u"مقدار واردشده کوتاه‌تر از حد مجاز است."_s;
    if (lower.contains(u"at most"))
        return u"مقدار واردشده بلندتر از حد مجاز است."_s;
    return u"مقدار واردشده معتبر نیست."_s;
}

// Items that are not maps, or whose "msg" is missing or blank, are skipped, so the field errors
// can be empty although the answer still counts as a validation failure.
ApiErrorDetails decodeValidationList(const ValueList &items, const std::optional<QString> &topCode)
{
    FieldErrors fieldErrors;
    for (const Value &item : items) {
        if (!item.isMap())
            continue;
        const ValueMap &element = item.toMap();
        const std::optional<QString> msg = trimmedTextOf(entryOf(element, u"msg"));
        if (!msg || msg->isEmpty())
            continue;
        // The last element of "loc" names the field: ["body", "email"] gives "email". Without a
        // usable, non-empty list the error belongs to the whole form.
        QString field = u"form"_s;
        if (const Value *loc = entryOf(element, u"loc"); loc != nullptr) {
            if (const std::optional<ValueList> path = loc->asList(); path && !path->isEmpty())
                field = errorValueText(path->last());
        }
        fieldErrors.insert(field, validationMessage(*msg));
    }
    // The status plays no part here, and the general message stays the same whatever the items
    // say.
    return ApiErrorDetails{
        .code = topCode.value_or(u"validation_error"_s),
        .message = u"بعضی از اطلاعات واردشده معتبر نیست."_s,
        .fieldErrors = std::move(fieldErrors),
        .details = {},
    };
}

// Handles a text "detail", a missing one and a body that is not a map. {"detail": "Invalid email
// or password"} with status 401 becomes "invalid_credentials", since the wording is tried before
// the status. A non-map body with status 503 has no wording to search and becomes
// "service_unavailable".
ApiErrorDetails decodeFlat(const Value &body, const std::optional<QString> &topCode, std::optional<int> status)
{
    const ValueMap *map = body.isMap() ? &body.toMap() : nullptr;
    const std::optional<QString> message = map ? trimmedTextOf(entryOf(*map, u"detail")) : std::nullopt;
    QString code = topCode ? *topCode : ApiErrorMapper::_codeFromMessage(message, status);
    // Must run before the code is moved into the result below, because it reads that same string.
    QString friendly = ApiErrorMapper::_friendlyMessage(code, message, status);
    return ApiErrorDetails{
        .code = std::move(code),
        .message = std::move(friendly),
        .fieldErrors = {},
        .details = map ? metadataFrom(*map, {u"detail", u"code", u"message"}) : ValueMap(),
    };
}

// The Persian message of each known code.
const QHash<QString, QString> &messageTable()
{
    // Built on the first call and shared afterwards; C++ makes the initialisation of a local
    // static thread-safe. Keys must be lower case and without outer spaces, because lookups use
    // the output of _normalizeCode.
    static const QHash<QString, QString> table = [] {
        struct Row {
            QStringList codes;
            QString message;
        };
        const Row rows[] = {
            {{u"invalid_credentials"_s}, u"ایمیل، نام کاربری یا رمز عبور صحیح نیست."_s},
            {{u"authentication_required"_s, u"unauthorized"_s}, u"نشست شما معتبر نیست. لطفاً دوباره وارد شوید."_s},
            {{u"account_denied"_s, u"forbidden"_s},
             u"دسترسی به این حساب در حال حاضر امکان‌پذیر نیست."_s},
            {{u"profile_incomplete"_s}, u"برای ادامه، ابتدا پروفایل حساب را کامل کنید."_s},
            {{u"recent_login_required"_s},
             u"برای این تغییر امنیتی، یک‌بار خارج شوید و دوباره وارد حساب شوید."_s},
            {{u"verification_required"_s}, u"برای ادامه، تأیید حساب لازم است."_s},
            {{u"already_verified"_s}, u"این مورد قبلاً تأیید شده است."_s},
            {{u"already_linked"_s}, u"این روش ورود قبلاً به حساب متصل شده است."_s},
            {{u"shared_revision_conflict"_s},
             u"این مورد همزمان تغییر کرده است. اطلاعات تازه را بررسی کن و دوباره ذخیره کن."_s},
            {{u"shared_mutation_reuse"_s}, u"این درخواست قبلاً با اطلاعات دیگری استفاده شده است. دوباره تلاش کن."_s},
            {{u"shared_space_paused"_s}, u"فضای مشترک فعلاً مکث شده است. برای تغییرها ابتدا آن را دوباره فعال کنید."_s},
            {{u"shared_space_unavailable"_s}, u"فضای مشترک در حال حاضر در دسترس نیست."_s},
            {{u"account_link_required"_s}, u"این ایمیل از قبل در تارنل وجود دارد؛ ابتدا وارد همان حساب شوید."_s},
            {{u"invalid_otp"_s, u"otp_not_verified"_s, u"otp_invalid"_s, u"invalid_code"_s, u"incorrect_code"_s,
              u"verification_code_invalid"_s},
             u"کد واردشده صحیح نیست."_s},
            {{u"otp_expired"_s, u"challenge_expired"_s, u"otp_challenge_not_found"_s, u"challenge_not_found"_s,
              u"verification_code_expired"_s},
             u"اعتبار کد به پایان رسیده است؛ کد جدید دریافت کنید."_s},
            {{u"otp_attempts_exceeded"_s, u"too_many_otp_attempts"_s},
             u"تعداد تلاش‌های ناموفق زیاد شد؛ کد جدید دریافت کنید."_s},
            {{u"otp_already_used"_s, u"otp_consumed"_s}, u"این کد قبلاً استفاده شده است؛ کد جدید دریافت کنید."_s},
            {{u"otp_already_sent"_s, u"otp_active"_s, u"code_already_sent"_s},
             u"کد قبلی هنوز معتبر است؛ همان کد را وارد کنید."_s},
            {{u"resend_too_soon"_s}, u"برای دریافت کد جدید کمی صبر کنید."_s},
            {{u"sms_unavailable"_s, u"otp_service_unavailable"_s},
             u"ارسال پیامک موقتاً در دسترس نیست؛ کمی بعد دوباره تلاش کنید."_s},
            {{u"account_email_missing"_s}, u"این حساب ایمیل ثبت‌شده ندارد."_s},
            {{u"invalid_phone"_s}, u"شماره موبایل ایران معتبر نیست."_s},
            {{u"rate_limited"_s},
             u"تعداد درخواست‌ها زیاد بوده است؛ کمی بعد دوباره تلاش کنید."_s},
            {{u"payload_too_large"_s}, u"حجم داده بیشتر از حد مجاز است."_s},
            {{u"storage_quota_exceeded"_s},
             u"سهمیهٔ فضای حساب پر شده است؛ ابتدا بخشی از داده‌ها یا فایل‌ها را مدیریت کنید."_s},
            {{u"backup_limit_reached"_s},
             u"حداکثر تعداد نسخه‌های پشتیبان آماده شده است؛ ابتدا یکی از نسخه‌های قدیمی را حذف کنید."_s},
            {{u"sync_cursor_conflict"_s},
             u"وضعیت همگام‌سازی نیازمند بازخوانی امن از سرور است."_s},
            {{u"sync_mutation_reuse"_s},
             u"درخواست همگام‌سازی تکراری و ناسازگار شناسایی شد."_s},
            {{u"service_unavailable"_s}, u"این سرویس فعلاً در دسترس نیست."_s},
            {{u"not_found"_s}, u"اطلاعات موردنظر پیدا نشد."_s},
            {{u"conflict"_s}, u"این عملیات با وضعیت فعلی حساب سازگار نیست."_s},
            {{u"expired"_s}, u"اعتبار این درخواست به پایان رسیده است."_s},
            {{u"validation_error"_s, u"bad_request"_s}, u"اطلاعات واردشده معتبر نیست."_s},
            {{u"server_error"_s}, u"خطایی در سرور رخ داد؛ کمی بعد دوباره تلاش کنید."_s},
        };
        QHash<QString, QString> result;
        // Gives every alias its own key, so "invalid_otp" and "incorrect_code" lead to the same
        // text with a single lookup.
        for (const Row &row : rows) {
            for (const QString &code : row.codes)
                result.insert(code, row.message);
        }
        return result;
    }();
    return table;
}

} // namespace

// A body that is not a map leaves the code and detail unset and goes to decodeFlat. The list test
// comes after the map test, and a null or plain text "detail" passes both and is treated as flat.
ApiErrorDetails ApiErrorMapper::decode(const Value &body, std::optional<int> status)
{
    const ValueMap *map = body.isMap() ? &body.toMap() : nullptr;
    const std::optional<QString> topCode = map ? textOf(entryOf(*map, u"code")) : std::nullopt;
    const Value *detail = map ? entryOf(*map, u"detail") : nullptr;
    if (detail != nullptr && detail->isMap())
        return decodeEnvelope(detail->toMap(), status);
    if (detail != nullptr && detail->isAnyList())
        return decodeValidationList(*detail->asList(), topCode);
    return decodeFlat(body, topCode, status);
}

// A code with content always wins over the status, known to the table or not: "foo" with status
// 404 stays "foo". A missing or blank code is replaced by one chosen from the status.
QString ApiErrorMapper::_normalizeCode(const std::optional<QString> &code, std::optional<int> status)
{
    if (code) {
        QString normalized = code->trimmed().toLower();
        if (!normalized.isEmpty())
            return normalized;
    }
    // A missing status counts as 0 and reaches the default, as does an unlisted one such as 500.
    // The default "network_error" has no row in the message table, so _friendlyMessage goes on to
    // the wording; the other codes here all have one.
    switch (status.value_or(0)) {
    case 400:
        return u"bad_request"_s;
    case 401:
        return u"authentication_required"_s;
    case 403:
        return u"forbidden"_s;
    case 404:
        return u"not_found"_s;
    case 409:
        return u"conflict"_s;
    case 410:
        return u"expired"_s;
    case 413:
        return u"payload_too_large"_s;
    case 422:
        return u"validation_error"_s;
    case 429:
        return u"rate_limited"_s;
    case 503:
        return u"service_unavailable"_s;
    case 507:
        return u"storage_quota_exceeded"_s;
    default:
        return u"network_error"_s;
    }
}

// Guesses a code from English wording by trying phrases from top to bottom, the first match
// deciding. The order is therefore part of the result, and a new broad phrase placed early can
// hide the narrower ones below it.
QString ApiErrorMapper::_codeFromMessage(const std::optional<QString> &message, std::optional<int> status)
{
    const QString m = message ? message->toLower() : QString();
    // Has to precede the "authentication required" test: "Recent authentication required" contains
    // that phrase too and would otherwise ask for a plain sign-in.
    if (containsAll(m, {u"recent", u"authentication"}))
        return u"recent_login_required"_s;
    if (m.contains(u"quota"))
        return u"storage_quota_exceeded"_s;
    if (m.contains(u"storage limit"))
        return u"storage_quota_exceeded"_s;
    // Reached only after the storage phrases, so "Backup limit reached" ends here while "Backup
    // storage limit reached" has already become a quota error.
    if (containsAll(m, {u"backup", u"limit"}))
        return u"backup_limit_reached"_s;
    if (containsAll(m, {u"cursor", u"ahead"}))
        return u"sync_cursor_conflict"_s;
    if (containsAll(m, {u"mutation", u"reuse"}))
        return u"sync_mutation_reuse"_s;
    if (containsAll(m, {u"profile", u"required"}))
        return u"profile_incomplete"_s;
    if (m.contains(u"complete account setup"))
        return u"profile_incomplete"_s;
    if (containsAll(m, {u"verification", u"required"}))
        return u"verification_required"_s;
    if (m.contains(u"already verified"))
        return u"already_verified"_s;
    if (m.contains(u"already linked"))
        return u"already_linked"_s;
    if (m.contains(u"invalid email or password"))
        return u"invalid_credentials"_s;
    if (m.contains(u"invalid username or password"))
        return u"invalid_credentials"_s;
    if (m.contains(u"authentication required"))
        return u"authentication_required"_s;
    if (m.contains(u"account access denied"))
        return u"account_denied"_s;
    if (m.contains(u"no email"))
        return u"account_email_missing"_s;
    if (m.contains(u"email not found"))
        return u"account_email_missing"_s;
    if (m.contains(u"iranian mobile"))
        return u"invalid_phone"_s;
    const bool aboutCode = containsAny(m, {u"otp", u"code"});
    // Expiry is tested before invalidity, so "Invalid or expired code" becomes "otp_expired". The
    // word "challenge" counts for this test alone, which is why it is not part of aboutCode.
    if (containsAny(m, {u"otp", u"code", u"challenge"}) && m.contains(u"expired"))
        return u"otp_expired"_s;
    if (aboutCode && m.contains(u"already") && containsAny(m, {u"sent", u"active"}))
        return u"otp_already_sent"_s;
    if (aboutCode && containsAny(m, {u"invalid", u"incorrect", u"wrong"}))
        return u"invalid_otp"_s;
    if (containsAny(m, {u"resend", u"please wait"}))
        return u"resend_too_soon"_s;
    // No phrase matched, or there was no message; the empty text contains none of them. The status
    // alone decides now.
    return _normalizeCode(std::nullopt, status);
}

// The code's row in the table comes first, and the wording is consulted only for codes without a
// row. The status matters only when the code is missing or blank.
QString ApiErrorMapper::_friendlyMessage(const std::optional<QString> &code, const std::optional<QString> &message,
                                         std::optional<int> status)
{
    const QHash<QString, QString> &table = messageTable();
    if (const auto row = table.constFind(_normalizeCode(code, status)); row != table.cend())
        return *row;
    const QString text = message ? message->trimmed().toLower() : QString();
    if (text.isEmpty())
        return fallbackMessage;
    if (containsAll(text, {u"invalid", u"code"}))
        return u"کد واردشده صحیح نیست."_s;
    if (text.contains(u"expired"))
        return u"اعتبار کد به پایان رسیده است."_s;
    if (text.contains(u"not configured"))
        return u"این قابلیت هنوز فعال نشده است."_s;
    if (text.contains(u"temporarily unavailable"))
        return u"این قابلیت موقتاً در دسترس نیست."_s;
    // The server said something unrecognised, so a general text stands in for it; this differs
    // from the fallback used when it said nothing.
    return u"انجام این عملیات ممکن نشد. لطفاً دوباره تلاش کنید."_s;
}

// Forwards to the free function, whose name lacks the leading underscore, so the call does not
// recurse.
FieldErrors ApiErrorMapper::_fieldErrorsFromMetadata(const ValueMap &details)
{
    return fieldErrorsFromMetadata(details);
}

// Being noexcept, it hands the result back as a pointer for the caller to rethrow; an exception
// escaping from here would end the program.
std::exception_ptr ApiErrorMapper::toAppException(const std::exception_ptr &error) noexcept
{
    return appExceptionOf(error);
}

// Takes the exception by reference, so it can be used on one that is held as an object and not
// currently being handled.
std::exception_ptr ApiErrorMapper::toAppException(const NetworkException &exception) noexcept
{
    return appExceptionOf(exception);
}

} // namespace vevuvi
