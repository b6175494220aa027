#include "boxstore/storage_backend_vm.h"

#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box_key_mismatch_error.h"
#include "boxstore/crc32.h"
#include "boxstore/file_system_error.h"
#include "boxstore/frame_helper.h"
#include "boxstore/keystore.h"
#include "boxstore/large_table_allocator.h"
#include "boxstore/vorrel_cipher.h"
#include "boxstore/vorrel_error.h"

#include <QDateTime>
#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

constexpr int lockAttempts = 10;
constexpr qsizetype maxKeptWriterCapacity = 1024 * 1024;
constexpr qint64 maxBatchReserve = 64 * 1024 * 1024;

// Reads a file forward in windows of at least `bufferSize` bytes.
class BufferedFileReader {
public:
    BufferedFileReader(FileLayer &files, const FileHandle &file) : _files(files), _file(file) {}

    // `length` bytes at `offset`; VorrelError when the file ends first.
    const char *viewBytes(qint64 offset, qint64 length)
    {
        if (offset < _start || offset + length > _start + _valid) {
            const qint64 wanted = std::max(StorageBackendVm::bufferSize, length);
            if (qint64(_buffer.size()) < wanted)
                _buffer.resize(size_t(wanted));
            _valid = _files.read(_file, _buffer.data(), wanted, offset);
            _start = offset;
            if (_valid < length)
                throw VorrelError(u"Could not compact box: Unexpected EOF."_s);
        }
        return _buffer.data() + (offset - _start);
    }

private:
    FileLayer &_files;
    const FileHandle &_file;
    std::vector<char> _buffer;
    qint64 _start = 0;
    qint64 _valid = 0;
};

// Collects bytes and writes them in blocks of at least `bufferSize` bytes; a block at least
// that long goes to the file straight from where it is.
class BufferedFileWriter {
public:
    BufferedFileWriter(FileLayer &files, const FileHandle &file) : _files(files), _file(file)
    {
        _buffer.reserve(size_t(2 * StorageBackendVm::bufferSize));
    }

    void write(const char *bytes, qint64 length)
    {
        if (length >= StorageBackendVm::bufferSize) {
            flush();
            _files.write(_file, bytes, length, _offset);
            _offset += length;
            return;
        }
        _buffer.insert(_buffer.end(), bytes, bytes + length);
        if (qint64(_buffer.size()) >= StorageBackendVm::bufferSize)
            flush();
    }

    void flush()
    {
        if (_buffer.empty())
            return;
        _files.write(_file, _buffer.data(), qint64(_buffer.size()), _offset);
        _offset += qint64(_buffer.size());
        _buffer.clear(); // keeps its capacity
    }

private:
    FileLayer &_files;
    const FileHandle &_file;
    std::vector<char> _buffer;
    qint64 _offset = 0;
};

// The frames of a box file as the first pass of opening sees them: where each one is and
// whether a later frame of the same key replaced it. Keys are compared by their bytes in
// the file, kept in one block.
class FrameScan {
public:
    struct Entry {
        qint64 offset;
        quint32 length;
        quint32 rank = 0; // position in key order among the frames that stay
        bool deletion;
        bool replaced;
        bool unkeyed = false;  // its key cannot be read: it replaces nothing and nothing replaces it
        quint16 keyLength = 0; // bytes of its key, type byte included
    };

    // A frame whose length and checksum have been checked, as add() takes it.
    struct Checked {
        const std::uint8_t *frame;
        quint32 length;
        qint64 offset;
        qint64 keyLength; // 0 when the key cannot be read
        quint64 hash;
    };

    // Finds the frame's key and its hash, and fetches the key's slot into the cache ahead of
    // add(): at a few million keys every slot lies outside the caches.
    Checked check(const std::uint8_t *frame, quint32 length, qint64 offset) const
    {
        // The key lies between the length field and the checksum.
        const std::uint8_t *p = frame + 4;
        const qint64 range = qint64(length) - 8;
        qint64 keyLength = 0;
        if (range >= 1 && p[0] == 0)
            keyLength = 5;
        else if (range >= 1 && p[0] == 1)
            keyLength = range >= 2 ? 2 + qint64(p[1]) : 2;
        if (keyLength > range)
            keyLength = 0;
        const quint64 hash = keyLength > 0 ? hashOf(p, keyLength) : 0;
        if (keyLength > 0 && !_slots.empty())
            __builtin_prefetch(&_slots[size_t(hash) & (_slots.size() - 1)]);
        return Checked{frame, length, offset, keyLength, hash};
    }

