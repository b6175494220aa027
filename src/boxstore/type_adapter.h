#pragma once

#include "core/shared/value.h"

#include <memory>

namespace vevuvi::boxstore {

class BinaryReaderImpl;
class BinaryWriterImpl;

// Extends the value encoding to one further kind of value under its own type id.
class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;

    virtual quint8 typeId() const = 0;
    // The kind of value this adapter writes.
    virtual ValueKind valueKind() const = 0;

    // Reads the payload (the type id byte has been read already).
    virtual Value read(BinaryReaderImpl &reader) const = 0;
    // Writes the payload, without the type id byte.
    virtual void write(BinaryWriterImpl &writer, const Value &value) const = 0;
};

// Whether a value of kind `kind` belongs to type `type`: the same kind, or a subtype of it
// (a date-time without time zone is a date-time).
constexpr bool valueKindBelongsTo(ValueKind kind, ValueKind type) noexcept
{
    return kind == type || (kind == ValueKind::dateTimeWithoutTZ && type == ValueKind::dateTime);
}

// An adapter with the type id under which it is registered.
struct ResolvedAdapter {
    std::shared_ptr<const TypeAdapter> adapter;
    quint8 typeId = 0;
};

} // namespace vevuvi::boxstore
