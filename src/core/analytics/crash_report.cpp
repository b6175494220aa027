/*
 * Converts crash log entries to and from the map form in which they are stored. Reading is strict
 * about the id and the time, without which an entry cannot be identified or ordered, and lenient
 * about absent details, which get defaults. The small helpers decide between those two treatments
 * and word the errors.
 */
#include "core/analytics/crash_report.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Marked as never returning, so callers can go on as if the type were right.
[[noreturn]] void wrongType(const QString &key, const Value &value, const QString &wanted)
{
    throw TypeError(u"Crash report field \""_s + key + u"\" must be "_s + wanted + u", got "_s + value.kindName()
                    + u'.');
}

// Tests only that the value is text, so an empty or blank id passes here.
QString requiredText(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (!value.isString())
        throw FormatError(u"Crash report is missing \""_s + key + u"\"."_s);
    return value.toString();
}

std::optional<QString> optionalText(const ValueMap &map, const QString &key)
{
    // An absent key and a stored null are treated alike, which lets fromMap supply its default for
    // both.
    const Value value = map.value(key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isString())
        wrongType(key, value, u"a String"_s);
    return value.toString();
}

} // namespace

ValueMap CrashReport::toMap() const
{
    // The time is converted here as well as on reading, because the field is public and may hold
    // another zone.
    return ValueMap{
        {u"kind"_s, QString::fromUtf16(kind)},
        {u"id"_s, id},
        {u"recordedAt"_s, recordedAt.toUtc().toIso8601String()},
        {u"errorType"_s, errorType},
        {u"message"_s, message},
        {u"stackTrace"_s, stackTrace},
        {u"fatal"_s, fatal},
        {u"context"_s, Value(context)},
        {u"metadata"_s, metadata},
    };
}

CrashReport CrashReport::fromMap(const ValueMap &map)
{
    CrashReport report;
    report.id = requiredText(map, u"id"_s);
    report.recordedAt = DateTime::parse(requiredText(map, u"recordedAt"_s)).toUtc();
    report.errorType = optionalText(map, u"errorType"_s).value_or(u"Unknown"_s);
    report.message = optionalText(map, u"message"_s).value_or(u"Unknown error"_s);
    report.stackTrace = optionalText(map, u"stackTrace"_s).value_or(QString());
    const Value fatal = map.value(u"fatal"_s);
    // Null is let through and becomes false below; a number or text throws instead of being read
    // as a truth value.
    if (!fatal.isNull() && !fatal.isBool())
        wrongType(u"fatal"_s, fatal, u"a bool"_s);
    report.fatal = fatal.isBool() && fatal.toBool();
    report.context = optionalText(map, u"context"_s);
    const Value metadata = map.value(u"metadata"_s);
    if (metadata.isMap())
        report.metadata = metadata.toMap();
    return report;
}

} // namespace vevuvi
