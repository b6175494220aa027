/*
 * Couples a storage backend with an in-memory key store, so that reads are served from the store
 * and writes go to both. Single and batch writes all end in writeBatch(), which keeps the two in
 * step. A box starts open but empty: initialize() fills it, and close() ends its use for good. It
 * is meant to be held by a shared_ptr, through which close() keeps the box alive while it runs.
 */
#pragma once

#include "boxstore/box.h"
#include "boxstore/compaction_strategy.h"
#include "boxstore/keystore.h"

#include <memory>

namespace vevuvi::boxstore {

class StorageBackend;
class VorrelImpl;

// A box over a storage backend, with all its live frames in a key store.
class BoxImpl : public Box, public std::enable_shared_from_this<BoxImpl> {
public:
    BoxImpl(QString name, VorrelImpl &vorrel, std::unique_ptr<StorageBackend> backend,
            CompactionStrategy compactionStrategy = defaultCompactionStrategy);
    // Defined in the source file, where StorageBackend is a complete type, as the unique_ptr
    // member needs for its deletion.
    ~BoxImpl() override;
    BoxImpl(const BoxImpl &) = delete;
    BoxImpl &operator=(const BoxImpl &) = delete;

    // Reads the box file into the key store; runs once, when the box opens.
    void initialize();

    QString name() const override { return _name; }
    QString path() const override;
    bool isOpen() const override { return _open; }

    QList<FrameKey> keys() const override;
    int length() const override;
    quint64 changeStamp() const override;
    bool containsKey(const FrameKey &key) const override;
    std::optional<Value> get(const FrameKey &key) const override;
    QList<Value> values() const override;
    ValueMap toMap() const override;
    void forEachEntry(const std::function<bool(const FrameKey &key)> &wanted,
                      const std::function<void(const FrameKey &key, const Value *value)> &visit) const override;
    BoxEventStream watch(std::optional<FrameKey> key = std::nullopt) const override;

    void put(const FrameKey &key, const Value &value) override;
    void putAll(const Entries &entries) override;
    void deleteKey(const FrameKey &key) override;
    void deleteAll(const QList<FrameKey> &keys) override;
    void writeAll(const Entries &puts, const QList<FrameKey> &deletions) override;
    int clear() override;
    void compact() override;
    void setCompactionStrategy(CompactionStrategy strategy) override;
    void flush() override;
    void close() override;

    const Keystore &keystore() const noexcept { return _keystore; }
    StorageBackend &backend() const noexcept { return *_backend; }

private:
    void checkOpen() const;
    // Takes frames whose keys are already checked; an error from the backend leaves it after the
    // store's transaction is cancelled.
    void writeBatch(const std::vector<FramePtr> &frames);
    void performCompactionIfNeeded();

    QString _name;
    // Not owned. close() calls through it to unregister the name, so it has to outlive an open
    // box.
    VorrelImpl *_vorrel;
    CompactionStrategy _compactionStrategy;
    std::unique_ptr<StorageBackend> _backend;
    // True from construction, even before initialize(); once close() clears it, nothing sets it
    // again.
    bool _open = true;
    Keystore _keystore;
    // After a failed compaction, the obsolete count at which writes compact again.
    int _compactionRetryAt = 0;
};

} // namespace vevuvi::boxstore
