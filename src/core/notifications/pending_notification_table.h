#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>
#include <vector>

namespace vevuvi {

// One notification waiting for its time.
struct PendingNotificationEntry {
    int id = 0;
    QString title;
    QString body;
    std::optional<QString> payload;
    // UTC.
    DateTime fireAt;
    bool silent = false;

    bool operator==(const PendingNotificationEntry &) const = default;
};

// The scheduled notifications of the application, kept in one JSON file that is
// replaced atomically, and a change log beside it ("<file>.log"): each change appends one
// line (the removed ids and the put entries), so it costs what it changes. A crash while
// appending leaves a torn last line, which the next load ignores. The log is folded into
// the file on clear(), once it outgrows the file, and at load when it is torn. Entries are ordered by fire
// time (ties in the order they were put). Use on one thread.
class PendingNotificationTable {
public:
    explicit PendingNotificationTable(QString filePath);

    const QString &filePath() const noexcept { return _filePath; }
    const QString &logPath() const noexcept { return _logPath; }

    // Reads the file. Entries due at or before `now` fell due while nobody ran them and
    // are dropped (the file is rewritten then). A missing file gives an empty table; an
    // unreadable or damaged one too (with a warning), and so does each damaged entry.
    void load(const DateTime &now);

    const std::vector<PendingNotificationEntry> &entries() const noexcept { return _entries; }
    std::optional<DateTime> nextFireAt() const;

    // Adds the entry, replacing one with the same id. Throws StateError when the file
    // cannot be written; the table is then unchanged.
    void put(PendingNotificationEntry entry);
    // False when no entry had the id. Throws like put().
    bool remove(int id);
    // Removes the entries with the ids of `removeIds` and adds `puts` (each replacing the
    // entry with its id) in one write of the file, or none when that changes nothing. False
    // when nothing changed. Throws like put().
    bool apply(const std::vector<int> &removeIds, std::vector<PendingNotificationEntry> puts);
    // Throws like put().
    void clear();
    // Removes and returns the entries due at or before `now`, earliest first. A failed
    // write is only warned about: the entries are gone either way.
    std::vector<PendingNotificationEntry> takeDue(const DateTime &now);

    // How often this table wrote its file or appended to its log.
    int writeCount() const noexcept { return _writeCount; }

private:
    // Replaces the file with `entries` and drops the log.
    void save(const std::vector<PendingNotificationEntry> &entries);
    void replace(std::vector<PendingNotificationEntry> entries);
    bool canLog() const;
    // Appends one line of the change to the log. Throws StateError when it cannot.
    void appendChange(const std::vector<int> &removedIds, const std::vector<PendingNotificationEntry> &puts);
    struct LogState {
        bool present = false;
        // The log's size when every line of it is whole and belongs to the file, else -1.
        qint64 cleanSize = -1;
    };
    // Applies the log's whole lines of this file's generation to `entries`.
    LogState replayLog(std::vector<PendingNotificationEntry> &entries) const;

    QString _filePath;
    QString _logPath;
    std::vector<PendingNotificationEntry> _entries;
    // Counts the saves of the file; the log names the one it extends.
    qint64 _generation = 0;
    qint64 _fileSize = 0;
    qint64 _logSize = 0;
    // The log's end may hold a failed append: the next change saves the whole table.
    bool _logDirty = false;
    int _writeCount = 0;
};

} // namespace vevuvi
