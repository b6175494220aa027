/*
 * Stores a date-time as its milliseconds and a UTC flag, and rebuilds it through the range check
 * shared with the zone-less adapter.
 */
#include "boxstore/date_time_with_timezone_adapter.h"

#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/date_time_adapter.h"

namespace vevuvi::boxstore {

Value DateTimeWithTimezoneAdapter::read(BinaryReaderImpl &reader) const
{
    // Two separate statements fix the read order, which function arguments would not; it must
    // match write.
    const qint64 ms = reader.readInt();
    const bool isUtc = reader.readBool();
    return Value::dateTime(dateTimeFromStoredMilliseconds(ms, isUtc));
}

void DateTimeWithTimezoneAdapter::write(BinaryWriterImpl &writer, const Value &value) const
{
    const DateTime &dateTime = value.toDateTime();
    writer.writeInt(dateTime.millisecondsSinceEpoch());
    writer.writeBool(dateTime.isUtc());
}

} // namespace vevuvi::boxstore
