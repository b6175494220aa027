/*
 * Converts date-times to and from a stored count of milliseconds, checking the range on the way
 * in. The zone is not stored, so this adapter's read asks for local time.
 */
#include "boxstore/date_time_adapter.h"

#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

DateTime dateTimeFromStoredMilliseconds(qint64 milliseconds, bool isUtc)
{
    constexpr qint64 max = DateTime::maxMillisecondsSinceEpoch;
    // Checked before a DateTime is built, so a number from a damaged record ends as an
    // ArgumentError; both limits themselves are accepted.
    if (milliseconds > max || milliseconds < -max)
        throw ArgumentError(u"Stored date-time is outside the valid range: %1"_s.arg(milliseconds),
                            u"millisecondsSinceEpoch"_s);
    return DateTime::fromMillisecondsSinceEpoch(milliseconds, isUtc);
}

Value DateTimeAdapter::read(BinaryReaderImpl &reader) const
{
    return Value::dateTimeWithoutTZ(dateTimeFromStoredMilliseconds(reader.readInt(), false));
}

void DateTimeAdapter::write(BinaryWriterImpl &writer, const Value &value) const
{
    writer.writeInt(value.toDateTime().millisecondsSinceEpoch());
}

} // namespace vevuvi::boxstore
