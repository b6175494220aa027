/*
 * Holds a box's live frames in a key store and its file in a storage backend, and keeps the two in
 * step. Reads go to the key store and its frames. A write turns its entries into frames, opens a
 * transaction in the store, hands the frames to the backend, then commits, or cancels when the
 * backend throws. After a commit the compaction strategy may have the file rewritten. initialize()
 * has to run before the first read, as it fills the store.
 */
#include "boxstore/box_impl.h"

#include "boxstore/storage_backend.h"
#include "boxstore/vorrel_error.h"
#include "boxstore/vorrel_impl.h"

#include <QDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi::boxstore {

namespace {

// Both ends of the integer range are valid: 0 and 4294967295 pass, -1 and 4294967296 throw. The
// callers run this on each put entry before the store or the file is touched.
void checkKey(const FrameKey &key)
{
    if (key.isInt()) {
        if (key.intKey() < 0 || key.intKey() > FrameKey::maxIntKey)
            throw VorrelError(u"Integer keys must be from 0 to 4294967295, not %1."_s.arg(key.intKey()));
    } else if (!FrameKey::textFits(key.textKey())) {
        throw VorrelError(u"Text keys must have at most 255 UTF-8 bytes."_s);
    }
}

} // namespace

void BoxBase::putAllFromMap(const ValueMap &entries)
{
    // The whole map is converted before putAll() runs, so one bad key in the middle leaves the box
    // unchanged.
    Entries converted;
    converted.reserve(entries.size());
    for (const auto &entry : entries) {
        std::optional<FrameKey> key = FrameKey::fromValue(entry.key);
        if (!key)
            throw VorrelError(u"Keys must be integers or texts, not %1."_s.arg(entry.key.kindName()));
        converted.append({std::move(*key), entry.value});
    }
    putAll(converted);
}

BoxImpl::BoxImpl(QString name, VorrelImpl &vorrel, std::unique_ptr<StorageBackend> backend,
                 CompactionStrategy compactionStrategy)
    : _name(std::move(name)),
      _vorrel(&vorrel),
      _compactionStrategy(std::move(compactionStrategy)),
      _backend(std::move(backend))
{
}

BoxImpl::~BoxImpl() = default;

void BoxImpl::initialize()
{
    _backend->initialize(*_vorrel, _keystore);
}

QString BoxImpl::path() const
{
    return _backend->path();
}

void BoxImpl::checkOpen() const
{
    if (!_open)
        throw VorrelError(u"Box has already been closed."_s);
}

QList<FrameKey> BoxImpl::keys() const
{
    checkOpen();
    return _keystore.getKeys();
}

int BoxImpl::length() const
{
    checkOpen();
    return _keystore.length();
}

quint64 BoxImpl::changeStamp() const
{
    checkOpen();
    return _keystore.changeStamp();
}

bool BoxImpl::containsKey(const FrameKey &key) const
{
    checkOpen();
    return _keystore.containsKey(key);
}

std::optional<Value> BoxImpl::get(const FrameKey &key) const
{
    checkOpen();
    const FramePtr frame = _keystore.get(key);
    // An absent key gives nullopt, while a stored null gives an optional that holds a null value.
    if (!frame)
        return std::nullopt;
    return frame->value();
}

QList<Value> BoxImpl::values() const
{
    checkOpen();
    return _keystore.getValues();
}

ValueMap BoxImpl::toMap() const
{
    ValueMap map;
    for (const FramePtr &frame : _keystore.frames())
        map.insert(frame->key.toValue(), frame->value());
    return map;
}

void BoxImpl::forEachEntry(const std::function<bool(const FrameKey &key)> &wanted,
                           const std::function<void(const FrameKey &key, const Value *value)> &visit) const
{
    checkOpen();
    _keystore.forEachFrame([&](const Frame &frame) {
        if (!wanted || wanted(frame.key)) {
            // The value lives for this one visit, so a callback that wants to keep it has to copy
            // it.
            const Value value = frame.value();
            visit(frame.key, &value);
        } else {
            visit(frame.key, nullptr);
        }
    });
}

BoxEventStream BoxImpl::watch(std::optional<FrameKey> key) const
{
    checkOpen();
    return _keystore.watch(std::move(key));
}

