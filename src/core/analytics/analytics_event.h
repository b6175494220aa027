#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class AnalyticsEventPriority { low, normal, high };

constexpr auto enumNameTable(AnalyticsEventPriority)
{
    return enumNames(u"low", u"normal", u"high");
}

// One usage event. Construction validates and normalises: id, name and category are
// trimmed and checked, the time is kept in UTC, blank session and user ids become none,
// and the properties are reduced to plain JSON values (see normalizeProperties).
// Two events are equal when their ids are.
class AnalyticsEvent {
public:
    static constexpr int maxPropertyEntries = 64;
    static constexpr int maxPropertyKeyLength = 80;
    static constexpr int maxPropertyDepth = 6;
    static constexpr int maxTextLength = 1000;
    static constexpr int maxListItems = 100;

    // ArgumentValueError for an empty id ("id"), a name that is not lower_snake_case of
    // 2 to 64 characters ("name") or a category of 2 to 40 ("category"), each naming the
    // text as given; ArgumentError for properties that cannot be normalised.
    AnalyticsEvent(QString id, QString name, QString category, DateTime occurredAt, ValueMap properties = {},
                   std::optional<QString> sessionId = std::nullopt, std::optional<QString> userId = std::nullopt,
                   AnalyticsEventPriority priority = AnalyticsEventPriority::normal);

    const QString &id() const noexcept { return _id; }
    const QString &name() const noexcept { return _name; }
    const QString &category() const noexcept { return _category; }
    // UTC.
    const DateTime &occurredAt() const noexcept { return _occurredAt; }
    const ValueMap &properties() const noexcept { return _properties; }
    const std::optional<QString> &sessionId() const noexcept { return _sessionId; }
    const std::optional<QString> &userId() const noexcept { return _userId; }
    AnalyticsEventPriority priority() const noexcept { return _priority; }

    // "id", "name", "category", "occurredAt" (UTC ISO-8601 text), "properties",
    // "sessionId", "userId", "priority" (by name).
    ValueMap toMap() const;
    QString toJson() const;

    // A stored map. FormatError when "id", "name", "category" or "occurredAt" is not a
    // text that is not blank, or the time does not parse; TypeError when "sessionId" or
    // "userId" is neither text nor null. Properties that are not a map read as none; an
    // unknown priority reads as normal. Then validated as a new event.
    static AnalyticsEvent fromMap(const ValueMap &map);

    // "AnalyticsEvent(id: <id>, name: <name>, category: <category>)".
    QString toString() const;

    bool operator==(const AnalyticsEvent &other) const { return _id == other._id; }

    // Keys trimmed (the later of two equal keys wins), at most 64 entries, each value
    // normalised under the path "properties.<key>".
    static ValueMap normalizeProperties(const ValueMap &properties);
    // One value at a nesting depth: non-finite doubles become their text, texts are cut
    // to 1000 characters, times become UTC ISO-8601 text, lists keep 100 items and maps
    // 64 entries (keys as text), other values become their text form. ArgumentError
    // beyond depth 6.
    static Value _normalizeValue(const Value &value, int depth, const QString &path);

private:
    QString _id;
    QString _name;
    QString _category;
    DateTime _occurredAt;
    ValueMap _properties;
    std::optional<QString> _sessionId;
    std::optional<QString> _userId;
    AnalyticsEventPriority _priority;
};

} // namespace vevuvi
