/*
 * Decodes frames and values from a byte buffer by moving one offset that may not pass a limit.
 * readFrame() checks a frame's length and checksum, then decodeCheckedFrame() narrows the limit to
 * the frame's body, reads the key, decrypts the rest if there is a cipher and passes it to
 * readFrameValue(). That either decodes the value at once or, after skipValue() has vouched for
 * its bytes, leaves them encoded in an EncodedValues block, whose decode() builds the value later.
 * Short texts go through a string cache that nested readers borrow from their parent.
 */
#include "boxstore/binary_reader_impl.h"

#include "boxstore/crc32.h"
#include "boxstore/depth_guard.h"
#include "boxstore/type_registry.h"
#include "boxstore/vorrel_cipher.h"
#include "boxstore/vorrel_error.h"
#include "core/errors/core_error.h"

#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#ifdef __linux__
#include <sys/mman.h>
#endif

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

constexpr std::uint8_t mapTypeId = 11;

[[noreturn]] void throwNotEnoughBytes()
{
    throw VorrelError(u"Not enough bytes available."_s);
}

inline quint32 load32(const std::uint8_t *p) noexcept
{
    return qFromLittleEndian<quint32>(p);
}

inline double loadDouble(const std::uint8_t *p) noexcept
{
    // Loaded as a little-endian integer first and then reinterpreted, so neither the host's byte
    // order nor the alignment of p matters.
    return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}

// A stored double as an integer: truncated toward zero, saturated at the ends of the range.
qint64 doubleToInt(double d)
{
    if (!std::isfinite(d))
        throw VorrelError(u"Cannot read an integer from a stored NaN or infinity."_s);
    // 2^63 is exact as a double, while the largest qint64 is not, hence >= here. Both ends are
    // tested before the cast because converting an out-of-range double is undefined. -2^63 itself
    // passes and converts exactly; -3.7 becomes -3.
    constexpr double two63 = 9223372036854775808.0;
    if (d >= two63)
        return std::numeric_limits<qint64>::max();
    if (d < -two63)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

bool isAscii(const std::uint8_t *p, qsizetype n) noexcept
{
    qsizetype i = 0;
    // The mask picks the top bit of eight bytes at once, and memcpy lets p be unaligned. With 11
    // bytes, one word is tested here and the last three bytes below.
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i) {
        if (p[i] & 0x80)
            return false;
    }
    return true;
}

// Qt's strict decoder: an invalid or incomplete sequence is an error, and a leading BOM is kept.
QString decodeUtf8Strict(const char *chars, qsizetype n)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(chars, n));
    if (decoder.hasError())
        throw FormatError(u"Invalid UTF-8 in stored text."_s);
    return text;
}

inline bool isContinuation(std::uint8_t b) noexcept
{
    return (b & 0xC0) == 0x80;
}

// Decodes well-formed UTF-8 into `out`, which has room for exactly `units` UTF-16 code
// units; false at the first byte that is not part of a well-formed sequence (then the
// strict decoder decides).
bool decodeWellFormed(const std::uint8_t *p, qsizetype n, char16_t *out, qsizetype units) noexcept
{
    const std::uint8_t *end = p + n;
    char16_t *const outEnd = out + units;
    while (p < end) {
        const std::uint8_t b = *p;
        if (b < 0x80) {
            if (out == outEnd)
                return false;
            *out++ = b;
            ++p;
        } else if (b >= 0xC2 && b < 0xE0) {
            // Leads start at C2 because C0 and C1 could only encode values below 0x80, which take
            // one byte. D8 B3 gives (0x18 << 6) | 0x33 = U+0633.
            if (end - p < 2 || !isContinuation(p[1]) || out == outEnd)
                return false;
            *out++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            if (end - p < 3 || !isContinuation(p[1]) || !isContinuation(p[2]) || out == outEnd)
                return false;
            const char32_t c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // Refuses values that fit a shorter sequence and the surrogate range: E0 80 80 would
            // give 0, and ED A0 80 would give D800.
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            *out++ = char16_t(c);
            p += 3;
        } else if (b >= 0xF0 && b < 0xF5) {
            if (end - p < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3])
                || outEnd - out < 2)
                return false;
            const char32_t c = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6)
                               | (p[3] & 0x3F);
            // The bounds catch overlong forms and values past Unicode's end: F4 90 80 80 would
            // give 0x110000. F0 9F 98 80 gives U+1F600, written as the pair D83D DE00, which is
            // why two free units were required above.
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
            p += 4;
        } else {
            return false;
        }
    }
    // The output must be filled exactly, since the caller's string starts uninitialised and a
    // shorter result would leave garbage at its end.
    return out == outEnd;
}

