#include "core/events/event_id_generator.h"

#include "core/datetime/date_time.h"
#include "core/shared/secure_random.h"

#include <atomic>
#include <cstring>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

std::atomic<quint32> &sequence()
{
    static std::atomic<quint32> counter{0};
    return counter;
}

// Secure random numbers drawn a batch at a time: one call to the source serves many ids.
quint32 nextRandom()
{
    constexpr qsizetype batch = 1024;
    thread_local QByteArray drawn;
    thread_local qsizetype used = batch;
    if (used == batch) {
        drawn = secureRandomBytes(batch * qsizetype(sizeof(quint32)));
        used = 0;
    }
    quint32 random = 0;
    std::memcpy(&random, drawn.constData() + used * qsizetype(sizeof random), sizeof random);
    ++used;
    return random;
}

QString base36(qint64 value, int width)
{
    return QString::number(value, 36).rightJustified(width, u'0');
}

// The base-36 digits of `value` (as QString::number gives them), at least `width` of them
// with leading zeros, written at `at`; the length after them.
qsizetype appendBase36(char16_t *text, qsizetype at, quint64 value, int width)
{
    char16_t digits[16];
    int count = 0;
    do {
        const int digit = int(value % 36);
        digits[count++] = char16_t(digit < 10 ? u'0' + digit : u'a' + digit - 10);
        value /= 36;
    } while (value != 0);
    for (int i = count; i < width; ++i)
        text[at++] = u'0';
    while (count > 0)
        text[at++] = digits[--count];
    return at;
}

} // namespace

QString EventIdGenerator::next()
{
    const qint64 micros = DateTime::now().microsecondsSinceEpoch();
    const quint32 counter = (sequence().fetch_add(1, std::memory_order_relaxed) + 1) & counterMask;
    return compose(micros, counter, nextRandom());
}

QString EventIdGenerator::compose(qint64 microsecondsSinceEpoch, quint32 counter, quint32 random)
{
    if (microsecondsSinceEpoch < 0)
        return u"evt_"_s + QString::number(microsecondsSinceEpoch, 36) + u'_' + base36(counter & counterMask, 4)
               + base36(random, 7);
    // Written into one buffer: ids are made for every event.
    char16_t text[48] = {u'e', u'v', u't', u'_'};
    qsizetype length = 4;
    length = appendBase36(text, length, quint64(microsecondsSinceEpoch), 1);
    text[length++] = u'_';
    length = appendBase36(text, length, counter & counterMask, 4);
    length = appendBase36(text, length, random, 7);
    return QString(reinterpret_cast<const QChar *>(text), length);
}

} // namespace vevuvi
