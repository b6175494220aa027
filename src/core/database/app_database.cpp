/*
 * Checks keys, finds the open box for the active scope and reports storage errors as database
 * exceptions. A write to one box goes through writable(), which first settles an earlier failed
 * step that still names that box. A write over several boxes relies on a note file: the boxes'
 * lengths are noted, the boxes are written in turn, then the note's mark is blanked. A failure
 * puts the boxes already written back, and a step cut short by the end of the process is undone by
 * rollBackInterruptedWrite(). Compaction is held off while a note stands, because the noted
 * lengths must keep matching the files.
 */
#include "core/database/app_database.h"

#include "boxstore/box.h"
#include "boxstore/box_impl.h"
#include "boxstore/crc32.h"
#include "boxstore/storage_backend_vm.h"
#include "boxstore/vorrel_impl.h"
#include "core/database/database_boxes.h"
#include "core/database/database_exception_mapper.h"
#include "core/database/database_scope_controller.h"
#include "core/errors/app_database_exception.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using boxstore::FrameKey;

// The box name is passed as nullopt because keys are checked before a box is looked up. Being
// [[noreturn]], it lets validateKey() end in this call without a return value.
[[noreturn]] void refuseKey(const QString &message, const Value &key)
{
    throw AppDatabaseException(DatabaseFailureType::invalidKey, message, u"validate key"_s, std::nullopt, key);
}

// A text that is not blank or an integer of at least 0, within the file format's limits.
FrameKey validateKey(const Value &key)
{
    // Blankness is judged on the trimmed text, but the key itself is passed on untrimmed, so a
    // text with spaces around it is accepted as it stands.
    if (key.isString()) {
        const QString &text = key.toString();
        if (text.trimmed().isEmpty())
            refuseKey(u"String database keys cannot be empty."_s, key);
        // The limit counts encoded bytes, not characters: 128 letters of two bytes each make 256
        // bytes and are refused.
        if (!FrameKey::textFits(text))
            refuseKey(u"String database keys cannot be longer than 255 UTF-8 bytes."_s, key);
        return FrameKey(text);
    }
    // A negative integer fails this test and falls through to the last refusal, so -1 is answered
    // with the message about the key's type, not the one about its range.
    if (key.isInt() && key.toInt() >= 0) {
        if (key.toInt() > FrameKey::maxIntKey)
            refuseKey(u"Integer database keys cannot be greater than 4294967295."_s, key);
        return FrameKey(key.toInt());
    }
    refuseKey(u"Vorrel keys must be String or non-negative int."_s, key);
}

// Throws at the first bad key. Callers run it before they touch a box, so one bad key in a batch
// means that nothing of the batch is written.
QList<FrameKey> validateKeys(const ValueList &keys)
{
    QList<FrameKey> result;
    result.reserve(keys.size());
    for (const Value &key : keys)
        result.append(validateKey(key));
    return result;
}

// The note of a writeBoxes() under way: each box file it writes with the file's length
// before the write. A write ends by blanking the note's mark.
constexpr char kNoteMark[4] = {'V', 'X', 'W', '2'};
// The CRC sits at offset 8 and covers just the bytes after this header. Blanking the mark
// therefore leaves the CRC matching; it is the mark that voids the note.
constexpr qsizetype kNoteHeader = 12; // mark, payload length, payload CRC

struct NotedFile {
    QString path;
    qint64 size = 0;
};

// A failed stat() leaves errno set, which writeBoxes() reports through noteFailed().
std::optional<qint64> fileSize(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return qint64(st.st_size);
}

// Where the box's next write goes: the end of its frames.
std::optional<qint64> writeEnd(const boxstore::Box &box)
{
    // The backend's own write offset is preferred; the length on disk stands in for any other kind
    // of box or backend.
    if (const auto *impl = dynamic_cast<const boxstore::BoxImpl *>(&box)) {
        if (const auto *files = dynamic_cast<const boxstore::StorageBackendVm *>(&impl->backend()))
            return files->writeOffset();
    }
    return fileSize(box.path());
}

// The note has a fixed byte order, so decodeNote() reads each field back with qFromLittleEndian()
// at the same width. Changing a type here changes the note's layout.
template <typename T>
void appendLittle(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, qsizetype(sizeof(T)));
}

// The file name of a box in the note; the boxes of a step are mostly the last step's. A copy
// (shared bytes): a later call may move or drop the kept entries.
QByteArray encodedPath(const QString &path)
{
    // Kept per thread, so no lock is needed. The list is searched in order and holds at most 16
    // entries: a 17th path drops the one added first.
    thread_local std::vector<std::pair<QString, QByteArray>> known;
    for (const auto &[text, name] : known) {
        if (text == path)
            return name;
    }
    if (known.size() >= 16)
        known.erase(known.begin());
    known.emplace_back(path, QFile::encodeName(path));
    return known.back().second;
}

