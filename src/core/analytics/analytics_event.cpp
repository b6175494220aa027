/*
 * Builds validated usage events and converts them to and from the map form used for storage. Both
 * new and stored events end up in the constructor, so an event read back has to meet the same
 * rules as a fresh one. fromMap first checks the shape of the stored fields, then the constructor
 * trims, checks patterns and normalises the properties. A failure at any step throws, so no
 * half-built event reaches a caller.
 */
#include "core/analytics/analytics_event.h"

#include "core/errors/argument_value_error.h"
#include "core/errors/core_error.h"
#include "core/extensions/text_helpers.h"
#include "core/shared/json.h"
#include "core/shared/plain_value.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// hasMatch() alone would accept a match anywhere in the text. The whole text is covered because
// the patterns passed in are anchored with \A and \z, so a new pattern needs the same anchors.
bool matchesWhole(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

// A required text field of a stored event.
QString requiredText(const ValueMap &map, const QString &key)
{
    // A missing key, a value of another type and blank text all give the same error, which names
    // the key.
    const Value *value = map.find(key);
    if (value == nullptr || !value->isString() || isBlank(value->toString()))
        throw FormatError(u"Analytics event is missing \""_s + key + u"\"."_s);
    return value->toString();
}

// An optional text field of a stored event: text or null.
std::optional<QString> optionalText(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw TypeError(u"Analytics event field \""_s + key + u"\" must be a String or null, got "_s + value.kindName()
                        + u'.');
    return value.toString();
}

} // namespace

// The members hold the trimmed text while the parameters stay as given, so the checks below test
// the former and the errors report the latter.
AnalyticsEvent::AnalyticsEvent(QString id, QString name, QString category, DateTime occurredAt, ValueMap properties,
                               std::optional<QString> sessionId, std::optional<QString> userId,
                               AnalyticsEventPriority priority)
    : _id(id.trimmed()),
      _name(name.trimmed()),
      _category(category.trimmed()),
      _occurredAt(occurredAt.toUtc()),
      _sessionId(trimmedOrNone(sessionId)),
      _userId(trimmedOrNone(userId)),
      _priority(priority)
{
    // One leading letter plus 1 to 63 further characters makes the 2 to 64 of the error text: "a"
    // fails, "ab" passes, "1ab" fails on its first character. The category pattern works the same
    // way with 1 to 39.
    static const QRegularExpression namePattern(u"\\A[a-z][a-z0-9_]{1,63}\\z"_s);
    static const QRegularExpression categoryPattern(u"\\A[a-z][a-z0-9_]{1,39}\\z"_s);
    if (_id.isEmpty())
        throw ArgumentValueError(Value(id), u"id"_s, u"Event id cannot be empty."_s);
    if (!matchesWhole(namePattern, _name))
        throw ArgumentValueError(Value(name), u"name"_s, u"Use lower_snake_case with 2 to 64 characters."_s);
    if (!matchesWhole(categoryPattern, _category))
        throw ArgumentValueError(Value(category), u"category"_s, u"Use lower_snake_case with 2 to 40 characters."_s);
    _properties = normalizeProperties(properties);
}

ValueMap AnalyticsEvent::normalizeProperties(const ValueMap &properties)
{
    // Counts the entries as given, before trimming can merge any, so 65 entries fail even if two
    // of their keys would end up equal.
    if (properties.size() > maxPropertyEntries)
        throw ArgumentError(u"properties cannot contain more than 64 entries."_s);
    ValueMap result;
    result.reserve(properties.size());
    for (const ValueMap::Entry &entry : properties) {
        // The length limit applies to the trimmed key: 80 characters with spaces around them pass,
        // while a key of spaces alone becomes empty and is refused.
        const QString key = plainText(entry.key).trimmed();
        if (key.isEmpty() || key.size() > maxPropertyKeyLength)
            throw ArgumentError(u"Invalid analytics property key at properties."_s);
        // Values start at depth 0, and the path carries the key so that a nesting error can say
        // where it happened.
        result.insert(key, _normalizeValue(entry.value, 0, u"properties."_s + key));
    }
    return result;
}

Value AnalyticsEvent::_normalizeValue(const Value &value, int depth, const QString &path)
{
    // Built once and shared by later calls. Excess depth throws through the callback, whereas text
    // past its limit is shortened.
    static const JsonSafeLimits limits{
        .maxDepth = maxPropertyDepth,
        .maxListItems = maxListItems,
        .maxMapEntries = maxPropertyEntries,
        .maxTextLength = maxTextLength,
        .cutOtherText = false,
        .pastDepth = [](const QString &at) -> Value {
            throw ArgumentError(u"Analytics property nesting is too deep at "_s + at + u'.');
        },
    };
    return jsonSafeValue(value, limits, depth, path);
}

ValueMap AnalyticsEvent::toMap() const
{
    return ValueMap{
        {u"id"_s, _id},
        {u"name"_s, _name},
        {u"category"_s, _category},
        {u"occurredAt"_s, _occurredAt.toIso8601String()},
        {u"properties"_s, _properties},
        {u"sessionId"_s, Value(_sessionId)},
        {u"userId"_s, Value(_userId)},
        {u"priority"_s, enumName(_priority)},
    };
}

QString AnalyticsEvent::toJson() const
{
    return vevuvi::toJson(Value(toMap()));
}

// Besides the errors for malformed fields, the constructor's argument errors can come out of here
// too: a stored name such as "Bad Name" passes requiredText and then fails the pattern.
AnalyticsEvent AnalyticsEvent::fromMap(const ValueMap &map)
{
    const QString id = requiredText(map, u"id"_s);
    const QString name = requiredText(map, u"name"_s);
    const QString category = requiredText(map, u"category"_s);
    const DateTime occurredAt = DateTime::parse(requiredText(map, u"occurredAt"_s));
    const Value storedProperties = map.value(u"properties"_s);
    ValueMap properties = storedProperties.isMap() ? storedProperties.toMap() : ValueMap{};
    std::optional<QString> sessionId = optionalText(map, u"sessionId"_s);
    std::optional<QString> userId = optionalText(map, u"userId"_s);
    const Value storedPriority = map.value(u"priority"_s);
    const AnalyticsEventPriority priority =
        storedPriority.isString() ? enumFromName(storedPriority.toString(), AnalyticsEventPriority::normal)
                                  : AnalyticsEventPriority::normal;
    return AnalyticsEvent(id, name, category, occurredAt, std::move(properties), std::move(sessionId),
                          std::move(userId), priority);
}

QString AnalyticsEvent::toString() const
{
    return u"AnalyticsEvent(id: "_s + _id + u", name: "_s + _name + u", category: "_s + _category + u')';
}

} // namespace vevuvi
