#include "boxstore/storage_backend_vm.h"

#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/file_system_error.h"
#include "boxstore/frame_helper.h"
#include "boxstore/keystore.h"
#include "boxstore/vorrel_cipher.h"
#include "boxstore/vorrel_error.h"

#include <QDateTime>
#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

constexpr int lockAttempts = 10;
constexpr qsizetype maxKeptWriterCapacity = 1024 * 1024;

// Reads a file forward in windows of at least `bufferSize` bytes.
class BufferedFileReader {
public:
    BufferedFileReader(FileLayer &files, const FileHandle &file) : _files(files), _file(file) {}

    // `length` bytes at `offset`; VorrelError when the file ends first.
    QByteArrayView viewBytes(qint64 offset, qint64 length)
    {
        if (offset < _start || offset + length > _start + _valid) {
            const qint64 wanted = std::max(StorageBackendVm::bufferSize, length);
            if (_buffer.size() < wanted)
                _buffer.resize(wanted);
            _valid = _files.read(_file, _buffer.data(), wanted, offset);
            _start = offset;
            if (_valid < length)
                throw VorrelError(u"Could not compact box: Unexpected EOF."_s);
        }
        return QByteArrayView(_buffer.constData() + (offset - _start), length);
    }

private:
    FileLayer &_files;
    const FileHandle &_file;
    QByteArray _buffer;
    qint64 _start = 0;
    qint64 _valid = 0;
};

// Collects bytes and writes them in blocks of at least `bufferSize` bytes.
class BufferedFileWriter {
public:
    BufferedFileWriter(FileLayer &files, const FileHandle &file) : _files(files), _file(file) {}

    void write(QByteArrayView bytes)
    {
        _buffer.append(bytes);
        if (_buffer.size() >= StorageBackendVm::bufferSize)
            flush();
    }

    void flush()
    {
        if (_buffer.isEmpty())
            return;
        _files.write(_file, _buffer.constData(), _buffer.size(), _offset);
        _offset += _buffer.size();
        _buffer.clear();
    }

    qint64 written() const noexcept { return _offset; }

private:
    FileLayer &_files;
    const FileHandle &_file;
    QByteArray _buffer;
    qint64 _offset = 0;
};

void closeQuietly(FileLayer &files, FileHandle &file)
{
    try {
        files.close(file);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Closing a box file failed:" << error.what();
    }
}

void removeQuietly(FileLayer &files, const QString &path)
{
    try {
        files.remove(path);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Deleting a box file failed:" << error.what();
    }
}

} // namespace

StorageBackendVm::StorageBackendVm(QString path, QString lockPath, bool crashRecovery,
                                   std::shared_ptr<VorrelCipher> cipher,
                                   std::shared_ptr<FileLayer> files)
    : _path(std::move(path)), _lockPath(std::move(lockPath)), _crashRecovery(crashRecovery),
      _cipher(std::move(cipher)), _files(files ? std::move(files) : FileLayer::posix())
{
}

StorageBackendVm::~StorageBackendVm()
{
    try {
        close();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Closing box" << _path << "failed:" << error.what();
    }
}

QString StorageBackendVm::compactionPath() const
{
    QString path = _path;
    if (path.endsWith(u".vorrel"_s))
        path.chop(7);
    return path + u".vorrelc"_s;
}

QString StorageBackendVm::folder() const
{
    const qsizetype slash = _path.lastIndexOf(u'/');
    return slash > 0 ? _path.left(slash) : u"/"_s;
}

void StorageBackendVm::lock()
{
    if (_lock.isOpen())
        return;
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        FileHandle lock = _files->open(_lockPath, O_RDWR | O_CREAT, 0600);
        try {
            _files->lockExclusive(lock);
            // The holder deletes the lock file before it lets go of it; a lock taken on a
            // file that is no longer at the path is worth nothing.
            const std::optional<FileIdentity> atPath = _files->identity(_lockPath);
            if (atPath && *atPath == _files->identity(lock)) {
                _lock = lock;
                return;
            }
        } catch (...) {
            closeQuietly(*_files, lock);
            throw;
        }
        closeQuietly(*_files, lock);
    }
    throw FileSystemError(u"Cannot lock file: it keeps being replaced"_s, _lockPath, EAGAIN);
}

