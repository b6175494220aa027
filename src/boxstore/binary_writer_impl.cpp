/*
 * Turns keys, values and frames into little-endian bytes at the end of one growing buffer.
 * writeFrames drives writeFrame, or an AES path that encrypts several frames together; both write
 * a key, then a type byte and payload through writeValue, which calls itself again through lists,
 * maps and adapters. The writers share _buffer, _capacity, _offset and _depth: reserve makes room
 * and returns a pointer, the caller fills it, and then _offset moves. A frame's length and
 * checksum depend on its finished bytes, so they are filled in last. On an exception the frame and
 * value entry points put _offset and _depth back, which drops the partial output.
 */
#include "boxstore/binary_writer_impl.h"

#include "boxstore/crc32.h"
#include "boxstore/depth_guard.h"
#include "boxstore/type_registry.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_cipher.h"
#include "boxstore/vorrel_error.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

// The largest number a u32 count or length field can hold; sizes are compared with it before they
// are narrowed to quint32, which would otherwise silently drop the high bits.
constexpr qsizetype kMaxCount = 0xFFFFFFFFLL;
// Texts longer than this (in UTF-16 units) get their exact UTF-8 size before they are written.
constexpr qsizetype kMeasuredText = 4096;
// The buffer never grows past this (far beyond any box).
constexpr qsizetype kMaxBuffer = qsizetype(1) << 40;

// Checks no bounds: the caller must already have four bytes reserved at `p`, which needs no
// alignment.
inline void store32(std::uint8_t *p, quint32 v) noexcept
{
    qToLittleEndian(v, p);
}

// UTF-8 size of UTF-16 text; a lone surrogate counts as U+FFFD (3 bytes).
qsizetype utf8Length(QStringView text) noexcept
{
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    qsizetype bytes = 0;
    // These branches must agree with encodeUtf8, because writeString reserves exactly this many
    // bytes for long texts and the encoder does no bounds checks.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            ++bytes;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            // A pair gives 4 bytes for two units, so a single unit still accounts for at most 3;
            // the worst-case reservations of 3 bytes per unit rely on that.
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Encodes UTF-16 text as UTF-8 at `out` (room for utf8Length bytes, or 3 per code unit);
// lone surrogates become U+FFFD. Returns the bytes written.
qsizetype encodeUtf8(QStringView text, std::uint8_t *out) noexcept
{
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    std::uint8_t *const start = out;
    qsizetype i = 0;
    while (i < n) {
        char32_t c = s[i];
        if (c < 0x80) {
            // A run of ASCII, four units at a time while they last.
            for (; i + 4 <= n; i += 4) {
                std::uint64_t word;
                std::memcpy(&word, s + i, 8);
                // The mask tests bits 7 to 15 of four 16-bit units at once; a set bit means a unit
                // of 0x80 or more. It is the same for each unit, so the machine's byte order does
                // not matter.
                if ((word & 0xFF80FF80FF80FF80ULL) != 0)
                    break;
                out[0] = std::uint8_t(s[i]);
                out[1] = std::uint8_t(s[i + 1]);
                out[2] = std::uint8_t(s[i + 2]);
                out[3] = std::uint8_t(s[i + 3]);
                out += 4;
            }
            // Takes the ASCII units the block loop left: fewer than four at the end of the text,
            // or those in front of the first non-ASCII unit.
            while (i < n && s[i] < 0x80)
                *out++ = std::uint8_t(s[i++]);
            continue;
        }
        if (c < 0x800) {
            // A run of two-byte characters (Arabic script, among others).
            do {
                *out++ = std::uint8_t(0xC0 | (c >> 6));
                *out++ = std::uint8_t(0x80 | (c & 0x3F));
                // The loop condition loads the next unit into `c`, so a run stays here without
                // going back to the outer loop. U+00E9, for example, becomes C3 A9.
                ++i;
            } while (i < n && (c = s[i]) >= 0x80 && c < 0x800);
            continue;
        }
        ++i;
        if (QChar::isSurrogate(c)) {
            // `i` already points past the first surrogate, so `s[i]` is its possible partner. D83D
            // DE00 combines to U+1F600 and is written as F0 9F 98 80.
            if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
                c = QChar::surrogateToUcs4(char16_t(c), s[i++]);
                *out++ = std::uint8_t(0xF0 | (c >> 18));
                *out++ = std::uint8_t(0x80 | ((c >> 12) & 0x3F));
                *out++ = std::uint8_t(0x80 | ((c >> 6) & 0x3F));
                *out++ = std::uint8_t(0x80 | (c & 0x3F));
                continue;
            }
            // A lone surrogate takes the three-byte path below as EF BF BD; the unit after it is
            // not consumed and is encoded on its own.
            c = 0xFFFD;
        }
        *out++ = std::uint8_t(0xE0 | (c >> 12));
        *out++ = std::uint8_t(0x80 | ((c >> 6) & 0x3F));
        *out++ = std::uint8_t(0x80 | (c & 0x3F));
    }
    return out - start;
}

} // namespace

