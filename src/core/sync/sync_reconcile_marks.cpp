/*
 * Keeps a small text file of marks next to the metadata box file, each mark being tied to the
 * exact bytes of a box file. current computes the mark for a box as it is now, partial adds a
 * progress count to it, and capturedOf reads that count back only while the box is unchanged. load
 * and save handle the file as a whole: doubtful content yields no marks at all, and a failed save
 * removes the file. Failures show up as empty results or false, so a caller sees them as absent
 * marks.
 */
#include "core/sync/sync_reconcile_marks.h"

#include "boxstore/box.h"
#include "core/database/app_database.h"
#include "core/sync/vorrel_sync_metadata_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/evp.h>

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kMarksFileName = u"vevuvi_sync_reconciled.marks"_s;
// load compares this line exactly, so changing it makes existing mark files count as empty.
const QByteArray kHeader = "vevuvi-reconciled-marks 1";
const QByteArray kMetadataCount = "@metadata";
const QByteArray kCaptured = "|captured:";

// Reads from the file's current position in chunks of 1 MiB, so a large box is not held in memory.
std::optional<QByteArray> sha256Hex(QFile &file)
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    if (!context)
        return std::nullopt;
    bool ok = EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    while (ok) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            ok = false;
        // Zero is the end of the file and leaves ok true; a negative count is an error and has
        // already cleared it.
        if (read <= 0)
            break;
        ok = EVP_DigestUpdate(context, chunk.constData(), size_t(read)) == 1;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    if (!ok)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

} // namespace

SyncReconcileMarks::SyncReconcileMarks(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

QString SyncReconcileMarks::path() const
{
    try {
        const QString metadataFile = _database->box(QString::fromUtf16(VorrelSyncMetadataStore::boxName))->path();
        if (metadataFile.isEmpty())
            return {};
        return QFileInfo(metadataFile).absoluteDir().filePath(kMarksFileName);
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<QByteArray> SyncReconcileMarks::current(const QString &boxName, const QByteArray &tag) const
{
    QString file;
    try {
        file = _database->box(boxName)->path();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (file.isEmpty())
        return std::nullopt;
    QFile bytes(file);
    if (!bytes.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = bytes.size();
    const std::optional<QByteArray> digest = sha256Hex(bytes);
    // The size was taken before hashing. If the file grew or shrank meanwhile, the end position
    // differs and no mark is given.
    if (!digest || bytes.pos() != size)
        return std::nullopt;
    // With tag "t" and a box of 2048 bytes, the mark is "t|2048:" followed by the hex digest.
    return tag + '|' + QByteArray::number(size) + ':' + *digest;
}

QByteArray SyncReconcileMarks::partial(const QByteArray &current, int captured)
{
    return current + kCaptured + QByteArray::number(captured);
}

std::optional<int> SyncReconcileMarks::capturedOf(const QByteArray &mark, const QByteArray &current)
{
    // The whole current mark must match, so any change to the box voids the count. A mark without
    // the captured suffix also gives nothing.
    if (!mark.startsWith(current + kCaptured))
        return std::nullopt;
    bool ok = false;
    const int captured = mark.mid(current.size() + kCaptured.size()).toInt(&ok);
    if (!ok || captured < 0)
        return std::nullopt;
    return captured;
}

QHash<QString, QByteArray> SyncReconcileMarks::load() const
{
    const QString file = path();
    if (file.isEmpty())
        return {};
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = stored.readAll().split('\n');
    // The header, the metadata count, the marks and the closing empty line.
    if (lines.size() < 3 || lines.first() != kHeader || !lines.last().isEmpty())
        return {};
    QHash<QString, QByteArray> marks;
    std::optional<qint64> described;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const qsizetype tab = lines[i].indexOf('\t');
        // Catches both a missing tab (-1) and an empty name (0). One bad line discards every mark.
        if (tab <= 0)
            return {};
        const QByteArray name = lines[i].left(tab);
        const QByteArray value = lines[i].mid(tab + 1);
        if (name == kMetadataCount) {
            bool ok = false;
            described = value.toLongLong(&ok);
            if (!ok)
                return {};
        } else {
            marks.insert(QString::fromUtf8(name), value);
        }
    }
    try {
        // Fewer metadata records than at the time of saving means some were lost, so the marks no
        // longer hold. Saved at 120, a count of 119 gives nothing and 130 is accepted.
        if (!described || _database->length(QString::fromUtf16(VorrelSyncMetadataStore::boxName)) < *described)
            return {};
    } catch (const std::exception &) {
        return {};
    }
    return marks;
}

bool SyncReconcileMarks::save(const QHash<QString, QByteArray> &marks) const
{
    const QString file = path();
    if (file.isEmpty())
        return false;
    bool written = false;
    try {
        QByteArray text = kHeader + '\n';
        text += kMetadataCount + '\t'
                + QByteArray::number(_database->length(QString::fromUtf16(VorrelSyncMetadataStore::boxName))) + '\n';
        // Names must contain no tab or newline, and values no newline, for load to split the lines
        // correctly.
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            text += it.key().toUtf8() + '\t' + it.value() + '\n';
        QSaveFile out(file);
        // Private, as the box files are.
        written = out.open(QIODevice::WriteOnly) && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                  && out.write(text) == text.size() && out.commit();
    } catch (const std::exception &) {
        written = false;
    }
    // The previous file goes too, so that outdated marks are not loaded next time.
    if (!written)
        QFile::remove(file);
    return written;
}

} // namespace vevuvi
