#pragma once

#include <QString>

namespace vevuvi {

// A number and its unit kept left to right inside right-to-left text: the value, a space and
// the unit in a left-to-right isolate.
inline QString ltrMeasurement(const QString &value, const QString &unit)
{
    return QChar(0x2066) + value + QChar(u' ') + unit + QChar(0x2069);
}

} // namespace vevuvi
