/*
 * Reads typed fields out of a loosely typed answer and throws at the first one that does not fit.
 * Every failure passes through one helper, with a code built from the field's key, so callers can
 * tell which field was wrong. Texts, integers and dates accept several forms of a value, while
 * booleans, objects and lists must have the exact type. The required date reader rests on the
 * optional one, and texts and dates share supportTextForm.
 */
#include "features/support/data/support_json_readers.h"

#include "core/errors/network_exception.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Being noreturn lets the readers below end in a call to it without returning a value.
[[noreturn]] void fail(const QString &message, const QString &code)
{
    throw NetworkException(message, code, NetworkFailureKind::malformedResponse, std::nullopt, false);
}

} // namespace

QString supportTextForm(const Value &value)
{
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A whole double keeps its decimal part, so 5.0 becomes "5.0" and not "5". The 1e15 limit
        // keeps the cast to qint64 well in range.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + u".0"_s;
        // 17 significant digits are enough to read the same double back, at the price of 0.1
        // becoming "0.10000000000000001".
        return QString::number(d, 'g', 17);
    }
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    if (value.isAnyDateTime())
        return value.toDateTime().toIso8601String();
    return value.debugString();
}

QString supportInstantText(const DateTime &instant)
{
    return instant.toUtc().toIso8601String();
}

const ValueMap &requireSupportObject(const Value &json)
{
    if (!json.isMap())
        fail(u"Support response is not a JSON object."_s, u"malformed_support_response"_s);
    // The result refers into json, so json has to outlive it.
    return json.toMap();
}

ValueMap requireSupportMap(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (!value || !value->isMap())
        fail(u"Support response field is missing: "_s + key, u"missing_support_"_s + key);
    return value->toMap();
}

ValueList requireSupportList(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (!value || !value->isAnyList())
        fail(u"Support response list is missing: "_s + key, u"missing_support_"_s + key);
    // Only the list itself is checked here; its items are left to the caller.
    return *value->asList();
}

void failSupportItem(const QString &key)
{
    fail(u"Support response contains an invalid "_s + key + u" item."_s, u"malformed_support_"_s + key + u"_item"_s);
}

QString requireSupportString(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (value && !value->isNull()) {
        // Blank text counts as missing, while a number is accepted: 42 gives "42".
        const QString text = supportTextForm(*value).trimmed();
        if (!text.isEmpty())
            return text;
    }
    fail(u"Required support field is missing: "_s + key, u"missing_support_"_s + key);
}

// Absent, null and blank all give nothing, so this reader does not fail on them.
std::optional<QString> optionalSupportString(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (!value || value->isNull())
        return std::nullopt;
    const QString text = supportTextForm(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool requireSupportBool(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    // Not converted from other types: the text "true" or the number 1 fails.
    if (!value || !value->isBool())
        fail(u"Required support boolean is missing: "_s + key, u"missing_support_"_s + key);
    return value->toBool();
}

qint64 requireSupportInt(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (value) {
        if (value->isInt())
            return value->toInt();
        if (value->isDouble()) {
            const double d = value->toDouble();
            // The bound lies just below the qint64 limit, so the cast cannot overflow. The
            // fraction is cut towards zero: 3.9 gives 3 and -3.9 gives -3.
            if (std::isfinite(d) && std::abs(d) < 9.2e18)
                return qint64(std::trunc(d));
        }
        if (value->isString()) {
            bool ok = false;
            // Spaces around the digits are fine, but "4.2" is no integer and falls through to the
            // failure.
            const qint64 parsed = value->toString().trimmed().toLongLong(&ok);
            if (ok)
                return parsed;
        }
    }
    fail(u"Required support integer is missing: "_s + key, u"missing_support_"_s + key);
}

std::optional<DateTime> optionalSupportDateTime(const ValueMap &json, const QString &key)
{
    const Value *value = json.find(Value(key));
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime().toUtc();
    // Only absent and null count as no date; any other value must parse, or it fails as malformed.
    const std::optional<DateTime> parsed = DateTime::tryParse(supportTextForm(*value).trimmed());
    if (!parsed)
        fail(u"Support date has an invalid format: "_s + key, u"malformed_support_"_s + key);
    return parsed->toUtc();
}

DateTime requireSupportDateTime(const ValueMap &json, const QString &key)
{
    // A date that is present but unreadable already throws here with the malformed code, so the
    // check below sees only absent or null.
    std::optional<DateTime> instant = optionalSupportDateTime(json, key);
    if (!instant)
        fail(u"Required support date is missing: "_s + key, u"missing_support_"_s + key);
    return *instant;
}

} // namespace vevuvi