// Lays out the header, the file count and then, for each file, its length (8 bytes), the size of
// its name (4) and the name. Two names of 20 and 30 bytes give a payload of 4 + 32 + 42 = 78 bytes
// and a note of 90.
QByteArray encodeNote(const std::vector<NotedFile> &files)
{
    std::vector<QByteArray> names;
    names.reserve(files.size());
    // Starts at 4 for the file count; the 12 added per file are its length and the size of its
    // name.
    qsizetype length = 4;
    for (const NotedFile &file : files) {
        names.push_back(encodedPath(file.path));
        length += 12 + names.back().size();
    }
    QByteArray note;
    note.reserve(kNoteHeader + length);
    note.append(kNoteMark, 4);
    appendLittle<quint32>(note, quint32(length));
    // Holds the place of the CRC, which can be computed once the payload behind it is complete.
    appendLittle<quint32>(note, 0);
    appendLittle<quint32>(note, quint32(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        appendLittle<qint64>(note, files[i].size);
        appendLittle<quint32>(note, quint32(names[i].size()));
        note.append(names[i]);
    }
    const quint32 crc = boxstore::Crc32::compute(QByteArrayView(note).sliced(kNoteHeader));
    qToLittleEndian(crc, note.data() + 8);
    return note;
}

// Nothing for a blank, short or damaged note: then no write of boxes was under way.
std::optional<std::vector<NotedFile>> decodeNote(const QByteArray &note)
{
    // The size is tested first, so that the mark, length and CRC can be read below without running
    // past the buffer.
    if (note.size() < kNoteHeader || std::memcmp(note.constData(), kNoteMark, 4) != 0)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(note.constData());
    // Widened to 64 bits, so a damaged length near 4294967295 stays positive and is caught by the
    // comparison. The note may be longer than its payload: the file is normally grown to a whole
    // page, and what follows the payload is ignored.
    const qint64 length = qFromLittleEndian<quint32>(bytes + 4);
    if (length > note.size() - kNoteHeader)
        return std::nullopt;
    const QByteArrayView payload(note.constData() + kNoteHeader, length);
    if (boxstore::Crc32::compute(payload) != qFromLittleEndian<quint32>(bytes + 8))
        return std::nullopt;
    const auto *at = bytes + kNoteHeader;
    const auto *end = at + length;
    if (end - at < 4)
        return std::nullopt;
    // The count is not used to reserve memory. Each entry is checked against the end of the
    // payload instead, and one that does not fit voids the whole note, not just itself.
    const quint32 count = qFromLittleEndian<quint32>(at);
    at += 4;
    std::vector<NotedFile> files;
    for (quint32 i = 0; i < count; ++i) {
        if (end - at < 12)
            return std::nullopt;
        NotedFile file;
        file.size = qFromLittleEndian<qint64>(at);
        const quint32 pathLength = qFromLittleEndian<quint32>(at + 8);
        at += 12;
        if (end - at < qint64(pathLength))
            return std::nullopt;
        file.path = QFile::decodeName(QByteArray(reinterpret_cast<const char *>(at), qsizetype(pathLength)));
        at += pathLength;
        files.push_back(std::move(file));
    }
    return files;
}

// Reads errno for the message, so it has to be called before anything else can change errno after
// the failed call.
[[noreturn]] void noteFailed(const QString &what, const QString &path)
{
    throw AppDatabaseException(DatabaseFailureType::write,
                               u"Could not %1 '%2': %3"_s.arg(what, path, QString::fromLocal8Bit(std::strerror(errno))),
                               u"write boxes"_s);
}

// pwrite() may take fewer bytes than asked, so the rest is written from where it stopped: if 60 of
// 100 bytes are taken, the next call writes 40 at offset + 60. An interrupted call is repeated. On
// false, errno is that of the failed call and part of the data may be in the file.
bool writeWhole(int fd, const char *data, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(length), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= written;
        offset += written;
    }
    return true;
}

// Blanks the note's mark: the boxes it names hold what they should.
bool blankNoteFile(int fd)
{
    // Four bytes are enough, because decodeNote() and noteStands() both compare the mark before
    // anything else counts.
    const char blank[4] = {0, 0, 0, 0};
    return writeWhole(fd, blank, 4, 0);
}

// Both the length the note file is grown to and the size of its mapping. A longer note is written
// through the descriptor.
constexpr qsizetype kNotePage = 4096;

// Whether the note's mark shows: a write of boxes was left unfinished.
bool noteStands(int fd, const char *page)
{
    char mark[4] = {};
    if (page)
        std::memcpy(mark, page, 4);
    else if (::pread(fd, mark, 4, 0) != 4)
        return true;
    return std::memcmp(mark, kNoteMark, 4) == 0;
}

// The strategy for boxes named by a standing note. It refuses whatever the counts are, until
// settleUnsettled() sets the usual one again.
bool neverCompacts(int, int)
{
    return false;
}

