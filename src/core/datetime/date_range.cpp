/*
 * Guards the order of the ends when a span is built; equal ends pass and give a single instant.
 */
#include "core/datetime/date_range.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DateRange::DateRange(DateTime start, DateTime end) : _start(start), _end(end)
{
    if (_end.isBefore(_start))
        throw ArgumentError(u"DateRange.end must not be before DateRange.start."_s);
}

} // namespace vevuvi
