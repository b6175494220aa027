#pragma once

#include "core/shared/value.h"

#include <optional>

namespace vevuvi {

// A model box's decoder for records stored as maps, decoded by `Record::fromMap`: a value that
// is no map is no record; a map that does not decode throws, and the box leaves it out.
template <typename Record>
auto mapDecoderOf()
{
    return [](const Value &stored) -> std::optional<decltype(Record::fromMap(ValueMap()))> {
        if (!stored.isMap())
            return std::nullopt;
        return Record::fromMap(stored.toMap());
    };
}

} // namespace vevuvi
