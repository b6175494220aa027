#pragma once

#include "boxstore/change_notifier.h"
#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace vevuvi {

namespace boxstore {
class Box;
class VorrelInterface;
} // namespace boxstore

class DatabaseScopeController;

// How get and values name the expected type of a stored value: `matches` says whether a
// value is of the type, `convert` gives it, `name` is used in failure messages.
template <typename T>
struct StoredType;

template <>
struct StoredType<Value> {
    static bool matches(const Value &) { return true; }
    static Value convert(const Value &value) { return value; }
    static QString name() { return QStringLiteral("dynamic"); }
};
template <>
struct StoredType<ValueMap> {
    static bool matches(const Value &value) { return value.isMap(); }
    static ValueMap convert(const Value &value) { return value.toMap(); }
    static QString name() { return QStringLiteral("Map"); }
};
template <>
struct StoredType<QString> {
    static bool matches(const Value &value) { return value.isString(); }
    static QString convert(const Value &value) { return value.toString(); }
    static QString name() { return QStringLiteral("String"); }
};
template <>
struct StoredType<qint64> {
    static bool matches(const Value &value) { return value.isInt(); }
    static qint64 convert(const Value &value) { return value.toInt(); }
    static QString name() { return QStringLiteral("int"); }
};
template <>
struct StoredType<double> {
    static bool matches(const Value &value) { return value.isDouble(); }
    static double convert(const Value &value) { return value.toDouble(); }
    static QString name() { return QStringLiteral("double"); }
};
template <>
struct StoredType<bool> {
    static bool matches(const Value &value) { return value.isBool(); }
    static bool convert(const Value &value) { return value.toBool(); }
    static QString name() { return QStringLiteral("bool"); }
};
template <>
struct StoredType<QByteArray> {
    static bool matches(const Value &value) { return value.isBytes(); }
    static QByteArray convert(const Value &value) { return value.toBytes(); }
    static QString name() { return QStringLiteral("Uint8List"); }
};
// A general list or any typed list, as a general list.
template <>
struct StoredType<ValueList> {
    static bool matches(const Value &value) { return value.isAnyList(); }
    static ValueList convert(const Value &value) { return *value.asList(); }
    static QString name() { return QStringLiteral("List"); }
};
// A string list or a general list of texts.
template <>
struct StoredType<QStringList> {
    static bool matches(const Value &value) { return value.asStringList().has_value(); }
    static QStringList convert(const Value &value) { return *value.asStringList(); }
    static QString name() { return QStringLiteral("List<String>"); }
};
// Either date-time kind.
template <>
struct StoredType<DateTime> {
    static bool matches(const Value &value) { return value.isAnyDateTime(); }
    static DateTime convert(const Value &value) { return value.toDateTime(); }
    static QString name() { return QStringLiteral("DateTime"); }
};

// The one gateway to the store: every operation names a box by its logical name, which is
// checked against the catalogue and resolved for the active data scope on every call.
// Keys are texts that are not blank or integers of at least 0 (within the file format's
// limits: texts of at most 255 UTF-8 bytes, integers up to 4294967295). Failures are
// AppDatabaseException; the guarded operations map every engine error.
class AppDatabase {
public:
    // Uses the process's engine registry.
    explicit AppDatabase(std::shared_ptr<DatabaseScopeController> scopes);
    AppDatabase(std::shared_ptr<DatabaseScopeController> scopes, boxstore::VorrelInterface &vorrel);
    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;
    ~AppDatabase();

    DatabaseScopeController &scopeController() const noexcept { return *_scopes; }
    const std::shared_ptr<DatabaseScopeController> &scopeControllerPtr() const noexcept { return _scopes; }
    // The engine registry the boxes live in.
    boxstore::VorrelInterface &vorrel() const noexcept { return *_vorrel; }

    // The open box of the active scope. Not guarded: invalidBox, the switching failure or
    // boxNotOpen are thrown directly.
    std::shared_ptr<boxstore::Box> box(const QString &boxName) const;
    // Opens a box of the active scope that is not open yet (one that opens after the first
    // frame) when box() wants it first: given the logical and the physical name, true once
    // it is open.
    using LateOpener = std::function<bool(const QString &boxName, const QString &physicalName)>;
    void setLateOpener(LateOpener opener) { _lateOpener = std::move(opener); }

