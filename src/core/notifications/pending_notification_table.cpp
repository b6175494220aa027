/*
 * Keeps pending notifications in memory ordered by fire time, and mirrors them on disk as a JSON
 * file plus a log of later changes, one JSON object per line. load() must run first: it reads the
 * file, replays the log over it and drops what is already due. After that, a change is appended to
 * the log while canLog() allows it, and otherwise the whole table is rewritten and the log
 * removed. A generation number written in both the file and the log's first line ties the two
 * together. Apart from takeDue(), the changing methods write to disk before they touch the entries
 * in memory, so a thrown StateError leaves the table as it was.
 */
#include "core/notifications/pending_notification_table.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/private_files.h"
#include "core/shared/value.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr qint64 formatVersion = 1;
// The log is folded into the file once it is larger than this or than the file.
constexpr qint64 minLogFoldSize = 64 * 1024;

// The JSON form of one entry, shared by the file and the log and read back by entryFromValue(), so
// keys and formats must change in both. The fire time goes out as UTC text.
Value entryToValue(const PendingNotificationEntry &entry)
{
    ValueMap map;
    map.insert(u"id"_s, entry.id);
    map.insert(u"title"_s, entry.title);
    map.insert(u"body"_s, entry.body);
    map.insert(u"payload"_s, entry.payload ? Value(*entry.payload) : Value());
    map.insert(u"fireAt"_s, entry.fireAt.toUtc().toIso8601String());
    map.insert(u"silent"_s, entry.silent);
    return map;
}

// Id, title and fire time are required, and without them the entry is refused as a whole. A
// missing body becomes empty text and a missing silent flag becomes false.
std::optional<PendingNotificationEntry> entryFromValue(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    const std::optional<qint64> id = value.get(u"id"_s).asInt();
    const std::optional<QString> title = value.get(u"title"_s).asString();
    const std::optional<QString> fireAtText = value.get(u"fireAt"_s).asString();
    // The range check comes before the cast to int: an id of 2147483648 is refused here rather
    // than narrowed to some other id.
    if (!id || *id < 0 || *id > std::numeric_limits<int>::max() || !title || !fireAtText)
        return std::nullopt;
    const std::optional<DateTime> fireAt = DateTime::tryParse(*fireAtText);
    if (!fireAt)
        return std::nullopt;
    PendingNotificationEntry entry;
    entry.id = static_cast<int>(*id);
    entry.title = *title;
    entry.body = value.get(u"body"_s).asString().value_or(QString());
    entry.payload = value.get(u"payload"_s).asString();
    entry.fireAt = fireAt->toUtc();
    entry.silent = value.get(u"silent"_s).asBool().value_or(false);
    return entry;
}

Value entryListToValue(const std::vector<PendingNotificationEntry> &entries)
{
    ValueList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const PendingNotificationEntry &entry : entries)
        list.append(entryToValue(entry));
    return Value(std::move(list));
}

// Expects the entries sorted by fire time and keeps them so. An entry with the same id is
// replaced, which keeps ids unique. upper_bound places the new one behind equal times: with 10,
// 20, 20, 30 in the table, a new 20 lands just before the 30.
void insertOrdered(std::vector<PendingNotificationEntry> &entries, PendingNotificationEntry entry)
{
    std::erase_if(entries, [id = entry.id](const PendingNotificationEntry &e) { return e.id == id; });
    const auto at = std::upper_bound(
        entries.begin(), entries.end(), entry.fireAt,
        [](const DateTime &fireAt, const PendingNotificationEntry &e) { return fireAt.isBefore(e.fireAt); });
    entries.insert(at, std::move(entry));
}

} // namespace

// Members are initialised in the order the class declares them, so _filePath has to be declared
// before _logPath, which is built from it.
PendingNotificationTable::PendingNotificationTable(QString filePath)
    : _filePath(std::move(filePath)), _logPath(_filePath + u".log"_s)
{
}

