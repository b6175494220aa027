/*
 * Makes version 4 and version 7 UUID text and checks the layout of such text. Both kinds start
 * from 16 random bytes, have their fixed bits overwritten and end in format(). Version 7 also
 * overwrites the time and counter fields, whose last values a generator keeps under a mutex;
 * uuidV7() uses one generator for the whole process.
 */
#include "core/shared/uuid.h"

#include "core/shared/secure_random.h"

#include <algorithm>
#include <array>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Bytes = std::array<std::uint8_t, 16>;

constexpr qint64 kMaxMilliseconds = (qint64(1) << 48) - 1;
constexpr std::uint16_t kCounterMax = 0x0FFF;

// Drawn from the secure source 1024 ids' worth at a time: one call serves many ids.
Bytes randomBytes()
{
    constexpr qsizetype batch = 1024;
    thread_local QByteArray drawn;
    // Starts at `batch`, so the first call on each thread draws. Being per thread, the buffer
    // needs no lock.
    thread_local qsizetype used = batch;
    if (used == batch) {
        drawn = secureRandomBytes(batch * 16);
        // Reset only after the draw has returned: if it throws, the batch still counts as used up
        // and the next call draws again.
        used = 0;
    }
    Bytes bytes;
    std::copy_n(reinterpret_cast<const std::uint8_t *>(drawn.constData()) + used * 16, 16, bytes.begin());
    ++used;
    return bytes;
}

QString format(const Bytes &bytes)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    // May start uninitialized because the loop writes all 36 places: 32 digits and 4 hyphens, at
    // positions 8, 13, 18 and 23.
    QString text(36, Qt::Uninitialized);
    QChar *out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = u'-';
        *out++ = QChar(digits[bytes[i] >> 4]);
        *out++ = QChar(digits[bytes[i] & 0x0F]);
    }
    return text;
}

void setVariant(Bytes &bytes)
{
    // Keeps the low six bits and sets the top two to 10, so 0xFF becomes 0xBF and the fourth group
    // starts with 8, 9, a or b.
    bytes[8] = std::uint8_t((bytes[8] & 0x3F) | 0x80);
}

UuidV7Generator &processGenerator()
{
    static UuidV7Generator generator;
    return generator;
}

} // namespace

QString uuidV4()
{
    Bytes bytes = randomBytes();
    // The high half of byte 6 is the version: 0xC7 becomes 0x47.
    bytes[6] = std::uint8_t((bytes[6] & 0x0F) | 0x40);
    setVariant(bytes);
    return format(bytes);
}

QString uuidV7()
{
    return processGenerator().next();
}

bool isUuidText(QStringView text) noexcept
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

bool isCanonicalUuid(QStringView text) noexcept
{
    return isUuidText(text) && std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'A' && c <= u'F'; });
}

QString UuidV7Generator::next()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return next(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

QString UuidV7Generator::next(qint64 unixMilliseconds)
{
    // Drawn before the lock is taken, so threads do not wait on each other's random source.
    Bytes bytes = randomBytes();
    qint64 milliseconds = std::clamp<qint64>(unixMilliseconds, 0, kMaxMilliseconds);
    std::uint16_t counter;
    {
        const std::lock_guard lock(_mutex);
        // `_lastMilliseconds` starts at -1, so even time 0 counts as fresh. The highest seed,
        // 0x07FF, leaves 2048 more ids in that millisecond.
        if (milliseconds > _lastMilliseconds) {
            // A fresh millisecond: seed the counter below half its range, leaving room to count.
            counter = std::uint16_t(((bytes[6] << 8) | bytes[7]) & 0x07FF);
        } else {
            milliseconds = _lastMilliseconds;
            counter = std::uint16_t(_counter + 1);
            // After 0x0FFF the sum is 0x1000, which no longer fits the 12-bit field.
            if (counter > kCounterMax) {
                // Out of counter values: borrow the next millisecond.
                milliseconds = std::min(milliseconds + 1, kMaxMilliseconds);
                counter = 0;
            }
        }
        _lastMilliseconds = milliseconds;
        _counter = counter;
    }
    // Highest byte first, so that text order follows time: 0x0123456789AB is stored as 01 23 45 67
    // 89 AB.
    for (int i = 0; i < 6; ++i)
        bytes[std::size_t(i)] = std::uint8_t(quint64(milliseconds) >> (8 * (5 - i)));
    // Replaces the random bytes that served as the seed. Counter 0x0ABC gives 0x7A and 0xBC, the 7
    // being the version.
    bytes[6] = std::uint8_t(0x70 | (counter >> 8));
    bytes[7] = std::uint8_t(counter & 0xFF);
    setVariant(bytes);
    return format(bytes);
}

} // namespace vevuvi
