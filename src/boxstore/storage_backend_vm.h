#pragma once

#include "boxstore/file_layer.h"
#include "boxstore/frame_key.h"
#include "boxstore/storage_backend.h"
#include "core/shared/value.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace vevuvi::boxstore {

class BinaryReaderImpl;
class BinaryWriterImpl;
class EncodedValues;
class VorrelCipher;

// The box file, its compaction file and its lock file, over a FileLayer.
//
// Writes go to the tracked write offset with positioned writes; a failed write is cut off
// again, so the file always ends after the last frame that was written whole.
//
// A whole frame whose checksum holds but whose key or value this version cannot decode (a
// value type of a later version, text that is not UTF-8) is left out of the key store and
// kept in the file as it is: compaction copies it along until a write of its key replaces it.
class StorageBackendVm : public StorageBackend {
public:
    // A frame kept in the file that the key store does not hold.
    struct UnreadableFrame {
        std::optional<FrameKey> key; // nothing when the key itself does not decode
        qint64 offset;
        qint64 length;
    };

    // Bytes streamed at a time while compacting.
    static constexpr qint64 bufferSize = 64000;
    // Bytes read at a time while opening.
    static constexpr qint64 openWindowSize = 256 * 1024;
    // Bytes read at a time for the values kept in the file.
    static constexpr qint64 readWindowSize = 32 * 1024;
    // Boxes with at least this many value frames keep them encoded until first read.
    static constexpr qint64 minFramesKeptEncoded = 64;

    StorageBackendVm(QString path, QString lockPath, bool crashRecovery, std::shared_ptr<VorrelCipher> cipher,
                     std::shared_ptr<FileLayer> files);
    // Closes whatever is still open (errors are only logged).
    ~StorageBackendVm() override;
    StorageBackendVm(const StorageBackendVm &) = delete;
    StorageBackendVm &operator=(const StorageBackendVm &) = delete;

    // Takes the exclusive lock of the box; fails when another process holds it.
    void lock();
    // Opens the box file; the write offset becomes its length.
    void open();

    QString path() const override { return _path; }
    QString lockPath() const { return _lockPath; }
    // The box file's path with ".vorrel" replaced by ".vorrelc".
    QString compactionPath() const;
    bool supportsCompaction() const override { return true; }
    const std::shared_ptr<VorrelCipher> &cipher() const noexcept { return _cipher; }
    // Where the next frame starts.
    qint64 writeOffset() const noexcept { return _writeOffset; }
    bool isCompactionScheduled() const noexcept { return _compactionScheduled; }
    // The frames opening kept without reading, in file order.
    const std::vector<UnreadableFrame> &unreadableFrames() const noexcept { return _unreadable; }

    // Before initialize(): the values of the frames read at the open stay in the file and are
    // read from it at each read that finds no live decoded copy, instead of being kept in memory.
    void keepValuesOnFile() noexcept { _valuesOnFile = true; }

    void initialize(const TypeRegistry &registry, Keystore &keystore) override;
    void writeFrames(const std::vector<std::shared_ptr<Frame>> &frames) override;
    void compact(const std::vector<std::shared_ptr<Frame>> &frames) override;
    void flush() override;
    void clear() override;
    void close() override;

private:
    // Decodes the first `size` bytes of the file window by window into the key store.
    // Returns -1 when every byte was read, or the offset of the first unusable frame;
    // `end` becomes where the bytes read end.
    qint64 readFrames(const TypeRegistry &registry, Keystore &keystore, qint64 size, qint64 &end);
    void keepUnreadable(std::optional<FrameKey> key, qint64 offset, qint64 length, const QString &reason);
    // What the frames whose values stay in the file read them through.
    const std::shared_ptr<EncodedValues> &valuesOnFile();
    // The value of the frame at `offset` of the box file, read through a window of the file
    // so that a walk in file order reads it a block at a time.
    Value readValue(qint64 offset, qint64 length) const;
    // Every change of the file's bytes drops the window.
    void dropReadWindow() const noexcept { _readWindow.clear(); }
    void recover(const QByteArray &bytes, qint64 cutOffset);
    QString cutFilePath() const;
    QString folder() const;

    QString _path;
    QString _lockPath;
    bool _crashRecovery;
    std::shared_ptr<VorrelCipher> _cipher;
    std::shared_ptr<FileLayer> _files;
    const TypeRegistry *_registry = nullptr;
    // Encodes the batches; kept from write to write.
    std::unique_ptr<BinaryWriterImpl> _writer;
    FileHandle _file;
    FileHandle _lock;
    qint64 _writeOffset = 0;
    // Bytes past the write offset that a failed write left and a failed truncate did not
    // remove; cut before the next write.
    bool _tailDirty = false;
    bool _compactionScheduled = false;
    std::vector<UnreadableFrame> _unreadable;
    bool _valuesOnFile = false;
    // What the frames read at the open read their values through, when they stay in the file.
    std::shared_ptr<EncodedValues> _onFile;
    mutable QByteArray _readWindow;
    // Reads those values, one after another, sharing its cache of short texts.
    mutable std::unique_ptr<BinaryReaderImpl> _valueReader;
    mutable qint64 _readWindowStart = 0;
};

} // namespace vevuvi::boxstore