// Reads into a local list and fills _entries only at the end, so a file that cannot be used leaves
// the table empty. Entries whose time is not after `now` are dropped, not handed out. Problems
// with the files are logged as warnings rather than thrown.
void PendingNotificationTable::load(const DateTime &now)
{
    _entries.clear();
    _fileSize = 0;
    _logSize = 0;
    _logDirty = false;
    _generation = 0;
    QFile file(_filePath);
    if (!file.exists())
        return;
    // Until the file is read, no log may extend it: the next change saves the whole table.
    _logDirty = true;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Pending notifications could not be read from %s: %s", qPrintable(_filePath),
                 qPrintable(file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    _fileSize = bytes.size();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        qWarning("Pending notifications file %s is not UTF-8 text; starting empty", qPrintable(_filePath));
        return;
    }

    std::vector<PendingNotificationEntry> loaded;
    bool dropped = false;
    try {
        const Value root = parseJson(text);
        const std::optional<ValueList> list = root.get(u"notifications"_s).asList();
        if (!list) {
            qWarning("Pending notifications file %s has no list; starting empty", qPrintable(_filePath));
            return;
        }
        // A file without a generation counts as 0. This must be set before replayLog(), which
        // compares the log's header with it.
        _generation = root.get(u"generation"_s).asInt().value_or(0);
        // The order in the file does not matter, as insertOrdered() sorts while reading. Of two
        // items with the same id, the later one stays.
        for (const Value &item : *list) {
            std::optional<PendingNotificationEntry> entry = entryFromValue(item);
            if (!entry) {
                dropped = true;
                continue;
            }
            insertOrdered(loaded, std::move(*entry));
        }
    } catch (const std::exception &error) {
        qWarning("Pending notifications file %s is damaged (%s); starting empty", qPrintable(_filePath), error.what());
        return;
    }
    _logDirty = false;
    // The replay comes before the search for due entries because a logged change can move an entry
    // to a time that has already passed.
    const LogState log = replayLog(loaded);
    // The ids are collected before the entries are erased, since the log line written below has to
    // name them.
    std::vector<int> due;
    for (const PendingNotificationEntry &entry : loaded) {
        if (!entry.fireAt.isAfter(now))
            due.push_back(entry.id);
    }
    std::erase_if(loaded, [&now](const PendingNotificationEntry &e) { return !e.fireAt.isAfter(now); });
    _entries = std::move(loaded);
    // A clean log is kept and appended to; a torn or foreign one is folded away.
    if (log.present && log.cleanSize >= 0)
        _logSize = log.cleanSize;
    try {
        // The whole table is saved when items were unreadable, when the log cannot be continued,
        // or when due entries must go but the log is too large. If only due entries have to go,
        // one log line removes them.
        if (dropped || (log.present && log.cleanSize < 0) || (!due.empty() && !canLog()))
            save(_entries);
        else if (!due.empty())
            appendChange(due, {});
    } catch (const std::exception &error) {
        qWarning("%s", error.what());
        // Later changes go after this log's last line only when it is whole.
        _logDirty = log.present && log.cleanSize < 0;
    }
}

// Applies the log's changes to `entries` in the order they were written, and stops at the first
// line that is torn or unreadable; the changes before it stay applied. A cleanSize of -1 tells
// load() that nothing may be appended to this log.
PendingNotificationTable::LogState
PendingNotificationTable::replayLog(std::vector<PendingNotificationEntry> &entries) const
{
    QFile log(_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = log.readAll();
    qsizetype at = 0;
    bool first = true;
    bool whole = true;
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0) {
            whole = false; // torn by a crash while appending
            break;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(at, end - at));
        at = end + 1;
        // Stays a default Value when decoding or parsing fails, so the isMap() check below catches
        // those cases together with valid JSON that is not an object.
        Value line;
        try {
            if (!decoder.hasError())
                line = parseJson(text);
        } catch (const std::exception &) {
        }
        if (!line.isMap()) {
            whole = false;
            break;
        }
        if (first) {
            // A log left behind by an earlier file belongs to no table.
            first = false;
            // A header without a generation also differs here. The entries are still untouched at
            // this point, so the file's content stands alone.
            if (line.get(u"generation"_s).asInt() != _generation)
                return {true, -1};
            continue;
        }
        const std::optional<ValueList> removed = line.get(u"remove"_s).asList();
        const std::optional<ValueList> puts = line.get(u"put"_s).asList();
        if (!removed || !puts) {
            whole = false;
            break;
        }
        // Holds the removed ids and the ids of the puts, so a put replaces the entry of its id.
        // Both are erased in one pass before the new entries go in.
        std::unordered_set<int> ids;
        for (const Value &id : *removed) {
            if (const std::optional<qint64> value = id.asInt())
                ids.insert(static_cast<int>(*value));
        }
        std::vector<PendingNotificationEntry> added;
        for (const Value &item : *puts) {
            if (std::optional<PendingNotificationEntry> entry = entryFromValue(item)) {
                ids.insert(entry->id);
                added.push_back(std::move(*entry));
            }
        }
        std::erase_if(entries, [&ids](const PendingNotificationEntry &e) { return ids.contains(e.id); });
        for (PendingNotificationEntry &entry : added)
            insertOrdered(entries, std::move(entry));
    }
    // An empty log has no header, so `first` is still true and the result is -1, just as for a
    // damaged log.
    return {true, whole && !first ? bytes.size() : -1};
}

