#pragma once

#include "boxstore/frame.h"

#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vevuvi::boxstore {

class EncodedValues;
class TypeRegistry;
class VorrelCipher;

// Room for one value in an EncodedValues laid out in slots: `size` bytes at `at`; a size of
// -1 stands for no slot (the value goes after the others).
struct EncodedValuesSlot {
    quint32 at = 0;
    qint64 size = -1;
};

// Decodes frames and values from a byte buffer it does not own (keep the buffer alive
// while reading). Every read checks the bytes left under the current limit and throws
// VorrelError "Not enough bytes available." when they are short; nothing is ever read
// outside the buffer. Malformed UTF-8 throws FormatError.
class BinaryReaderImpl {
public:
    // Containers (lists, maps) may nest this deep; deeper data is refused.
    static constexpr int maxNestingDepth = 256;

    // Reads the first `bufferLength` bytes of `buffer` (all of it when negative).
    BinaryReaderImpl(QByteArrayView buffer, const TypeRegistry &registry, qsizetype bufferLength = -1);
    // A temporary buffer would be gone before the first read.
    BinaryReaderImpl(QByteArray &&, const TypeRegistry &, qsizetype = -1) = delete;
    ~BinaryReaderImpl();
    BinaryReaderImpl(const BinaryReaderImpl &) = delete;
    BinaryReaderImpl &operator=(const BinaryReaderImpl &) = delete;

    // Bytes left under the current limit.
    qsizetype availableBytes() const noexcept { return _limit - _offset; }
    // The read offset.
    qsizetype usedBytes() const noexcept { return _offset; }
    void skip(qsizetype bytes);
    // Reads `buffer` from its start from here on, keeping the text cache and the
    // decryption buffer (for reading a file window by window).
    void resetBuffer(QByteArrayView buffer) noexcept;

    // The next frame, or nullopt when the data ends here or the frame is damaged (too short,
    // truncated, or its checksum does not match). `frameOffset` is recorded as the frame's
    // offset. Errors inside a frame whose checksum matched propagate. After nullopt the
    // read offset is where the frame started.
    std::optional<Frame> readFrame(VorrelCipher *cipher, qint64 frameOffset);

    FrameKey readKey();
    // A complete value: type id and payload.
    Value read();

    quint8 readByte();
    quint32 readUint32();
    // A view of the next bytes, without copying.
    QByteArrayView viewBytes(qsizetype length);

    // Payload readers. A length of nullopt reads a u32 count first.
    qint64 readInt();
    double readDouble();
    bool readBool();
    QString readString(std::optional<qsizetype> byteCount = std::nullopt);
    QByteArray readByteList(std::optional<qsizetype> length = std::nullopt);
    QList<qint64> readIntList(std::optional<qsizetype> length = std::nullopt);
    QList<double> readDoubleList(std::optional<qsizetype> length = std::nullopt);
    QList<bool> readBoolList(std::optional<qsizetype> length = std::nullopt);
    QStringList readStringList(std::optional<qsizetype> length = std::nullopt);
    ValueList readList(std::optional<qsizetype> length = std::nullopt);
    ValueMap readMap(std::optional<qsizetype> length = std::nullopt);
    // An object list value.
    Value readVorrelList(std::optional<qsizetype> length = std::nullopt);

    const TypeRegistry &registry() const noexcept { return _registry; }

private:
    friend class StorageBackendVm;
    friend class EncodedValues;
    struct StringCache;
    // A reader of decrypted bytes that shares its parent's text cache.
    BinaryReaderImpl(QByteArrayView buffer, const BinaryReaderImpl &parent);