// True when the bytes are well-formed UTF-8, which decodeUtf8 takes without the strict decoder.
bool isWellFormedUtf8(const std::uint8_t *p, qsizetype n) noexcept
{
    const std::uint8_t *end = p + n;
    // Runs of ASCII and two-byte sequences (Persian and Arabic letters), eight bytes at a time:
    // each continuation byte must follow a lead of two bytes, and each such lead must be
    // followed by one. A lead of three or four bytes, or a byte never used, goes on below.
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    bool leadBefore = false; // the byte before p leads a two-byte sequence
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t bit7 = w & high;
        // Shifting moves bit 6 (and below, bit 5) of each byte to its top position; bits that
        // spill in from the neighbouring byte are masked off.
        const std::uint64_t bit6 = (w << 1) & high;
        const std::uint64_t bit5 = (w << 2) & high;
        // All three top bits set means a byte of E0 or more. The word is left unread for the byte
        // loop below.
        if (bit7 & bit6 & bit5)
            break;
        const std::uint64_t continuations = bit7 & ~bit6;
        const std::uint64_t leads = bit7 & bit6 & ~bit5;
        // C0 and C1 would lead overlong sequences: their bits 1 to 4 are zero.
        const std::uint64_t x = w & 0x1E1E1E1E1E1E1E1EULL;
        // Sets the top bit of each byte of x that is zero. Adding 7F to seven bits gives at most
        // FE, so no carry reaches the next byte. C1 & 1E is 0 and is flagged, C2 & 1E is 2 and is
        // not. ASCII bytes such as 41 are flagged too, so the result is masked with the leads
        // below.
        const std::uint64_t zeroBytes = ~(((x & low7) + low7) | x | low7);
        // With the first byte in memory lowest in the word, shifting the leads by 8 marks the
        // places where continuations must stand. D8 B3 D8 B3 has leads at bytes 0 and 2 and
        // continuations at 1 and 3. Equality refuses both a lead without a continuation and a
        // continuation without a lead.
        if ((zeroBytes & leads) != 0 || continuations != ((leads << 8) | (leadBefore ? 0x80 : 0)))
            return false;
        // A lead in the last byte falls out of the shift above, so it is carried over and demands
        // a continuation in byte 0 of the next word.
        leadBefore = (leads >> 63) != 0;
        p += 8;
    }
    // The last word ended on a lead: stepping back lets the byte loop check the pair whole,
    // including a lead cut off by the end of the text.
    if (leadBefore)
        --p;
    while (p < end) {
        const std::uint8_t b = *p;
        if (b < 0x80) {
            ++p;
        } else if (b >= 0xC2 && b < 0xE0) {
            if (end - p < 2 || !isContinuation(p[1]))
                return false;
            p += 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            if (end - p < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
                return false;
            const char32_t c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            p += 3;
        } else if (b >= 0xF0 && b < 0xF5) {
            if (end - p < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
                return false;
            const char32_t c = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6)
                               | (p[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

QString decodeUtf8(const std::uint8_t *p, qsizetype n)
{
    const char *chars = reinterpret_cast<const char *>(p);
    if (isAscii(p, n))
        return QString::fromLatin1(chars, n);
    // UTF-16 length of well-formed input: one unit per lead byte, two for a 4-byte sequence.
    qsizetype units = 0;
    // "a", D8 B3 and F0 9F 98 80 count as 1 + 1 + 2 = 4 units. Malformed input can give a count
    // that does not match, which decodeWellFormed() notices through its checks against the end of
    // the output.
    for (qsizetype i = 0; i < n; ++i)
        units += qsizetype(!isContinuation(p[i])) + qsizetype(p[i] >= 0xF0);
    QString text(units, Qt::Uninitialized);
    if (decodeWellFormed(p, n, reinterpret_cast<char16_t *>(text.data()), units))
        return text;
    return decodeUtf8Strict(chars, n);
}

// A hash of up to 24 bytes held as three zero-padded words.
inline quint32 shortHash(const std::uint64_t (&words)[3], qsizetype n) noexcept
{
    // The length is mixed in because zero padding makes "a" and "a" followed by a zero byte the
    // same three words. The hash merely picks a slot; get() compares the words and the length.
    std::uint64_t h = (words[0] ^ 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ words[1] ^ (h >> 31)) * 0x94D049BB133111EBULL;
    h = (h ^ words[2] ^ std::uint64_t(n) ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return quint32(h >> 32);
}

} // namespace

// Direct-mapped cache of short decoded texts. Box records repeat the same field names and
// enum values in every frame; sharing one QString each saves an allocation per text.
struct BinaryReaderImpl::StringCache {
    static constexpr qsizetype maxBytes = 24;
    static constexpr quint32 slotCount = 1024;
    // The three words hold the maxBytes of 24, so the two must change together. A length of -1
    // marks an unused slot, which no lookup can match.
    struct Slot {
        std::uint64_t words[3] = {};
        qsizetype length = -1;
        QString text;
    };
    Slot slots[slotCount];

    QString get(const std::uint8_t *p, qsizetype n)
    {
        std::uint64_t words[3] = {};
        std::memcpy(words, p, size_t(n));
        // slotCount is a power of two, so the mask keeps the index in range. Texts that share a
        // slot replace one another.
        Slot &slot = slots[shortHash(words, n) & (slotCount - 1)];
        if (slot.length == n && slot.words[0] == words[0] && slot.words[1] == words[1] && slot.words[2] == words[2])
            return slot.text;
        // Decoded before the slot is touched: if invalid text throws, the slot keeps its former
        // entry.
        QString text = decodeUtf8(p, n);
        slot.length = n;
        std::memcpy(slot.words, words, sizeof words);
        slot.text = text;
        return text;
    }
};

BinaryReaderImpl::BinaryReaderImpl(QByteArrayView buffer, const BinaryReaderImpl &parent)
    : BinaryReaderImpl(buffer, parent._registry)
{
    // Borrowed by plain pointer: the parent must outlive this reader.
    _strings = parent._strings;
}

BinaryReaderImpl::BinaryReaderImpl(QByteArrayView buffer, const TypeRegistry &registry, qsizetype bufferLength)
    : _buffer(reinterpret_cast<const std::uint8_t *>(buffer.data())),
      _length(bufferLength < 0 ? buffer.size() : bufferLength),
      _limit(_length),
      _registry(registry)
{
    // Can hold only for a length passed in, since a negative one was replaced by the buffer's size
    // above.
    if (_length > buffer.size())
        throw RangeError(bufferLength, 0, buffer.size(), u"bufferLength"_s);
}

BinaryReaderImpl::~BinaryReaderImpl() = default;

void BinaryReaderImpl::require(qsizetype n) const
{
    // Compared with the bytes left rather than by adding n to the offset, which could overflow for
    // a huge n.
    if (n < 0 || n > _limit - _offset)
        throwNotEnoughBytes();
}

inline const std::uint8_t *BinaryReaderImpl::take(qsizetype n)
{
    require(n);
    const std::uint8_t *p = _buffer + _offset;
    _offset += n;
    return p;
}

// The string cache is kept, so a reader moved from buffer to buffer goes on sharing the texts it
// has decoded.
void BinaryReaderImpl::resetBuffer(QByteArrayView buffer) noexcept
{
    _buffer = reinterpret_cast<const std::uint8_t *>(buffer.data());
    _length = buffer.size();
    _offset = 0;
    _limit = _length;
    _depth = 0;
}

void BinaryReaderImpl::skip(qsizetype bytes)
{
    take(bytes);
}

void BinaryReaderImpl::_limitAvailableBytes(qsizetype bytes)
{
    // Checked against the current limit first, so a limit can be narrowed here but not widened.
    require(bytes);
    _limit = _offset + bytes;
}

quint8 BinaryReaderImpl::readByte()
{
    return *take(1);
}

quint32 BinaryReaderImpl::readUint32()
{
    return load32(take(4));
}

QByteArrayView BinaryReaderImpl::viewBytes(qsizetype length)
{
    // A view into the buffer, not a copy: it is valid no longer than the buffer is.
    return QByteArrayView(reinterpret_cast<const char *>(take(length)), length);
}

qint64 BinaryReaderImpl::readInt()
{
    // Integers are stored as doubles, so beyond 2^53 a value is exact only if a double can hold
    // it.
    return doubleToInt(readDouble());
}

double BinaryReaderImpl::readDouble()
{
    return loadDouble(take(8));
}

bool BinaryReaderImpl::readBool()
{
    return readByte() != 0;
}

qsizetype BinaryReaderImpl::readCount(std::optional<qsizetype> given, qsizetype minBytesPerElement)
{
    const qsizetype n = given ? *given : qsizetype(readUint32());
    // Refuses an impossible count before the callers allocate for it: with 80 bytes left and 8 per
    // element, at most 10 passes. Dividing the bytes left avoids the overflow that multiplying n
    // could cause.
    if (n < 0 || (minBytesPerElement > 0 && n > availableBytes() / minBytesPerElement))
        throwNotEnoughBytes();
    return n;
}

QString BinaryReaderImpl::readString(std::optional<qsizetype> byteCount)
{
    // The count is in bytes, not characters. A caller that passes it has read the length itself,
    // so no four-byte prefix is consumed.
    const qsizetype n = byteCount ? *byteCount : qsizetype(readUint32());
    const std::uint8_t *p = take(n);
    if (n == 0)
        return QString();
    if (n > StringCache::maxBytes)
        return decodeUtf8(p, n);
    // Made on the first short text, so a reader that meets none does not allocate the 1024 slots.
    if (!_strings) {
        _ownStrings = std::make_unique<StringCache>();
        _strings = _ownStrings.get();
    }
    return _strings->get(p, n);
}

QByteArray BinaryReaderImpl::readByteList(std::optional<qsizetype> length)
{
    const qsizetype n = readCount(length, 1);
    return QByteArray(reinterpret_cast<const char *>(take(n)), n);
}

QList<qint64> BinaryReaderImpl::readIntList(std::optional<qsizetype> length)
{
    const qsizetype n = readCount(length, 8);
    // One bounds check covers the whole list, so the loop needs none. The product cannot overflow
    // because readCount() has bounded n.
    const std::uint8_t *p = take(8 * n);
    QList<qint64> list(n);
    qint64 *out = list.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = doubleToInt(loadDouble(p + 8 * i));
    return list;
}

QList<double> BinaryReaderImpl::readDoubleList(std::optional<qsizetype> length)
{
    const qsizetype n = readCount(length, 8);
    const std::uint8_t *p = take(8 * n);
    QList<double> list(n);
    double *out = list.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = loadDouble(p + 8 * i);
    return list;
}

QList<bool> BinaryReaderImpl::readBoolList(std::optional<qsizetype> length)
{
    const qsizetype n = readCount(length, 1);
    const std::uint8_t *p = take(n);
    QList<bool> list(n);
    bool *out = list.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = p[i] != 0;
    return list;
}

QStringList BinaryReaderImpl::readStringList(std::optional<qsizetype> length)
{
    // Each text takes at least the four bytes of its length.
    const qsizetype n = readCount(length, 4);
    QStringList list;
    list.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        list.append(readString());
    return list;
}

void BinaryReaderImpl::enterContainer()
{
    // Bounds the recursion between readValue() and the container readers, so deeply nested data
    // throws before it can exhaust the stack.
    if (_depth >= maxNestingDepth)
        throw VorrelError(u"Cannot read values nested deeper than %1 levels."_s.arg(maxNestingDepth));
}

ValueList BinaryReaderImpl::readList(std::optional<qsizetype> length)
{
    enterContainer();
    DepthGuard guard(_depth);
    const qsizetype n = readCount(length, 1);
    ValueList list;
    list.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        list.append(readValue());
    return list;
}

ValueMap BinaryReaderImpl::readMap(std::optional<qsizetype> length)
{
    return readMap(length, false);
}

ValueMap BinaryReaderImpl::readMap(std::optional<qsizetype> length, bool weakCount)
{
    enterContainer();
    DepthGuard guard(_depth);
    // An entry takes at least two bytes, the type bytes of its key and its value.
    const qsizetype n = readCount(length, 2);
    std::vector<ValueMap::Entry> entries;
    entries.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        ValueMap::Entry &entry = entries.emplace_back();
        // Two statements fix the order in which the bytes are consumed, key before value; as
        // arguments of one call the order would be unspecified.
        entry.key = readValue();
        entry.value = readValue();
    }
    return ValueMap::fromEntries(std::move(entries), weakCount);
}

Value BinaryReaderImpl::readVorrelList(std::optional<qsizetype> length)
{
    // The count comes before the box name but its elements come after it, so it is read raw here
    // and checked by readCount() once the name has been consumed.
    const qsizetype n = length ? *length : qsizetype(readUint32());
    const qsizetype nameLength = readByte();
    const std::uint8_t *name = take(nameLength);
    QString boxName = QString::fromLatin1(reinterpret_cast<const char *>(name), nameLength);
    // Every key takes at least two bytes (type and length of an empty text).
    const qsizetype count = readCount(n, 2);
    ValueList keys;
    keys.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        keys.append(readKey().toValue());
    return Value::objectList(std::move(boxName), std::move(keys));
}

FrameKey BinaryReaderImpl::readKey()
{
    // 00 05 00 00 00 is the integer key 5, and 01 02 61 62 is the text key "ab". An integer key is
    // an unsigned 32-bit number, and a text key has a one-byte length, so at most 255 bytes.
    switch (readByte()) {
    case 0:
        return FrameKey(qint64(readUint32()));
    case 1: {
        const qsizetype n = readByte();
        // Frame keys are mostly unique: decoded without the text cache.
        const std::uint8_t *p = take(n);
        return FrameKey(n == 0 ? QString() : decodeUtf8(p, n));
    }
    default:
        throw VorrelError(u"Unsupported key type. Frame might be corrupted."_s);
    }
}

Value BinaryReaderImpl::readValue()
{
    // skipValue() walks the same encodings without building values: a change to a type's layout or
    // to what is refused here must be made there as well.
    const quint8 typeId = readByte();
    switch (typeId) {
    case 0:
        return Value();
    case 1:
        return Value(readInt());
    case 2:
        return Value(readDouble());
    case 3:
        return Value(readBool());
    case 4:
        return Value(readString());
    case 5:
        return Value::bytes(readByteList());
    case 6:
        return Value::intList(readIntList());
    case 7:
        return Value::doubleList(readDoubleList());
    case 8:
        return Value::boolList(readBoolList());
    case 9:
        return Value::stringList(readStringList());
    case 10:
        return Value::list(readList());
    case 11:
        return Value::map(readMap());
    case 12:
        return readVorrelList();
    default:
        break;
    }
    const ResolvedAdapter *resolved = _registry.findAdapterForTypeId(typeId);
    if (!resolved)
        throw VorrelError(u"Cannot read, unknown typeId: %1. Did you forget to register an adapter?"_s.arg(typeId));
    return resolved->adapter->read(*this);
}

Value BinaryReaderImpl::read()
{
    return readValue();
}

// Works on the bytes directly (one bounds check per field, no calls for the common types);
// an adapter's value goes through the reader.
bool BinaryReaderImpl::skipValue()
{
    // True promises that readValue() would accept these bytes; false means only that this is not
    // certain. After false or an exception the offset may stand inside the value, so the caller
    // must put it back.
    const std::uint8_t *const base = _buffer;
    qsizetype at = _offset;
    const qsizetype limit = _limit;
    const auto has = [&](qsizetype n) { return n >= 0 && n <= limit - at; };
    const auto count = [&](qsizetype &n, qsizetype minBytesPerElement) {
        if (!has(4))
            return false;
        n = qsizetype(load32(base + at));
        at += 4;
        // A count of n elements passes only if that many smallest elements fit in the bytes left,
        // as in readCount().
        return n <= (limit - at) / minBytesPerElement;
    };
    const auto text = [&] {
        qsizetype n = 0;
        if (!count(n, 1))
            return false;
        const std::uint8_t *p = base + at;
        at += n;
        return isAscii(p, n) || isWellFormedUtf8(p, n);
    };
    if (!has(1))
        return false;
    const quint8 typeId = base[at++];
    // The cases below may move `at` past the limit when a check fails. That does no harm because
    // `at` reaches the reader's offset only if sure is still true.
    bool sure = true;
    switch (typeId) {
    case 0:
        break;
    case 1:
        // NaN and infinity are refused because doubleToInt() would throw on them later, when the
        // kept bytes are decoded.
        sure = has(8) && std::isfinite(loadDouble(base + at));
        at += 8;
        break;
    case 2:
        sure = has(8);
        at += 8;
        break;
    case 3:
        sure = has(1);
        at += 1;
        break;
    case 4:
        sure = text();
        break;
    case 5:
    case 8: {
        qsizetype n = 0;
        sure = count(n, 1);
        at += n;
        break;
    }
    case 6: {
        qsizetype n = 0;
        sure = count(n, 8);
        // Testing sure in the condition keeps the loop off the bytes when the count did not fit.
        for (qsizetype i = 0; sure && i < n; ++i)
            sure = std::isfinite(loadDouble(base + at + 8 * i));
        at += 8 * n;
        break;
    }
    case 7: {
        qsizetype n = 0;
        sure = count(n, 8);
        at += 8 * n;
        break;
    }
    case 9: {
        qsizetype n = 0;
        sure = count(n, 4);
        for (qsizetype i = 0; sure && i < n; ++i)
            sure = text();
        break;
    }
    case 10:
    case 11: {
        if (_depth >= maxNestingDepth)
            return false;
        qsizetype n = 0;
        if (!count(n, typeId == 10 ? 1 : 2))
            return false;
        // A map of n entries is 2n values in a row, keys and values alternating.
        if (typeId == 11)
            n *= 2;
        DepthGuard guard(_depth);
        // The nested calls work on the reader's own offset, so it is brought up to date first;
        // they leave it at the end of the container, which is why this case returns directly.
        _offset = at;
        for (qsizetype i = 0; i < n; ++i) {
            if (!skipValue())
                return false;
        }
        return true;
    }
    case 12:
        // Object lists are rare: read() decides.
        return false;
    default: {
        // An adapter's value (a date-time, a big integer) is small: reading it is the check.
        const ResolvedAdapter *resolved = _registry.findAdapterForTypeId(typeId);
        if (!resolved)
            return false;
        // The adapter reads through the reader and so needs its offset after the type byte. What
        // it throws is caught by readFrameValue().
        _offset = at;
        resolved->adapter->read(*this);
        return true;
    }
    }
    if (!sure)
        return false;
    _offset = at;
    return true;
}

void BinaryReaderImpl::readFrameValue(Frame &frame, const std::shared_ptr<EncodedValues> &keep, EncodedValuesSlot slot)
{
    const qsizetype start = _offset;
    if (keep) {
        bool sure = false;
        try {
            sure = skipValue();
        } catch (...) {
            // read() below gives the error.
        }
        const qsizetype size = _offset - start;
        const QByteArrayView bytes(_buffer + start, size);
        // A slot size of zero or more asks for the value at a fixed place in the block, a negative
        // one for appending at its end. If the bytes are not certain or do not fit, the value is
        // decoded into the frame instead.
        if (sure && slot.size >= 0 && keep->place(slot, bytes)) {
            frame.setEncoded(keep, slot.at, quint32(size));
            return;
        }
        if (sure && slot.size < 0 && keep->fits(size)) {
            const quint32 at = keep->append(bytes);
            frame.setEncoded(keep, at, quint32(size));
            return;
        }
        // Back to the type byte, wherever skipValue() stopped.
        _offset = start;
    }
    frame.setValue(readValue());
}

std::optional<Frame> BinaryReaderImpl::readFrame(VorrelCipher *cipher, qint64 frameOffset)
{
    const qsizetype start = _offset;
    if (availableBytes() < 4)
        return std::nullopt;
    const quint32 length = load32(_buffer + start);
    // The length counts the whole frame, including its own four bytes and the four of the
    // checksum, so less than 8 is impossible. A frame cut off by the end of the buffer gives
    // nullopt with the offset unmoved.
    if (length < 8 || qsizetype(length) > availableBytes())
        return std::nullopt;
    const quint32 stored = load32(_buffer + start + length - 4);
    // The checksum covers everything before it, the length field included. With a cipher it starts
    // from the key's checksum, which ties the frame to that key.
    const quint32 computed = Crc32::update(cipher ? cipher->keyCrc() : 0, _buffer + start, length - 4);
    if (stored != computed)
        return std::nullopt;
    return decodeCheckedFrame(cipher, frameOffset, length);
}

Frame BinaryReaderImpl::decodeCheckedFrame(VorrelCipher *cipher, qint64 frameOffset, quint32 length,
                                           const std::shared_ptr<EncodedValues> &keep, EncodedValuesSlot slot)
{
    const qsizetype start = _offset;
    _offset = start + 4;
    try {
        // Leaves just the key and the value readable: in a frame of 30 bytes, 22 follow the length
        // and the checksum stands at bytes 26 to 29.
        _limitAvailableBytes(qsizetype(length) - 8);
        Frame frame;
        frame.key = readKey();
        const qsizetype rest = availableBytes();
        // Nothing after the key marks a deletion. A stored null is different, as it still has its
        // type byte.
        if (rest == 0) {
            frame.deleted = true;
        } else if (cipher) {
            const std::uint8_t *part = take(rest);
            // The plaintext goes straight to the value's slot when that holds all the cipher
            // writes (the padding too); the value then stays where it was decrypted.
            const qsizetype room = cipher->decryptedCapacity(rest);
            std::uint8_t *plain = keep ? keep->slotBytes(slot, room) : nullptr;
            if (!plain) {
                // The scratch buffer only grows and is used again for later frames, so a value
                // decoded from it must be finished before the next frame is decrypted.
                if (_plain.size() < size_t(room))
                    _plain.resize(size_t(room));
                plain = _plain.data();
            }
            const qsizetype plainLength =
                cipher->decrypt(std::span(part, size_t(rest)), std::span(plain, size_t(room)));
            // Made before the nested reader copies the pointer; otherwise that reader would build
            // its own cache and lose it after this one value.
            if (!_strings) {
                _ownStrings = std::make_unique<StringCache>();
                _strings = _ownStrings.get();
            }
            BinaryReaderImpl valueReader(QByteArrayView(reinterpret_cast<const char *>(plain), plainLength), *this);
            valueReader.readFrameValue(frame, keep, slot);
        } else {
            readFrameValue(frame, keep, slot);
        }
        frame.length = length;
        frame.offset = frameOffset;
        // Jumps to the end of the body even if the value left bytes unread, or was read by the
        // nested reader. This must come before _resetLimit(), while the limit still marks that
        // end; the checksum's four bytes are passed afterwards.
        _offset = _limit;
        _resetLimit();
        _offset += 4;
        return frame;
    } catch (...) {
        // A failed frame leaves the reader at the frame's start with the limit lifted, so the
        // caller can carry on from a known position.
        _resetLimit();
        _offset = start;
        throw;
    }
}

EncodedValues::EncodedValues(const TypeRegistry &registry, qsizetype capacity, bool inSlots) : _registry(registry)
{
    // Exactly the capacity asked for: a resize alone would round it up for growth.
    _bytes.reserve(capacity);
    // Slots are written at fixed offsets, so the block needs its full size from the start. Without
    // slots it stays empty and append() fills it.
    if (inSlots)
        _bytes.resize(capacity);
#ifdef __linux__
    // A large block is filled whole right after: in huge pages it faults a few hundred times
    // instead of once per page.
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    if (capacity >= qsizetype(4 * hugePage)) {
        const auto start = reinterpret_cast<std::uintptr_t>(_bytes.constData());
        // Rounded inward to whole huge pages, so the advice stays within this block: a start at 5
        // MiB with a capacity of 20 MiB gives 6 to 24 MiB. The call's result is ignored because
        // the advice affects speed, not contents.
        const std::uintptr_t from = (start + hugePage - 1) & ~(hugePage - 1);
        const std::uintptr_t to = (start + std::uintptr_t(capacity)) & ~(hugePage - 1);
        if (to > from)
            ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    }
#endif
}

// In this mode no bytes are held: append(), place() and slotBytes() do nothing, and values come
// through the reader function.
EncodedValues::EncodedValues(const TypeRegistry &registry, FileReader reader)
    : _registry(registry), _onFile(true), _reader(std::move(reader))
{
}

EncodedValues::~EncodedValues() = default;

Value EncodedValues::readFromFile(qint64 offset, qint64 length) const
{
    if (!_reader)
        throw VorrelError(u"The box is closed: its values cannot be read from its file."_s);
    return _reader(offset, length);
}

quint32 EncodedValues::append(QByteArrayView bytes)
{
    if (_onFile)
        return 0;
    // Offsets are 32 bits wide; readFrameValue() asks fits() before it appends.
    const quint32 at = quint32(_bytes.size());
    _bytes.append(bytes);
    return at;
}

bool EncodedValues::place(Slot slot, QByteArrayView bytes)
{
    if (_onFile)
        return false;
    // The sum is taken in 64 bits so that an offset near the 32-bit end cannot wrap and pass the
    // check.
    if (slot.size < bytes.size() || qint64(slot.at) + slot.size > _bytes.size())
        return false;
    char *to = _bytes.data() + slot.at;
    // decodeCheckedFrame() may have decrypted the value straight into this slot. The bytes are
    // then in place already, and memcpy must not be given overlapping ranges.
    if (!bytes.isEmpty() && bytes.data() != to)
        std::memcpy(to, bytes.data(), size_t(bytes.size()));
    return true;
}

std::uint8_t *EncodedValues::slotBytes(Slot slot, qsizetype bytes)
{
    // A slot of negative size, meaning append, also ends here and gives null, upon which the
    // caller decrypts into its scratch buffer.
    if (_onFile || bytes <= 0 || slot.size < bytes || qint64(slot.at) + slot.size > _bytes.size())
        return nullptr;
    return reinterpret_cast<std::uint8_t *>(_bytes.data()) + slot.at;
}

Value EncodedValues::decode(quint32 at, quint32 size)
{
    if (!_strings)
        _strings = std::make_unique<BinaryReaderImpl::StringCache>();
    // The offset and size are not checked against the block here: they must be a pair that
    // append() or place() accepted. The short-lived reader borrows this object's cache, so field
    // names stay shared between records.
    BinaryReaderImpl reader(QByteArrayView(_bytes.constData() + at, size), _registry);
    reader._strings = _strings.get();
    // A record's map is handed out to be shared through a weak handle: its entries get
    // storage apart from their count, which alone stays once the last copy is gone.
    if (size > 0 && std::uint8_t(_bytes[at]) == mapTypeId) {
        // The type byte is consumed by hand because readMap() starts at the count; read() would
        // take the path without the separate count.
        reader.readByte();
        return Value::map(reader.readMap(std::nullopt, true));
    }
    return reader.read();
}

} // namespace vevuvi::boxstore