    // When a write through here compacts its box: once at least half of the file's frames
    // are obsolete (and more than 60 of them), so each compaction copies no more live frames
    // than writes made it obsolete and a write costs the same in a small box as in a large one.
    static bool compactsAt(int entries, int deletedEntries);
    // When writeBoxes() compacts a box within the call: once three quarters of the file's
    // frames are obsolete. A box it leaves due by compactsAt() compacts once no write has
    // reached it for idleCompactionDelay() (on the event loop), or at its next other write.
    static bool compactsWithinBoxWriteAt(int entries, int deletedEntries);
    std::chrono::milliseconds idleCompactionDelay() const noexcept { return _idleDelay; }
    void setIdleCompactionDelay(std::chrono::milliseconds delay) noexcept { _idleDelay = delay; }

    // Nothing when the key is absent; `read` failure when the value is not a T.
    template <typename T = Value>
    std::optional<T> get(const QString &boxName, const Value &key) const
    {
        std::optional<Value> value = getChecked(boxName, key, StoredType<T>::name(), &StoredType<T>::matches);
        if (!value)
            return std::nullopt;
        return StoredType<T>::convert(*value);
    }

    void put(const QString &boxName, const Value &key, const Value &value, bool flush = false);
    // One batch; every key is checked first.
    void putAll(const QString &boxName, const ValueMap &entries);
    void deleteKey(const QString &boxName, const Value &key, bool flush = false);
    // One batch; every key is checked first, nothing is deleted when one is refused.
    void deleteAll(const QString &boxName, const ValueList &keys, bool flush = false);
    // The puts and then the deletions as one batch: the box file holds all of it or none of
    // it. Every key is checked first.
    void writeAll(const QString &boxName, const ValueMap &puts, const ValueList &deletions);

    // The writes of one box within writeBoxes().
    struct BoxWrite {
        QString boxName;
        ValueMap puts;
        ValueList deletions;
        // What the box holds under the keys written, when the caller knows it: the values
        // there, and the keys that hold none. Without it writeBoxes() reads it.
        std::optional<std::pair<ValueMap, ValueList>> held;
    };
    // writeAll() of several boxes as one step, in the given order: all of it or none of it.
    // A failure puts the boxes already written back as they were; a process that ends on the
    // way leaves a note in the box folder, and rollBackInterruptedWrite() cuts what was
    // written off again at the next start. Every box and key is checked first.
    // When the put-back fails too, the note stays and the step's boxes take no other write
    // (nor compact) until the put-back has been made again and the note blanked: the next
    // write to one of them, or the next writeBoxes(), tries that first and fails as it does.
    void writeBoxes(const QList<BoxWrite> &writes);
    // Cuts off the frames of a writeBoxes() that ended on the way, in the folder of the box
    // files. Run before the boxes it names are opened.
    static void rollBackInterruptedWrite(const QString &folder);
    // The note's file in a folder of box files.
    static QString interruptedWriteNotePath(const QString &folder);

    // The keys (ints and texts) in the box's key order.
    ValueList keys(const QString &boxName) const;

    // The values that are a T, in key order; others are left out.
    template <typename T = Value>
    QList<T> values(const QString &boxName) const
    {
        QList<T> result;
        for (const Value &value : valuesChecked(boxName)) {
            if (StoredType<T>::matches(value))
                result.append(StoredType<T>::convert(value));
        }
        return result;
    }

    // Every key of the box in key order, in one read, each with its value when `wanted`
    // accepts the key (an empty `wanted` accepts all) and with nullptr otherwise: that value
    // is not read. `visit` must not write to the box.
    void forEachEntry(const QString &boxName, const std::function<bool(const boxstore::FrameKey &key)> &wanted,
                      const std::function<void(const boxstore::FrameKey &key, const Value *value)> &visit) const;