    // Once the frame's home slot is in the cache: fetches the key it points to, when the
    // hashes agree.
    void fetchKey(const Checked &checked) const noexcept
    {
        if (const Key *key = keyAtHome(checked))
            __builtin_prefetch(key);
    }

    // Once that key is in the cache too: fetches its bytes and its last entry.
    void fetchKeyBytes(const Checked &checked) const noexcept
    {
        if (const Key *key = keyAtHome(checked)) {
            __builtin_prefetch(_keyBytes.data() + key->at);
            __builtin_prefetch(&_entries[key->last], 1);
        }
    }

    // Room for about `frames` frames with `keyBytes` bytes of keys, so that the scan of a
    // large file does not grow its tables step by step.
    void reserve(size_t frames, size_t keyBytes)
    {
        _entries.reserve(frames);
        _keys.reserve(frames);
        _keyBytes.reserve(keyBytes);
        size_t slots = 1024;
        while (slots < 2 * frames)
            slots *= 2;
        if (slots > _slots.size())
            grow(slots);
    }

    size_t size() const noexcept { return _entries.size(); }
    size_t keyBytes() const noexcept { return _keyBytes.size(); }

    void add(const Checked &checked)
    {
        const std::uint8_t *p = checked.frame + 4;
        const qint64 keyLength = checked.keyLength;
        const qint64 offset = checked.offset;
        const quint32 length = checked.length;
        if (keyLength == 0) {
            _entries.push_back(Entry{offset, length, 0, false, false, true});
            return;
        }

        const quint32 index = quint32(_entries.size());
        _entries.push_back(Entry{offset, length, 0, keyLength == qint64(length) - 8, false, false, quint16(keyLength)});
        const quint64 hash = checked.hash;
        if (2 * (_keys.size() + 1) > _slots.size())
            grow();
        const size_t mask = _slots.size() - 1;
        for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
            const quint64 held = _slots[slot];
            if (held == 0) {
                _slots[slot] = slotOf(hash, _keys.size());
                _keys.push_back(
                    Key{hash, quint32(_keyBytes.size()), quint32(keyLength), index, keyLength == qint64(length) - 8});
                _keyBytes.insert(_keyBytes.end(), p, p + keyLength);
                return;
            }
            // The slot's hash bits rule out most other keys without reading them.
            if (quint32(held >> 32) != quint32(hash >> 32))
                continue;
            Key &key = _keys[quint32(held) - 1];
            if (key.hash == hash && key.length == keyLength
                && std::memcmp(_keyBytes.data() + key.at, p, size_t(keyLength)) == 0) {
                Entry &previous = _entries[key.last];
                if (!previous.deletion)
                    ++_obsolete;
                previous.replaced = true;
                key.last = index;
                key.deleted = keyLength == qint64(length) - 8;
                return;
            }
        }
    }

    int obsolete() const noexcept { return _obsolete; }

    // Gives each key's last value frame its rank in key order and returns how many there
    // are; -1 when some text key has characters whose UTF-8 byte order differs from their
    // UTF-16 order (U+E000 and up), and the ranks are not set.
    qint64 rankByKey()
    {
        // Each item holds what most comparisons need, so that sorting reads no key bytes but
        // for texts that agree in their first 16 bytes.
        struct Item {
            quint64 head[2]; // the first 16 bytes, big-endian, zero-padded
            quint32 key;
            quint8 type;   // 0 integer, 1 text
            quint8 length; // text bytes
        };
        LargeTable<Item> items;
        items.reserve(_keys.size());
        for (size_t k = 0; k < _keys.size(); ++k) {
            const Key &key = _keys[k];
            if (key.deleted)
                continue;
            const std::uint8_t *p = _keyBytes.data() + key.at;
            Item item{{0, 0}, quint32(k), p[0], 0};
            if (p[0] == 0) {
                item.head[0] = qFromLittleEndian<quint32>(p + 1);
            } else {
                const std::uint8_t *text = p + 2;
                const qint64 n = qint64(key.length) - 2;
                for (qint64 i = 0; i < n; ++i) {
                    if (text[i] >= 0xEE)
                        return -1;
                }
                std::uint8_t head[16] = {};
                std::memcpy(head, text, size_t(std::min<qint64>(n, 16)));
                item.head[0] = qFromBigEndian<quint64>(head);
                item.head[1] = qFromBigEndian<quint64>(head + 8);
                item.length = quint8(n);
            }
            items.push_back(item);
        }
        // By type and head in one pass per byte that differs among the items, lowest byte
        // first; then each run of equal heads by the rest of its texts.
        {
            constexpr int byteCount = 17; // head[1] from its lowest byte, head[0], the type
            const auto byteOf = [](const Item &item, int b) -> unsigned {
                if (b < 8)
                    return unsigned(item.head[1] >> (8 * b)) & 0xFF;
                if (b < 16)
                    return unsigned(item.head[0] >> (8 * (b - 8))) & 0xFF;
                return item.type;
            };
            std::vector<std::array<size_t, 256>> counts(byteCount);
            for (const Item &item : items) {
                for (int b = 0; b < byteCount; ++b)
                    ++counts[size_t(b)][byteOf(item, b)];
            }
            LargeTable<Item> sorted(items.size());
            for (int b = 0; b < byteCount && !items.empty(); ++b) {
                std::array<size_t, 256> &count = counts[size_t(b)];
                if (count[byteOf(items.front(), b)] == items.size())
                    continue;
                size_t at = 0;
                for (size_t &c : count)
                    at += std::exchange(c, at);
                for (const Item &item : items)
                    sorted[count[byteOf(item, b)]++] = item;
                items.swap(sorted);
            }
        }
        const auto less = [this](const Item &a, const Item &b) {
            if (a.type != b.type)
                return a.type < b.type; // integers first
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.type == 0)
                return false;
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
            // Equal heads: a text of at most 16 bytes is a prefix of the other.
            if (a.length <= 16 || b.length <= 16)
                return a.length < b.length;
            const size_t n = size_t(std::min(a.length, b.length)) - 16;
            const int c =
                std::memcmp(_keyBytes.data() + _keys[a.key].at + 18, _keyBytes.data() + _keys[b.key].at + 18, n);
            return c != 0 ? c < 0 : a.length < b.length;
        };
        for (size_t i = 0; i < items.size();) {
            size_t j = i + 1;
            while (j < items.size() && items[j].type == items[i].type && items[j].head[0] == items[i].head[0]
                   && items[j].head[1] == items[i].head[1])
                ++j;
            if (j - i > 1)
                std::sort(items.begin() + qsizetype(i), items.begin() + qsizetype(j), less);
            i = j;
        }
        // Key order is far from file order: each key and then its entry are fetched ahead.
        constexpr size_t ahead = 8;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i + 2 * ahead < items.size())
                __builtin_prefetch(&_keys[items[i + 2 * ahead].key]);
            if (i + ahead < items.size())
                __builtin_prefetch(&_entries[_keys[items[i + ahead].key].last], 1);
            _entries[_keys[items[i].key].last].rank = quint32(i);
        }
        return qint64(items.size());
    }

    LargeTable<Entry> takeEntries() { return std::move(_entries); }

