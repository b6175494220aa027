#pragma once

#include "core/shared/value.h"

#include <ostream>

// Lets GoogleTest show texts and Values in failure messages (found by argument-dependent
// lookup).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vevuvi {

inline void PrintTo(const Value &value, std::ostream *os)
{
    *os << value.debugString().toStdString();
}

inline void PrintTo(const ValueMap &map, std::ostream *os)
{
    *os << Value(map).debugString().toStdString();
}

} // namespace vevuvi
