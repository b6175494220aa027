#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;

// What the reconcile knows the queue and the sync metadata hold: per synced box, the bytes of
// its file when everything in it had been captured. A box whose file holds the same bytes at
// the next start needs no reconcile; any other file (a write nobody saw, a compaction, a
// clear, a copied-in file) does. Kept in a file beside the metadata box, so another scope or
// account has marks of its own, and replaced whole, on disk before it counts.
class SyncReconcileMarks {
public:
    explicit SyncReconcileMarks(std::shared_ptr<AppDatabase> database);

    // "<tag>|<size>:<sha-256 of the file>" for the box now; nothing when the file cannot be
    // read (then the box counts as changed).
    std::optional<QByteArray> current(const QString &boxName, const QByteArray &tag) const;
    // The mark of a walk stopped after capturing the first `captured` records of the box
    // whose bytes `current` stands for.
    static QByteArray partial(const QByteArray &current, int captured);
    // How many records `mark` says are captured when the box's bytes are `current`: none
    // when it stands for other bytes or is a whole mark.
    static std::optional<int> capturedOf(const QByteArray &mark, const QByteArray &current);
    // The kept marks; none when the file is missing or damaged, or when the metadata box now
    // holds fewer records than when they were written (it was cleared or replaced).
    QHash<QString, QByteArray> load() const;
    // Replaces the kept marks; false when they could not be written (then the file is removed,
    // so no older mark outlives a change).
    bool save(const QHash<QString, QByteArray> &marks) const;
    // The file, beside the metadata box; empty when that box has no file.
    QString path() const;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