private:
    struct Key {
        quint64 hash;
        quint32 at;     // where its bytes start in _keyBytes
        quint32 length; // type byte included
        quint32 last;   // the entry of its last frame so far
        bool deleted;   // whether that frame is a deletion
    };

    // The key in the frame's home slot when the slot's hash bits match, else nothing.
    const Key *keyAtHome(const Checked &checked) const noexcept
    {
        if (checked.keyLength == 0 || _slots.empty())
            return nullptr;
        const quint64 held = _slots[size_t(checked.hash) & (_slots.size() - 1)];
        if (held == 0 || quint32(held >> 32) != quint32(checked.hash >> 32))
            return nullptr;
        return &_keys[quint32(held) - 1];
    }

    static quint64 hashOf(const std::uint8_t *p, qint64 n) noexcept
    {
        quint64 h = quint64(n) * 0x9E3779B97F4A7C15ULL;
        qint64 i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 31;
        }
        if (i < n) {
            quint64 word = 0;
            std::memcpy(&word, p + i, size_t(n - i));
            h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
        }
        h ^= h >> 32;
        h *= 0x94D049BB133111EBULL;
        return h ^ (h >> 29);
    }

    static quint64 slotOf(quint64 hash, size_t key) noexcept { return (hash >> 32 << 32) | (quint64(key) + 1); }

    // To `size` slots (a power of two), or twice as many as now.
    void grow(size_t size = 0)
    {
        LargeTable<quint64> slots(std::max<size_t>(1024, size ? size : _slots.size() * 2), 0);
        const size_t mask = slots.size() - 1;
        for (size_t k = 0; k < _keys.size(); ++k) {
            size_t slot = size_t(_keys[k].hash) & mask;
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
            slots[slot] = slotOf(_keys[k].hash, k);
        }
        _slots = std::move(slots);
    }

    LargeTable<Entry> _entries;
    LargeTable<Key> _keys;
    LargeTable<std::uint8_t> _keyBytes;
    // The high half of the key's hash beside its index + 1 into _keys; 0 for an empty slot.
    LargeTable<quint64> _slots;
    int _obsolete = 0;
};