// A capacity below 16, zero or negative included, is raised to 16. The memory starts
// uninitialized, so only the bytes before _offset have meaning.
BinaryWriterImpl::BinaryWriterImpl(const TypeRegistry &registry, qsizetype initialCapacity)
    : _registry(registry), _capacity(std::max<qsizetype>(initialCapacity, 16))
{
    _buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size_t(_capacity));
}

BinaryWriterImpl::~BinaryWriterImpl() = default;

QByteArrayView BinaryWriterImpl::toBytes() const noexcept
{
    // The view points into the live buffer, so a later write that makes it grow leaves the view
    // dangling.
    return QByteArrayView(reinterpret_cast<const char *>(_buffer.get()), _offset);
}

void BinaryWriterImpl::grow(qsizetype n)
{
    // Comparing with the room left, instead of adding first, keeps `_offset + n` from overflowing.
    if (n < 0 || n > kMaxBuffer - _offset)
        throw VorrelError(u"Cannot write: the data is too large."_s);
    // The smallest power of two that is at least twice what the buffer must hold.
    const qsizetype size = qsizetype(std::bit_ceil(quint64(2 * (_offset + n))));
    // With _offset 14 and n 4 the buffer must hold 18 bytes; twice that is 36, so 64 are
    // allocated. Doubling keeps the number of copies small over many short writes.
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(size_t(size));
    if (_offset > 0)
        std::memcpy(bigger.get(), _buffer.get(), size_t(_offset));
    // The old buffer is replaced only after the allocation and the copy, so a failed allocation
    // leaves the writer as it was.
    _buffer = std::move(bigger);
    _capacity = size;
}

void BinaryWriterImpl::reserveTotal(qsizetype bytes)
{
    // This is a sizing hint for the whole buffer, not for extra bytes. A size that is too large is
    // ignored rather than refused, since grow still enlarges the buffer on demand.
    if (bytes <= _capacity || bytes > kMaxBuffer)
        return;
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(size_t(bytes));
    if (_offset > 0)
        std::memcpy(bigger.get(), _buffer.get(), size_t(_offset));
    _buffer = std::move(bigger);
    _capacity = bytes;
}

// Does not move _offset: the caller adds what it really wrote, which may be less than `n`. The
// pointer holds only until the next call that may grow the buffer.
inline std::uint8_t *BinaryWriterImpl::reserve(qsizetype n)
{
    if (_capacity - _offset < n)
        grow(n);
    return _buffer.get() + _offset;
}

void BinaryWriterImpl::writeByte(quint8 byte)
{
    *reserve(1) = byte;
    ++_offset;
}

void BinaryWriterImpl::writeUint32(quint32 value)
{
    store32(reserve(4), value);
    _offset += 4;
}

void BinaryWriterImpl::writeBytes(const std::uint8_t *data, qsizetype length)
{
    if (length <= 0)
        return;
    // `data` must not point into this writer's own buffer, because reserve may free that buffer
    // before the copy runs.
    std::memcpy(reserve(length), data, size_t(length));
    _offset += length;
}

void BinaryWriterImpl::writeCount(qsizetype count)
{
    if (count > kMaxCount)
        throw VorrelError(u"Cannot write %1 elements: a count holds at most 4294967295."_s.arg(count));
    writeUint32(quint32(count));
}