// The entries are sorted by time, so the front one is the earliest.
std::optional<DateTime> PendingNotificationTable::nextFireAt() const
{
    if (_entries.empty())
        return std::nullopt;
    return _entries.front().fireAt;
}

// Adds the entry or replaces the one with its id. The time is turned into UTC first, so that
// memory holds the same form as the disk.
void PendingNotificationTable::put(PendingNotificationEntry entry)
{
    entry.fireAt = entry.fireAt.toUtc();
    if (!canLog()) {
        std::vector<PendingNotificationEntry> next = _entries;
        insertOrdered(next, std::move(entry));
        replace(std::move(next));
        return;
    }
    // Passes a copy, because the entry is still needed for the table once the write has succeeded.
    appendChange({}, {entry});
    insertOrdered(_entries, std::move(entry));
}

// An unknown id returns false and writes nothing.
bool PendingNotificationTable::remove(int id)
{
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [id](const PendingNotificationEntry &e) { return e.id == id; });
    if (found == _entries.end())
        return false;
    if (!canLog()) {
        // `found` points into _entries, so its index is used to erase the same entry from the
        // copy.
        std::vector<PendingNotificationEntry> next = _entries;
        next.erase(next.begin() + (found - _entries.begin()));
        replace(std::move(next));
        return true;
    }
    appendChange({id}, {});
    _entries.erase(found);
    return true;
}

// Makes all removals and puts as one change with a single write, either one log line or one saved
// file. An id in both lists ends up put. Returns false, without writing, when the resulting table
// equals the present one.
bool PendingNotificationTable::apply(const std::vector<int> &removeIds, std::vector<PendingNotificationEntry> puts)
{
    // A later put of an id wins over an earlier one.
    std::vector<PendingNotificationEntry> added;
    added.reserve(puts.size());
    std::vector<int> replaced = removeIds;
    std::unordered_set<int> seen;
    // Walks backwards so that the first sighting of an id is its last put: from A, B, A' with A
    // and A' sharing an id, it takes A' and B, and the reverse below gives B, A'.
    for (auto it = puts.rbegin(); it != puts.rend(); ++it) {
        if (!seen.insert(it->id).second)
            continue;
        it->fireAt = it->fireAt.toUtc();
        replaced.push_back(it->id);
        added.push_back(std::move(*it));
    }
    std::reverse(added.begin(), added.end());
    // binary_search below needs the ids sorted; duplicates among them do no harm.
    std::sort(replaced.begin(), replaced.end());

    std::vector<PendingNotificationEntry> next;
    next.reserve(_entries.size() + added.size());
    // Takes only ids that are in the table and are not put again, so the log line names no unknown
    // ids.
    std::vector<int> removed;
    for (const PendingNotificationEntry &entry : _entries) {
        if (!std::binary_search(replaced.begin(), replaced.end(), entry.id))
            next.push_back(entry);
        else if (!seen.contains(entry.id))
            removed.push_back(entry.id);
    }
    // Only the puts that change their entry are logged.
    std::unordered_map<int, const PendingNotificationEntry *> before;
    // The pointers refer to elements of _entries, which must not change until the comparison below
    // is done.
    before.reserve(_entries.size());
    for (const PendingNotificationEntry &entry : _entries)
        before.emplace(entry.id, &entry);
    std::vector<PendingNotificationEntry> changed;
    for (const PendingNotificationEntry &entry : added) {
        const auto found = before.find(entry.id);
        if (found == before.end() || !(*found->second == entry))
            changed.push_back(entry);
    }
    // Moves the entries out of `added`, so this has to follow the loop that compares and copies
    // them.
    for (PendingNotificationEntry &entry : added)
        next.push_back(std::move(entry));
    // Kept entries come first, so equal times keep the order they were put in.
    std::stable_sort(next.begin(), next.end(),
                     [](const PendingNotificationEntry &a, const PendingNotificationEntry &b) {
                         return a.fireAt.isBefore(b.fireAt);
                     });
    if (next == _entries)
        return false;
    if (!canLog()) {
        replace(std::move(next));
        return true;
    }
    appendChange(removed, changed);
    _entries = std::move(next);
    return true;
}

// With an empty table, a file that still exists is overwritten too, for instance one that load()
// could not use.
void PendingNotificationTable::clear()
{
    if (_entries.empty() && !QFile::exists(_filePath))
        return;
    replace({});
}