// Resets both arguments, so a second call does nothing and noteFor() sees that no note is open.
// The note's content stays in the file.
void closeNote(int &fd, char *&page)
{
    if (page)
        ::munmap(page, kNotePage);
    page = nullptr;
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

// A step of several boxes whose note could not be blanked. It lives until settleUnsettled() has
// finished; until then writable() and writeBoxes() check it before they write.
struct AppDatabase::Unsettled {
    struct NotedBox {
        // Held weakly, so a pending step does not keep a box alive. The physical name serves to
        // find the box again after it was closed and reopened.
        std::weak_ptr<boxstore::Box> box;
        QString physicalName;
        QString path;
        // What the box held before the step, while it is still to be written back.
        boxstore::BoxBase::Entries heldPuts;
        QList<FrameKey> heldDeletions;
        bool putBackDue = false;
    };
    QString folder;
    std::vector<NotedBox> boxes;

    // Compares paths rather than box pointers, so a box reopened as a new object is still
    // recognised.
    bool names(const QString &path) const
    {
        return std::any_of(boxes.cbegin(), boxes.cend(), [&](const NotedBox &noted) { return noted.path == path; });
    }
};

AppDatabase::AppDatabase(std::shared_ptr<DatabaseScopeController> scopes)
    : AppDatabase(std::move(scopes), boxstore::Vorrel())
{
}

// The interface is kept as a plain pointer and is not owned here: it must outlive this object.
AppDatabase::AppDatabase(std::shared_ptr<DatabaseScopeController> scopes, boxstore::VorrelInterface &vorrel)
    : _scopes(std::move(scopes)), _vorrel(&vorrel)
{
}

AppDatabase::~AppDatabase()
{
    // The timer's callback uses this object, so the timer goes first. Compactions still due are
    // dropped with it.
    _idleCompaction.reset();
    closeNote(_note.fd, _note.page);
}

std::shared_ptr<boxstore::Box> AppDatabase::box(const QString &boxName) const
{
    // The kept box is used if no switch of scope is under way, the scope's generation is the one
    // it was found in, and it is still open. Otherwise the name is resolved again, because the
    // same box name can stand for another physical box after a switch.
    if (!_scopes->isSwitching()) {
        const auto found = _found.constFind(boxName);
        if (found != _found.cend() && found->generation == _scopes->generation()) {
            if (std::shared_ptr<boxstore::Box> held = found->box.lock(); held && held->isOpen())
                return held;
        }
    }
    if (!DatabaseBoxes::isKnown(boxName))
        throw AppDatabaseException(DatabaseFailureType::invalidBox, u"Unknown database box \""_s + boxName + u"\"."_s,
                                   u"validate box"_s, boxName);
    const QString physical = _scopes->resolve(boxName);
    // The late opener is asked just for a box that is not open, and its answer decides whether the
    // lookup goes on. With no opener set, a closed box is an error.
    if (!_vorrel->isBoxOpen(physical) && !(_lateOpener && _lateOpener(boxName, physical)))
        throw AppDatabaseException(DatabaseFailureType::boxNotOpen,
                                   u"Database box \""_s + boxName + u"\" is not open for the active account."_s,
                                   u"get box"_s, boxName, Value(), true);
    std::shared_ptr<boxstore::Box> opened = _vorrel->box(physical);
    _found.insert(boxName, FoundBox{_scopes->generation(), opened});
    return opened;
}

// Needs more than 60 deleted entries and at least as many deleted as live ones: 61 deleted with 61
// live gives true, 60 with 10 gives false, and so does 100 with 200.
bool AppDatabase::compactsAt(int entries, int deletedEntries)
{
    return deletedEntries > 60 && deletedEntries >= entries;
}

// A higher bar than compactsAt(), for compacting at once instead of waiting for an idle moment.
// The division rounds down: 181 deleted count as 60, which is enough for 60 live entries but not
// for 61.
bool AppDatabase::compactsWithinBoxWriteAt(int entries, int deletedEntries)
{
    return deletedEntries > 180 && deletedEntries / 3 >= entries;
}

// Returns false when there is no application or the caller is on another thread than the
// application's, since the timer needs that thread's event loop. The caller then has to compact by
// itself.
bool AppDatabase::compactWhenIdle(const std::shared_ptr<boxstore::Box> &box)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread())
        return false;
    if (!_idleCompaction) {
        _idleCompaction = std::make_unique<QTimer>();
        _idleCompaction->setSingleShot(true);
        QObject::connect(_idleCompaction.get(), &QTimer::timeout, [this] { compactIdleBoxes(); });
    }
    // A box already listed keeps its first change stamp, so a write made since then shows in
    // compactIdleBoxes() as a box that is not idle.
    const auto same = [&](const DueCompaction &due) { return due.box.lock() == box; };
    if (std::none_of(_dueCompactions.cbegin(), _dueCompactions.cend(), same))
        _dueCompactions.push_back(DueCompaction{box, box->changeStamp()});
    // A running timer is not restarted, so a steady flow of writes cannot keep pushing the check
    // back.
    if (!_idleCompaction->isActive())
        _idleCompaction->start(_idleDelay);
    return true;
}

