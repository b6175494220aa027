#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QString>

#include <optional>
#include <utility>

namespace vevuvi {

// A date-time value, or ISO-8601 text (white space around it ignored), in UTC; none otherwise.
std::optional<DateTime> utcTimeOf(const Value &value);

// An integer, any other finite number truncated (none at 2^63 and beyond); none for anything
// that is not a number.
std::optional<qint64> truncatedNumberOf(const Value &value);

// A number as truncatedNumberOf, or a big integer or a text (white space around it ignored)
// that holds a whole number in range; none otherwise.
std::optional<qint64> wholeNumberOf(const Value &value);

// Strict reads of the fields of one decoded JSON object. Every failed read throws FormatError
// with the text its area gives for a missing or an unreadable field; the conversion of each
// value stays with the caller.
class JsonFields {
public:
    // The message of a failed read of `key`.
    using Message = QString (*)(const QString &key);

    JsonFields(const ValueMap &map, Message missing, Message invalid) noexcept
        : _map(map), _missing(missing), _invalid(invalid)
    {
    }

    const ValueMap &map() const noexcept { return _map; }

    // The field's value, or null when it is absent.
    Value value(const QString &key) const { return _map.value(key); }

    // The field's value; the missing text when it is absent or null.
    const Value &present(const QString &key) const;

    // `read(value)`; the missing text when it gives none (an absent field reads as null).
    template <class Read>
    auto orMissing(const QString &key, Read read) const
    {
        auto result = read(value(key));
        if (!result)
            missing(key);
        return *std::move(result);
    }

    // `read(value)`; the unreadable text when it gives none (an absent field reads as null).
    template <class Read>
    auto orInvalid(const QString &key, Read read) const
    {
        auto result = read(value(key));
        if (!result)
            invalid(key);
        return *std::move(result);
    }

    // The missing text for an absent or null field, else `read(value)` with the unreadable text
    // when it gives none.
    template <class Read>
    auto presentAndValid(const QString &key, Read read) const
    {
        auto result = read(present(key));
        if (!result)
            invalid(key);
        return *std::move(result);
    }

    // The field's text form by `textOf`, trimmed; the missing text when it is none or blank.
    template <class TextOf>
    QString trimmedText(const QString &key, TextOf textOf) const
    {
        const std::optional<QString> text = textOf(value(key));
        QString trimmed = text ? text->trimmed() : QString();
        if (trimmed.isEmpty())
            missing(key);
        return trimmed;
    }

    [[noreturn]] void missing(const QString &key) const;
    [[noreturn]] void invalid(const QString &key) const;

private:
    const ValueMap &_map;
    Message _missing;
    Message _invalid;
};

} // namespace vevuvi
