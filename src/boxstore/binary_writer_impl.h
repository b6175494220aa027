#pragma once

#include "boxstore/frame.h"

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace vevuvi::boxstore {

class TypeRegistry;
class VorrelCipher;

// Encodes frames and values into one growing byte buffer (little-endian throughout).
//
// A write that fails (VorrelError for a key, value or count the format cannot hold, or a
// value of a kind without an adapter) leaves nothing of itself in the buffer: writeFrame()
// and write() restore the write offset before the error leaves them. The payload writers
// below do not roll back; use them from an adapter's write, inside write().
class BinaryWriterImpl {
public:
    static constexpr qsizetype initialBufferSize = 4096;
    // Containers (lists, maps) may nest this deep; deeper values are refused.
    static constexpr int maxNestingDepth = 256;

    explicit BinaryWriterImpl(const TypeRegistry &registry, qsizetype initialCapacity = initialBufferSize);
    ~BinaryWriterImpl();
    BinaryWriterImpl(const BinaryWriterImpl &) = delete;
    BinaryWriterImpl &operator=(const BinaryWriterImpl &) = delete;

    // Appends one frame and returns its length. `cipher` is null for plain boxes.
    qint64 writeFrame(const Frame &frame, VorrelCipher *cipher = nullptr);

    // Appends the frames one after another as writeFrame() does and sets each one's length.
    // Under an AES cipher the values of several frames are encrypted side by side. After the
    // first frame the buffer is made room for the batch, up to `maxReserve` bytes.
    void writeFrames(const std::vector<std::shared_ptr<Frame>> &frames, VorrelCipher *cipher, qint64 maxReserve);

    // The key type byte and the key.
    void writeKey(const FrameKey &key);

    // Type id and payload of any value.
    void write(const Value &value);

    // Raw bytes and counts.
    void writeByte(quint8 byte);
    void writeUint32(quint32 value);
    void writeBytes(const std::uint8_t *data, qsizetype length);

    // Payload writers (no type id).
    void writeInt(qint64 value);
    void writeDouble(double value);
    void writeBool(bool value);
    void writeString(QStringView value, bool writeByteCount = true);
    void writeByteList(QByteArrayView bytes, bool writeLength = true);
    void writeIntList(const QList<qint64> &list, bool writeLength = true);
    void writeDoubleList(const QList<double> &list, bool writeLength = true);
    void writeBoolList(const QList<bool> &list, bool writeLength = true);
    void writeStringList(const QStringList &list, bool writeLength = true);
    void writeList(const ValueList &list, bool writeLength = true);
    void writeMap(const ValueMap &map, bool writeLength = true);
    void writeVorrelList(const ObjectList &list);

    // The bytes written so far (a view into the buffer, valid until the next write).
    QByteArrayView toBytes() const noexcept;
    qsizetype size() const noexcept { return _offset; }
    qsizetype capacity() const noexcept { return _capacity; }
    // Makes the buffer hold at least `bytes` bytes in all, so that writing up to that many
    // moves nothing.
    void reserveTotal(qsizetype bytes);
    // Forgets everything written; keeps the buffer.
    void clear() noexcept { _offset = 0; }

    const TypeRegistry &registry() const noexcept { return _registry; }

private:
    void writeValue(const Value &value);
    void writeMapEntries(const ValueMap &map);
    void writeListEntries(const ValueList &list);
    void writeCount(qsizetype count);
    // Makes room for n more bytes and returns where they go.
    std::uint8_t *reserve(qsizetype n);
    void grow(qsizetype n);
    void writeUtf8(QStringView text, bool withCount, qsizetype maxBytes);
    void enterContainer();

    const TypeRegistry &_registry;
    std::unique_ptr<std::uint8_t[]> _buffer;
    qsizetype _capacity = 0;
    qsizetype _offset = 0;
    int _depth = 0;
    // Encodes the values of encrypted frames; made on first use and reused.
    std::unique_ptr<BinaryWriterImpl> _valueWriter;
};

} // namespace vevuvi::boxstore