// Goes through the due boxes once. Returning true drops a box from the list, whether it was
// compacted or not; returning false keeps it for another round.
void AppDatabase::compactIdleBoxes()
{
    bool waiting = false;
    std::erase_if(_dueCompactions, [&](DueCompaction &due) {
        const std::shared_ptr<boxstore::Box> box = due.box.lock();
        // A closed box compacts at its next write after it opens again; one a standing note
        // names compacts once the note is blank.
        if (!box || !box->isOpen() || (_unsettled && _unsettled->names(box->path())))
            return true;
        // Written since: not idle yet.
        if (const quint64 stamp = box->changeStamp(); stamp != due.stamp) {
            // The new stamp becomes the one to compare with, so the box has to pass one whole
            // delay without a change before it is compacted.
            due.stamp = stamp;
            waiting = true;
            return false;
        }
        const auto *impl = dynamic_cast<const boxstore::BoxImpl *>(box.get());
        // The counts are taken afresh, since the box may no longer need compacting. A box that is
        // not a BoxImpl gives no counts and is compacted because it was listed.
        if (!impl || compactsAt(impl->keystore().length(), impl->keystore().deletedEntries()))
            compactNow(*box);
        return true;
    });
    if (waiting)
        _idleCompaction->start(_idleDelay);
}

// Exceptions derived from std::exception stop here: by now the write that led to the compaction
// has succeeded, and its caller must not see it fail.
void AppDatabase::compactNow(boxstore::Box &box)
{
    try {
        box.compact();
    } catch (const std::exception &error) {
        // As a write's own compaction: the space stays taken, the write stands.
        qWarning().noquote() << u"Compacting box '%1' failed; its file is left as it was: %2"_s.arg(
            box.name(), QString::fromUtf8(error.what()));
    }
}

// The way to a box for every write to a single one. If settling the earlier step throws, the new
// write does not take place.
std::shared_ptr<boxstore::Box> AppDatabase::writable(const QString &boxName)
{
    std::shared_ptr<boxstore::Box> target = box(boxName);
    // A write past the noted length would be cut off with the failed step at the next start.
    if (_unsettled && _unsettled->names(target->path()))
        settleUnsettled();
    // Set on each call, because a box opened since the last write may not have this strategy yet.
    target->setCompactionStrategy(&AppDatabase::compactsAt);
    return target;
}

// Finishes a failed step: writes back what is still due, blanks the note, then allows compaction
// again. If it throws, _unsettled stays and the next write to a named box tries again.
void AppDatabase::settleUnsettled()
{
    Unsettled &pending = *_unsettled;
    const auto openBox = [&](Unsettled::NotedBox &noted) -> std::shared_ptr<boxstore::Box> {
        if (std::shared_ptr<boxstore::Box> held = noted.box.lock(); held && held->isOpen())
            return held;
        if (!_vorrel->isBoxOpen(noted.physicalName))
            return nullptr;
        std::shared_ptr<boxstore::Box> reopened = _vorrel->box(noted.physicalName);
        noted.box = reopened;
        return reopened;
    };
    WriteNote &note = noteFor(pending.folder);
    // A blank note was cut off and blanked by a start of the scope already.
    if (noteStands(note.fd, note.page)) {
        for (Unsettled::NotedBox &noted : pending.boxes) {
            if (!noted.putBackDue)
                continue;
            // Leaving this box out and blanking the note would lose the record that its file holds
            // part of a failed step, so a closed box stops the settling here.
            const std::shared_ptr<boxstore::Box> target = openBox(noted);
            if (!target)
                throw AppDatabaseException(
                    DatabaseFailureType::write,
                    u"Box file '%1' still holds part of a failed write and is not open to put it back."_s.arg(
                        noted.path),
                    u"put back failed write"_s);
            // The note still stands while this is written, so the write must not set off a
            // compaction.
            target->setCompactionStrategy(&neverCompacts);
            target->writeAll(noted.heldPuts, noted.heldDeletions);
            // Cleared box by box: if a later box throws, the next attempt goes on from there and
            // does not write this one again.
            noted.putBackDue = false;
            noted.heldPuts.clear();
            noted.heldDeletions.clear();
        }
        if (!blankNote(note))
            noteFailed(u"blank the write note"_s, note.path);
        qInfo().noquote() << u"A failed write of several boxes was put back; the write note '%1' is blank."_s.arg(
            note.path);
    }
    for (Unsettled::NotedBox &noted : pending.boxes) {
        // Boxes that are closed now are passed over; writable() sets their strategy at their next
        // write.
        if (const std::shared_ptr<boxstore::Box> open = openBox(noted))
            open->setCompactionStrategy(&AppDatabase::compactsAt);
    }
    _unsettled.reset();
}

