#pragma once

#include <QByteArrayView>
#include <QString>

namespace vevuvi {

class Value;

// JSON text for a Value.
//
// Map keys must be strings and members keep the map's order. Ints are written as
// integers and doubles always with a fraction or an exponent ("7.0"), so 7 and 7.0 stay
// apart through parseJson. Typed lists become arrays. dateTime and dateTimeWithoutTZ
// become their ISO-8601 text (a JSON string). bytes, bigInt, objectList and maps with
// non-string keys cannot be carried and throw ArgumentError; NaN and infinities throw
// FormatError. Pretty output indents by two spaces.
QString toJson(const Value &value, bool pretty = false);

// The Value of a JSON text (RFC 8259, one value, surrounding whitespace allowed).
//
// Objects become maps in member order (a repeated member keeps the first position and
// the last value), arrays general lists, integer text an int, text with a fraction or an
// exponent a double. An integer beyond the 64-bit range becomes a double. Malformed text,
// nesting deeper than 512 levels and numbers too large for a double throw FormatError.
Value parseJson(const QString &text);

// parseJson of UTF-8 bytes, without a text in between. A byte order mark at the start is
// skipped; bytes that are not UTF-8 throw FormatError.
Value parseJsonUtf8(QByteArrayView utf8);

} // namespace vevuvi
