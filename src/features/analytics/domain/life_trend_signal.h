#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

// What a change signal says: nothing recorded yet, a rise, a fall, a plain note, or no change
// (the overview itself never gives `flat`; the screens have an icon for it).
enum class LifeTrendSignalKind { start, increase, decrease, information, flat };
constexpr auto enumNameTable(LifeTrendSignalKind)
{
    return enumNames(u"start", u"increase", u"decrease", u"information", u"flat");
}

// One plain-language change between a range and the one before it.
struct LifeTrendSignal {
    // Stable id, such as "steps".
    QString id;
    QString title;
    QString body;
    LifeTrendSignalKind kind = LifeTrendSignalKind::information;

    friend bool operator==(const LifeTrendSignal &, const LifeTrendSignal &) = default;
};

} // namespace vevuvi