std::optional<Value> AppDatabase::getChecked(const QString &boxName, const Value &key, const QString &typeName,
                                             Matcher matches) const
{
    // Checked outside the guard, so a bad key reaches the caller as the invalidKey exception it
    // was thrown as. The writing methods do the same.
    const FrameKey frameKey = validateKey(key);
    return DatabaseExceptionMapper::guardSync(
        [&]() -> std::optional<Value> {
            std::optional<Value> value = box(boxName)->get(frameKey);
            // A missing key gives nullopt, while a value of the wrong type is an error. Callers
            // can tell the two apart.
            if (!value)
                return std::nullopt;
            if (!matches(*value))
                throw AppDatabaseException(DatabaseFailureType::read,
                                           u"Stored value for \""_s + frameKey.toString() + u"\" in \""_s + boxName
                                               + u"\" is not of type \""_s + typeName + u"\"."_s,
                                           u"get value"_s, boxName, key);
            return value;
        },
        boxName, u"get value"_s, key);
}

void AppDatabase::put(const QString &boxName, const Value &key, const Value &value, bool flush)
{
    const FrameKey frameKey = validateKey(key);
    DatabaseExceptionMapper::guard(
        [&] {
            const std::shared_ptr<boxstore::Box> target = writable(boxName);
            target->put(frameKey, value);
            if (flush)
                target->flush();
        },
        DatabaseFailureType::write, u"put value"_s, boxName, key);
}

void AppDatabase::putAll(const QString &boxName, const ValueMap &entries)
{
    // The whole batch is converted before writable() is called, so a bad key in the last entry
    // still leaves the box untouched.
    boxstore::BoxBase::Entries batch;
    batch.reserve(entries.size());
    for (const ValueMap::Entry &entry : entries)
        batch.append({validateKey(entry.key), entry.value});
    DatabaseExceptionMapper::guard([&] { writable(boxName)->putAll(batch); }, DatabaseFailureType::write,
                                   u"put all values"_s, boxName);
}

void AppDatabase::deleteKey(const QString &boxName, const Value &key, bool flush)
{
    const FrameKey frameKey = validateKey(key);
    DatabaseExceptionMapper::guard(
        [&] {
            const std::shared_ptr<boxstore::Box> target = writable(boxName);
            target->deleteKey(frameKey);
            if (flush)
                target->flush();
        },
        DatabaseFailureType::delete_, u"delete value"_s, boxName, key);
}

void AppDatabase::deleteAll(const QString &boxName, const ValueList &keys, bool flush)
{
    const QList<FrameKey> frameKeys = validateKeys(keys);
    DatabaseExceptionMapper::guard(
        [&] {
            const std::shared_ptr<boxstore::Box> target = writable(boxName);
            target->deleteAll(frameKeys);
            if (flush)
                target->flush();
        },
        DatabaseFailureType::delete_, u"delete all values"_s, boxName);
}

void AppDatabase::writeAll(const QString &boxName, const ValueMap &puts, const ValueList &deletions)
{
    boxstore::BoxBase::Entries batch;
    batch.reserve(puts.size());
    for (const ValueMap::Entry &entry : puts)
        batch.append({validateKey(entry.key), entry.value});
    const QList<FrameKey> removed = validateKeys(deletions);
    DatabaseExceptionMapper::guard([&] { writable(boxName)->writeAll(batch, removed); }, DatabaseFailureType::write,
                                   u"write values"_s, boxName);
}

QString AppDatabase::interruptedWriteNotePath(const QString &folder)
{
    return folder + u"/vevuvi_interrupted_write.note"_s;
}

