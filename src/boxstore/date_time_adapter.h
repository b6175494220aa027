#pragma once

#include "boxstore/type_adapter.h"

namespace vevuvi::boxstore {

// Date-times without time zone (id 16): the milliseconds since the epoch as an integer;
// read back as a local date-time without time zone.
class DateTimeAdapter : public TypeAdapter {
public:
    static constexpr quint8 id = 16;
    quint8 typeId() const override { return id; }
    ValueKind valueKind() const override { return ValueKind::dateTimeWithoutTZ; }
    Value read(BinaryReaderImpl &reader) const override;
    void write(BinaryWriterImpl &writer, const Value &value) const override;
};

} // namespace vevuvi::boxstore

namespace vevuvi::boxstore {

// A stored instant in milliseconds as a date-time; ArgumentError outside the supported range.
DateTime dateTimeFromStoredMilliseconds(qint64 milliseconds, bool isUtc);

} // namespace vevuvi::boxstore
