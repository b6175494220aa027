/*
 * Reads typed fields from a decoded JSON object and throws FormatError naming the key when one
 * does not fit. The required and optional readers differ in how they treat absent or null values,
 * and the date readers build on the text readers, so they inherit those rules.
 */
#include "features/partner/data/partner_strict_json.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::partner_json {

// Returns a reference, not a copy, so the value passed in must stay alive while the map is in use.
const ValueMap &object(const Value &value, const QString &name)
{
    if (!value.isMap())
        throw FormatError(name + u" must be an object."_s);
    return value.toMap();
}

QString requiredText(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    // Missing, null, non-text and blank values all end as an empty text and share one message; "
    // Sara " is returned as "Sara".
    QString text = value && value->isString() ? value->toString().trimmed() : QString();
    if (text.isEmpty())
        throw FormatError(key + u" must be a non-empty string."_s);
    return text;
}

std::optional<QString> optionalText(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isString())
        throw FormatError(key + u" must be a string."_s);
    QString text = value->toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool boolean(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    // No default for an absent flag: it throws just as 0 or "true" does.
    if (!value || !value->isBool())
        throw FormatError(key + u" must be a boolean."_s);
    return value->toBool();
}

qint64 integer(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || !value->isInt())
        throw FormatError(key + u" must be an integer."_s);
    return value->toInt();
}

std::optional<qint64> optionalInteger(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return std::nullopt;
    // Delegates so that a wrong type gives the same error as a required integer.
    return integer(map, key);
}

DateTime dateTime(const ValueMap &map, const QString &key)
{
    return DateTime::parse(requiredText(map, key));
}

std::optional<DateTime> optionalDateTime(const ValueMap &map, const QString &key)
{
    // A blank text counts as no date here, while dateTime refuses it; a number is refused by both.
    const std::optional<QString> text = optionalText(map, key);
    if (!text)
        return std::nullopt;
    return DateTime::parse(*text);
}

ValueList list(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    // An absent key and a value that is no list both leave this empty and fail alike; an empty
    // list is valid.
    std::optional<ValueList> items = value ? value->asList() : std::nullopt;
    if (!items)
        throw FormatError(key + u" must be a list."_s);
    return *std::move(items);
}

} // namespace vevuvi::partner_json