// Keeps one note open at a time and reuses it while the folder stays the same. An existing file is
// opened without being emptied, as settleUnsettled() has to see whether its mark still stands.
AppDatabase::WriteNote &AppDatabase::noteFor(const QString &folder)
{
    if (_note.fd >= 0 && _note.folder == folder)
        return _note;
    // Closed before the new file is opened: if that open fails, _note counts as not open and the
    // next call tries again.
    closeNote(_note.fd, _note.page);
    const QString path = interruptedWriteNotePath(folder);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        noteFailed(u"open the write note"_s, path);
    _note = WriteNote{folder, path, fd, nullptr};
    // The page is the file's: what is written there is in the file when the process ends,
    // as a write() would be. Without it the note is written with calls.
    struct stat st {};
    // The file must reach the end of the page before it is mapped, since touching a mapped page
    // beyond the end of its file raises SIGBUS. Growing fills it with zeros, so a new note starts
    // out blank.
    if (::fstat(fd, &st) == 0 && (st.st_size >= kNotePage || ::ftruncate(fd, kNotePage) == 0)) {
        void *page = ::mmap(nullptr, kNotePage, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (page != MAP_FAILED)
            _note.page = static_cast<char *>(page);
    }
    return _note;
}

bool AppDatabase::writeNote(WriteNote &note, const QByteArray &bytes)
{
    if (note.page && bytes.size() <= kNotePage) {
        // The mark last: a note is whole once it shows.
        std::memcpy(note.page + 4, bytes.constData() + 4, size_t(bytes.size() - 4));
        std::memcpy(note.page, bytes.constData(), 4);
        return true;
    }
    return writeWhole(note.fd, bytes.constData(), bytes.size(), 0);
}

bool AppDatabase::blankNote(WriteNote &note)
{
    if (note.page) {
        std::memset(note.page, 0, 4);
        return true;
    }
    return blankNoteFile(note.fd);
}

// One box's share of a writeBoxes() call. The write pointer refers to the caller's list and is
// valid during that call.
struct AppDatabase::BoxWriteStep {
    const BoxWrite *write = nullptr;
    boxstore::BoxBase::Entries puts;
    QList<FrameKey> deletions;
    std::shared_ptr<boxstore::Box> box;
    // What the box held under the keys written, to put back when a later box fails.
    boxstore::BoxBase::Entries heldPuts;
    QList<FrameKey> heldDeletions;
    // Set by the strategy that writeBoxes() installs, which keeps this field's address. The steps
    // must not move while that strategy is in place, and it has to be replaced before they are
    // destroyed.
    bool compactionDue = false;
};

// Keys of all boxes are validated first, then old values are held, then the note is written, then
// the boxes. Anything that fails before the note leaves nothing to undo.
void AppDatabase::writeBoxes(const QList<BoxWrite> &writes)
{
    std::vector<BoxWriteStep> steps;
    steps.reserve(size_t(writes.size()));
    for (const BoxWrite &write : writes) {
        // An empty write is left out, so it neither appears in the note nor counts towards the
        // number of boxes.
        if (write.puts.isEmpty() && write.deletions.isEmpty())
            continue;
        BoxWriteStep step;
        step.write = &write;
        step.puts.reserve(write.puts.size());
        for (const ValueMap::Entry &entry : write.puts)
            step.puts.append({validateKey(entry.key), entry.value});
        step.deletions = validateKeys(write.deletions);
        steps.push_back(std::move(step));
    }
    if (steps.empty())
        return;
    // One box needs no note, since there is no second box it could get out of step with.
    if (steps.size() == 1) {
        writeAll(steps.front().write->boxName, steps.front().write->puts, steps.front().write->deletions);
        return;
    }
    DatabaseExceptionMapper::guard(
        [&] {
            // The events of every box of the step reach the loop as one posted call.
            const boxstore::GatheredChangeEvents together;
            // The new note takes the place of one still standing. What the caller knew the
            // boxes to hold may predate the put-back: then it is read.
            const bool settled = _unsettled != nullptr;
            if (settled)
                settleUnsettled();
            std::vector<NotedFile> noted;
            noted.reserve(steps.size());
            for (BoxWriteStep &step : steps) {
                step.box = box(step.write->boxName);
                const std::optional<qint64> end = writeEnd(*step.box);
                if (!end)
                    noteFailed(u"read the length of"_s, step.box->path());
                noted.push_back(NotedFile{step.box->path(), *end});
            }
            // Has to come before the first write, as it reads the values that the step is about to
            // replace. It also comes before the note, so a failed read leaves no note standing.
            holdWrittenKeys(steps, settled);
            const QString &first = noted.front().path;
            // The note lies beside the first box: "/data/a/x.box" gives "/data/a". The lower bound
            // turns the -1 of a path without a slash into 0, because left(-1) would return the
            // whole path.
            const QString folder = first.left(std::max<qsizetype>(first.lastIndexOf(u'/'), 0));
            WriteNote &note = noteFor(folder);
            const QByteArray bytes = encodeNote(noted);
            if (!writeNote(note, bytes)) {
                // Part of the note may be in the file, so its mark is blanked. errno is kept
                // across that call, for the message to name the first failure.
                const int error = errno;
                blankNote(note);
                errno = error;
                noteFailed(u"write the write note"_s, _note.path);
            }
            // No box is compacted before the note is blanked: the note's lengths must still
            // name where each write began.
            for (BoxWriteStep &step : steps) {
                // Records that the box asks for compaction and declines it for now;
                // compactWrittenBoxes() acts on the record once the note is blank.
                step.box->setCompactionStrategy([due = &step.compactionDue](int entries, int deleted) {
                    *due = compactsAt(entries, deleted);
                    return false;
                });
            }
            // Counts the boxes whose write has finished. With three boxes and a failure in the
            // third it is 2, so boxes 0 and 1 are put back.
            size_t written = 0;
            try {
                for (; written < steps.size(); ++written)
                    steps[written].box->writeAll(steps[written].puts, steps[written].deletions);
            } catch (...) {
                putBackWritten(steps, written, note, folder);
                throw;
            }
            if (!blankNote(note)) {
                qWarning().noquote() << u"Could not blank the write note '%1': %2"_s.arg(
                    _note.path, QString::fromLocal8Bit(std::strerror(errno)));
                // Every box was written, so the caller gets no error and no box is marked for
                // putting back. Just the blanking is left for settleUnsettled().
                keepUnsettled(steps, folder, std::vector<bool>(steps.size(), false));
                return;
            }
            restoreCompaction(steps);
            compactWrittenBoxes(steps);
        },
        DatabaseFailureType::write, u"write boxes"_s, steps.front().write->boxName);
}

// Collects, for each key to be written, either its old value or, if it was absent, a deletion.
// Writing both back returns the box to its earlier content.
void AppDatabase::holdWrittenKeys(std::vector<BoxWriteStep> &steps, bool settled)
{
    // The last box is left out: once it is written, no later box can fail, so it is not put back.
    // With three boxes, the first two are held.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        BoxWriteStep &step = steps[i];
        // Values supplied by the caller save reading the box, but after a put-back they may be out
        // of date, so the box itself is read.
        if (step.write->held && !settled) {
            for (const ValueMap::Entry &entry : step.write->held->first)
                step.heldPuts.append({validateKey(entry.key), entry.value});
            step.heldDeletions = validateKeys(step.write->held->second);
            continue;
        }
        const auto keep = [&](const FrameKey &key) {
            if (std::optional<Value> held = step.box->get(key))
                step.heldPuts.append({key, std::move(*held)});
            else
                step.heldDeletions.append(key);
        };
        for (const auto &entry : std::as_const(step.puts))
            keep(entry.first);
        for (const FrameKey &key : std::as_const(step.deletions))
            keep(key);
    }
}