// The key of a whole frame, or nothing when it does not decode.
std::optional<FrameKey> keyOf(const char *frame, quint32 length, const TypeRegistry &registry)
{
    try {
        BinaryReaderImpl reader(QByteArrayView(frame + 4, qsizetype(length) - 8), registry);
        return reader.readKey();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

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

// The first pass of opening: checks every frame of the file's first `size` bytes, window by window, into `scan`,
// which notes where each key's last frame is. Returns -1 when every byte was read, or the offset of the first
// unusable frame; `end` becomes where the bytes read end.
qint64 scanFrames(FileLayer &files, const FileHandle &file, quint32 seed, FrameScan &scan, QByteArray &window,
                  qint64 size, qint64 &end)
{
    qint64 cut = -1;
    qint64 start = 0;  // file offset of the window's first byte
    qint64 needed = 0; // length of a frame that did not fit in the last window
    while (start < size && cut < 0) {
        const qint64 wanted = std::min(std::max(StorageBackendVm::openWindowSize, needed), size - start);
        if (window.size() < wanted)
            window.resize(wanted);
        const qint64 got = files.read(file, window.data(), wanted, start);
        if (got < wanted)
            size = start + got;
        const bool last = start + got >= size;
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(window.constData());
        needed = 0;
        qint64 at = 0;
        // Checked frames wait a few places before they are added, while first their slots, then
        // the keys those point to, then those keys' bytes and last entries are fetched.
        constexpr size_t ahead = 9;
        constexpr size_t keyStage = 3;
        constexpr size_t bytesStage = 6;
        FrameScan::Checked pending[ahead];
        size_t count = 0;
        while (at < got) {
            const qint64 rest = got - at;
            if (rest < 4) {
                if (!last)
                    break;
                cut = start + at;
                break;
            }
            const qint64 length = qFromLittleEndian<quint32>(bytes + at);
            if (length > rest && !last && length <= size - (start + at)) {
                // A frame that runs past the window is read again at the start of the next.
                needed = length;
                break;
            }
            if (length < 8 || length > rest
                || Crc32::update(seed, bytes + at, length - 4) != qFromLittleEndian<quint32>(bytes + at + length - 4)) {
                cut = start + at;
                break;
            }
            if (count >= ahead)
                scan.add(pending[count % ahead]);
            pending[count % ahead] = scan.check(bytes + at, quint32(length), start + at);
            if (count >= keyStage)
                scan.fetchKey(pending[(count - keyStage) % ahead]);
            if (count >= bytesStage)
                scan.fetchKeyBytes(pending[(count - bytesStage) % ahead]);
            ++count;
            at += length;
        }
        for (size_t n = count > ahead ? count - ahead : 0; n < count; ++n)
            scan.add(pending[n % ahead]);
        // The first window tells how many frames and key bytes the whole file will hold.
        if (start == 0 && at > 0 && at < size) {
            const double scale = 1.25 * double(size) / double(at);
            scan.reserve(size_t(std::min(double(size) / 10, double(scan.size()) * scale)),
                         size_t(std::min(double(size), double(scan.keyBytes()) * scale)));
        }
        start += at;
    }
    end = size;
    return cut;
}

// What the values of the frames that stay are kept encoded in, when they are enough; none for a small box. With the
// frames `ranked` in key order, `slots` becomes where each one's value goes, by rank: the values lie in key order too.
// A slot holds the value part of its frame (without its vector of `ivBytes` when encrypted).
std::shared_ptr<EncodedValues> keptEncoded(const TypeRegistry &registry, const LargeTable<FrameScan::Entry> &entries,
                                           qint64 ranked, qint64 ivBytes, LargeTable<quint32> &slots)
{
    qint64 staying = 0;
    qint64 bytes = 0;
    for (const FrameScan::Entry &entry : entries) {
        if (!entry.replaced && !entry.deletion) {
            ++staying;
            bytes += entry.length;
        }
    }
    if (staying >= StorageBackendVm::minFramesKeptEncoded && bytes <= qint64(std::numeric_limits<quint32>::max())) {
        if (ranked >= 0) {
            slots.assign(size_t(ranked) + 1, 0);
            for (const FrameScan::Entry &entry : entries) {
                if (!entry.replaced && !entry.deletion && !entry.unkeyed)
                    slots[entry.rank + 1] =
                        quint32(std::max<qint64>(0, qint64(entry.length) - 8 - entry.keyLength - ivBytes));
            }
            for (size_t r = 1; r < slots.size(); ++r)
                slots[r] += slots[r - 1];
            return std::make_shared<EncodedValues>(registry, qsizetype(slots.back()), true);
        } else {
            return std::make_shared<EncodedValues>(registry, bytes);
        }
    }
    return nullptr;
}

} // namespace

StorageBackendVm::StorageBackendVm(QString path, QString lockPath, bool crashRecovery,
                                   std::shared_ptr<VorrelCipher> cipher, std::shared_ptr<FileLayer> files)
    : _path(std::move(path)),
      _lockPath(std::move(lockPath)),
      _crashRecovery(crashRecovery),
      _cipher(std::move(cipher)),
      _files(files ? std::move(files) : FileLayer::posix())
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
            reason = FrameHelper::checksumMatches(bytes, 0) > 0 ? BoxKeyMismatchError::Reason::plainAsEncrypted
                                                                : BoxKeyMismatchError::Reason::wrongKey;
        }
        throw BoxKeyMismatchError(u"Cannot open box file '%1': none of its frames matches the encryption key it was "
                                  "opened with (wrong key, an encrypted box opened plain or the reverse, or every "
                                  "frame damaged). The file was left unchanged."_s.arg(_path),
                                  _path, reason);
    }
    if (!_crashRecovery)
        throw VorrelError(u"Wrong checksum in box file '%1'. The box may be corrupted."_s.arg(_path));
    recover(bytes, cut);
}