    bool containsKey(const QString &boxName, const Value &key) const;
    bool isEmpty(const QString &boxName) const;
    // The number of keys in the box.
    int length(const QString &boxName) const;
    // The box's change stamp (boxstore::BoxBase::changeStamp): equal stamps mean nothing in
    // the box changed in between.
    quint64 changeStamp(const QString &boxName) const;
    // The change events of the box, or of one key.
    boxstore::BoxEventStream watch(const QString &boxName, const std::optional<Value> &key = std::nullopt) const;
    // The number of entries removed.
    int clear(const QString &boxName);
    // One box (which must be open), or every open box of the active scope.
    void flush(const std::optional<QString> &boxName = std::nullopt);
    // Flushes and closes every open box of the active scope, in reverse catalogue order.
    void close();

private:
    using Matcher = bool (*)(const Value &);

    std::optional<Value> getChecked(const QString &boxName, const Value &key, const QString &typeName,
                                    Matcher matches) const;
    QList<Value> valuesChecked(const QString &boxName) const;
    // box() for a write, once a put-back it waits for is made: the box compacts by compactsAt().
    std::shared_ptr<boxstore::Box> writable(const QString &boxName);

    std::shared_ptr<DatabaseScopeController> _scopes;
    boxstore::VorrelInterface *_vorrel;
    // The boxes found by logical name, each while its scope generation lasts and it stays
    // open: a lookup then costs one hash.
    struct FoundBox {
        quint64 generation = 0;
        std::weak_ptr<boxstore::Box> box;
    };
    mutable QHash<QString, FoundBox> _found;
    LateOpener _lateOpener;
    // The note of writeBoxes(), open while its folder stays the same.
    struct WriteNote {
        QString folder;
        QString path;
        int fd = -1;
        // The note's first page, mapped: a note written there costs no call.
        char *page = nullptr;
    };
    WriteNote _note;
    // The open note of the folder.
    WriteNote &noteFor(const QString &folder);
    static bool writeNote(WriteNote &note, const QByteArray &bytes);
    static bool blankNote(WriteNote &note);
    // The boxes writeBoxes() left due for compaction, each with its change stamp when last
    // seen: one that changed since waits for another idle spell.
    struct DueCompaction {
        std::weak_ptr<boxstore::Box> box;
        quint64 stamp = 0;
    };
    std::vector<DueCompaction> _dueCompactions;
    std::unique_ptr<QTimer> _idleCompaction;
    std::chrono::milliseconds _idleDelay{1000};
    // Compacts the box once the event loop has been idle; false when there is no event loop
    // to do it (then the caller compacts).
    bool compactWhenIdle(const std::shared_ptr<boxstore::Box> &box);
    void compactIdleBoxes();
    // Compacts the box; a failure is only logged (the write that made it due stands).
    static void compactNow(boxstore::Box &box);
    // The boxes of a writeBoxes() whose note still stands after it failed.
    struct Unsettled;
    std::unique_ptr<Unsettled> _unsettled;
    // Makes the put-backs still due and blanks the note; throws what refuses them.
    void settleUnsettled();
    // The steps of writeBoxes(): one per box with something to write.
    struct BoxWriteStep;
    // What each box but the last holds under the keys it is written, to put back when a later
    // box fails: the caller's knowledge of it, unless a put-back was just made.
    void holdWrittenKeys(std::vector<BoxWriteStep> &steps, bool settled);
    // After the first `written` boxes were written and the next failed: puts them back and
    // blanks the note, or keeps the note standing for what could not be put back.
    void putBackWritten(std::vector<BoxWriteStep> &steps, size_t written, WriteNote &note, const QString &folder);
    static void restoreCompaction(std::vector<BoxWriteStep> &steps);
    // The note stands: until it is blanked, no box of the step compacts, and a write to one of
    // them first puts back what is `due` (settleUnsettled()).
    void keepUnsettled(std::vector<BoxWriteStep> &steps, const QString &folder, const std::vector<bool> &due);
    // Compacts the boxes the step left due, or leaves them for an idle spell.
    void compactWrittenBoxes(std::vector<BoxWriteStep> &steps);
};

} // namespace vevuvi
