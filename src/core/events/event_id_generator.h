#pragma once

#include <QString>

#include <QtGlobal>

namespace vevuvi {

// Ids of application events: "evt_" + time + "_" + counter + random, where time is the
// current time in microseconds since the epoch in base 36, counter a process-wide
// sequence (low 20 bits, four base-36 digits) and random a secure 32-bit number
// (seven base-36 digits). Ids made in the same microsecond differ by their counter.
class EventIdGenerator {
public:
    static constexpr quint32 counterMask = 0xFFFFF;

    // A new id from the machine's clock, the next counter value and the secure random source.
    static QString next();

    // The id for the given parts; the counter is cut to its low 20 bits.
    static QString compose(qint64 microsecondsSinceEpoch, quint32 counter, quint32 random);
};

} // namespace vevuvi