qint64 StorageBackendVm::readFrames(const TypeRegistry &registry, Keystore &keystore, qint64 size, qint64 &end)
{
    _unreadable.clear();
    FrameScan scan;
    QByteArray window;
    const qint64 cut = scanFrames(*_files, _file, _cipher ? _cipher->keyCrc() : 0, scan, window, size, end);
    size = end;
    const int obsolete = scan.obsolete();
    // With an empty key store the frames can go straight to their place in key order.
    const bool keepDeletions = keystore.length() > 0;
    const qint64 ranked = keepDeletions ? -1 : scan.rankByKey();
    const LargeTable<FrameScan::Entry> entries = scan.takeEntries();
    scan = FrameScan();

    // Second pass: decode only the frames that stay. In a larger box their values are
    // checked and kept encoded, to be decoded when first read.
    LargeTable<FramePtr> frames;
    if (ranked >= 0) {
        // Made in key order, so that a walk of the key store reads them one after another.
        frames.resize(size_t(ranked));
        for (FramePtr &frame : frames)
            frame = std::make_shared<Frame>();
    }
    // Where each kept value goes in `keep`, by rank.
    LargeTable<quint32> slots;
    const std::shared_ptr<EncodedValues> keep =
        _valuesOnFile ? valuesOnFile() : keptEncoded(registry, entries, ranked, _cipher ? 16 : 0, slots);
    BinaryReaderImpl reader(QByteArrayView(), registry);
    qint64 windowStart = 0;
    qint64 windowValid = 0;
    // The frames lie in file order, their places in key order anywhere: a few entries ahead,
    // each one's place in `frames` is fetched, then its frame and the start of its slot, so
    // that the writes there do not wait for memory one after another.
    const auto fetchAhead = [&](size_t i) {
        if (frames.empty() || ranked < 0)
            return;
        if (i + 16 < entries.size() && !entries[i + 16].replaced)
            __builtin_prefetch(&frames[entries[i + 16].rank]);
        if (i + 8 >= entries.size())
            return;
        const FrameScan::Entry &next = entries[i + 8];
        if (next.replaced || next.deletion || next.unkeyed)
            return;
        __builtin_prefetch(frames[next.rank].get(), 1);
        if (!slots.empty()) {
            const char *slot = keep->bytesAt(slots[next.rank]);
            const quint32 size = std::min<quint32>(slots[next.rank + 1] - slots[next.rank], 512);
            for (quint32 at = 0; at < size; at += 64)
                __builtin_prefetch(slot + at, 1);
        }
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        fetchAhead(i);
        const FrameScan::Entry &entry = entries[i];
        if (entry.replaced || (entry.deletion && !keepDeletions))
            continue;
        if (entry.unkeyed) {
            keepUnreadable(std::nullopt, entry.offset, entry.length, u"Unsupported key. Frame might be corrupted."_s);
            continue;
        }
        if (entry.offset < windowStart || entry.offset + entry.length > windowStart + windowValid) {
            const qint64 wanted = std::min(std::max(openWindowSize, qint64(entry.length)), size - entry.offset);
            if (window.size() < wanted)
                window.resize(wanted);
            windowStart = entry.offset;
            windowValid = _files->read(_file, window.data(), wanted, entry.offset);
            if (windowValid < entry.length)
                throw VorrelError(u"Could not read box file '%1': it ended early."_s.arg(_path));
            reader.resetBuffer(QByteArrayView(window.constData(), windowValid));
        }
        reader.skip(entry.offset - windowStart - reader.usedBytes());
        try {
            const EncodedValues::Slot slot =
                slots.empty() ? EncodedValues::Slot{}
                              : EncodedValues::Slot{slots[entry.rank], slots[entry.rank + 1] - slots[entry.rank]};
            Frame frame = reader.decodeCheckedFrame(_cipher.get(), entry.offset, entry.length,
                                                    entry.deletion ? nullptr : keep, slot);
            if (ranked >= 0)
                *frames[entry.rank] = std::move(frame);
            else
                frames.push_back(std::make_shared<Frame>(std::move(frame)));
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const std::exception &error) {
            if (ranked >= 0)
                frames[entry.rank].reset();
            // A deletion of a key that does not decode removes nothing this version can hold.
            if (!entry.deletion) {
                const char *bytes = window.constData() + (entry.offset - windowStart);
                keepUnreadable(keyOf(bytes, entry.length, registry), entry.offset, entry.length,
                               QString::fromUtf8(error.what()));
            }
            continue;
        }
    }
    if (ranked >= 0 && !_unreadable.empty())
        std::erase(frames, nullptr);
    if (ranked >= 0)
        keystore.loadSorted(std::move(frames), obsolete);
    else
        keystore.loadLast(std::move(frames), obsolete);
    return cut;
}