// Takes out and returns the entries due at `now`, including one whose time equals it. As the
// entries are sorted, they are the ones before the first later entry.
std::vector<PendingNotificationEntry> PendingNotificationTable::takeDue(const DateTime &now)
{
    const auto firstLater = std::find_if(_entries.begin(), _entries.end(),
                                         [&now](const PendingNotificationEntry &e) { return e.fireAt.isAfter(now); });
    std::vector<PendingNotificationEntry> due(_entries.begin(), firstLater);
    if (due.empty())
        return due;
    _entries.erase(_entries.begin(), firstLater);
    try {
        if (canLog()) {
            std::vector<int> ids;
            ids.reserve(due.size());
            for (const PendingNotificationEntry &entry : due)
                ids.push_back(entry.id);
            appendChange(ids, {});
        } else {
            save(_entries);
        }
    } catch (const std::exception &error) {
        // A failed write is only logged, so the caller still gets the due entries. Those left on
        // disk are dropped by a load() whose `now` is no earlier than this one.
        qWarning("%s", error.what());
    }
    return due;
}

void PendingNotificationTable::replace(std::vector<PendingNotificationEntry> entries)
{
    save(entries);
    _entries = std::move(entries);
}

// With a file of 10,000 bytes the limit is 65,536 bytes, and with one of 100,000 bytes it is
// 100,000. The size is checked before the append, so the last line may take the log past the
// limit.
bool PendingNotificationTable::canLog() const
{
    // The log extends the file: without one, or with a log as large, the whole table is saved.
    return !_logDirty && _logSize <= std::max(minLogFoldSize, _fileSize) && QFileInfo(_filePath).isFile();
}

// QSaveFile writes to a temporary file and replaces the real one only at commit(), so a failure
// keeps the old file. The members change only after the commit and therefore still describe what
// is on disk if this throws.
void PendingNotificationTable::save(const std::vector<PendingNotificationEntry> &entries)
{
    const QString folder = QFileInfo(_filePath).absolutePath();
    if (!makePrivateFolder(folder))
        throw StateError(u"Pending notifications could not be saved: cannot create %1"_s.arg(folder));

    // A new generation: whatever log is left names the one before and is ignored.
    const qint64 generation = _generation + 1;
    ValueMap root;
    root.insert(u"version"_s, formatVersion);
    root.insert(u"generation"_s, generation);
    root.insert(u"notifications"_s, entryListToValue(entries));
    const QByteArray bytes = toJson(Value(std::move(root)), true).toUtf8();

    // Titles and bodies are the user's: the file is the owner's alone.
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(privateFilePermissions)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(u"Pending notifications could not be saved to %1: %2"_s.arg(_filePath, file.errorString()));
    ++_writeCount;
    _generation = generation;
    _fileSize = bytes.size();
    _logSize = 0;
    _logDirty = false;
    // The log goes only after the commit, since until then it holds changes that the old file
    // lacks.
    QFile::remove(_logPath);
}

// Writes one change as a single line, so a replay applies it whole or not at all. Throws
// StateError on failure; callers update _entries themselves.
void PendingNotificationTable::appendChange(const std::vector<int> &removedIds,
                                            const std::vector<PendingNotificationEntry> &puts)
{
    QByteArray line;
    // The first line of a fresh log is its header: after a save with generation 5 it carries 5,
    // which replayLog() compares with the file. Header and change go out in one write.
    if (_logSize == 0) {
        ValueMap header;
        header.insert(u"generation"_s, _generation);
        line = toJson(Value(std::move(header))).toUtf8() + '\n';
    }
    ValueList ids;
    ids.reserve(static_cast<qsizetype>(removedIds.size()));
    for (const int id : removedIds)
        ids.append(Value(qint64(id)));
    ValueMap change;
    change.insert(u"remove"_s, Value(std::move(ids)));
    change.insert(u"put"_s, entryListToValue(puts));
    line += toJson(Value(std::move(change))).toUtf8() + '\n';

    // A fresh log replaces any left behind; later lines go after the last whole one.
    QFile log(_logPath);
    // Unbuffered, so that a failed or short write shows in the result of write() and not only when
    // the file is closed.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered | (_logSize == 0 ? QIODevice::Truncate : QIODevice::Append);
    const bool opened = log.open(mode) && (_logSize > 0 || log.setPermissions(privateFilePermissions));
    if (opened && log.write(line) == line.size()) {
        _logSize += line.size();
        ++_writeCount;
        return;
    }
    const QString reason = log.errorString();
    // Cuts off a partly written line so that the next append starts after a whole one. If even
    // that fails, _logDirty makes the next change save the whole table.
    if (opened && !log.resize(_logSize))
        _logDirty = true;
    throw StateError(u"Pending notifications could not be saved to %1: %2"_s.arg(_logPath, reason));
}

} // namespace vevuvi