void BinaryWriterImpl::writeKey(const FrameKey &key)
{
    if (key.isInt()) {
        const qint64 k = key.intKey();
        if (k < 0 || k > FrameKey::maxIntKey)
            throw VorrelError(u"Integer keys must be between 0 and 4294967295, got %1."_s.arg(k));
        // An integer key takes five bytes: the tag 0 and a u32. Key 258 is written as 00 02 01 00
        // 00.
        std::uint8_t *p = reserve(5);
        p[0] = 0;
        store32(p + 1, quint32(k));
        _offset += 5;
        return;
    }
    const QString &text = key.textKey();
    // At most 3 bytes per UTF-16 unit; a key of more than 255 bytes is refused either way.
    if (text.size() > FrameKey::maxTextKeyBytes) {
        const qsizetype bytes = utf8Length(text);
        throw VorrelError(u"String keys must be at most 255 bytes in UTF-8, got %1 bytes."_s.arg(bytes));
    }
    std::uint8_t *p = reserve(2 + 3 * text.size());
    // The text is encoded behind its two header bytes because its size is known only afterwards.
    // _offset moves after the size check, so a refused key adds nothing. The key "é" gives 01 02
    // C3 A9.
    const qsizetype bytes = encodeUtf8(text, p + 2);
    if (bytes > FrameKey::maxTextKeyBytes)
        throw VorrelError(u"String keys must be at most 255 bytes in UTF-8, got %1 bytes."_s.arg(bytes));
    p[0] = 1;
    p[1] = std::uint8_t(bytes);
    _offset += 2 + bytes;
}

void BinaryWriterImpl::writeInt(qint64 value)
{
    // Integers are stored as 64-bit doubles, which hold whole numbers exactly up to 2^53 in
    // magnitude.
    writeDouble(double(value));
}

void BinaryWriterImpl::writeDouble(double value)
{
    // The bit pattern is stored unchanged, so negative zero keeps its sign.
    qToLittleEndian(std::bit_cast<quint64>(value), reserve(8));
    _offset += 8;
}

void BinaryWriterImpl::writeBool(bool value)
{
    writeByte(value ? 1 : 0);
}

void BinaryWriterImpl::writeString(QStringView value, bool writeByteCount)
{
    const qsizetype head = writeByteCount ? 4 : 0;
    const qsizetype units = value.size();
    // The worst case of 3 bytes per unit avoids a second pass over short texts: at 4096 units it
    // asks for 12288 bytes at most.
    qsizetype room = 3 * units;
    if (units > kMeasuredText) {
        // A long text is measured, so that the buffer does not grow for the worst case.
        room = utf8Length(value);
        if (writeByteCount && room > kMaxCount)
            throw VorrelError(u"Cannot write a text of more than 4294967295 bytes."_s);
    }
    std::uint8_t *p = reserve(head + room);
    // The bytes go behind the space for the count, which is stored once the real size is known.
    // _offset then moves by that size, so unused room is written over by the next call.
    const qsizetype bytes = encodeUtf8(value, p + head);
    if (writeByteCount)
        store32(p, quint32(bytes));
    _offset += head + bytes;
}