void StorageBackendVm::keepUnreadable(std::optional<FrameKey> key, qint64 offset, qint64 length, const QString &reason)
{
    _unreadable.push_back(UnreadableFrame{key, offset, length});
    QString name = _path.section(u'/', -1);
    if (name.endsWith(u".vorrel"_s))
        name.chop(7);
    qWarning().noquote() << u"Box '%1' holds a record it cannot read (key %2, %3 bytes at offset %4 of '%5'): %6 "
                            "The record is left out and kept in the file as it is."_s.arg(
                                name, key ? key->toString() : u"unreadable"_s, QString::number(length),
                                QString::number(offset), _path, reason);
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
    dropReadWindow();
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
    dropReadWindow();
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
    writer.writeFrames(frames, _cipher.get(), maxBatchReserve);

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
        // What reached the file is read from it from now on, as what the open found there.
        if (_valuesOnFile && !frame->deleted)
            frame->leaveValueInFile(valuesOnFile());
    }
    if (!_unreadable.empty()) {
        // A written frame of the same key makes a kept one obsolete.
        for (const auto &frame : frames)
            std::erase_if(_unreadable, [&](const UnreadableFrame &kept) { return kept.key == frame->key; });
    }
}

void StorageBackendVm::compact(const std::vector<std::shared_ptr<Frame>> &frames)
{
    dropReadWindow();
    if (_compactionScheduled)
        return;
    _compactionScheduled = true;
    struct ClearMark {
        bool &mark;
        ~ClearMark() { mark = false; }
    } clearMark{_compactionScheduled};

    if (!_file.isOpen())
        throw FileSystemError(u"Cannot compact box"_s, _path, EBADF);

    // Where the live frames are, in file order. A frame without an offset belongs to a
    // batch not written yet; it goes to the new file when it is written.
    // The frames kept unread go along, so that a later version still finds them.
    struct Live {
        qint64 offset;
        qint64 length;
        Frame *frame;
        UnreadableFrame *kept;
    };
    std::vector<Live> sorted;
    sorted.reserve(frames.size() + _unreadable.size());
    for (const auto &frame : frames) {
        if (frame->offset >= 0)
            sorted.push_back(Live{frame->offset, frame->length, frame.get(), nullptr});
    }
    for (UnreadableFrame &kept : _unreadable)
        sorted.push_back(Live{kept.offset, kept.length, nullptr, &kept});
    std::sort(sorted.begin(), sorted.end(), [](const Live &a, const Live &b) { return a.offset < b.offset; });

    const QString target = compactionPath();
    FileHandle out = _files->open(target, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    try {
        BufferedFileReader reader(*_files, _file);
        BufferedFileWriter writer(*_files, out);
        // Adjacent live frames are copied as one run, checked frame by frame.
        for (size_t i = 0; i < sorted.size();) {
            const qint64 runStart = sorted[i].offset;
            qint64 runEnd = runStart;
            size_t j = i;
            while (j < sorted.size() && sorted[j].offset == runEnd
                   && (j == i || runEnd - runStart + sorted[j].length <= bufferSize)) {
                runEnd += sorted[j].length;
                ++j;
            }
            const char *bytes = reader.viewBytes(runStart, runEnd - runStart);
            for (size_t k = i; k < j; ++k) {
                const qint64 length = sorted[k].length;
                if (length < 4 || qFromLittleEndian<quint32>(bytes + (sorted[k].offset - runStart)) != quint32(length))
                    throw VorrelError(u"Could not compact box: a frame does not match the file."_s);
            }
            writer.write(bytes, runEnd - runStart);
            i = j;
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
    for (const Live &live : sorted) {
        if (live.frame)
            live.frame->offset = offset;
        else
            live.kept->offset = offset;
        offset += live.length;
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
    dropReadWindow();
    _files->truncate(_file, 0);
    _writeOffset = 0;
    _tailDirty = false;
    _unreadable.clear();
}

const std::shared_ptr<EncodedValues> &StorageBackendVm::valuesOnFile()
{
    if (!_onFile)
        _onFile = std::make_shared<EncodedValues>(
            *_registry, [this](qint64 offset, qint64 length) { return readValue(offset, length); });
    return _onFile;
}

Value StorageBackendVm::readValue(qint64 offset, qint64 length) const
{
    if (!_file.isOpen())
        throw FileSystemError(u"Cannot read box"_s, _path, EBADF);
    if (offset < _readWindowStart || offset + length > _readWindowStart + _readWindow.size()) {
        _readWindow.resize(std::max(readWindowSize, length));
        const qint64 read = _files->read(_file, _readWindow.data(), _readWindow.size(), offset);
        _readWindow.resize(std::max<qint64>(read, 0));
        _readWindowStart = offset;
        if (read < length) {
            dropReadWindow();
            throw VorrelError(u"Could not read box file '%1': it ended early."_s.arg(_path));
        }
    }
    const QByteArrayView bytes(_readWindow.constData() + (offset - _readWindowStart), length);
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    if (length < 8 || qFromLittleEndian<quint32>(data) != quint32(length)
        || Crc32::update(_cipher ? _cipher->keyCrc() : 0, data, length - 4)
               != qFromLittleEndian<quint32>(data + length - 4))
        throw VorrelError(u"Could not read box file '%1': a frame does not match the file."_s.arg(_path));
    if (!_valueReader)
        _valueReader = std::make_unique<BinaryReaderImpl>(QByteArrayView(), *_registry);
    _valueReader->resetBuffer(bytes);
    return _valueReader->decodeCheckedFrame(_cipher.get(), offset, quint32(length)).value();
}

void StorageBackendVm::close()
{
    dropReadWindow();
    if (_onFile)
        _onFile->detach();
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