void BoxImpl::put(const FrameKey &key, const Value &value)
{
    putAll(Entries{{key, value}});
}

void BoxImpl::putAll(const Entries &entries)
{
    std::vector<FramePtr> frames;
    frames.reserve(size_t(entries.size()));
    for (const auto &[key, value] : entries) {
        checkKey(key);
        frames.push_back(std::make_shared<Frame>(key, value));
    }
    checkOpen();
    writeBatch(frames);
}

void BoxImpl::deleteKey(const FrameKey &key)
{
    deleteAll(QList<FrameKey>{key});
}

void BoxImpl::deleteAll(const QList<FrameKey> &keys)
{
    std::vector<FramePtr> frames;
    for (const FrameKey &key : keys) {
        // Absent keys get no frame: with keys 1 and 2 stored, deleting 2 and 9 writes one
        // deletion, for 2.
        if (_keystore.containsKey(key))
            frames.push_back(std::make_shared<Frame>(Frame::deletion(key)));
    }
    checkOpen();
    writeBatch(frames);
}

void BoxImpl::writeAll(const Entries &puts, const QList<FrameKey> &deletions)
{
    std::vector<FramePtr> frames;
    frames.reserve(size_t(puts.size() + deletions.size()));
    for (const auto &[key, value] : puts) {
        checkKey(key);
        frames.push_back(std::make_shared<Frame>(key, value));
    }
    // Deletions follow the puts in the same list, so a single backend call writes both.
    for (const FrameKey &key : deletions) {
        if (_keystore.containsKey(key))
            frames.push_back(std::make_shared<Frame>(Frame::deletion(key)));
    }
    checkOpen();
    writeBatch(frames);
}

void BoxImpl::writeBatch(const std::vector<FramePtr> &frames)
{
    if (!_keystore.beginTransaction(frames))
        return;
    try {
        _backend->writeFrames(frames);
    } catch (...) {
        // The store opened its transaction before the file write, so a failed write has to undo it
        // before the error reaches the caller.
        _keystore.cancelTransaction();
        throw;
    }
    _keystore.commitTransaction();
    // The batch is in the file and announced: a compaction that fails now (a full disk)
    // costs space, not the write, and the old file stays as it was.
    try {
        performCompactionIfNeeded();
    } catch (const std::exception &error) {
        // Tried again once the obsolete frames have doubled, so a full disk does not make
        // every write stream the whole file.
        _compactionRetryAt = std::max(1, 2 * _keystore.deletedEntries());
        qWarning().noquote() << u"Compacting box '%1' failed; its file is left as it was: %2"_s.arg(
            _name, QString::fromUtf8(error.what()));
    }
}

void BoxImpl::performCompactionIfNeeded()
{
    // With 60 obsolete frames at a failed compaction the limit becomes 120, so at 119 the strategy
    // is not asked. Otherwise the limit is 0 and each committed batch reaches the strategy.
    if (_keystore.deletedEntries() < _compactionRetryAt)
        return;
    if (_compactionStrategy(_keystore.length(), _keystore.deletedEntries()))
        compact();
}

int BoxImpl::clear()
{
    checkOpen();
    // The backend goes first: when it throws, the store still holds its keys.
    _backend->clear();
    _compactionRetryAt = 0;
    return _keystore.clear();
}

void BoxImpl::compact()
{
    checkOpen();
    if (!_backend->supportsCompaction() || _keystore.deletedEntries() == 0)
        return;
    // The obsolete count is reset only after the rewrite succeeds, so an error leaves it standing
    // for a later attempt.
    _backend->compact(_keystore.frames());
    _keystore.resetDeletedEntries();
    _compactionRetryAt = 0;
}

void BoxImpl::setCompactionStrategy(CompactionStrategy strategy)
{
    _compactionStrategy = std::move(strategy);
}

void BoxImpl::flush()
{
    _backend->flush();
}

void BoxImpl::close()
{
    if (!_open)
        return;
    // The registry may hold the last reference; stay alive until the end.
    const std::shared_ptr<BoxImpl> self = weak_from_this().lock();
    // Marked closed first, so a call that arrives during the steps below, or a second close(),
    // already finds the box closed.
    _open = false;
    _keystore.close();
    if (_vorrel)
        _vorrel->unregisterBox(_name);
    _backend->close();
}

} // namespace vevuvi::boxstore