void StorageBackendVm::open()
{
    if (_file.isOpen())
        _files->close(_file);
    FileHandle file = _files->open(_path, O_RDWR);
    try {
        _writeOffset = _files->size(file);
    } catch (...) {
        closeQuietly(*_files, file);
        throw;
    }
    _file = file;
    _tailDirty = false;
}

void StorageBackendVm::initialize(const TypeRegistry &registry, Keystore &keystore)
{
    _registry = &registry;
    lock();
    if (!_file.isOpen())
        open();

    const qint64 size = _files->size(_file);
    qint64 end = size;
    const qint64 cut = readFrames(registry, keystore, size, end);
    _writeOffset = end;
    if (cut < 0)
        return;

    // Only a damaged file is held in memory whole.
    QByteArray bytes(end, Qt::Uninitialized);
    bytes.truncate(_files->read(_file, bytes.data(), bytes.size(), 0));

    const quint32 seed = _cipher ? _cipher->keyCrc() : 0;
    if (cut == 0 && FrameHelper::lengthsTile(bytes) && FrameHelper::checksumMatches(bytes, seed) == 0) {
        BoxKeyMismatchError::Reason reason = BoxKeyMismatchError::Reason::encryptedAsPlain;
        if (_cipher) {
            reason = FrameHelper::checksumMatches(bytes, 0) > 0
                         ? BoxKeyMismatchError::Reason::plainAsEncrypted
                         : BoxKeyMismatchError::Reason::wrongKey;
        }
        throw BoxKeyMismatchError(
            u"Cannot open box file '%1': none of its frames matches the encryption key it was "
            "opened with (wrong key, an encrypted box opened plain or the reverse, or every "
            "frame damaged). The file was left unchanged."_s.arg(_path),
            _path, reason);
    }
    if (!_crashRecovery)
        throw VorrelError(u"Wrong checksum in box file '%1'. The box may be corrupted."_s.arg(_path));
    recover(bytes, cut);
}

qint64 StorageBackendVm::readFrames(const TypeRegistry &registry, Keystore &keystore, qint64 size,
                                    qint64 &end)
{
    std::vector<FramePtr> frames;
    const auto load = [&] { keystore.load(std::move(frames)); };
    try {
        QByteArray window;
        BinaryReaderImpl reader(QByteArrayView(), registry);
        qint64 start = 0;  // file offset of the window's first byte
        qint64 needed = 0; // length of a frame that did not fit in the last window
        while (start < size) {
            const qint64 wanted = std::min(std::max(openWindowSize, needed), size - start);
            if (window.size() < wanted)
                window.resize(wanted);
            const qint64 got = _files->read(_file, window.data(), wanted, start);
            if (got < wanted)
                size = start + got;
            const bool last = start + got >= size;
            reader.resetBuffer(QByteArrayView(window.constData(), got));
            needed = 0;
            while (reader.availableBytes() > 0) {
                const qint64 at = reader.usedBytes();
                if (!last) {
                    // A frame that runs past the window is read again at the start of the next.
                    const qint64 rest = reader.availableBytes();
                    if (rest < 4)
                        break;
                    const qint64 length = qFromLittleEndian<quint32>(window.constData() + at);
                    if (length > rest && length <= size - (start + at)) {
                        needed = length;
                        break;
                    }
                }
                std::optional<Frame> frame = reader.readFrame(_cipher.get(), start + at);
                if (!frame) {
                    end = size;
                    load();
                    return start + at;
                }
                frames.push_back(std::make_shared<Frame>(std::move(*frame)));
            }
            start += reader.usedBytes();
        }
        end = size;
    } catch (...) {
        load();
        throw;
    }
    load();
    return -1;
}

QString StorageBackendVm::cutFilePath() const
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmsszzz"_s);
    QString candidate = _path + u'.' + stamp + u".cut"_s;
    for (int n = 1; _files->exists(candidate); ++n)
        candidate = _path + u'.' + stamp + u'-' + QString::number(n) + u".cut"_s;
    return candidate;
}

void StorageBackendVm::recover(const QByteArray &bytes, qint64 cutOffset)
{
    // Keep the bytes that are about to be cut, so that nothing is lost for good.
    const QString saved = cutFilePath();
    _files->writeNewFile(saved, bytes.sliced(cutOffset));
    _files->syncDirectory(folder());
    qWarning().noquote() << u"Recovering corrupted box. Cut %1 bytes at offset %2 of '%3'; they "
                            "were saved in '%4'."_s.arg(bytes.size() - cutOffset)
                                .arg(cutOffset)
                                .arg(_path, saved);
    _files->truncate(_file, cutOffset);
    _files->sync(_file);
    _writeOffset = cutOffset;
}

