#pragma once

#include "boxstore/type_adapter.h"

namespace vevuvi::boxstore {

// Date-times (id 18): the milliseconds since the epoch as an integer, then the UTC flag.
class DateTimeWithTimezoneAdapter : public TypeAdapter {
public:
    static constexpr quint8 id = 18;
    quint8 typeId() const override { return id; }
    ValueKind valueKind() const override { return ValueKind::dateTime; }
    Value read(BinaryReaderImpl &reader) const override;
    void write(BinaryWriterImpl &writer, const Value &value) const override;
};

} // namespace vevuvi::boxstore
