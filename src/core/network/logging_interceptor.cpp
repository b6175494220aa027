/*
 * Writes one text entry for each request, answer or failure that reaches this step, with sensitive
 * values masked. Each handler builds its entry, hands it to write and passes its input on
 * unchanged, so the step never ends or alters a call. Masking works by name: isSensitiveKey
 * decides for map keys, headers and query parameters, and redactValue walks nested values and
 * replaces binary data by its size. An entry shows the request as it stands at this step's place
 * in the chain. An answer with a refused status arrives as a failure, so it is written by
 * failureEntry.
 */
#include "core/network/logging_interceptor.h"

#include "core/network/request_timing_interceptor.h"
#include "core/shared/clock_service.h"
#include "core/shared/stack_trace.h"
#include "core/shared/value_text.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace vevuvi {

Q_LOGGING_CATEGORY(lcVevuviNetwork, "Vevuvi.Network", QtDebugMsg)

namespace {

const QString kRedacted = u"***"_s;

QString binaryText(qsizetype bytes)
{
    return u"<binary:%1 bytes>"_s.arg(bytes);
}

// A value as plain text: texts as they are, lists as "[a, b]", maps as "{k: v}".
QString displayText(const Value &value)
{
    return valueText(value, {.times = ValueTextOptions::Times::iso8601,
                             .bigIntSuffix = false,
                             .containers = ValueTextOptions::Containers::plain,
                             .bytesText = binaryText});
}

// Entries keep their order and repeats, as in "{accept: a, x-id: 7}". Values are shown as given,
// so the caller must redact them first.
QString mapText(const QList<QPair<QString, Value>> &entries)
{
    QStringList parts;
    for (const auto &[key, value] : entries)
        parts.append(key + u": "_s + displayText(value));
    return u'{' + parts.join(u", "_s) + u'}';
}

// Percent-encodes only what would break the target's shape or the log line: control
// characters, "%", "&", "=", "#". Everything else stays readable.
QString targetComponent(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // 0x2028 and 0x2029 are the Unicode line and paragraph separators, which could split an
        // entry just as a newline could.
        if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029 || c == u'%' || c == u'&' || c == u'=' || c == u'#') {
            // Encodes each UTF-8 byte as two hex digits: a newline gives "%0A" and "&" gives
            // "%26". The uchar cast keeps bytes above 0x7F from turning negative where char is
            // signed.
            for (const char byte : QString(c).toUtf8())
                out += u'%' + QString::number(uchar(byte), 16).toUpper().rightJustified(2, u'0');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// A null clock falls back to the shared system clock, so responseEntry can use it without a test.
// An empty sink is kept and makes write use the logging category.
LoggingInterceptor::LoggingInterceptor(bool enabled, std::shared_ptr<ClockService> clock, NetworkLogSink sink)
    : _enabled(enabled), _clock(clock ? std::move(clock) : SystemClockService::shared()), _sink(std::move(sink))
{
}

LoggingInterceptor::~LoggingInterceptor() = default;

const QStringList &LoggingInterceptor::sensitiveHeaderNames()
{
    static const QStringList names{u"authorization"_s,       u"cookie"_s,
                                   u"set-cookie"_s,          u"x-api-key"_s,
                                   u"proxy-authorization"_s, u"x-vevuvi-device-id"_s,
                                   u"x-vevuvi-file-name"_s};
    return names;
}

bool LoggingInterceptor::isSensitiveKey(QStringView key)
{
    // Case, spaces, "_" and "-" are removed before matching, so "Access-Token" and "access_token"
    // both become "accesstoken".
    QString normalized;
    const QString lowered = key.trimmed().toString().toLower();
    normalized.reserve(lowered.size());
    for (const QChar c : lowered) {
        if (c == u'_' || c == u'-' || c.isSpace())
            continue;
        normalized += c;
    }
    if (normalized == u"tokentype")
        return false;
    static const QStringList fragments{u"password"_s,    u"passcode"_s,     u"authorization"_s, u"credential"_s,
                                       u"secret"_s,      u"cookie"_s,       u"otp"_s,           u"verificationcode"_s,
                                       u"accesstoken"_s, u"refreshtoken"_s, u"fcmtoken"_s,      u"idtoken"_s};
    // Fragments match anywhere in the name, so "userPasswordHash" is masked. "code" must be the
    // whole name and "token" must end it: "csrf_token" is masked, while "countryCode" and
    // "tokenCount" are shown.
    for (const QString &fragment : fragments) {
        if (normalized.contains(fragment))
            return true;
    }
    return normalized == u"code" || normalized.endsWith(u"token");
}

Value LoggingInterceptor::redactValue(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::bytes:
        return Value(binaryText(value.toBytes().size()));
    // A list of integers is treated like raw bytes: three numbers show as "<binary:3 bytes>".
    case ValueKind::intList:
        return Value(binaryText(value.toIntList().size()));
    case ValueKind::map:
        return Value(redactMap(value.toMap()));
    case ValueKind::list: {
        ValueList items;
        items.reserve(value.toList().size());
        for (const Value &item : value.toList())
            items.append(redactValue(item));
        return Value(std::move(items));
    }
    default:
        return value;
    }
}

// A sensitive key masks its whole value, whatever its type; other values are redacted in depth.
// Keys come back as text, so the result is for display.
ValueMap LoggingInterceptor::redactMap(const ValueMap &map)
{
    ValueMap redacted;
    redacted.reserve(map.size());
    for (const auto &entry : map) {
        const QString key = displayText(entry.key);
        redacted.insert(Value(key), isSensitiveKey(key) ? Value(kRedacted) : redactValue(entry.value));
    }
    return redacted;
}

QList<QPair<QString, Value>> LoggingInterceptor::redactHeaders(const HttpHeaders &headers)
{
    QList<QPair<QString, Value>> shown;
    shown.reserve(headers.size());
    for (const auto &[rawName, rawValue] : headers) {
        const QString name = QString::fromLatin1(rawName);
        // Both tests are needed: "X-Api-Key" is caught by the fixed list alone, and
        // "X-Session-Token" by the key rule alone. The list is lower-case, hence toLower().
        const bool sensitive = sensitiveHeaderNames().contains(name.toLower()) || isSensitiveKey(name);
        shown.append({name, sensitive ? Value(kRedacted) : redactValue(Value(QString::fromUtf8(rawValue)))});
    }
    return shown;
}

// The query comes from queryParameters, not from the built address, so a query written inside the
// path is left out. Parameters otp=123 and q=a&b on "/v1/login" show as
// "/v1/login?otp=***&q=a%26b".
QString LoggingInterceptor::safeTarget(const HttpRequest &request)
{
    QString path = request.uri().path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = u"/"_s;
    if (request.queryParameters.isEmpty())
        return path;
    QStringList parts;
    for (const auto &[key, value] : request.queryParameters) {
        // Redaction comes before encoding, so the key test and the mask work on plain text.
        const QString shown = isSensitiveKey(key) ? kRedacted : displayText(redactValue(value));
        parts.append(targetComponent(key) + u'=' + targetComponent(shown));
    }
    return path + u'?' + parts.join(u'&');
}

QString LoggingInterceptor::requestEntry(const HttpRequest &request)
{
    return u"→ "_s + request.method.toUpper() + u' ' + safeTarget(request) + u"\nheaders="_s
           + mapText(redactHeaders(request.headers));
}

QString LoggingInterceptor::responseEntry(const HttpResponse &response) const
{
    QString entry = u"← "_s + QString::number(response.statusCode) + u' ' + safeTarget(response.request);
    const Value startedAt =
        response.request.extra.value(Value(QString::fromUtf16(RequestTimingInterceptor::startedAtKey)));
    // Without an integer start stamp in extra the duration is left out. The stamp must be in
    // microseconds since the epoch: 1000000 with the clock at 1250000 shows 250000µs.
    if (startedAt.isInt()) {
        const qint64 elapsed = _clock->utcNow().microsecondsSinceEpoch() - startedAt.toInt();
        entry += u' ' + QString::number(elapsed) + u"µs"_s;
    }
    return entry;
}

// Leaves out the failure's message and cause. A time-out without an answer reads like "× GET
// /v1/items type=receiveTimeout status=null".
QString LoggingInterceptor::failureEntry(const HttpFailure &failure)
{
    const std::optional<HttpResponse> &response = failure.response();
    return u"× "_s + failure.request().method.toUpper() + u' ' + safeTarget(failure.request()) + u" type="_s
           + enumName(failure.kind()) + u" status="_s + (response ? QString::number(response->statusCode) : u"null"_s);
}

void LoggingInterceptor::write(const QString &entry, const StackTrace *stackTrace) const
{
    if (_sink) {
        _sink(entry, stackTrace);
        return;
    }
    // A failed request is one line (method, path, kind, status) on the terminal; its stack goes
    // only to a sink that asks for it. Stacks on the terminal are for crashes.
    Q_UNUSED(stackTrace);
    // noquote() keeps the entry free of added quotes and escapes.
    qCDebug(lcVevuviNetwork).noquote() << entry;
}

// Logging never fails a call: a failure to build or write an entry is dropped.
QCoro::Task<RequestDecision> LoggingInterceptor::onRequest(HttpRequest request)
{
    if (_enabled) {
        try {
            write(requestEntry(request), nullptr);
        } catch (...) {
        }
    }
    co_return RequestDecision::next(std::move(request));
}

QCoro::Task<ResponseDecision> LoggingInterceptor::onResponse(HttpResponse response)
{
    if (_enabled) {
        try {
            write(responseEntry(response), nullptr);
        } catch (...) {
        }
    }
    co_return ResponseDecision::next(std::move(response));
}

QCoro::Task<ErrorDecision> LoggingInterceptor::onError(HttpFailure failure)
{
    if (_enabled) {
        try {
            // The failure is moved on right after this, so a sink should not keep the stack
            // pointer once it returns.
            write(failureEntry(failure), &failure.stackTrace());
        } catch (...) {
        }
    }
    co_return ErrorDecision::next(std::move(failure));
}

} // namespace vevuvi
