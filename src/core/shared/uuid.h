#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <mutex>

namespace vevuvi {

// UUIDs as canonical text: 32 lower-case hex digits in groups of 8-4-4-4-12.

// A random UUID (RFC 9562 version 4, variant 10).
QString uuidV4();

// A time-ordered UUID (RFC 9562 version 7, variant 10) from the process-wide generator:
// ids made one after another in this process sort as text in the order they were made.
QString uuidV7();

// True for 36 characters in the 8-4-4-4-12 layout of hex digits, either case (any version).
bool isUuidText(QStringView text) noexcept;

// True for 36 characters in the canonical lower-case layout (any version).
bool isCanonicalUuid(QStringView text) noexcept;

// Makes version 7 ids that never go backwards. The first 48 bits hold the Unix time in
// milliseconds; the 12 rand_a bits hold a counter that starts at a random value below
// 2048 in each new millisecond and counts up inside it. When the clock stands still or
// steps back, the last millisecond is kept and the counter goes on; when the counter runs
// out, the time field moves one millisecond ahead. The remaining 62 bits are random.
// Thread-safe.
class UuidV7Generator {
public:
    // An id for the present wall-clock time.
    QString next();
    // An id for the given time (milliseconds since the Unix epoch, clamped to 0..2^48-1).
    QString next(qint64 unixMilliseconds);

private:
    std::mutex _mutex;
    qint64 _lastMilliseconds = -1;
    std::uint16_t _counter = 0;
};

} // namespace vevuvi