// Goes on after a box that cannot be put back, so that as many as possible are restored now. The
// ones that failed are marked due and kept for settleUnsettled().
void AppDatabase::putBackWritten(std::vector<BoxWriteStep> &steps, size_t written, WriteNote &note,
                                 const QString &folder)
{
    std::vector<bool> due(steps.size(), false);
    bool restored = true;
    for (size_t i = 0; i < written; ++i) {
        try {
            steps[i].box->writeAll(steps[i].heldPuts, steps[i].heldDeletions);
        } catch (const std::exception &error) {
            restored = false;
            due[i] = true;
            qWarning().noquote() << u"Putting box '%1' back after a failed write failed: %2"_s.arg(
                steps[i].write->boxName, QString::fromUtf8(error.what()));
        }
    }
    // Otherwise the note stays, and the next start cuts the writes off.
    if (restored && blankNote(note))
        restoreCompaction(steps);
    else
        keepUnsettled(steps, folder, due);
}

// Also takes away the strategies that point into the steps, which must not outlive them.
void AppDatabase::restoreCompaction(std::vector<BoxWriteStep> &steps)
{
    for (BoxWriteStep &step : steps)
        step.box->setCompactionStrategy(&AppDatabase::compactsAt);
}

// Keeps the step beyond the call. Old values are moved over for the boxes still due; the others
// are named so that their compaction and later writes wait for the note.
void AppDatabase::keepUnsettled(std::vector<BoxWriteStep> &steps, const QString &folder, const std::vector<bool> &due)
{
    auto pending = std::make_unique<Unsettled>();
    pending->folder = folder;
    pending->boxes.reserve(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        BoxWriteStep &step = steps[i];
        step.box->setCompactionStrategy(&neverCompacts);
        Unsettled::NotedBox kept{step.box, step.box->name(), step.box->path(), {}, {}, due[i]};
        if (due[i]) {
            kept.heldPuts = std::move(step.heldPuts);
            kept.heldDeletions = std::move(step.heldDeletions);
        }
        pending->boxes.push_back(std::move(kept));
    }
    _unsettled = std::move(pending);
}

void AppDatabase::compactWrittenBoxes(std::vector<BoxWriteStep> &steps)
{
    for (BoxWriteStep &step : steps) {
        if (!step.compactionDue)
            continue;
        // A save does not wait for the copy, unless the file has grown that far.
        const auto *impl = dynamic_cast<const boxstore::BoxImpl *>(step.box.get());
        // With 100 live entries, 200 deleted ones give 200 / 3 = 66 and the box waits; 300 give
        // 100 and it is compacted at once. It is also compacted at once when compactWhenIdle()
        // declines.
        if (impl && !compactsWithinBoxWriteAt(impl->keystore().length(), impl->keystore().deletedEntries())
            && compactWhenIdle(step.box))
            continue;
        compactNow(*step.box);
    }
}

