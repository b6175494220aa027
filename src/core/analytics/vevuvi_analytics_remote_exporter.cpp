/*
 * Sends batches of analytics events to the server and decodes the two counts in its answer.
 * ingest() checks the batch size, requestBody() builds one item per event, and
 * decodeIngestResult() reads the reply. Bad input is handled in two ways: an unusable name or
 * category is replaced by a fixed one, so the event still goes out, while an unusable property is
 * dropped alone. The filters are static and depend only on their arguments.
 */
#include "core/analytics/vevuvi_analytics_remote_exporter.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "core/network/api_client.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A count in the server's answer: a number, or 0 when missing or null.
qint64 countIn(const ValueMap &answer, const QString &key)
{
    const Value value = answer.value(key);
    if (value.isNull())
        return 0;
    if (value.isInt())
        return value.toInt();
    // NaN and the infinities fail this test and end in the FormatError below, as texts and other
    // kinds do.
    if (value.isDouble() && std::isfinite(value.toDouble())) {
        const double number = std::trunc(value.toDouble());
        // Converting a double outside the qint64 range is undefined, so the ends are cut off just
        // short of 2^63 (about 9.223e18) before the cast. A fraction is dropped: 3.9 gives 3.
        if (number >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (number <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(number);
    }
    throw FormatError(u"Analytics ingest answer has a malformed \""_s + key + u"\"."_s);
}

AnalyticsIngestResult decodeIngestResult(const Value &data)
{
    if (!data.isMap())
        throw FormatError(u"Analytics ingest answer is not a JSON object."_s);
    const ValueMap &answer = data.toMap();
    return AnalyticsIngestResult{countIn(answer, u"accepted"_s), countIn(answer, u"duplicates"_s)};
}

// Compares whole parts between underscores, so "user_email" is caught but "notebook" is not taken
// for "note". The set is lower case, so the key must be lower-cased before the call.
bool hasSensitivePart(const QString &key)
{
    static const QSet<QString> sensitive = {
        u"email"_s,         u"phone"_s,    u"password"_s,  u"passcode"_s, u"token"_s,   u"otp"_s,  u"secret"_s,
        u"authorization"_s, u"cookie"_s,   u"content"_s,   u"body"_s,     u"message"_s, u"note"_s, u"description"_s,
        u"address"_s,       u"latitude"_s, u"longitude"_s, u"refresh"_s,  u"access"_s,
    };
    for (const QString &part : key.split(u'_')) {
        if (sensitive.contains(part))
            return true;
    }
    return false;
}

} // namespace

AnalyticsRemoteExporter::~AnalyticsRemoteExporter() = default;

VevuviAnalyticsRemoteExporter::VevuviAnalyticsRemoteExporter(std::shared_ptr<ApiClient> api) : _api(std::move(api)) {}

QCoro::Task<AnalyticsIngestResult> VevuviAnalyticsRemoteExporter::ingest(QList<AnalyticsEvent> events)
{
    // This is a coroutine, so the error reaches the caller when the task is awaited, not at the
    // call itself.
    if (events.isEmpty() || events.size() > maxBatchSize)
        throw ArgumentValueError(Value(events.size()), u"events"_s, u"Expected 1..50."_s);
    Value body = requestBody(events);
    ApiDecoder<AnalyticsIngestResult> decode = &decodeIngestResult;
    QCoro::Task<AnalyticsIngestResult> sent =
        _api->post<AnalyticsIngestResult>(QString::fromUtf16(path), std::move(decode), std::move(body));
    co_return co_await std::move(sent);
}

Value VevuviAnalyticsRemoteExporter::requestBody(const QList<AnalyticsEvent> &events)
{
    ValueList items;
    items.reserve(events.size());
    for (const AnalyticsEvent &event : events) {
        items.append(ValueMap{
            {u"clientEventId"_s, event.id()},
            {u"eventName"_s, _eventName(event.name())},
            {u"category"_s, _category(event.category())},
            {u"platform"_s, QString::fromUtf16(platform)},
            {u"properties"_s, _properties(event.properties())},
        });
    }
    return ValueMap{{u"events"_s, Value(std::move(items))}};
}

// Replaces each character outside the allowed set by "_", so "Screen View" becomes "screen_view".
// A name that starts with a digit or is shorter than three characters, such as "ab", still fails
// the pattern and gets the fallback.
QString VevuviAnalyticsRemoteExporter::_eventName(const QString &name)
{
    static const QRegularExpression valid(u"\\A[a-z][a-z0-9_.]{2,63}\\z"_s);
    QString result = name.trimmed().toLower();
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'.';
        if (!allowed)
            c = u'_';
    }
    // Cut before matching, because the pattern allows 64 characters at most and a longer name
    // would otherwise lose its text to the fallback.
    result.truncate(64);
    return valid.match(result).hasMatch() ? result : u"feature.event"_s;
}

QString VevuviAnalyticsRemoteExporter::_category(const QString &category)
{
    static const QSet<QString> known = {u"navigation"_s, u"engagement"_s, u"feature"_s,
                                        u"conversion"_s, u"lifecycle"_s,  u"performance"_s};
    const QString value = category.trimmed().toLower();
    if (known.contains(value))
        return value;
    // The order of these tests decides when several words occur: "route_timing" is navigation and
    // "app_performance" is performance, not lifecycle.
    if (value.contains(u"navigation"_s) || value.contains(u"route"_s))
        return u"navigation"_s;
    if (value.contains(u"performance"_s) || value.contains(u"timing"_s))
        return u"performance"_s;
    if (value.contains(u"app"_s) || value.contains(u"session"_s))
        return u"lifecycle"_s;
    return u"feature"_s;
}

std::optional<Value> VevuviAnalyticsRemoteExporter::_safeValue(const Value &value)
{
    static const QRegularExpression safeText(u"\\A[A-Za-z0-9_.:/-]{1,64}\\z"_s);
    switch (value.kind()) {
    case ValueKind::null:
    case ValueKind::boolean:
    case ValueKind::int64:
        return value;
    // NaN and the infinities cannot be written as JSON numbers.
    case ValueKind::float64:
        if (std::isfinite(value.toDouble()))
            return value;
        return std::nullopt;
    case ValueKind::string: {
        const QString text = value.toString().trimmed();
        // The whole trimmed text has to match, so one space or "@" drops the entry: "home/feed"
        // passes, "two words" does not. An empty text is dropped too.
        if (safeText.match(text).hasMatch())
            return Value(text);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

ValueMap VevuviAnalyticsRemoteExporter::_properties(const ValueMap &properties)
{
    static const QRegularExpression validKey(u"\\A[a-z][a-z0-9_]{0,31}\\z"_s);
    ValueMap result;
    for (const ValueMap::Entry &entry : properties) {
        // Counts the entries kept, so rejected ones do not use up the limit.
        if (result.size() >= maxProperties)
            break;
        if (!entry.key.isString())
            continue;
        // Normalised before both checks, so "Email" is recognised as sensitive. Keys that differ
        // only in case or outer spaces end up as one key.
        const QString key = entry.key.toString().trimmed().toLower();
        if (!validKey.match(key).hasMatch() || hasSensitivePart(key))
            continue;
        if (std::optional<Value> safe = _safeValue(entry.value))
            result.insert(key, std::move(*safe));
    }
    return result;
}

} // namespace vevuvi