void BinaryWriterImpl::writeByteList(QByteArrayView bytes, bool writeLength)
{
    // Without the count the data does not tell where the list ends, so whoever reads it must know
    // the length from elsewhere; this holds for the other list writers too.
    if (writeLength)
        writeCount(bytes.size());
    writeBytes(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
}

void BinaryWriterImpl::writeIntList(const QList<qint64> &list, bool writeLength)
{
    if (writeLength)
        writeCount(list.size());
    // One reservation covers the whole list, so the loop can write through `p` without checks.
    // Elements use the same double form as writeInt.
    std::uint8_t *p = reserve(8 * list.size());
    for (qint64 v : list) {
        qToLittleEndian(std::bit_cast<quint64>(double(v)), p);
        p += 8;
    }
    _offset += 8 * list.size();
}

void BinaryWriterImpl::writeDoubleList(const QList<double> &list, bool writeLength)
{
    if (writeLength)
        writeCount(list.size());
    std::uint8_t *p = reserve(8 * list.size());
    for (double v : list) {
        qToLittleEndian(std::bit_cast<quint64>(v), p);
        p += 8;
    }
    _offset += 8 * list.size();
}

void BinaryWriterImpl::writeBoolList(const QList<bool> &list, bool writeLength)
{
    if (writeLength)
        writeCount(list.size());
    std::uint8_t *p = reserve(list.size());
    for (bool v : list)
        *p++ = v ? 1 : 0;
    _offset += list.size();
}

void BinaryWriterImpl::writeStringList(const QStringList &list, bool writeLength)
{
    if (writeLength)
        writeCount(list.size());
    // Each string carries its own byte count, even when the count of the list is left out.
    for (const QString &s : list)
        writeString(s, true);
}

void BinaryWriterImpl::enterContainer()
{
    // Only tests the depth; the DepthGuard each caller creates next does the counting. The limit
    // bounds the recursion through writeValue.
    if (_depth >= maxNestingDepth)
        throw VorrelError(u"Cannot write values nested deeper than %1 levels."_s.arg(maxNestingDepth));
}

void BinaryWriterImpl::writeList(const ValueList &list, bool writeLength)
{
    enterContainer();
    DepthGuard guard(_depth);
    if (writeLength)
        writeCount(list.size());
    // Elements go through writeValue and so carry their own type byte, which lets one list mix
    // kinds.
    for (const Value &v : list)
        writeValue(v);
}

void BinaryWriterImpl::writeMap(const ValueMap &map, bool writeLength)
{
    enterContainer();
    DepthGuard guard(_depth);
    if (writeLength)
        writeCount(map.size());
    // The count is of entries, so a map of 3 entries is followed by 6 values, each key directly
    // before its value.
    for (const ValueMap::Entry &entry : map) {
        writeValue(entry.key);
        writeValue(entry.value);
    }
}

void BinaryWriterImpl::writeVorrelList(const ObjectList &list)
{
    const QString &name = list.boxName;
    // The length of the name is stored in one byte, which limits it to 255.
    if (name.size() > 255)
        throw VorrelError(u"Cannot write an object list whose box name is longer than 255 characters."_s);
    writeCount(list.keys.size());
    std::uint8_t *p = reserve(1 + name.size());
    p[0] = std::uint8_t(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The name is stored as one byte per character, not as UTF-8, so characters above U+00FF
        // have no form here. _offset moves only after the loop, though the count written before it
        // stays until an outer catch rolls back.
        const char16_t c = name.at(i).unicode();
        if (c > 0xFF)
            throw VorrelError(u"Cannot write an object list whose box name has a character above U+00FF."_s);
        p[1 + i] = std::uint8_t(c);
    }
    _offset += 1 + name.size();
    for (const Value &key : list.keys) {
        // Keys are written in the frame key form with its 0 or 1 tag, not as values with a type
        // byte, so the limits of writeKey apply to them.
        const std::optional<FrameKey> frameKey = FrameKey::fromValue(key);
        if (!frameKey)
            throw VorrelError(u"Object list keys must be integers or strings, got %1."_s.arg(key.kindName()));
        writeKey(*frameKey);
    }
}

void BinaryWriterImpl::writeValue(const Value &value)
{
    // The type byte tells a reader which payload follows, so these numbers are part of the stored
    // format: changing one makes existing data decode as another kind.
    switch (value.kind()) {
    case ValueKind::null:
        writeByte(0);
        return;
    case ValueKind::int64:
        writeByte(1);
        writeInt(value.toInt());
        return;
    case ValueKind::float64:
        writeByte(2);
        writeDouble(value.toDouble());
        return;
    case ValueKind::boolean:
        writeByte(3);
        writeBool(value.toBool());
        return;
    case ValueKind::string:
        writeByte(4);
        writeString(value.toString());
        return;
    case ValueKind::bytes:
        writeByte(5);
        writeByteList(value.toBytes());
        return;
    case ValueKind::intList:
        writeByte(6);
        writeIntList(value.toIntList());
        return;
    case ValueKind::doubleList:
        writeByte(7);
        writeDoubleList(value.toDoubleList());
        return;
    case ValueKind::boolList:
        writeByte(8);
        writeBoolList(value.toBoolList());
        return;
    case ValueKind::stringList:
        writeByte(9);
        writeStringList(value.toStringList());
        return;
    case ValueKind::list:
        writeByte(10);
        writeList(value.toList());
        return;
    case ValueKind::map:
        writeByte(11);
        writeMap(value.toMap());
        return;
    case ValueKind::objectList:
        writeByte(12);
        writeVorrelList(value.toObjectList());
        return;
    default:
        break;
    }
    // Kinds without a built-in form go to a registered adapter. It gets this same writer and may
    // write nested values, so the type byte must be in place before it runs.
    const ResolvedAdapter *resolved = _registry.findAdapterForValue(value);
    if (!resolved)
        throw VorrelError(
            u"Cannot write, unknown type: %1. Did you forget to register an adapter?"_s.arg(value.kindName()));
    writeByte(resolved->typeId);
    resolved->adapter->write(*this, value);
}

void BinaryWriterImpl::write(const Value &value)
{
    const qsizetype start = _offset;
    // The depth is put back to its value at entry, not to zero, since an adapter may call this
    // while outer containers are still being written.
    const int depth = _depth;
    try {
        writeValue(value);
    } catch (...) {
        _offset = start;
        _depth = depth;
        throw;
    }
}

qint64 BinaryWriterImpl::writeFrame(const Frame &frame, VorrelCipher *cipher)
{
    const qsizetype start = _offset;
    try {
        // Holds the place of the length field, which is stored once the end of the frame is known.
        reserve(4);
        _offset += 4;
        writeKey(frame.key);
        // A deleted frame ends after its key, without even the type byte of a null value.
        if (!frame.deleted) {
            if (!cipher) {
                writeValue(frame.value());
            } else {
                // The cipher takes finished plaintext and writes to a different place, so the
                // value is first built in a second writer, which is kept for later frames.
                if (!_valueWriter)
                    _valueWriter = std::make_unique<BinaryWriterImpl>(_registry);
                _valueWriter->clear();
                _valueWriter->write(frame.value());
                const QByteArrayView plain = _valueWriter->toBytes();
                const qsizetype room = cipher->maxEncryptedSize(plain.size());
                std::uint8_t *out = reserve(room);
                // Advances by the size encrypt returns; `room` is only the upper bound that was
                // reserved.
                _offset += cipher->encrypt(
                    std::span(reinterpret_cast<const std::uint8_t *>(plain.data()), size_t(plain.size())),
                    std::span(out, size_t(room)));
            }
        }
        // The length counts its own field and the checksum still to come. Integer key with null
        // value, no cipher: 4 + 5 + 1 + 4 = 14.
        const qsizetype length = _offset - start + 4;
        if (length > kMaxCount)
            throw VorrelError(u"Cannot write a frame of more than 4294967295 bytes."_s);
        store32(_buffer.get() + start, quint32(length));
        // The checksum covers everything before itself, the length field included, so the length
        // must be stored first. With a cipher it starts from keyCrc, which ties it to the key.
        const quint32 crc = Crc32::update(cipher ? cipher->keyCrc() : 0, _buffer.get() + start, length - 4);
        writeUint32(crc);
        return length;
    } catch (...) {
        // A partial frame is dropped by moving the offset back. The depth returns to zero because
        // a frame is not written inside a container.
        _offset = start;
        _depth = 0;
        throw;
    }
}

void BinaryWriterImpl::writeFrames(const std::vector<std::shared_ptr<Frame>> &frames, VorrelCipher *cipher,
                                   qint64 maxReserve)
{
    // The frames of a batch are mostly alike: one buffer sized after the first holds them
    // without growing step by step.
    const auto reserveBatch = [&](qint64 firstLength) {
        // Adds a quarter as slack, within maxReserve: 100 frames with a first length of 80 give 80
        // * 100 * 5 / 4 = 10000 bytes.
        if (frames.size() > 1)
            reserveTotal(std::min(maxReserve, firstLength * qint64(frames.size()) * 5 / 4));
    };
    auto *aes = dynamic_cast<VorrelAesCipher *>(cipher);
    // Grouping needs the AES cipher and at least two frames. A null or different cipher fails the
    // cast, and the frames are then written one at a time.
    if (!aes || frames.size() < 2) {
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i]->length = writeFrame(*frames[i], cipher);
            if (i == 0)
                reserveBatch(frames[0]->length);
        }
        return;
    }

    // Each value is written behind its IV and padded; a group of them is then encrypted in
    // place, and each frame gets its length and checksum.
    constexpr qsizetype iv = AesCbcPkcs7::blockSize;
    constexpr int group = AesCbcPkcs7::maxChains;
    // Positions are kept as offsets, not pointers, because writing the next frame may move the
    // buffer.
    struct Pending {
        Frame *frame;
        qsizetype start;
        qsizetype value; // the first byte after the IV
        qsizetype length;
    };
    Pending pending[group];
    int held = 0;
    const quint32 seed = aes->keyCrc();
    // Completes a frame that needs no encryption. It writes at the end of the buffer, so it can
    // run while earlier frames are still waiting for theirs.
    const auto seal = [&](Frame &frame, qsizetype start) {
        const qsizetype length = _offset - start + 4;
        if (length > kMaxCount)
            throw VorrelError(u"Cannot write a frame of more than 4294967295 bytes."_s);
        store32(_buffer.get() + start, quint32(length));
        const quint32 crc = Crc32::update(seed, _buffer.get() + start, length - 4);
        writeUint32(crc);
        frame.length = length;
    };
    const auto encryptHeld = [&] {
        AesCbcPkcs7::Chain chains[group];
        for (int k = 0; k < held; ++k) {
            // Pointers are taken only now and stay valid, because nothing in this lambda reserves
            // space.
            std::uint8_t *value = _buffer.get() + pending[k].value;
            chains[k] = {value - iv, value, pending[k].length};
        }
        aes->encryptChains(std::span(chains, size_t(held)));
        for (int k = 0; k < held; ++k) {
            const qsizetype checksum = pending[k].value + pending[k].length;
            // For an integer key and a null value, the key ends at 9, the IV at 25 and the padded
            // value at 41, so the length is 45.
            const qsizetype length = checksum + 4 - pending[k].start;
            if (length > kMaxCount)
                throw VorrelError(u"Cannot write a frame of more than 4294967295 bytes."_s);
            store32(_buffer.get() + pending[k].start, quint32(length));
            // Runs after the encryption and after the length is stored, since the checksum covers
            // the ciphertext and the length field.
            store32(_buffer.get() + checksum, Crc32::update(seed, _buffer.get() + pending[k].start, length - 4));
            pending[k].frame->length = length;
        }
        held = 0;
    };

    const qsizetype begin = _offset;
    try {
        for (size_t i = 0; i < frames.size(); ++i) {
            Frame &frame = *frames[i];
            const qsizetype start = _offset;
            reserve(4);
            _offset += 4;
            writeKey(frame.key);
            if (frame.deleted) {
                seal(frame, start);
            } else {
                const AesCbcPkcs7::Block vector = aes->generateIv();
                // The IV is stored unencrypted in front of the value, where the frame's chain
                // picks it up as `value - iv`.
                std::memcpy(reserve(iv), vector.data(), size_t(iv));
                _offset += iv;
                const qsizetype value = _offset;
                // The plaintext is written straight into its final place, without the second
                // writer, and stays there until its group is encrypted.
                writeValue(frame.value());
                const qsizetype plain = _offset - value;
                const qsizetype padded = AesCbcPkcs7::encryptedLength(plain);
                // Padding fills the last block with its own length: 20 bytes get 12 bytes of value
                // 12, and 16 bytes get a whole extra block of 16. The 4 further bytes are for the
                // checksum, so encryptHeld need not grow the buffer.
                std::memset(reserve(padded - plain + 4), int(padded - plain), size_t(padded - plain));
                // The checksum's place is filled in once the value is encrypted.
                _offset = value + padded + 4;
                pending[held++] = Pending{&frame, start, value, padded};
                // Emptying a full group at once keeps `held` inside the `pending` array.
                if (held == group)
                    encryptHeld();
            }
            if (i == 0) {
                // The first frame's length as it will be once sealed.
                const qint64 first = held > 0 ? _offset - start : frame.length;
                reserveBatch(first);
            }
        }
        // Finishes the last, partly filled group; without it those frames would keep plaintext
        // values and lack a length and checksum. With nothing held it changes no frame.
        encryptHeld();
    } catch (...) {
        // Drops the whole batch, finished groups included, since held frames are not complete and
        // cannot be kept.
        _offset = begin;
        _depth = 0;
        throw;
    }
}

} // namespace vevuvi::boxstore