// Cuts each noted box file back to the length it had before the step. With no note file, or one
// that decodeNote() rejects, nothing is changed.
void AppDatabase::rollBackInterruptedWrite(const QString &folder)
{
    const QString path = interruptedWriteNotePath(folder);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    QByteArray note;
    char chunk[4096];
    for (qint64 offset = 0;;) {
        // Read to the end in chunks, since a note of many boxes can be longer than one. A read
        // error ends the loop as well, and decodeNote() judges what was read by then.
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        note.append(chunk, got);
        offset += got;
    }
    const std::optional<std::vector<NotedFile>> files = decodeNote(note);
    if (!files)
        return;
    for (const NotedFile &file : *files) {
        const std::optional<qint64> now = fileSize(file.path);
        // A missing file, or one no longer than noted, has nothing to cut. This also makes a
        // repeated run harmless: files cut before an earlier failure are passed over.
        if (!now || *now <= file.size)
            continue;
        const int box = ::open(QFile::encodeName(file.path).constData(), O_WRONLY | O_CLOEXEC);
        // If 1000 bytes were noted and the file has 1300, the last 300 go. The cut is synced
        // before the note is blanked; otherwise a crash could leave a blank note beside an uncut
        // file.
        if (box < 0 || ::ftruncate(box, file.size) != 0 || ::fdatasync(box) != 0) {
            const int error = errno;
            if (box >= 0)
                ::close(box);
            throw AppDatabaseException(DatabaseFailureType::write,
                                       u"Could not cut an interrupted write off '%1': %2"_s.arg(
                                           file.path, QString::fromLocal8Bit(std::strerror(error))),
                                       u"roll back interrupted write"_s);
        }
        ::close(box);
        qWarning().noquote()
            << u"Cut %1 bytes of an interrupted write off '%2'."_s.arg(*now - file.size).arg(file.path);
    }
    // Comes after all the files: if one of them throws, the mark still stands and the next call
    // starts over.
    if (!blankNoteFile(fd) || ::fdatasync(fd) != 0)
        noteFailed(u"blank the write note"_s, path);
}

ValueList AppDatabase::keys(const QString &boxName) const
{
    ValueList result;
    const QList<FrameKey> frameKeys = box(boxName)->keys();
    result.reserve(frameKeys.size());
    for (const FrameKey &key : frameKeys)
        result.append(key.toValue());
    return result;
}

QList<Value> AppDatabase::valuesChecked(const QString &boxName) const
{
    return DatabaseExceptionMapper::guardSync([&] { return box(boxName)->values(); }, boxName, u"read values"_s);
}

void AppDatabase::forEachEntry(
    const QString &boxName, const std::function<bool(const boxstore::FrameKey &key)> &wanted,
    const std::function<void(const boxstore::FrameKey &key, const Value *value)> &visit) const
{
    // Exceptions thrown by the two callbacks pass through the guard too, as they run inside the
    // box's walk.
    DatabaseExceptionMapper::guardSync([&] { box(boxName)->forEachEntry(wanted, visit); }, boxName, u"read values"_s);
}

bool AppDatabase::containsKey(const QString &boxName, const Value &key) const
{
    const FrameKey frameKey = validateKey(key);
    return box(boxName)->containsKey(frameKey);
}

bool AppDatabase::isEmpty(const QString &boxName) const
{
    return box(boxName)->isEmpty();
}

int AppDatabase::length(const QString &boxName) const
{
    return box(boxName)->length();
}

quint64 AppDatabase::changeStamp(const QString &boxName) const
{
    return box(boxName)->changeStamp();
}

boxstore::BoxEventStream AppDatabase::watch(const QString &boxName, const std::optional<Value> &key) const
{
    // Without a key, an empty filter is handed to the box; a given key is checked like any other.
    std::optional<FrameKey> frameKey;
    if (key)
        frameKey = validateKey(*key);
    return box(boxName)->watch(frameKey);
}

int AppDatabase::clear(const QString &boxName)
{
    return DatabaseExceptionMapper::guard([&] { return writable(boxName)->clear(); }, DatabaseFailureType::clear,
                                          u"clear box"_s, boxName);
}

void AppDatabase::flush(const std::optional<QString> &boxName)
{
    DatabaseExceptionMapper::guard(
        [&] {
            // A named box must be open, or box() throws. Without a name, the known boxes are gone
            // through and closed ones are skipped.
            if (boxName) {
                box(*boxName)->flush();
                return;
            }
            for (const QString &name : DatabaseBoxes::all()) {
                const QString physical = _scopes->resolve(name);
                if (_vorrel->isBoxOpen(physical))
                    _vorrel->box(physical)->flush();
            }
        },
        DatabaseFailureType::flush, u"flush database"_s, boxName);
}

void AppDatabase::close()
{
    DatabaseExceptionMapper::guard(
        [&] {
            const QStringList &names = DatabaseBoxes::all();
            // Closes in the reverse of the order in which DatabaseBoxes lists them, flushing each
            // box first. An exception ends the loop, and the boxes not yet reached stay open.
            for (auto it = names.crbegin(); it != names.crend(); ++it) {
                const QString physical = _scopes->resolve(*it);
                if (!_vorrel->isBoxOpen(physical))
                    continue;
                const std::shared_ptr<boxstore::Box> open = _vorrel->box(physical);
                open->flush();
                open->close();
            }
        },
        DatabaseFailureType::close, u"close database"_s);
}

} // namespace vevuvi