void StorageBackendVm::writeFrames(const std::vector<std::shared_ptr<Frame>> &frames)
{
    if (!_registry)
        throw StateError(u"The box has not been initialised."_s);
    if (!_writer || &_writer->registry() != _registry)
        _writer = std::make_unique<BinaryWriterImpl>(*_registry);
    BinaryWriterImpl &writer = *_writer;
    writer.clear();
    // A large batch does not keep its buffer for the rest of the session.
    struct ReleaseLarge {
        std::unique_ptr<BinaryWriterImpl> &writer;
        ~ReleaseLarge()
        {
            if (writer && writer->capacity() > maxKeptWriterCapacity)
                writer.reset();
        }
    } releaseLarge{_writer};
    for (const auto &frame : frames)
        frame->length = writer.writeFrame(*frame, _cipher.get());

    if (_tailDirty) {
        _files->truncate(_file, _writeOffset);
        _tailDirty = false;
    }
    const QByteArrayView bytes = writer.toBytes();
    try {
        _files->write(_file, bytes.data(), bytes.size(), _writeOffset);
    } catch (...) {
        // Whatever part of the batch reached the file is cut off again.
        try {
            _files->truncate(_file, _writeOffset);
        } catch (const std::exception &error) {
            _tailDirty = true;
            qWarning().noquote() << "Cutting a failed write off" << _path << "failed:" << error.what();
        }
        throw;
    }
    for (const auto &frame : frames) {
        frame->offset = _writeOffset;
        _writeOffset += frame->length;
    }
}

void StorageBackendVm::compact(const std::vector<std::shared_ptr<Frame>> &frames)
{
    if (_compactionScheduled)
        return;
    _compactionScheduled = true;
    struct ClearMark {
        bool &mark;
        ~ClearMark() { mark = false; }
    } clearMark{_compactionScheduled};

    if (!_file.isOpen())
        throw FileSystemError(u"Cannot compact box"_s, _path, EBADF);

    std::vector<std::shared_ptr<Frame>> sorted;
    sorted.reserve(frames.size());
    for (const auto &frame : frames) {
        // A frame without an offset belongs to a batch not written yet; it goes to the
        // new file when it is written.
        if (frame->offset >= 0)
            sorted.push_back(frame);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a->offset < b->offset; });

    const QString target = compactionPath();
    FileHandle out = _files->open(target, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    try {
        BufferedFileReader reader(*_files, _file);
        BufferedFileWriter writer(*_files, out);
        for (const auto &frame : sorted) {
            const QByteArrayView bytes = reader.viewBytes(frame->offset, frame->length);
            if (frame->length < 4 || qFromLittleEndian<quint32>(bytes.data()) != quint32(frame->length))
                throw VorrelError(u"Could not compact box: a frame does not match the file."_s);
            writer.write(bytes);
        }
        writer.flush();
        _files->sync(out);
        _files->close(out);
        _files->rename(target, _path);
    } catch (...) {
        closeQuietly(*_files, out);
        removeQuietly(*_files, target);
        throw;
    }

    // The compacted file is the box file from here on.
    FileHandle previous = _file;
    _file = FileHandle{-1, _path};
    try {
        _file = _files->open(_path, O_RDWR);
    } catch (...) {
        closeQuietly(*_files, previous);
        throw;
    }
    closeQuietly(*_files, previous);
    qint64 offset = 0;
    for (const auto &frame : sorted) {
        frame->offset = offset;
        offset += frame->length;
    }
    _writeOffset = offset;
    _tailDirty = false;
    _files->syncDirectory(folder());
}

void StorageBackendVm::flush()
{
    _files->sync(_file);
}

void StorageBackendVm::clear()
{
    _files->truncate(_file, 0);
    _writeOffset = 0;
    _tailDirty = false;
}

void StorageBackendVm::close()
{
    std::exception_ptr first;
    const auto attempt = [&](auto &&step) {
        try {
            step();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    };
    attempt([&] { _files->close(_file); });
    if (_lock.isOpen()) {
        // Deleted while still held, so that whoever locks the old file next sees it is gone.
        attempt([&] { _files->remove(_lockPath); });
        attempt([&] { _files->close(_lock); });
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace vevuvi::boxstore
