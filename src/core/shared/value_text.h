#pragma once

#include "core/shared/value.h"

#include <QString>

#include <functional>

namespace vevuvi {

// A double as the system writes it in any text: the shortest digits that read back the same,
// as JSON writes them ("7.0", "0.1", "100000.0", "1e+16", "-0.0"), and "NaN", "Infinity",
// "-Infinity" for the values JSON cannot carry.
QString doubleText(double value);

// How valueText writes the kinds whose text depends on where it is shown. The defaults give the
// plain form of error texts and map keys: scalars as themselves, everything else as in the
// debug form.
struct ValueTextOptions {
    enum class Times {
        tagged,  // dateTime(2024-01-01T00:00:00.000Z), dateTimeWithoutTZ(…)
        iso8601, // 2024-01-01T00:00:00.000Z
        readable // 2024-01-01 00:00:00.000Z
    };
    enum class Containers {
        debug, // lists and maps in the debug form: [1, "x"], {"a": 1}
        json,  // compact JSON, the debug form where JSON cannot carry the value
        plain  // [1, x], {a: 1}: every member written with these same options
    };

    // A text as itself, or in double quotes as inside the debug form of a list.
    bool quoteText = false;
    Times times = Times::tagged;
    // A big integer with the "n" of the debug form ("123n") or as its digits alone.
    bool bigIntSuffix = true;
    Containers containers = Containers::debug;
    // Bytes as "bytes[3]", or as this gives for their count.
    std::function<QString(qsizetype)> bytesText;

    // The debug form of Value::debugString.
    static ValueTextOptions debug();
};

// The one text form of a value; object lists always read objectList(box, [keys]).
QString valueText(const Value &value, const ValueTextOptions &options = {});

} // namespace vevuvi