    // Decodes the frame of `length` bytes at the read offset, whose length field and checksum
    // have been checked; leaves the offset after it. With `keep`, a value that is sure to
    // decode is not decoded: its bytes go to `keep` and the frame decodes them on first read.
    // With a slot, the bytes go to that slot of `keep` instead of after the bytes there.
    Frame decodeCheckedFrame(VorrelCipher *cipher, qint64 frameOffset, quint32 length,
                             const std::shared_ptr<EncodedValues> &keep = nullptr, EncodedValuesSlot slot = {});
    // The value at the read offset into the frame, either kept encoded in `keep` (when it is
    // sure to decode) or decoded now.
    void readFrameValue(Frame &frame, const std::shared_ptr<EncodedValues> &keep, EncodedValuesSlot slot);
    // Walks the value at the read offset as read() would, building nothing; false (or an
    // exception) where read() could fail or where the walk cannot tell.
    bool skipValue();
    // `weakCount`: see ValueMap::withWeakCount.
    ValueMap readMap(std::optional<qsizetype> length, bool weakCount);

    void _limitAvailableBytes(qsizetype bytes);
    void _resetLimit() noexcept { _limit = _length; }

    const std::uint8_t *take(qsizetype n);
    void require(qsizetype n) const;
    // A count that needs at least `minBytesPerElement` bytes per element to follow.
    qsizetype readCount(std::optional<qsizetype> given, qsizetype minBytesPerElement);
    Value readValue();
    void enterContainer();

    const std::uint8_t *_buffer;
    qsizetype _length;
    qsizetype _offset = 0;
    qsizetype _limit;
    const TypeRegistry &_registry;
    int _depth = 0;
    // Plaintext of the frame being decrypted; reused from frame to frame.
    std::vector<std::uint8_t> _plain;
    // Recently decoded short texts (map keys, enum names), shared instead of allocated again.
    std::unique_ptr<StringCache> _ownStrings;
    StringCache *_strings = nullptr;
};

// The encoded values of the frames of one open that were left to decode on first read,
// one after another in one block, with the text cache their decoding shares. The frames
// hold it until each has decoded its value.
// On file, no bytes are kept: a value is read again from its frame in the box file at each
// read that finds no live decoded copy.
class EncodedValues {
public:
    // A frame's value read from the box file, given the frame's offset and length there.
    using FileReader = std::function<Value(qint64 offset, qint64 length)>;

    using Slot = EncodedValuesSlot;

    // Room for `capacity` bytes, appended one value after another or, `inSlots`, placed
    // into slots of that many bytes in all.
    EncodedValues(const TypeRegistry &registry, qsizetype capacity, bool inSlots = false);
    // Values left in the file, read through `reader` until detach().
    EncodedValues(const TypeRegistry &registry, FileReader reader);
    ~EncodedValues();
    EncodedValues(const EncodedValues &) = delete;
    EncodedValues &operator=(const EncodedValues &) = delete;

    bool onFile() const noexcept { return _onFile; }
    // The frame's value from the file; VorrelError once the box is closed.
    Value readFromFile(qint64 offset, qint64 length) const;
    // The file is closed: later reads fail.
    void detach() { _reader = nullptr; }

    bool fits(qsizetype bytes) const noexcept { return _onFile || _bytes.size() + bytes <= _bytes.capacity(); }
    // Where the appended bytes start; they must fit.
    quint32 append(QByteArrayView bytes);
    // The bytes copied to the start of the slot, which must hold them (false when it does not);
    // bytes already there are left as they are.
    bool place(Slot slot, QByteArrayView bytes);
    // The start of the slot, to be written in place, when it holds `bytes` bytes; else null.
    std::uint8_t *slotBytes(Slot slot, qsizetype bytes);
    qsizetype size() const noexcept { return _bytes.size(); }
    const char *bytesAt(quint32 at) const noexcept { return _bytes.constData() + at; }
    Value decode(quint32 at, quint32 size);

private:
    QByteArray _bytes;
    const TypeRegistry &_registry;
    bool _onFile = false;
    FileReader _reader;
    std::unique_ptr<BinaryReaderImpl::StringCache> _strings;
};

} // namespace vevuvi::boxstore
